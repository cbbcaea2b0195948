#pragma once
// The error table AUX_ERR: one row per script the server refused.
#include <QString>

namespace qz {

class ClsConexion;

struct FilaAuxErr {
    QString Proceso;
    QString Fecha;
    long Error = 0;
    QString Descripcion;
    QString SQL;
    QString PC;
    QString Usuario;
};

// Appends the row. Nothing is said when it cannot: a column that cannot be
// written is left empty, and a table that does not open gets no row.
void AgregaFilaAuxErr(ClsConexion& cn, const FilaAuxErr& fila);

}  // namespace qz
