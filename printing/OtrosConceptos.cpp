#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/Textos.h"
#include "printing/PasosComprobante.h"
#include "startup/Configuracion.h"
#include "startup/Formatos.h"

namespace qz {
// The step's own helpers, apart from the other print steps' of the same names.
namespace otros_conceptos {
namespace {

// The amount as printed; with the zero rule on, a zero prints as nothing.
QString Importe(const QString& monto, bool ignoraCeros) {
    if (ignoraCeros && gUtil().TextoAMoneda(monto) == 0) return TextoSQL(QString());
    return TextoSQL(FmtMoneda(monto, -1, true));
}

void ArmaFila(ContextoImpresion& ctx, const ado::RecordsetPtr& rs, bool ignoraCeros) {
    const auto vt = [&](const char* columna) { return Campo(rs, QString::fromLatin1(columna)); };
    // The unused columns hold the text of an empty number, as the reports expect.
    const auto vacia = [] { return TextoSQL(NumeroSQL(QString())); };
    ctx.IniciaFila(QStringLiteral("OC"));
    ctx.Par("Columna1", [] { return TextoSQL(QString()); });
    ctx.Par("Columna2",
            [&] { return TextoSQL(gUtil().ExtraeToken(vt("Observacion").trimmed(), QStringLiteral("'"))); });
    ctx.Par("Columna3", vacia);
    ctx.Par("Columna4", vacia);
    ctx.Par("Columna5", vacia);
    // Documents of letter "A" show their amounts without VAT.
    ctx.Par("Columna6", [&] {
        const bool letraA =
            vt("IdComprobante").right(1).compare(QLatin1String("A"), Qt::CaseInsensitive) == 0;
        return Importe(vt(letraA ? "Importe_S_IVA" : "Importe"), ignoraCeros);
    });
    ctx.Par("Columna7", [&] { return Importe(vt("Importe_S_IVA"), ignoraCeros); });
    ctx.Par("Columna8", vacia);
}

}  // namespace
}  // namespace otros_conceptos

void AgregaOtrosConceptos(ContextoImpresion& ctx) {
    if (!ctx.FiltroTarea.isEmpty()) return;
    bool ignoraCeros = false;
    if (!ctx.Paso([&] { ignoraCeros = EsIgual(Cfg(QStringLiteral("IgnoraImportesCeroEnOC")), "SI"); }))
        return;
    ado::RecordsetPtr rs;
    if (!ctx.Paso([&] { ctx.Datos.AbreOtrosConceptos(ctx.FiltroDocumento, rs); })) return;
    if (SinFilas(rs)) return;
    AgregaTituloSeccion(ctx, QStringLiteral("Otros Conceptos - Observaciones - Comentarios"));
    while (!ctx.Salio() && !AlFinal(rs)) {
        otros_conceptos::ArmaFila(ctx, rs, ignoraCeros);
        if (!ctx.InsertaFila()) return;
        ctx.Paso([&] { rs->MoveNext(); });
    }
    if (!ctx.Salio()) ctx.Cierra(rs);
}

}  // namespace qz
