#pragma once
// The access log: one Control_Acceso row per start-up call, and the exit
// stamp of the latest one when the equipment master closes.
#include <QString>

namespace qz {

class ClsConexion;

// Id of the access-log row the latest start-up call of this process wrote (0: none yet).
extern long gIdAcceso;
// Writes one access-log row on the connection given, with its user ("" =
// this program's executable name).
void RegistraAcceso(ClsConexion& cn, const QString& programa = QString());
// Stamps the exit time into the row of the latest start-up call (once).
void RegistraEgreso(ClsConexion& cn);
// The equipment master's end: exit stamp, then the connection is closed.
void CierraSesion(ClsConexion& cn);

// The name a program is logged under: variants of one of the suite's programs
// fold to its base name; `sinTarea` is set for the programs logged without a task.
QString PliegaNombrePrograma(const QString& programa, bool& sinTarea);
// The task logged when the user has no menu right for the program.
QString TareaPorOmision(const QString& ejecutable, const QString& usuario, const QString& baseDeDatos);

}  // namespace qz
