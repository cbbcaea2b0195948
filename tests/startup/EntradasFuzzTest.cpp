// The inputs kept by the fuzz targets of this folder's readers, replayed.
#include "common/EntradasFuzz.h"
#include "fuzz/entradas/EntradaConsultas.h"
#include "fuzz/entradas/EntradaNumeros.h"
#include "fuzz/entradas/EntradaParametros.h"

namespace qz::test {
namespace {

TEST(EntradasFuzz, Parametros) {
    ReproduceEntradasFuzz(QStringLiteral("parametros"), fuzz::EntradaParametros);
}
TEST(EntradasFuzz, Consultas) {
    ReproduceEntradasFuzz(QStringLiteral("consultas"), fuzz::EntradaConsultas);
}
TEST(EntradasFuzz, Numeros) {
    ReproduceEntradasFuzz(QStringLiteral("numeros"), fuzz::EntradaNumeros);
}

}  // namespace
}  // namespace qz::test
