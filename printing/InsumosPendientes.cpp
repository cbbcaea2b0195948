#include "printing/PasosComprobante.h"

namespace qz {

void AgregaInsumosPendientes(ContextoImpresion&) {}

}  // namespace qz
