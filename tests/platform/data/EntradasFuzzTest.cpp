// The inputs kept by the fuzz targets of the dialect rewrite, replayed.
#include "common/EntradasFuzz.h"
#include "fuzz/entradas/EntradaDialecto.h"

namespace qz::test {
namespace {

TEST(EntradasFuzz, Sentencia) {
    ReproduceEntradasFuzz(QStringLiteral("sentencia"), fuzz::EntradaSentencia);
}
TEST(EntradasFuzz, Lote) {
    ReproduceEntradasFuzz(QStringLiteral("lote"), fuzz::EntradaLote);
}

}  // namespace
}  // namespace qz::test
