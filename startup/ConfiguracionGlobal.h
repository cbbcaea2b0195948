#pragma once
#include <QString>

namespace qz {
// Loads the global settings from the configuration table (every start-up call).
void CargaConfiguracionGlobal(const QString& carpetaPrograma);
}  // namespace qz
