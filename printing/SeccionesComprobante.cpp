/*
 * Inserts section rows into ctx.Filas, each through ctx.Paso: a heading block with the title on
 * its middle row, blank lines, and lot lines.
 */
#include "printing/PasosComprobante.h"

namespace qz {

void AgregaTituloSeccion(ContextoImpresion& ctx, const QString& titulo) {
    // Integer division truncates toward zero, as the heading's middle row is counted.
    const int medio = ctx.LineasSeccion / 2;
    int fila = 0;
    // This runs at least once. With LineasSeccion 0 the title alone is written; with 3 the rows
    // are blank, title, blank.
    do {
        if (fila == medio) {
            ctx.Paso([&] { ctx.Filas.InsertaTituloSeccion(ctx.Clave(), titulo); });
        } else {
            AgregaLineaBlanco(ctx);
        }
        ++fila;
    } while (fila < ctx.LineasSeccion && !ctx.Salio());
}

void AgregaLineaBlanco(ContextoImpresion& ctx) {
    ctx.Paso([&] { ctx.Filas.InsertaLineaBlanco(ctx.Clave()); });
}

void AgregaLineaLotes(ContextoImpresion& ctx, const QString& lotes) {
    ctx.Paso([&] { ctx.Filas.InsertaLineaLotes(ctx.Clave(), lotes); });
}

}  // namespace qz
