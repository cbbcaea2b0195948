// The inputs kept by the fuzz target of the pipe strings, replayed.
#include "common/EntradasFuzz.h"
#include "fuzz/entradas/EntradaPipes.h"

namespace qz::test {
namespace {

TEST(EntradasFuzz, Pipes) {
    ReproduceEntradasFuzz(QStringLiteral("pipes"), fuzz::EntradaPipes);
}

}  // namespace
}  // namespace qz::test
