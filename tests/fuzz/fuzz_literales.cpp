// libFuzzer target: see entradas/EntradaLiterales.h.
#include "fuzz/Fuzz.h"
#include "fuzz/entradas/EntradaLiterales.h"

QZ_FUZZ_TARGET(qz::fuzz::EntradaLiterales)
