#include "printing/PasosComprobante.h"

namespace qz {

void AgregaOtrosConceptos(ContextoImpresion&) {}

}  // namespace qz
