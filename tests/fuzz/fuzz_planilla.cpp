// libFuzzer target: see entradas/EntradaPlanilla.h.
#include "fuzz/Fuzz.h"
#include "fuzz/entradas/EntradaPlanilla.h"

QZ_FUZZ_TARGET(qz::fuzz::EntradaPlanilla)
