#pragma once
// The row steps that GeneraAuxiliarComprobantes runs for each document, in
// the order it runs them, and the section rows they share. Each writes the
// current document's rows into Aux_MV_Cpte and hands every failure to the
// run's handler.
#include <QString>

#include "printing/ContextoImpresion.h"

namespace qz {

// The document's amount in words (ImporteEnLetrasDocumento), before its key texts.
void CalculaImporteEnLetras(ContextoImpresion& ctx);
// The header row with the document's header observation.
void AgregaEncabezado(ContextoImpresion& ctx);
// The planned tasks, or the daily entries of the one task asked for.
void AgregaTareas(ContextoImpresion& ctx);
// The document's own supplies and their closing lots row.
void AgregaInsumos(ContextoImpresion& ctx);
// The supplies of the origin order still pending (retail delivery notes).
void AgregaInsumosPendientes(ContextoImpresion& ctx);
// The observation lines with amounts.
void AgregaOtrosConceptos(ContextoImpresion& ctx);
// The footer row with the document's footer observation.
void AgregaPieDePagina(ContextoImpresion& ctx);
// The amount in words on every row of the document.
void AgregaImporteEnLetras(ContextoImpresion& ctx);

// The heading block of a section: LineasSeccion rows (at least one), the
// title on row LineasSeccion div 2, filler rows elsewhere.
void AgregaTituloSeccion(ContextoImpresion& ctx, const QString& titulo);
// One filler row of a heading block.
void AgregaLineaBlanco(ContextoImpresion& ctx);
// The closing row of the supply section, carrying the lots text.
void AgregaLineaLotes(ContextoImpresion& ctx, const QString& lotes);

}  // namespace qz
