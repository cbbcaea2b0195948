#include "printing/PasosComprobante.h"

namespace qz {

void AgregaImporteEnLetras(ContextoImpresion& ctx) {
    // Every row written for the document so far, task filter or not, gets
    // the wording after one blank.
    ctx.Paso([&] { ctx.Filas.PoneImporteEnLetras(ctx.Clave(), ctx.ImporteEnLetrasDocumento); });
}

}  // namespace qz
