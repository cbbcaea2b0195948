// The error-answer loop's short form for steps whose failure is passed over.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/services/ErrorAnswer.h"

namespace qz {
namespace {

TEST(PasaPorAlto, AFailingStepRunsOnceAndTheCallerGoesOn) {
    int veces = 0;
    EXPECT_EQ(PasaPorAlto([&] {
                  ++veces;
                  throw VbError(5, QStringLiteral("falla"), QStringLiteral("prueba"));
              }),
              StepResult::Ignored);
    EXPECT_EQ(veces, 1);
    EXPECT_EQ(PasaPorAlto([] { throw std::runtime_error("otra"); }), StepResult::Ignored);
    EXPECT_EQ(PasaPorAlto([&] { ++veces; }), StepResult::Done);
    EXPECT_EQ(veces, 2);
}

}  // namespace
}  // namespace qz
