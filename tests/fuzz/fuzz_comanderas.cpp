// libFuzzer target: see entradas/EntradaComanderas.h.
#include "fuzz/Fuzz.h"
#include "fuzz/entradas/EntradaComanderas.h"

QZ_FUZZ_TARGET(qz::fuzz::EntradaComanderas)
