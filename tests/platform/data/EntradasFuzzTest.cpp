// The inputs kept by the fuzz targets of the dialect rewrite and of the
// embedded back end's literal shaping, replayed.
#include "common/EntradasFuzz.h"
#include "fuzz/entradas/EntradaDialecto.h"
#include "fuzz/entradas/EntradaLiterales.h"

namespace qz::test {
namespace {

TEST(EntradasFuzz, Sentencia) {
    ReproduceEntradasFuzz(QStringLiteral("sentencia"), fuzz::EntradaSentencia);
}
TEST(EntradasFuzz, Lote) {
    ReproduceEntradasFuzz(QStringLiteral("lote"), fuzz::EntradaLote);
}
TEST(EntradasFuzz, Literales) {
    ReproduceEntradasFuzz(QStringLiteral("literales"), fuzz::EntradaLiterales);
}

}  // namespace
}  // namespace qz::test
