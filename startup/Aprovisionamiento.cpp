#include "startup/Aprovisionamiento.h"

// Placeholder body; database provisioning replaces it.
namespace qz {
void CreaUsuarioLogin(const QString&, const QString&, const QString&, ClsConexion*) {}
}  // namespace qz
