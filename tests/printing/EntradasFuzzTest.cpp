// The inputs kept by the fuzz target of the order-printer set-up file, replayed.
#include "common/EntradasFuzz.h"
#include "fuzz/entradas/EntradaComanderas.h"

namespace qz::test {
namespace {

TEST(EntradasFuzz, Comanderas) {
    ReproduceEntradasFuzz(QStringLiteral("comanderas"), fuzz::EntradaComanderas);
}

}  // namespace
}  // namespace qz::test
