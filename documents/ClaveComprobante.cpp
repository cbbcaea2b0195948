/*
 * Cuts an IdComprobante by fixed position into branch, number and letter, and joins them back. The
 * table names of a type add their suffix to the prefix from PrefijoTablas, which asks
 * TiposComprobanteAlmacen on gConexion for the type's side on each call.
 */
#include "documents/ClaveComprobante.h"

#include "documents/TiposComprobanteAlmacen.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/Textos.h"

namespace qz {

QString SucursalComprobante(const QString& idComprobante) {
    return idComprobante.mid(0, 4);
}

QString NumeroComprobante(const QString& idComprobante) {
    // A shorter id gives only what it holds: "0001123" gives "123", and an id of four characters
    // or fewer gives an empty number.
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
    return PrefijoDeSistema(TiposComprobanteAlmacen(gConexion()).SistemaDelTipo(tc));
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
