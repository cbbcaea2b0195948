// The inputs kept by the fuzz targets of this folder's readers, replayed.
#include "common/EntradasFuzz.h"
#include "fuzz/entradas/EntradaIni.h"
#include "fuzz/entradas/EntradaReporte.h"
#include "fuzz/entradas/EntradaRtf.h"

namespace qz::test {
namespace {

TEST(EntradasFuzz, Rtf) {
    ReproduceEntradasFuzz(QStringLiteral("rtf"), fuzz::EntradaRtf);
}
TEST(EntradasFuzz, Ini) {
    ReproduceEntradasFuzz(QStringLiteral("ini"), fuzz::EntradaIni);
}
TEST(EntradasFuzz, Reporte) {
    ReproduceEntradasFuzz(QStringLiteral("reporte"), fuzz::EntradaReporte);
}

}  // namespace
}  // namespace qz::test
