// libFuzzer target: see entradas/EntradaReporte.h.
#include "fuzz/Fuzz.h"
#include "fuzz/entradas/EntradaReporte.h"

QZ_FUZZ_TARGET(qz::fuzz::EntradaReporte)
