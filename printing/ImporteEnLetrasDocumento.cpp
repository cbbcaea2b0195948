#include "printing/PasosComprobante.h"

namespace qz {

void CalculaImporteEnLetras(ContextoImpresion&) {}

}  // namespace qz
