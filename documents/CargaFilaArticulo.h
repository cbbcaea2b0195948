#pragma once
// The rest of one loaded article row, after its quantity columns: prices, VAT
// and totals, the article's master data and units, lots and origin, purchase
// prices, the quantity still to apply and, in wood mode, the measures and the
// merge into an earlier equal row; last, the row's unit columns.
#include "documents/CargaComprobante.h"

namespace qz {

// Runs on row Rows - 1 of the articles grid for the current article line,
// with the quantities and deposit setting the row's first steps left in `c`;
// looks the article up again into c.Articulo and closes it. Every statement
// is a step of the load (retry, ignore or leave). `porcentajeIVA` is the
// engine's general VAT rate.
void RellenaFilaArticulo(CargaComprobante& c, double porcentajeIVA);

}  // namespace qz
