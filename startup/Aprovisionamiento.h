#pragma once
#include <QString>

namespace qz {
class ClsConexion;
// Creates the statistics login and its rights when missing (through `conexion`, or the main connection).
void CreaUsuarioLogin(const QString& baseDeDatos, const QString& login, const QString& password, ClsConexion* conexion);
}  // namespace qz
