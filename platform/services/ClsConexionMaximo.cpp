/*
 * Gives the largest value of a column by running SELECT MAX over the table; an empty result or a
 * Null becomes 0.
 */
#include "platform/services/ClsConexion.h"

namespace qz {

QVariant ClsConexion::ObtieneMaximo(const QString& tabla, const QString& columna, int) {
    ado::RecordsetPtr rs;
    AbrirRecordsetSQL(QStringLiteral("SELECT MAX(%1) FROM %2").arg(columna, tabla), rs);
    const QVariant maximo = rs->EOF_() ? QVariant() : rs->Fields(0).Value();
    CerrarRecordset(rs);
    if (!maximo.isValid() || maximo.isNull()) return 0;
    return maximo;
}

}  // namespace qz
