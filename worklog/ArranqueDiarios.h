#pragma once
#include "startup/ArranquePrograma.h"

namespace qz {
// The daily task entry as the start-up form of its program: the shared
// instance of the form.
FormularioInicio FormularioDiarios();
}  // namespace qz
