#include "printing/PasosComprobante.h"

namespace qz {

void AgregaInsumos(ContextoImpresion&) {}

}  // namespace qz
