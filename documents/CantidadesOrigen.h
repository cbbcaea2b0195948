#pragma once
// The quantities an article line brings from the document it is loaded from:
// what later documents, deliveries or preparations already took
// (CantAplicada) and what is still pending (CantPendiente), and the row's
// quantity columns written from them. Every statement is a step of the load.
#include "documents/CargaComprobante.h"

namespace qz {

class ClsCmnCptes;

// Whether the running program is the suite's document-entry program ("CargaDocs").
bool EsCargaDocs();

// The two quantities of the current line by the first rule that applies
// (both start at 0); an order's or delivery note's pending quantity comes
// from the engine's CantRepartoPend.
void CantidadesOrigen(ClsCmnCptes& motor, CargaComprobante& c);
// Column 7 of the last row; a delivery note into a credit note turns
// negative mode on for the rest of the load.
void EscribeCantidadOrigen(CargaComprobante& c, FlexGrid& g);
// Column 10 of the last row.
void EscribeCantidadEquivOrigen(CargaComprobante& c, FlexGrid& g);

}  // namespace qz
