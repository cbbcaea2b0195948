#pragma once
// The data sheet's statements: the equipment of one customer, the user's
// stored query, and the editor's trial run of a statement.
#include <QString>

namespace qz {

// The equipment of one customer (the code trimmed, written as a literal).
QString ConsultaEquiposCliente(const QString& cuenta);

// The user's stored query as stored ("" or " " when there is none).
QString ConsultaGuardada();
// Stores the text (trimmed) as the user's query, group "DATOS".
void GuardaConsultaPlanilla(const QString& texto);

// The outcome of a trial run: the first database error's text, when any.
struct PruebaSentencia {
    bool Correcta = true;
    QString Error;
};
// Runs the text on the main connection exactly as written (an action
// statement changes rows) and reads the connection's error list.
PruebaSentencia ProbarSentencia(const QString& sql);

}  // namespace qz
