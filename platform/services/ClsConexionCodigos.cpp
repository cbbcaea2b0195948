// The connection component's largest stored value of a column: the proposal
// of codes and the next number of a table.
#include "platform/services/ClsConexion.h"
#include "platform/services/TablasAlmacen.h"

namespace qz {

QString ClsConexion::ObtieneUltimoCodigo(const QString& tabla, const QString& columna, int,
                                         const QString& condicion) {
    ado::RecordsetPtr rs;
    AbrirRecordsetSQL(SentenciaMaximo(tabla, columna, condicion), rs);
    // An empty table gives one row holding Null: the callers read it as no code.
    const QString codigo = rs->EOF_() ? QString() : rs->Fields(0).Text();
    CerrarRecordset(rs);
    return codigo;
}

QVariant ClsConexion::ObtieneMaximo(const QString& tabla, const QString& columna, int) {
    ado::RecordsetPtr rs;
    AbrirRecordsetSQL(SentenciaMaximo(tabla, columna), rs);
    const QVariant maximo = rs->EOF_() ? QVariant() : rs->Fields(0).Value();
    CerrarRecordset(rs);
    if (!maximo.isValid() || maximo.isNull()) return 0;
    return maximo;
}

}  // namespace qz
