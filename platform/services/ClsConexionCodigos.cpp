// The connection component's proposal of codes: the largest stored value.
#include "platform/services/ClsConexion.h"

namespace qz {

QString ClsConexion::ObtieneUltimoCodigo(const QString& tabla, const QString& columna, int,
                                         const QString& condicion) {
    QString sql = QStringLiteral("SELECT MAX(%1) FROM %2").arg(columna, tabla);
    if (!condicion.trimmed().isEmpty()) sql += QStringLiteral(" WHERE ") + condicion;
    ado::RecordsetPtr rs;
    AbrirRecordsetSQL(sql, rs);
    // An empty table gives one row holding Null: the callers read it as no code.
    return rs->EOF_() ? QString() : rs->Fields(0).Text();
}

}  // namespace qz
