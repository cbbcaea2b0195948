#pragma once
#include "startup/ArranquePrograma.h"

namespace qz {
// The equipment master as the start-up form of its program.
FormularioInicio FormularioEquipos();
}  // namespace qz
