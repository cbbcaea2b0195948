// The values of a loaded article row without widgets or SQL: flags, units,
// the visible total, the VAT-inclusive list test and the wood-mode merge.
#include <gtest/gtest.h>

#include <map>

#include "documents/ColumnasGrillasCpte.h"
#include "documents/FilaArticulo.h"
#include "platform/data/VbError.h"

namespace qz::test::fila_articulo {
namespace {

using namespace colart;

// A grid of texts for the merge.
class Tabla : public GrillaFila {
public:
    // The row count is kept apart from the cells, so SetRows changes Rows() without erasing any
    // cell text.
    explicit Tabla(std::int32_t filas) : filas_(filas) {}
    std::int32_t Rows() const override { return filas_; }
    void SetRows(std::int32_t filas) override { filas_ = filas; }
    QString TextMatrix(std::int32_t f, int c) const override {
        const auto it = celdas_.find({f, c});
        // A cell never set reads as a null QString.
        return it == celdas_.end() ? QString() : it->second;
    }
    void SetTextMatrix(std::int32_t f, int c, const QString& t) override { celdas_[{f, c}] = t; }

private:
    std::int32_t filas_;
    // Keyed by (row, column).
    std::map<std::pair<std::int32_t, int>, QString> celdas_;
};

struct CasoMarca {
    QVariant valor;
    const char* textoVacio;  // MarcaTextoVacio
    const char* nuloEsNo;    // MarcaNuloEsNo; null: it raises
};

class MarcasTest : public ::testing::TestWithParam<CasoMarca> {};

// Both flags give "-1" for a yes and "0" for a no or a null; they differ only on an empty text,
// which MarcaTextoVacio reads as "0" and MarcaNuloEsNo refuses with VbError.
TEST_P(MarcasTest, FlagsFollowTheirRuleForEmptyAndNull) {
    const CasoMarca& caso = GetParam();
    EXPECT_EQ(MarcaTextoVacio(caso.valor), QString::fromLatin1(caso.textoVacio));
    if (caso.nuloEsNo)
        EXPECT_EQ(MarcaNuloEsNo(caso.valor), QString::fromLatin1(caso.nuloEsNo));
    else
        EXPECT_THROW(MarcaNuloEsNo(caso.valor), VbError);
}

// Numbers, booleans and the words "Verdadero" and "False" are all read as a yes or a no.
INSTANTIATE_TEST_SUITE_P(Valores, MarcasTest,
                         ::testing::Values(CasoMarca{QVariant(), "0", "0"},
                                           CasoMarca{QVariant(QString()), "0", nullptr},
                                           CasoMarca{QVariant(1LL), "-1", "-1"},
                                           CasoMarca{QVariant(0LL), "0", "0"},
                                           CasoMarca{QVariant(true), "-1", "-1"},
                                           CasoMarca{QVariant(QStringLiteral("Verdadero")), "-1", "-1"},
                                           CasoMarca{QVariant(QStringLiteral("False")), "0", "0"}));

TEST(FilaArticuloTest, AFlagThatIsNoYesOrNoRaisesTypeMismatch) {
    // FAIL runs only if no exception is raised; catching VbError lets the test check its number
    // too.
    try {
        MarcaTextoVacio(QVariant(QStringLiteral("quizás")));
        FAIL();
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, kErrTypeMismatch);
    }
}

TEST(FilaArticuloTest, OnLoanIsOneOnlyForTheTextOne) {
    // Only the exact text "1" counts; an empty text or "2" gives "0".
    EXPECT_EQ(MarcaEnComodato(QStringLiteral("1")), QStringLiteral("1"));
    EXPECT_EQ(MarcaEnComodato(QString()), QStringLiteral("0"));
    EXPECT_EQ(MarcaEnComodato(QStringLiteral("2")), QStringLiteral("0"));
}

TEST(FilaArticuloTest, NullUnitsCountAsEqualAndCaseIsIgnored) {
    // A null on either side means no difference, and "un" equals "UN".
    EXPECT_FALSE(UnidadesDifieren(QVariant(), QVariant(QStringLiteral("UN"))));
    EXPECT_FALSE(UnidadesDifieren(QVariant(QStringLiteral("KG")), QVariant()));
    EXPECT_FALSE(UnidadesDifieren(QVariant(QStringLiteral("un")), QVariant(QStringLiteral("UN"))));
    EXPECT_TRUE(UnidadesDifieren(QVariant(QStringLiteral("KG")), QVariant(QStringLiteral("UN"))));
}

TEST(FilaArticuloTest, VisibleTotalAddsTaxesAndFuelTaxPerUnit) {
    // Reading the third argument as the quantity, the taxes 2 and the fuel tax 0.5 apply per unit:
    // 100 + 3 × (2 + 0.5) = 107.5.
    EXPECT_EQ(TotalVisibleFila(QStringLiteral("100"), QStringLiteral("2"), QStringLiteral("3"),
                               QStringLiteral("0.5")),
              QStringLiteral("107.5"));
    // Empty taxes count as zero and leave the total as it was, while a total that is not a number
    // raises.
    EXPECT_EQ(TotalVisibleFila(QStringLiteral("12.5"), QString(), QStringLiteral("3"), QString()),
              QStringLiteral("12.5"));
    EXPECT_THROW(TotalVisibleFila(QStringLiteral("x"), QString(), QStringLiteral("1"), QString()), VbError);
}

TEST(FilaArticuloTest, AProductWithAnEmptyFactorRaises) {
    // Unlike the taxes above, an empty factor is not read as zero here but raises, as a
    // non-numeric one does.
    EXPECT_DOUBLE_EQ(ProductoTextos(QStringLiteral("10.5"), QStringLiteral("2")), 21);
    EXPECT_THROW(ProductoTextos(QString(), QStringLiteral("2")), VbError);
    EXPECT_THROW(ProductoTextos(QStringLiteral("3"), QStringLiteral("abc")), VbError);
}

TEST(FilaArticuloTest, TheVatInclusiveTotalNeedsAListWithVatAndNoSplit) {
    const QVariant cien(100.0), ciento21(121.0);
    // In these cases the result is true only when the flag is set, the second and third arguments
    // agree and the fourth is present; negative values still pass.
    EXPECT_TRUE(UsaTotalConIVA(true, cien, cien, ciento21, cien));
    EXPECT_TRUE(UsaTotalConIVA(true, cien, cien, QVariant(-121.0), QVariant(-100.0)));
    EXPECT_FALSE(UsaTotalConIVA(false, cien, cien, ciento21, cien));
    EXPECT_FALSE(UsaTotalConIVA(true, QVariant(82.64), cien, ciento21, cien));
    EXPECT_FALSE(UsaTotalConIVA(true, cien, cien, QVariant(), cien));
}

TEST(FilaArticuloTest, OnlyANoWordTurnsTheMeasureFlagOff) {
    // Empty, "0" and "No" turn the flag off, while "S" and "1" leave it on.
    EXPECT_FALSE(PideMedidasArticulo(QString()));
    EXPECT_FALSE(PideMedidasArticulo(QStringLiteral("0")));
    EXPECT_FALSE(PideMedidasArticulo(QStringLiteral("No")));
    EXPECT_TRUE(PideMedidasArticulo(QStringLiteral("S")));
    EXPECT_TRUE(PideMedidasArticulo(QStringLiteral("1")));
}

// A board row: article, unit "TIR", thickness 2, width 6, amount per unit 5.
void PoneTabla(Tabla& t, std::int32_t f, const QString& articulo, const QString& largo,
               const QString& cantidad, const QString& importe, const QString& costo) {
    t.SetTextMatrix(f, IdArticulo, articulo);
    t.SetTextMatrix(f, Unidad, QStringLiteral("TIR"));
    t.SetTextMatrix(f, Espesor, QStringLiteral("2"));
    t.SetTextMatrix(f, Ancho, QStringLiteral("6"));
    t.SetTextMatrix(f, ImporteUnidad, QStringLiteral("5"));
    // Coeficiente holds the length, which may differ between rows that match, as 3 and 4 do in the
    // merge test.
    t.SetTextMatrix(f, Coeficiente, largo);
    t.SetTextMatrix(f, Cantidad, cantidad);
    t.SetTextMatrix(f, CantidadEquiv, cantidad);
    t.SetTextMatrix(f, Importe, importe);
    // The unit amount times the quantity, e.g. 20 × 30 = 600 for the second row of the merge test.
    t.SetTextMatrix(f, Total, QString::number(importe.toDouble() * cantidad.toDouble()));
    t.SetTextMatrix(f, TotalVisible, t.TextMatrix(f, Total));
    t.SetTextMatrix(f, CostoUnitario, costo);
    // Taxes and fuel tax are per-unit values and come through a merge unchanged.
    t.SetTextMatrix(f, Impuestos, QStringLiteral("1"));
    t.SetTextMatrix(f, ITC, QStringLiteral("0.5"));
}

TEST(FilaArticuloTest, TwoEqualBoardsBecomeOneRowWithQuantityWeightedValues) {
    // Row 0 is the heading; row 2, the last and new row, is compared with the rows above it.
    Tabla t(3);  // header, row 1, the new row 2
    PoneTabla(t, 1, QStringLiteral("TAB-01"), QStringLiteral("3"), QStringLiteral("10"), QStringLiteral("10"),
              QStringLiteral("4"));
    PoneTabla(t, 2, QStringLiteral(" tab-01 "), QStringLiteral("4"), QStringLiteral("30"),
              QStringLiteral("20"), QStringLiteral("8"));
    // Row 2 matches row 1 although its article has spaces and lower case and its length differs.
    ASSERT_EQ(FilaIgualMadera(t), 1);
    // Quantity-weighted values: length (3×10 + 4×30)/40 = 3.75, amount (10×10 + 20×30)/40 = 17.5,
    // total 17.5 × 40 = 700, cost (4×10 + 8×30)/40 = 7; the new row is removed, leaving 2 rows.
    FusionaFilaMadera(t, 1);
    EXPECT_EQ(t.Rows(), 2);
    EXPECT_EQ(t.TextMatrix(1, Cantidad), QStringLiteral("40"));
    EXPECT_EQ(t.TextMatrix(1, Coeficiente), QStringLiteral("3.75"));
    EXPECT_EQ(t.TextMatrix(1, LargoAnt), QStringLiteral("3.75"));
    EXPECT_EQ(t.TextMatrix(1, CantidadEquiv), QStringLiteral("40"));
    EXPECT_EQ(t.TextMatrix(1, Importe), QStringLiteral("17.5"));
    EXPECT_EQ(t.TextMatrix(1, PrecioSinIVA), QStringLiteral("17.5"));
    EXPECT_EQ(t.TextMatrix(1, Total), QStringLiteral("700"));
    EXPECT_EQ(t.TextMatrix(1, TotalVisible), QStringLiteral("700"));
    EXPECT_EQ(t.TextMatrix(1, CostoUnitario), QStringLiteral("7"));
    EXPECT_EQ(t.TextMatrix(1, Impuestos), QStringLiteral("1"));
    EXPECT_EQ(t.TextMatrix(1, ITC), QStringLiteral("0.5"));
}

TEST(FilaArticuloTest, TheAverageCostKeepsItsDigitsAndThePriceFourDecimals) {
    // (1×1 + 2×2)/3 = 5/3: the amount is rounded to four decimals, while the cost keeps fifteen
    // significant digits.
    Tabla t(3);
    PoneTabla(t, 1, QStringLiteral("TAB-01"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("1"),
              QStringLiteral("1"));
    PoneTabla(t, 2, QStringLiteral("TAB-01"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("2"),
              QStringLiteral("2"));
    FusionaFilaMadera(t, 1);
    EXPECT_EQ(t.TextMatrix(1, Importe), QStringLiteral("1.6667"));
    EXPECT_EQ(t.TextMatrix(1, CostoUnitario), QStringLiteral("1.66666666666667"));
}

TEST(FilaArticuloTest, TheStarArticleAndOtherMeasuresNeverMatch) {
    Tabla t(3);
    PoneTabla(t, 1, QStringLiteral("*"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("1"),
              QStringLiteral("1"));
    PoneTabla(t, 2, QStringLiteral("*"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("1"),
              QStringLiteral("1"));
    // The article "*" matches nothing, not even another "*".
    EXPECT_EQ(FilaIgualMadera(t), -1);
    t.SetTextMatrix(1, IdArticulo, QStringLiteral("TAB-01"));
    t.SetTextMatrix(2, IdArticulo, QStringLiteral("TAB-01"));
    t.SetTextMatrix(2, Ancho, QStringLiteral("8"));
    // A different width, and then a different amount per unit, each prevent the match.
    EXPECT_EQ(FilaIgualMadera(t), -1);
    t.SetTextMatrix(2, Ancho, QStringLiteral("6"));
    t.SetTextMatrix(2, ImporteUnidad, QStringLiteral("6"));
    EXPECT_EQ(FilaIgualMadera(t), -1);
}

TEST(FilaArticuloTest, QuantitiesThatCancelRaiseDivisionByZeroAndLeaveTheRows) {
    Tabla t(3);
    PoneTabla(t, 1, QStringLiteral("TAB-01"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("1"),
              QStringLiteral("1"));
    PoneTabla(t, 2, QStringLiteral("TAB-01"), QStringLiteral("4"), QStringLiteral("-5"), QStringLiteral("1"),
              QStringLiteral("1"));
    try {
        // Quantities 5 and −5 add up to 0, so the weighted averages divide by zero; after the
        // raise the row count is still 3 and row 1's quantity and length are as they were.
        FusionaFilaMadera(t, FilaIgualMadera(t));
        FAIL();
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, kErrDivisionByZero);
    }
    EXPECT_EQ(t.Rows(), 3);
    EXPECT_EQ(t.TextMatrix(1, Cantidad), QStringLiteral("5"));
    EXPECT_EQ(t.TextMatrix(1, Coeficiente), QStringLiteral("3"));
}

}  // namespace
}  // namespace qz::test::fila_articulo
