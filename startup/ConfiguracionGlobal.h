#pragma once
#include <QString>

namespace qz {

// Copies the settings of TA_CONFIGURACION and of the connected user's row of
// TA_USUARIOS into the global settings (AjustesGlobales.h). Runs on every
// start-up call that names a database; a step that fails is skipped silently
// and leaves its setting as the previous load left it.
void CargaConfiguracionGlobal(const QString& carpetaPrograma);

}  // namespace qz
