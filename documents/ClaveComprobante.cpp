#include "documents/ClaveComprobante.h"

#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/Textos.h"

namespace qz {

QString SucursalComprobante(const QString& idComprobante) {
    return idComprobante.mid(0, 4);
}

QString NumeroComprobante(const QString& idComprobante) {
    return idComprobante.mid(4, 8);
}

QString LetraComprobante(const QString& idComprobante) {
    return idComprobante.mid(12, 1);
}

QString UneComprobante(const QString& sucursal, const QString& numero, const QString& letra) {
    return sucursal + numero + letra;
}

QString PrefijoDeSistema(const QString& sistema) {
    return EsIgual(sistema, tipo::kSistemaCompras) ? QStringLiteral("C_") : QStringLiteral("V_");
}

QString PrefijoTablas(const QString& tc) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(
        QStringLiteral("SELECT SISTEMA FROM V_TA_CPTE with(nolock) WHERE CODIGO = ") +
            CodigoSQL(tc.trimmed(), 4),
        rs);
    const QString sistema = rs->EOF_() ? QString() : rs->Fields(0).Text();
    gConexion().CerrarRecordset(rs);
    return PrefijoDeSistema(sistema);
}

QString TablaCabecera(const QString& tc) {
    return PrefijoTablas(tc) + QStringLiteral("MV_CPTE");
}

QString TablaTareas(const QString& tc) {
    return PrefijoTablas(tc) + QStringLiteral("MV_CPTETAREAS");
}

QString TablaInsumos(const QString& tc) {
    return PrefijoTablas(tc) + QStringLiteral("MV_CPTEINSUMOS");
}

}  // namespace qz
