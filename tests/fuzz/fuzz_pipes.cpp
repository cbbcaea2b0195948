// libFuzzer target: see entradas/EntradaPipes.h.
#include "fuzz/Fuzz.h"
#include "fuzz/entradas/EntradaPipes.h"

QZ_FUZZ_TARGET(qz::fuzz::EntradaPipes)
