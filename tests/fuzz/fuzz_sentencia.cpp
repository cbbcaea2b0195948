// libFuzzer target: see entradas/EntradaDialecto.h.
#include "fuzz/Fuzz.h"
#include "fuzz/entradas/EntradaDialecto.h"

QZ_FUZZ_TARGET(qz::fuzz::EntradaSentencia)
