#include "platform/services/LecturaSQL.h"

#include "platform/services/ClsConexion.h"

namespace qz {

ado::RecordsetPtr AbreLectura(ClsConexion& conexion, const QString& sql) {
    ado::RecordsetPtr rs;
    conexion.AbrirRecordsetSQL(sql, rs);
    return rs;
}

}  // namespace qz
