#include "startup/AccesoLog.h"

// Placeholder bodies; the access log replaces them.
namespace qz {
long gIdAcceso = 0;
void RegistraAcceso(const QString&) {}
void RegistraEgreso() {}
void CierraSesion() {}
}  // namespace qz
