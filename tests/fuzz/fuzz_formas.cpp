// libFuzzer target: see entradas/EntradaFormas.h.
#include "fuzz/Fuzz.h"
#include "fuzz/entradas/EntradaFormas.h"

QZ_FUZZ_TARGET(qz::fuzz::EntradaFormas)
