// The one hours-and-minutes text: the two places of a negative sign, hours past
// a day, the separator as given.
#include <gtest/gtest.h>

#include "platform/services/HorasMinutos.h"

namespace qz {
namespace {

// One row: the minutes, where the sign goes, and the text expected with ":" as the separator.
struct CasoHoras {
    long long minutos;
    SignoHoras signo;
    const char* texto;
};

class HorasYMinutosTest : public ::testing::TestWithParam<CasoHoras> {};

TEST_P(HorasYMinutosTest, GivesTheText) {
    const CasoHoras& c = GetParam();
    EXPECT_EQ(HorasYMinutos(c.minutos, QStringLiteral(":"), c.signo), QString::fromLatin1(c.texto));
}

constexpr auto kCada = SignoHoras::EnCadaParte;
constexpr auto kAdelante = SignoHoras::Adelante;

// With EnCadaParte each nonzero part carries its own sign: -90 gives "-01:-30" and -30 gives
// "00:-30". With Adelante one sign leads the whole text, as in "-00:30". Hours never wrap at a
// day: 1500 minutes give "25:00".
INSTANTIATE_TEST_SUITE_P(
    Casos, HorasYMinutosTest,
    ::testing::Values(CasoHoras{0, kCada, "00:00"}, CasoHoras{0, kAdelante, "00:00"},
                      CasoHoras{5, kCada, "00:05"}, CasoHoras{65, kAdelante, "01:05"},
                      CasoHoras{1439, kCada, "23:59"}, CasoHoras{1500, kAdelante, "25:00"},
                      CasoHoras{7505, kCada, "125:05"}, CasoHoras{6000, kAdelante, "100:00"},
                      CasoHoras{-90, kCada, "-01:-30"}, CasoHoras{-90, kAdelante, "-01:30"},
                      CasoHoras{-30, kCada, "00:-30"}, CasoHoras{-30, kAdelante, "-00:30"},
                      CasoHoras{-120, kCada, "-02:00"}, CasoHoras{-120, kAdelante, "-02:00"}));

// The separator is used verbatim. An empty one joins the parts, so -75 with Adelante gives
// "-0115".
TEST(HorasYMinutos, TakesTheSeparatorAsGiven) {
    EXPECT_EQ(HorasYMinutos(75, QStringLiteral("h"), kCada), QStringLiteral("01h15"));
    EXPECT_EQ(HorasYMinutos(-75, QString(), kAdelante), QStringLiteral("-0115"));
}

}  // namespace
}  // namespace qz
