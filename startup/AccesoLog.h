#pragma once
#include <QString>

namespace qz {

extern long gIdAcceso;
// Writes one access-log row ("" = this program's executable name).
void RegistraAcceso(const QString& programa = QString());
// Stamps the exit time into the row of the latest start-up call.
void RegistraEgreso();
// The equipment master's end: exit stamp, then the services are released.
void CierraSesion();

}  // namespace qz
