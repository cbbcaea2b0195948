#pragma once
// The record-list viewer: the rows of a table or of an SQL text in a data
// grid window, under the caller's title.
#include <QString>

namespace qz {

class ClsVisorConsultas {
public:
    // `Consulta` is a table name (a text without blanks) or a SELECT. The
    // grid reads over the main connection; `CadenaConexion` names it.
    void MostrarConsulta(const QString& Consulta, const QString& CadenaConexion, const QString& Titulo,
                         const QString& Extra = QString());
};

ClsVisorConsultas& gVisorConsultas();

}  // namespace qz
