#include "startup/ConfiguracionGlobal.h"

namespace qz {
void CargaConfiguracionGlobal(const QString&) {}
}  // namespace qz
