// The inputs kept by the fuzz targets of the grid's text work and page
// arithmetic and of the spreadsheet export's cell texts, replayed.
#include "common/EntradasFuzz.h"
#include "fuzz/entradas/EntradaGrilla.h"
#include "fuzz/entradas/EntradaPlanilla.h"

namespace qz::test {
namespace {

TEST(EntradasFuzz, Grilla) {
    ReproduceEntradasFuzz(QStringLiteral("grilla"), fuzz::EntradaGrilla);
}
TEST(EntradasFuzz, Planilla) {
    ReproduceEntradasFuzz(QStringLiteral("planilla"), fuzz::EntradaPlanilla);
}

}  // namespace
}  // namespace qz::test
