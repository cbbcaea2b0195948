#pragma once
#include "startup/ArranquePrograma.h"

namespace qz {
// The programme editor as the start-up form of its program.
FormularioInicio FormularioProgramas();
}  // namespace qz
