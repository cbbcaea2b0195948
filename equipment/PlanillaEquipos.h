#pragma once
// The data sheet's stored query of the user and the editor's trial run of a
// statement (its queries are equipment/EquiposAlmacen's).
#include <QString>

namespace qz {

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
