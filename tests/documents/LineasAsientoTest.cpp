// The stock entry's lines without widgets or SQL: the motive of each kind of
// movement, the articles valued from the grid and the lines with their sides.
#include <gtest/gtest.h>

#include <QStringList>
#include <map>
#include <vector>

#include "documents/AsientoStock.h"

namespace qz::test {
namespace {

// A grid of texts: rows of (code, quantity, price in column 38, price in column 17).
struct TablaLineasAsiento {
    // The grid starts with one empty row, so the rows added by Fila are numbered from 1, and
    // Rows() counts that empty row as well.
    std::vector<std::map<int, QString>> filas{{}};
    int Rows() const { return static_cast<int>(filas.size()); }
    // A cell that was never set reads as a null QString. Row 0 therefore gives an empty code,
    // quantity and price.
    QString TextMatrix(int r, int c) const {
        const auto it = filas.at(r).find(c);
        return it == filas.at(r).end() ? QString() : it->second;
    }
    TablaLineasAsiento& Fila(const QString& codigo, const QString& cantidad, const QString& costo,
                             const QString& precio = QString()) {
        // Each row puts the code in column 0, the quantity in column 7, the cost in column 38 and
        // the price in column 17. The price is left null unless one is given.
        filas.push_back({{0, codigo}, {7, cantidad}, {38, costo}, {17, precio}});
        return *this;
    }
};

// Amounts are integers with four decimals, so one unit is 10000. For example, 0.9999 is stored as
// 9999.
constexpr ImporteAsiento k1 = 10000;

TEST(LineasAsiento, TheWorkedExampleGivesThreeLinesAndSequenceFour) {
    TablaLineasAsiento t;
    // A gives 2×10 = 20 and a gives 1×10 = 10. They are expected to merge into one article of 30,
    // while B gives 1×5 = 5.
    t.Fila("A", "2", "10").Fila("a", "1", "10").Fila("B", "1", "5");
    std::vector<std::int32_t> actuales;
    // Row index 0 reads every row. The callback is expected to receive each data row's index, 1 to
    // 3.
    const auto articulos = ArticulosAsiento(t, 0, 38, [&](std::int32_t f) { actuales.push_back(f); });
    ASSERT_EQ(articulos.size(), 2u);
    EXPECT_EQ(articulos[0].codigo, "A");  // the first spelling stays
    EXPECT_EQ(articulos[0].importe, 30 * k1);
    EXPECT_EQ(articulos[1].importe, 5 * k1);
    EXPECT_EQ(actuales, (std::vector<std::int32_t>{1, 2, 3}));
    // The resolver maps a code, trimmed and compared without case, to 1.1.5 when it is a, and
    // every other code to 1.1.6. So A's 30 goes to 1.1.5 and B's 5 goes to 1.1.6.
    const auto cuentas = ImportesPorCuenta({"1.1.5", "1.1.6"}, articulos, [](const QString& c) {
        return c.trimmed().compare("a", Qt::CaseInsensitive) == 0 ? QString("1.1.5") : QString("1.1.6");
    });
    // The motive is a debit starting at sequence 1. It takes 30+5 = 35 on its side, and the two
    // accounts are credited at sequences 2 and 3, leaving 4 as the next.
    const LineasAsiento l = ArmaLineasAsiento("5.1.01", true, 1, cuentas);
    ASSERT_EQ(l.lineas.size(), 3u);
    EXPECT_EQ(l.lineas[0].cuenta, "5.1.01");
    EXPECT_TRUE(l.lineas[0].debe);
    EXPECT_EQ(l.lineas[0].importe, 35 * k1);
    EXPECT_EQ(l.lineas[1].cuenta, "1.1.5");
    EXPECT_FALSE(l.lineas[1].debe);
    EXPECT_EQ(l.lineas[1].secuencia, 2);
    EXPECT_EQ(l.lineas[2].importe, 5 * k1);
    EXPECT_EQ(l.lineas[2].secuencia, 3);
    EXPECT_EQ(l.siguiente, 4);
}

// A nonzero row index reads only that row: row 2 is B, with price column 17, giving 3×7 = 21. The
// callback is expected never to run in this mode.
TEST(LineasAsiento, RowModeReadsOneRowAndMovesNothing) {
    TablaLineasAsiento t;
    t.Fila("A", "2", "10").Fila("B", "3", "1.5", "7");
    bool movida = false;
    const auto articulos = ArticulosAsiento(t, 2, 17, [&](std::int32_t) { movida = true; });
    ASSERT_EQ(articulos.size(), 1u);
    EXPECT_EQ(articulos[0].importe, 21 * k1);
    EXPECT_FALSE(movida);
}

TEST(LineasAsiento, RowsWithoutCodeAddNothingAndFourDecimalsStayExact) {
    TablaLineasAsiento t;
    // An empty code and a code of blanks are expected to add nothing, so the 5×10 and 1×1 are
    // dropped. C gives 3×0.3333 = 0.9999 with no rounding.
    t.Fila("", "5", "10").Fila("  ", "1", "1").Fila("C", "3", "0.3333");
    const auto articulos = ArticulosAsiento(t, 0, 38, {});
    ASSERT_EQ(articulos.size(), 1u);
    EXPECT_EQ(articulos[0].importe, 9999);
    EXPECT_EQ(TextoImporteAsiento(articulos[0].importe), "0.9999");
    // A default grid holds only the empty row 0, so it yields no article.
    EXPECT_TRUE(ArticulosAsiento(TablaLineasAsiento{}, 0, 38, {}).empty());
}

TEST(LineasAsiento, AReturnGoesToTheMotiveSideAndANegativeTotalTurnsTheMotiveLine) {
    // 1.1.5 at +30 and 1.1.6 at -5: total 25; 1.1.6 turned onto the motive's side.
    LineasAsiento l = ArmaLineasAsiento("M", true, 1, {{"1.1.5", 30 * k1}, {"1.1.6", -5 * k1}});
    // The net total is 30−5 = 25, which goes on the motive's debit line. The −5 account is turned
    // onto the debit side as a positive 5.
    ASSERT_EQ(l.lineas.size(), 3u);
    EXPECT_EQ(l.lineas[0].importe, 25 * k1);
    EXPECT_TRUE(l.lineas[2].debe);
    EXPECT_EQ(l.lineas[2].importe, 5 * k1);
    // All negative (a whole return): the articles on the motive's usual side and
    // the motive line, turned, against them; numbers kept.
    l = ArmaLineasAsiento("M", false, 5, {{"1.1.5", -30 * k1}, {"1.1.6", 0}});
    // With motive credit and start 5, the −30 account turns the motive line into a debit of 30 and
    // leaves 1.1.5 on the credit side. The zero account 1.1.6 makes no line.
    ASSERT_EQ(l.lineas.size(), 2u);
    EXPECT_EQ(l.lineas[0].cuenta, "M");
    EXPECT_EQ(l.lineas[0].secuencia, 5);
    EXPECT_TRUE(l.lineas[0].debe);
    EXPECT_EQ(l.lineas[0].importe, 30 * k1);
    EXPECT_EQ(l.lineas[1].cuenta, "1.1.5");
    EXPECT_EQ(l.lineas[1].secuencia, 6);
    EXPECT_FALSE(l.lineas[1].debe);
    EXPECT_EQ(l.total, 30 * k1);
    // A start of 5 with two accounts passed is expected to give 8, just as a start of 1 with two
    // accounts gives 4 in the first test.
    EXPECT_EQ(l.siguiente, 8);
}

// Whatever the signs of the accounts, the entry's debits equal its credits.
class LineasBalanceadas : public ::testing::TestWithParam<std::vector<ImporteAsiento>> {};

TEST_P(LineasBalanceadas, DebitsEqualCredits) {
    for (bool esDebito : {true, false}) {
        std::vector<CuentaAsiento> cuentas;
        // Each account is named by its index ("0", "1", …) and given its amount scaled by k1.
        for (ImporteAsiento i : GetParam()) cuentas.push_back({QString::number(cuentas.size()), i * k1});
        const LineasAsiento l = ArmaLineasAsiento("M", esDebito, 1, cuentas);
        ImporteAsiento debe = 0, haber = 0;
        for (const LineaAsiento& linea : l.lineas) {
            // Every line must be positive, so zero amounts produce no line and negative ones are
            // turned to the other side.
            EXPECT_GT(linea.importe, 0);
            (linea.debe ? debe : haber) += linea.importe;
        }
        EXPECT_EQ(debe, haber) << "motive a debit: " << esDebito;
    }
}

// The sign cases include all positive, mixed, all negative, a net of zero (−30 with 30) and a zero
// account next to a negative one.
INSTANTIATE_TEST_SUITE_P(
    Signos, LineasBalanceadas,
    ::testing::Values(std::vector<ImporteAsiento>{30, 5}, std::vector<ImporteAsiento>{30, -5},
                      std::vector<ImporteAsiento>{-30}, std::vector<ImporteAsiento>{-30, 10},
                      std::vector<ImporteAsiento>{-30, 30}, std::vector<ImporteAsiento>{0, -7}));

TEST(LineasAsiento, AnArticleWithoutAccountIsOutOfEveryLine) {
    const std::vector<ArticuloAsiento> articulos{{"A", 30 * k1}, {"B", 5 * k1}};
    const auto cuentas = ImportesPorCuenta(
        {"1.1.5"}, articulos, [](const QString& c) { return c == "A" ? QString("1.1.5") : QString(); });
    const LineasAsiento l = ArmaLineasAsiento("M", true, 1, cuentas);
    ASSERT_EQ(l.lineas.size(), 2u);
    EXPECT_EQ(l.lineas[0].importe, 30 * k1);
}

// columna, origen, clave and debito hold the expected results of EligeMotivoAsiento for the
// movement kind tipoMov, the document type tc and the flag dif.
struct CasoMotivo {
    std::int16_t tipoMov;
    const char* tc;
    bool dif;
    std::int16_t columna;
    OrigenMotivo origen;
    const char* clave;
    bool debito;
};

class MotivoAsientoTest : public ::testing::TestWithParam<CasoMotivo> {};

TEST_P(MotivoAsientoTest, KindOfMovementChoosesPriceColumnMotiveAndSide) {
    const CasoMotivo& c = GetParam();
    const EleccionMotivo e = EligeMotivoAsiento(c.tipoMov, c.tc, c.dif);
    EXPECT_EQ(e.columnaPrecio, c.columna);
    EXPECT_EQ(e.origen, c.origen);
    EXPECT_EQ(e.clave, QString::fromLatin1(c.clave));
    // The side is only compared when a motive is chosen with a fixed side. With PorSigno or
    // SinAsiento the debito value of a case is not checked.
    if (c.origen != OrigenMotivo::SinAsiento && c.origen != OrigenMotivo::PorSigno) {
        EXPECT_EQ(e.esDebito, c.debito);
    }
}

using O = OrigenMotivo;
// A set dif gives DelLlamador with an empty key for kinds 1, 4 and 5. RMC, in any case, selects
// price column 17 under both kind 5 and kind 0. Kind 0 with an unlisted type falls back to
// PorSigno.
INSTANTIATE_TEST_SUITE_P(
    Casos, MotivoAsientoTest,
    ::testing::Values(CasoMotivo{1, "RM", false, 38, O::Clave, "MotivoStockRemito", true},
                      CasoMotivo{1, "RM", true, 38, O::DelLlamador, "", false},
                      CasoMotivo{2, "RM", false, 38, O::Clave, "MotivoStockComodato", true},
                      CasoMotivo{3, "TR", false, 38, O::Clave, "MotivoStockTransferencias", true},
                      CasoMotivo{4, "TR", false, 38, O::Clave, "MotivoStockTransferencias", false},
                      CasoMotivo{4, "TR", true, 38, O::DelLlamador, "", true},
                      CasoMotivo{5, "RMC", false, 17, O::Clave, "MotivoStockRecepcionOC", false},
                      CasoMotivo{5, "RMC", true, 17, O::DelLlamador, "", true},
                      CasoMotivo{99, "tkfc", true, 38, O::DelLlamador, "", true},
                      CasoMotivo{99, "NCFP", false, 38, O::DelLlamador, "", false},
                      CasoMotivo{99, "RM", false, 38, O::SinAsiento, "", false},
                      CasoMotivo{0, "rmc", false, 17, O::Clave, "MotivoStockRecepcionOC", false},
                      CasoMotivo{0, "SI", true, 38, O::DelLlamador, "", false},
                      CasoMotivo{0, "AJN", false, 38, O::DelLlamador, "", true},
                      CasoMotivo{0, "XX", false, 38, O::PorSigno, "", false}));

TEST(MotivoAsiento, TypesWithoutStockEntryFollowTheirLists) {
    // The type is matched without case (fkfc counts), and the second argument selects the list: FC
    // is listed at 0 but not at 99, while NCCP is listed at 99.
    EXPECT_TRUE(TipoSinAsientoDeStock("FC", 0));
    EXPECT_TRUE(TipoSinAsientoDeStock("fkfc", 1));
    EXPECT_FALSE(TipoSinAsientoDeStock("FC", 99));
    EXPECT_FALSE(TipoSinAsientoDeStock("TKFC", 0));  // step one has FKFC, not TKFC
    EXPECT_TRUE(TipoSinAsientoDeStock("NCCP", 99));
    EXPECT_FALSE(TipoSinAsientoDeStock("NCFP", 0));
    EXPECT_TRUE(EsGrillaDiferencias("msflexgriddif"));
}

}  // namespace
}  // namespace qz::test
