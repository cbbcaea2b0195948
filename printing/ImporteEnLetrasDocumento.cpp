#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "printing/ImporteEnLetras.h"
#include "printing/PasosComprobante.h"

namespace qz {
namespace {

// The word of the document's currency: the local one is "Pesos", any other
// its description in ta_monedas (empty when it has no row).
QString PalabraMoneda(const ado::RecordsetPtr& documento) {
    const QString moneda = Campo(documento, QStringLiteral("Moneda"));
    if (gUtil().TextoAMoneda(moneda) <= 1) return QStringLiteral("Pesos");
    return gConexion().ObtieneDescripcion(QStringLiteral("ta_monedas"), gUtil().FormatoCodigo(moneda, 4),
                                          QStringLiteral("Descripcion"), QStringLiteral("Codigo"), 8,
                                          QString(), true, false);
}

// The amount as a number reads in the program's locale: its decimal
// separator, no grouping, the decimals it has (none for a whole amount), so
// that ImporteEnLetras finds the cents at that separator.
QString TextoImporte(const ado::RecordsetPtr& documento) {
    const QVariant importe = documento->Fields(QStringLiteral("Importe")).Value();
    if (!importe.isValid() || importe.isNull()) throw InvalidUseOfNullError(QStringLiteral("Importe"));
    return TextoMoneda(gUtil().TextoAMoneda(gUtil().ValorATexto(importe)));
}

}  // namespace

void CalculaImporteEnLetras(ContextoImpresion& ctx) {
    // Cleared first: a failure passed over leaves this document without
    // words rather than with the previous document's.
    ctx.ImporteEnLetrasDocumento.clear();
    QString moneda;
    if (!ctx.Paso([&] { moneda = PalabraMoneda(ctx.Documento); })) return;
    ctx.Paso([&] {
        ctx.ImporteEnLetrasDocumento =
            ImporteEnLetras(TextoImporte(ctx.Documento), {}, moneda, QStringLiteral("Centavos"));
    });
}

}  // namespace qz
