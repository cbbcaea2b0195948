#include "printing/PasosComprobante.h"

namespace qz {

void AgregaEncabezado(ContextoImpresion&) {}

}  // namespace qz
