// libFuzzer target: see entradas/EntradaParametros.h.
#include "fuzz/Fuzz.h"
#include "fuzz/entradas/EntradaParametros.h"

QZ_FUZZ_TARGET(qz::fuzz::EntradaParametros)
