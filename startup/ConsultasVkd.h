#pragma once
#include <QString>

namespace qz {
// Writes the default search definitions into a new "consultas.vkd".
void CreaConsultasDefault(const QString& archivo);
}  // namespace qz
