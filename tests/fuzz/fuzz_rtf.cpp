// libFuzzer target: see entradas/EntradaRtf.h.
#include "fuzz/Fuzz.h"
#include "fuzz/entradas/EntradaRtf.h"

QZ_FUZZ_TARGET(qz::fuzz::EntradaRtf)
