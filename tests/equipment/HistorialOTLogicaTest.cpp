// The work-order history pages' logic without widgets.
#include <gtest/gtest.h>

#include <QStringList>

#include "equipment/HistorialOTLogica.h"
#include "platform/data/VbError.h"

namespace qz::test {
namespace {

// One row of the parametrised table: the minutes passed in, the text expected back, and the two
// whole parts the call is expected to write through its optional pointers.
struct CasoHora {
    QVariant minutos;
    const char* texto = "";
    std::int32_t horas = 0;
    std::int32_t resto = 0;
};

class ObtieneHora2Test : public ::testing::TestWithParam<CasoHora> {};

TEST_P(ObtieneHora2Test, GivesTheTextAndBothParts) {
    const CasoHora& c = GetParam();
    // Both parts start at -999, so a call that leaves either out-parameter unwritten fails the
    // checks below instead of passing by chance.
    std::int32_t horas = -999, resto = -999;
    EXPECT_EQ(ObtieneHora2(c.minutos, &horas, &resto), QString::fromLatin1(c.texto));
    EXPECT_EQ(horas, c.horas);
    EXPECT_EQ(resto, c.resto);
    EXPECT_EQ(ObtieneHora2(c.minutos), QString::fromLatin1(c.texto));  // the parts are optional
}

// Worked cases: 75 minutes is 1 hour and 15, giving "01:15". 90.5 gives "01:30" but 91.5 gives
// "01:32", so a half minute goes to the even neighbour. Hours are padded to two digits but grow
// past them: 6000 gives "100:00". A numeric string such as "120" is converted like a number. -90
// gives -1 and -30, and each part prints its own sign.
INSTANTIATE_TEST_SUITE_P(Casos, ObtieneHora2Test,
                         ::testing::Values(CasoHora{0, "00:00", 0, 0}, CasoHora{59, "00:59", 0, 59},
                                           CasoHora{61, "01:01", 1, 1}, CasoHora{75, "01:15", 1, 15},
                                           CasoHora{90.5, "01:30", 1, 30}, CasoHora{91.5, "01:32", 1, 32},
                                           CasoHora{605, "10:05", 10, 5}, CasoHora{1500, "25:00", 25, 0},
                                           CasoHora{6000, "100:00", 100, 0},
                                           CasoHora{-90, "-01:-30", -1, -30},
                                           CasoHora{QStringLiteral("120"), "02:00", 2, 0}));

TEST(ObtieneHora2, NullTextsThatAreNoNumberAndCountsBeyond32BitsFail) {
    // Returns the Number of the VbError the call throws, or 0 when the call returns normally, so
    // each expectation compares error codes directly.
    auto numero = [](const QVariant& v) {
        try {
            ObtieneHora2(v);
        } catch (const VbError& e) {
            return e.Number;
        }
        // 0L matches the type of e.Number, because both returns of the lambda must deduce to the
        // same type.
        return 0L;
    };
    EXPECT_EQ(numero(QVariant()), kErrInvalidUseOfNull);
    EXPECT_EQ(numero(QStringLiteral("diez")), kErrTypeMismatch);
    // 3e10 minutes is far beyond the range of the 32-bit hour and minute parts, so the conversion
    // has to raise overflow rather than wrap.
    EXPECT_EQ(numero(3e10), kErrOverflow);
}

// One width case: the grid, its total width, the column widths expected, and the width a date with
// its time needs. Zero leaves the date columns at their default widths.
struct CasoAnchos {
    GrillaOT grilla = GrillaOT::Pendientes;
    double ancho = 0;
    std::vector<int> anchos;
    double anchoFecha = 0;  // what a date with its time needs
};

class AnchosOTTest : public ::testing::TestWithParam<CasoAnchos> {};

// A date column narrower than a date with its time takes what it lacks from
// the concept (or description), which keeps at least half of its own.
TEST_P(AnchosOTTest, FollowTheGridsWidthHalvesToEven) {
    // 1335 is the Periodicidad button's width in twips. In the Pendientes rows it is also the
    // width of the last column, and it does not scale with the grid.
    EXPECT_EQ(AnchosOT(GetParam().grilla, GetParam().ancho, 1335, GetParam().anchoFecha), GetParam().anchos);
}

// At width 10000, Finalizadas gives dates of 1000 each and a concept of 2800. With anchoFecha
// 1500, each date column grows by 500 and the concept gives up 1000, leaving 1800. With 1800 the
// concept would drop to 1200, so it stops at half of itself, 1400. With 2900 the dates still take
// 2900 while the concept stays at 1400. HS and KM stay 900 at both 10000 and 10005.
INSTANTIATE_TEST_SUITE_P(
    Casos, AnchosOTTest,
    ::testing::Values(
        CasoAnchos{GrillaOT::Pendientes, 10000, {1800, 1200, 2700, 2300, 1335}},
        CasoAnchos{GrillaOT::Finalizadas, 10000, {1200, 1000, 1000, 2800, 2450, 900, 900}},
        CasoAnchos{GrillaOT::Tareas, 10000, {1500, 5000, 1500, 5000, 2500, 2000, 2000}},
        CasoAnchos{GrillaOT::Insumos, 10000, {1500, 2000, 5000, 1000}},
        CasoAnchos{GrillaOT::Pendientes, 10005, {1801, 1201, 2702, 2301, 1335}},
        CasoAnchos{GrillaOT::Finalizadas, 10005, {1201, 1001, 1001, 2802, 2451, 900, 900}},
        CasoAnchos{GrillaOT::Finalizadas, 10000, {1200, 1000, 1000, 2800, 2450, 900, 900}, 1000},
        CasoAnchos{GrillaOT::Finalizadas, 10000, {1200, 1500, 1500, 1800, 2450, 900, 900}, 1500},
        CasoAnchos{GrillaOT::Finalizadas, 10000, {1200, 1800, 1800, 1400, 2450, 900, 900}, 1800},
        CasoAnchos{GrillaOT::Finalizadas, 10000, {1200, 2900, 2900, 1400, 2450, 900, 900}, 2900},
        CasoAnchos{GrillaOT::Pendientes, 10000, {1800, 1900, 2000, 2300, 1335}, 1900},
        CasoAnchos{GrillaOT::Tareas, 10000, {1800, 4700, 1500, 5000, 2500, 2000, 2000}, 1800},
        CasoAnchos{GrillaOT::Insumos, 10000, {1500, 2000, 5000, 1000}, 1500}));

TEST(EncabezadosOT, AreTheGridsOwnWithTheirAlignment) {
    auto encabezados = [](GrillaOT g) {
        QStringList l;
        // Appends "*" to each caption whose alineada flag is set, so one list checks both the
        // captions and their alignment.
        for (const ColumnaOT& c : ColumnasOT(g)) l << c.encabezado + (c.alineada ? "*" : "");
        return l;
    };
    EXPECT_EQ(encabezados(GrillaOT::Pendientes),
              (QStringList{"Orden de Trabajo*", "Inicio*", "Concepto", "Cliente", "Periodicidad"}));
    // Finalizadas spells its first caption with a lowercase "trabajo", unlike the other grids; the
    // expectation pins that exact text.
    EXPECT_EQ(encabezados(GrillaOT::Finalizadas),
              (QStringList{"Orden de trabajo*", "Inicio*", "Final*", "Concepto", "Cliente", "HS", "KM"}));
    EXPECT_EQ(encabezados(GrillaOT::Tareas), (QStringList{"Fecha*", "Descripción", "Tiempo", "Observaciones",
                                                          "Cliente", "Orden de Trabajo*", "Técnico"}));
    EXPECT_EQ(encabezados(GrillaOT::Insumos),
              (QStringList{"Fecha*", "Orden de Trabajo*", "Descripción", "Cantidad"}));
}

struct CasoPeriodicidad {
    QVariant frecuencia, cada, laborables;
    const char* texto = "";
};

class PeriodicidadTest : public ::testing::TestWithParam<CasoPeriodicidad> {};

// The frequency letter picks the unit in either case: S is weeks, m or M is months, d is days, A
// is years. An unknown letter leaves just the count. Nulls leave "Cada ". A true or nonzero
// laborables replaces the whole text with "Días Laborables", whatever the frequency. A null
// laborables counts as not set, as the "m" row shows.
TEST_P(PeriodicidadTest, UnitByFrequencyInAnyCaseOrWorkingDays) {
    const CasoPeriodicidad& c = GetParam();
    EXPECT_EQ(PeriodicidadOT(c.frecuencia, c.cada, c.laborables), QString::fromUtf8(c.texto));
}

INSTANTIATE_TEST_SUITE_P(Casos, PeriodicidadTest,
                         ::testing::Values(CasoPeriodicidad{"S", 2, false, "Cada 2 semanas"},
                                           CasoPeriodicidad{"m", 6, QVariant(), "Cada 6 meses"},
                                           CasoPeriodicidad{"d", 15, 0, "Cada 15 días"},
                                           CasoPeriodicidad{"A", 1, false, "Cada 1 años"},
                                           CasoPeriodicidad{"X", 3, false, "Cada 3"},
                                           CasoPeriodicidad{QVariant(), QVariant(), false, "Cada "},
                                           CasoPeriodicidad{"M", 6, true, "Días Laborables"},
                                           CasoPeriodicidad{QVariant(), QVariant(), 1, "Días Laborables"}));

TEST(TotalOT, TwoBlanksAfterTheColon) {
    // Two spaces separate the colon from the count, even when the count is zero.
    EXPECT_EQ(TotalOT(0), "Total:  0");
    EXPECT_EQ(TotalOT(40000), "Total:  40000");
}

TEST(TextoCeldaOT, NullIsEmptyWhereAllowedElseInvalidUseOfNull) {
    // When the second argument is true, a null cell becomes empty text. When it is false, the same
    // null raises error kErrInvalidUseOfNull with the Spanish description checked below.
    EXPECT_EQ(TextoCeldaOT(QVariant(), true), "");
    EXPECT_EQ(TextoCeldaOT(QStringLiteral("001000000001X"), false), "001000000001X");
    try {
        TextoCeldaOT(QVariant(), false);
        ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, kErrInvalidUseOfNull);
        EXPECT_EQ(e.Description, "Uso no válido de Null");
    }
}

}  // namespace
}  // namespace qz::test
