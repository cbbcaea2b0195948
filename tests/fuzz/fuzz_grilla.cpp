// libFuzzer target: see entradas/EntradaGrilla.h.
#include "fuzz/Fuzz.h"
#include "fuzz/entradas/EntradaGrilla.h"

QZ_FUZZ_TARGET(qz::fuzz::EntradaGrilla)
