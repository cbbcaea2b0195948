#include "printing/PasosComprobante.h"

namespace qz {

void AgregaPieDePagina(ContextoImpresion&) {}

}  // namespace qz
