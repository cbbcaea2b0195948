// The inputs kept by the fuzz targets of the dialect rewrite, of the
// embedded back end's literal shaping and of the batch templates, replayed.
#include "common/EntradasFuzz.h"
#include "fuzz/entradas/EntradaDialecto.h"
#include "fuzz/entradas/EntradaFormas.h"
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
TEST(EntradasFuzz, Formas) {
    ReproduceEntradasFuzz(QStringLiteral("formas"), fuzz::EntradaFormas);
}

}  // namespace
}  // namespace qz::test
