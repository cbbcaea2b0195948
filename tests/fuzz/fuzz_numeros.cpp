// libFuzzer target: see entradas/EntradaNumeros.h.
#include "fuzz/Fuzz.h"
#include "fuzz/entradas/EntradaNumeros.h"

QZ_FUZZ_TARGET(qz::fuzz::EntradaNumeros)
