#pragma once
// The one way a store opens the rows of a read: forward only, read only, on
// the connection it was given; failures reach the caller.
#include <QString>

#include "platform/data/Ado.h"

namespace qz {

class ClsConexion;

ado::RecordsetPtr AbreLectura(ClsConexion& conexion, const QString& sql);

}  // namespace qz
