// The incident list's cell texts and the range of a stored place.
#include <gtest/gtest.h>

#include <QDateTime>

#include "equipment/NovedadesEquipoLogica.h"
#include "platform/data/VbError.h"

namespace qz {
namespace {

// Checks the free functions that turn stored incident values into the list's cell texts, icons and
// column places, and the column table they share. NumeroDeError runs a call and gives the Number
// of the VbError it raises, or 0 when it raises none.
long NumeroDeError(const std::function<void()>& f) {
    try {
        f();
    } catch (const VbError& e) {
        return e.Number;
    }
    return 0;
}

TEST(NovedadesEquipoLogica, DetailPairsBecomeOneBlankLoneBreaksStay) {
    // Each CR LF pair becomes one space, so two pairs in a row give two spaces; a lone CR or LF
    // stays.
    EXPECT_EQ(DetalleNovedad(QStringLiteral("a\r\nb\r\n\r\nc\rd\ne")), "a b  c\rd\ne");
    EXPECT_EQ(DetalleNovedad(QVariant()), "");
}

TEST(NovedadesEquipoLogica, HourTextDayFirstWithSeconds) {
    EXPECT_EQ(HoraNovedad(QDateTime(QDate(2024, 3, 7), QTime(8, 0, 5))), "07/03/2024 08:00:05");
    EXPECT_EQ(HoraNovedad(QStringLiteral("06/03/2024 09:30")), "06/03/2024 09:30:00");
    EXPECT_EQ(HoraNovedad(QVariant()), "");
}

TEST(NovedadesEquipoLogica, PriorityTextPictureAndNull) {
    // The priority follows 100 spaces.
    EXPECT_EQ(TextoFilaNovedad(3), QString(100, ' ') + "3");
    // Named as a Variant: the task list has a picture of a text of its own.
    EXPECT_EQ(IconoPrioridad(QVariant(2)), 2);
    // The number at the start of a text is taken.
    EXPECT_EQ(IconoPrioridad(QVariant(QStringLiteral("4 x"))), 4);
    EXPECT_EQ(IconoPrioridad(QVariant(0)), 0);
    EXPECT_EQ(NumeroDeError([] { IconoPrioridad(QVariant()); }), kErrInvalidUseOfNull);
}

TEST(NovedadesEquipoLogica, PlacesOutsideSixteenBitsOverflow) {
    EXPECT_EQ(PosicionNovedad(32767), 32767);
    EXPECT_EQ(PosicionNovedad(-32768), -32768);
    // One past 32767 raises kErrOverflow rather than wrapping around.
    EXPECT_EQ(NumeroDeError([] { PosicionNovedad(32768); }), kErrOverflow);
}

TEST(NovedadesEquipoLogica, SharedKeysAndPlaceOrder) {
    int conDe = 0;
    for (const ColumnaNovedad& c : ColumnasNovedades())
        conDe += QLatin1String(c.clave) == QLatin1String("De");
    EXPECT_EQ(conDe, 3);
    EXPECT_EQ(ColumnasNovedades().size(), 9u);
    EXPECT_EQ(OrdenPosicionesNovedades().size(), 8);
    EXPECT_EQ(QLatin1String(ColumnaNovedadDe(QStringLiteral("Asignado a"))->clave), QLatin1String("Usuario"));
}

}  // namespace
}  // namespace qz
