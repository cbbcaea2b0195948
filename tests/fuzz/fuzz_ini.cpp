// libFuzzer target: see entradas/EntradaIni.h.
#include "fuzz/Fuzz.h"
#include "fuzz/entradas/EntradaIni.h"

QZ_FUZZ_TARGET(qz::fuzz::EntradaIni)
