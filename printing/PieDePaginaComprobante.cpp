#include "printing/PasosComprobante.h"

namespace qz {

void AgregaPieDePagina(ContextoImpresion& ctx) {
    if (!ctx.FiltroTarea.isEmpty()) return;
    ado::RecordsetPtr& rs = ctx.Observaciones;
    if (!ctx.Paso([&] { ctx.Datos.AbrePieDePagina(ctx.FiltroDocumento, rs); })) return;
    // Without a footer observation there is no footer row; of several the first prints.
    if (SinFilas(rs)) return;
    QString pie;
    if (!ctx.Paso([&] { pie = Campo(rs, QStringLiteral("Observacion")); })) return;
    ctx.Paso([&] { ctx.Filas.InsertaPieDePagina(ctx.Clave(), pie); });
}

}  // namespace qz
