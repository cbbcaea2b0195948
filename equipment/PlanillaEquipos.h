#pragma once
// The data sheet's stored query of the user (its queries and the editor's
// trial run are equipment/EquiposAlmacen's).
#include <QString>

namespace qz {

// The user's stored query as stored ("" or " " when there is none).
QString ConsultaGuardada();
// Stores the text (trimmed) as the user's query, group "DATOS".
void GuardaConsultaPlanilla(const QString& texto);

}  // namespace qz
