// The rest of an article row, after its first columns and quantities: the
// article's master data and units, prices, VAT and totals, purchase prices,
// wood measures and the row's end.
#include "documents/CargaFilaArticulo.h"
#include "documents/ClsCmnCptes.h"

namespace qz {

void ClsCmnCptes::CompletaFilaArticulo(CargaComprobante& carga) {
    RellenaFilaArticulo(carga, piva_);
}

}  // namespace qz
