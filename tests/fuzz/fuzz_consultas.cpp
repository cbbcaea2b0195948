// libFuzzer target: see entradas/EntradaConsultas.h.
#include "fuzz/Fuzz.h"
#include "fuzz/entradas/EntradaConsultas.h"

QZ_FUZZ_TARGET(qz::fuzz::EntradaConsultas)
