#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/Textos.h"
#include "printing/PasosComprobante.h"
#include "startup/Formatos.h"

namespace qz {
// The step's own helpers, apart from the other print steps' of the same names.
namespace insumos_pendientes {
namespace {

// Whether the origin order still owes the line's article.
bool Pendiente(ContextoImpresion& ctx, const ado::RecordsetPtr& linea) {
    return ctx.Datos.InsumoPendienteDelPedido(Campo(linea, QStringLiteral("IdComprobante")),
                                              Campo(linea, QStringLiteral("IdArticulo")));
}

// One "IN" row of the printed document for a pending line of its origin; the
// quantity column is left at zero, what is owed shows in CANTIDAD_ORIGEN.
void ArmaFila(ContextoImpresion& ctx, const ado::RecordsetPtr& rs) {
    const auto vt = [&](const char* columna) { return Campo(rs, QString::fromLatin1(columna)); };
    const auto texto = [&](const char* columna) { return [&, columna] { return TextoSQL(vt(columna)); }; };
    const auto moneda = [&](const char* columna) {
        return [&, columna] { return TextoSQL(FmtMoneda(vt(columna), -1, true)); };
    };
    const auto sinBarras = [&](const char* columna) {
        return gUtil().TextoParaSQL(gUtil().ExtraeToken(vt(columna), QStringLiteral("|")));
    };
    ctx.IniciaFila(QStringLiteral("IN"));
    ctx.Par("Columna1", [&] { return TextoSQL(vt("IdArticulo").trimmed()); });
    ctx.Par("Columna2",
            [&] { return TextoSQL(gUtil().ExtraeToken(vt("Descripcion").trimmed(), QStringLiteral("'"))); });
    ctx.Par("Columna3", texto("IdUnidad"));
    ctx.Par("Columna4", [] { return TextoSQL(QStringLiteral("0")); });
    ctx.Par("Columna5", moneda("Importe"));
    ctx.Par("Columna6", moneda("Total"));
    ctx.Par("Columna7", moneda("Importe_S_IVA"));
    ctx.Par("Columna8", [&] { return TextoSQL(sinBarras("Nro_Lote").trimmed()); });
    ctx.Par("Columna9", [&] { return TextoSQL(sinBarras("Nro_Serie")); });
    ctx.Par("Columna10", texto("PorcDto"));
    ctx.Par("Columna11", texto("Impuestos"));
    ctx.Par("Columna12", [&] { return TextoSQL(TextoMoneda(gUtil().TextoAMoneda(vt("ControladoPor")))); });
    ctx.Par("Columna13", texto("CantidadUd"));
    ctx.Par("Columna14", texto("IdUnidadBase"));
    ctx.Par("Columna15", texto("Equiv_UDBase"));
    ctx.Par("CANTIDAD_ORIGEN", [&] { return NumeroSQL(vt("Cantidad")); });
}

}  // namespace
}  // namespace insumos_pendientes

void AgregaInsumosPendientes(ContextoImpresion& ctx) {
    QString origen;
    bool delPedido = false;
    if (!ctx.Paso([&] {
            const QVariant valor = ctx.Documento->Fields(QStringLiteral("ComprobanteOrigen")).Value();
            if (!valor.isValid() || valor.isNull()) return;
            origen = valor.toString();
            // The type as stored: a padded "NP" is another type.
            delPedido = EsIgual(Campo(ctx.Documento, QStringLiteral("TcOrigen")), "NP");
        }))
        return;
    if (!delPedido) return;
    // Every complement of the origin order counts.
    ado::RecordsetPtr rs;
    if (!ctx.Paso([&] { ctx.Datos.AbreInsumosPedido(origen, rs); })) return;
    if (SinFilas(rs)) return;
    AgregaTituloSeccion(ctx, QStringLiteral("Insumos - Materiales Utilizados - Productos (Sin Preparación)"));
    while (!ctx.Salio() && !AlFinal(rs)) {
        bool pendiente = false;
        ctx.Paso([&] { pendiente = insumos_pendientes::Pendiente(ctx, rs); });
        if (pendiente && !ctx.Salio()) {
            insumos_pendientes::ArmaFila(ctx, rs);
            if (!ctx.InsertaFila()) return;
        }
        if (ctx.Salio()) return;
        ctx.Paso([&] { rs->MoveNext(); });
    }
    if (!ctx.Salio()) ctx.Cierra(rs);
}

}  // namespace qz
