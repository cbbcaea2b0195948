#include "printing/PasosComprobante.h"

namespace qz {

void AgregaImporteEnLetras(ContextoImpresion&) {}

}  // namespace qz
