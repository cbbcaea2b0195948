#include "printing/PasosComprobante.h"

namespace qz {

void AgregaEncabezado(ContextoImpresion& ctx) {
    if (!ctx.FiltroTarea.isEmpty()) return;
    ado::RecordsetPtr& rs = ctx.Observaciones;
    if (!ctx.Paso([&] { ctx.Datos.AbreEncabezado(ctx.FiltroDocumento, rs); })) return;
    // Only the first header observation prints; without one the header holds ".".
    QString encabezado = QStringLiteral(".");
    if (!ctx.Paso([&] {
            if (!SinFilas(rs)) encabezado = Campo(rs, QStringLiteral("Observacion"));
        }))
        return;
    ctx.Paso([&] { ctx.Filas.InsertaEncabezado(ctx.Clave(), encabezado); });
}

}  // namespace qz
