#pragma once
// The rest of one loaded article row, after its quantity columns: prices, VAT
// and totals, the article's master data and units, lots and origin, purchase
// prices, the quantity still to apply and, in wood mode, the measures and the
// merge into an earlier equal row; last, the row's unit columns.
#include "documents/CargaComprobante.h"

namespace qz {

// What the line's earlier steps worked out and this part reads.
struct FilaEnCarga {
    double CantAplicada = 0;  // as the carried quantities left it (negated in negative mode)
    double CantPendiente = 0;
    bool PideDeposito = false;  // PideDepositoEnCptes, read for this line
};

// Runs on row Rows - 1 of the articles grid for the current article line;
// every statement is a step of the load (retry, ignore or leave).
// `porcentajeIVA` is the engine's general VAT rate.
void CompletaFilaArticulo(CargaComprobante& c, const FilaEnCarga& fila, double porcentajeIVA);

}  // namespace qz
