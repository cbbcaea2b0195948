#pragma once
// The one way a store opens the rows of a read (forward only, read only) and
// runs a statement whose refusal it reports as the database's own text, on
// the connection it was given; other failures reach the caller.
#include <QString>
#include <optional>

#include "platform/data/Ado.h"

namespace qz {

class ClsConexion;

ado::RecordsetPtr AbreLectura(ClsConexion& conexion, const QString& sql);

// The first error the connection holds from its last statement; none when it
// holds none or has no connection.
std::optional<ado::ErrorItem> PrimerError(const ClsConexion& conexion);

// Runs the statement on an emptied error list: none when it ran, else the
// description of the first error the connection then holds. A failure that
// left no error there (no connection, a closed one) is thrown on.
std::optional<QString> EjecutaLeyendoError(ClsConexion& conexion, const QString& sentencia);

}  // namespace qz
