// The columns of a stock movement after its unit: the signed quantity and
// its base-unit quantity (and the cells they normalise), then accounts,
// motive, amounts, origins and attributes.
#include "ActualizaStockFixture.h"
#include "common/ConLocale.h"
#include "platform/services/Dialogs.h"
#include "platform/services/LiteralesSQL.h"

namespace qz::test::columnas_movimiento {
namespace {

const QString k255(QChar(0xFF));

// Valor returns a movement's column as its SQL literal, for example 'UN' with quotes. It returns
// "(none)" when the column is absent, so a missing column is not mistaken for an empty one.
class ColumnasMovimientoTest : public ActualizaStockTest {
protected:
    // One column of the only (or the given) movement.
    QString Valor(const QString& columna, std::size_t movimiento = 0) const {
        const auto c = Columnas(registro.movimientos.at(movimiento));
        const auto it = c.find(columna);
        return it == c.end() ? QStringLiteral("(none)") : it->second;
    }
};

TEST_F(ColumnasMovimientoTest, AnExitOfALotInTheBaseUnitWritesItsQuantityBack) {
    // RM is an exit, so quantities come out negative. The lot quantity 3 replaces the row's 5 in
    // column 74.
    llamada.TC = "RM";
    const int r = Fila("A", "5", {{21, Pipe({"L1"})}, {22, Pipe({"3"})}, {41, "UN"}, {74, "5"}});
    Actualiza();
    EXPECT_EQ(grilla->TextMatrix(r, 74), "3");
    EXPECT_EQ(Valor("Cantidad"), "-3");
    EXPECT_EQ(Valor("CantidadUD"), "-3");
    EXPECT_EQ(Valor("IdUnidadBase"), "'UN'");
}

TEST_F(ColumnasMovimientoTest, TheQuantityWrittenBackIsInTheRegionalFormOfTheGrid) {
    // Under a comma-decimal locale, the cell written back keeps "2,5", while the SQL literal uses
    // a point: -2.5.
    const ConLocale coma(QLocale(QLocale::Spanish, QLocale::Argentina));
    llamada.TC = "RM";
    const int r = Fila("A", "2,5", {{21, Pipe({"L1"})}, {22, Pipe({"2,5"})}, {41, "UN"}, {74, "2,5"}});
    Actualiza();
    EXPECT_EQ(grilla->TextMatrix(r, 74), "2,5");
    EXPECT_EQ(Valor("Cantidad"), "-2.5");
    EXPECT_EQ(Valor("CantidadUD"), "-2.5");
}

TEST_F(ColumnasMovimientoTest, AnExitOfALotInBoxesCountsItsBaseUnitsByTheCoefficient) {
    llamada.TC = "RM";
    // Unit CJ with coefficient 12 in column 8: 2 boxes give 2 × 12 = 24 base units, written back
    // to column 74 and stored as -24 for the exit.
    const int r =
        Fila("A", "2", {{5, "CJ"}, {8, "12"}, {21, Pipe({"L1"})}, {22, Pipe({"2"})}, {41, "UN"}, {74, "24"}});
    Actualiza();
    EXPECT_EQ(Valor("Cantidad"), "-2");
    EXPECT_EQ(Valor("CantidadUD"), "-24");
    EXPECT_EQ(Valor("IdUnidadBase"), "'UN'");
    EXPECT_EQ(grilla->TextMatrix(r, 74), "24");
}

// With no TC set, the same row is an entry, and its base quantity is +24.
TEST_F(ColumnasMovimientoTest, AnEntryOfALotInBoxesCountsItsBaseUnitsByTheCoefficient) {
    // What an exit of the same lot takes out in base units, its entry must put in.
    Fila("A", "2", {{5, "CJ"}, {8, "12"}, {21, Pipe({"L1"})}, {22, Pipe({"2"})}, {41, "UN"}, {74, "24"}});
    Actualiza();
    EXPECT_EQ(Valor("Cantidad"), "2");
    EXPECT_EQ(Valor("CantidadUD"), "24");
    EXPECT_EQ(Valor("IdUnidadBase"), "'UN'");
    registro.movimientos.clear();
    // Box by box over two lots: 12 units each.
    grilla->SetTextMatrix(1, 21, Pipe({"L1", "L2"}));
    grilla->SetTextMatrix(1, 22, Pipe({"1", "1"}));
    Actualiza();
    // With two lots of one box each, the row becomes two movements, each worth 12 base units.
    EXPECT_EQ(Columna("Cantidad"), (QStringList{"1", "1"}));
    EXPECT_EQ(Columna("CantidadUD"), (QStringList{"12", "12"}));
}

// Three lots on one row split into one movement per unit. A single lot of 3 stays as one movement
// of 3.
TEST_F(ColumnasMovimientoTest, EntriesOfSeveralLotsGoUnitByUnitASingleLotKeepsTheRow) {
    Fila("A", "3", {{21, Pipe({"L1", "L1", "L2"})}, {22, Pipe({"1", "1", "1"})}});
    Actualiza();
    EXPECT_EQ(Columna("Cantidad"), (QStringList{"1", "1", "1"}));
    registro.movimientos.clear();
    grilla->SetTextMatrix(1, 21, Pipe({"L1"}));
    grilla->SetTextMatrix(1, 22, Pipe({"3"}));
    Actualiza();
    EXPECT_EQ(Columna("Cantidad"), QStringList{"3"});
}

// A weighable row (column 76 = -1) gets no base-unit columns, and its column 8 becomes 1. An empty
// column 76 is set to 0, and a bare 7 in column 9 is padded to width 4.
TEST_F(ColumnasMovimientoTest, BaseUnitByWeighableConfirmedEquivalentOrTheRowsOwnUnit) {
    const int pesable = Fila("A", "2", {{76, "-1"}});
    const int vacio = Fila("B", "2", {{76, ""}, {9, "7"}});
    Actualiza();
    EXPECT_EQ(Valor("CantidadUD"), "(none)");
    EXPECT_EQ(Valor("IdUnidadBase"), "(none)");
    EXPECT_EQ(grilla->TextMatrix(vacio, 76), "0");
    EXPECT_EQ(grilla->TextMatrix(vacio, 9), "   7");
    EXPECT_EQ(Valor("CantidadUD", 1), "2");  // no base unit: column 7, the row's unit
    EXPECT_EQ(Valor("IdUnidadBase", 1), "'UN'");
    EXPECT_EQ(Valor("EQUIV_UDBASE", 1), "1");
    EXPECT_EQ(grilla->TextMatrix(pesable, 8), "1");
    registro.movimientos.clear();
    // With ConfirmaUDEquiv on and the row not weighable, the base quantity comes from column 10
    // (4.5) and the base unit from column 9 (KG).
    Config("ConfirmaUDEquiv", "SI");
    grilla->SetTextMatrix(pesable, 76, "0");
    grilla->SetTextMatrix(pesable, 10, "4.5");
    grilla->SetTextMatrix(pesable, 9, "KG");
    grilla->SetTextMatrix(pesable, 41, "UN");
    Actualiza();
    EXPECT_EQ(Valor("CantidadUD"), "4.5");
    EXPECT_EQ(Valor("IdUnidadBase"), "'KG'");
}

// Article A supplies its supplier account and its cost of 7.25. B's blank account leaves the
// column out, and its column 38 value of 3 becomes the cost.
TEST_F(ColumnasMovimientoTest, TheAccountIsTheSuppliersUnlessNullOrGiven) {
    Exec("INSERT INTO V_MA_ARTICULOS (IDARTICULO,CUENTAPROVEEDOR,COSTO) VALUES ('A','2.1.07',7.25)");
    Exec("INSERT INTO V_MA_ARTICULOS (IDARTICULO,CUENTAPROVEEDOR) VALUES ('B','  ')");
    Fila("A", "1");
    Fila("B", "1", {{38, "3"}});
    Actualiza();
    EXPECT_EQ(Valor("CuentaProveedor"), "'2.1.07'");
    EXPECT_EQ(Valor("Costo"), "7.25");
    EXPECT_EQ(Valor("CuentaProveedor", 1), "(none)");
    EXPECT_EQ(Valor("Costo", 1), "3");
    registro.movimientos.clear();
    // A call account of " null " leaves the column out. An empty call account is written as an
    // empty literal.
    llamada.Cuenta = " null ";
    Actualiza();
    EXPECT_EQ(Valor("CuentaProveedor"), "(none)");
    registro.movimientos.clear();
    llamada.Cuenta = "";
    Actualiza();
    EXPECT_EQ(Valor("CuentaProveedor"), "''");
}

// The motive comes from column 86, padded to 4 characters. Column 34 splits into the type RM and
// the 13-character key; a row without it gets empty literals.
TEST_F(ColumnasMovimientoTest, MotiveAndOriginsFromTheGridRows) {
    Fila("A", "1", {{86, "3"}, {34, "RM  000100000123X"}});
    Fila("B", "1", {{86, "4"}});
    llamada.IdMotivoStock = "ELDELGRID";
    llamada.TcOrigen = "ELDELGRID";
    llamada.ComprobanteOrigen = "eldelgrid";
    Actualiza();
    EXPECT_EQ(Valor("IdMotivoStock"), "'   3'");
    EXPECT_EQ(Valor("Tc_Origen"), "'RM'");
    EXPECT_EQ(Valor("IdComprobante_Origen"), "'000100000123X'");
    EXPECT_EQ(Valor("Tc_Origen", 1), "''");
    EXPECT_EQ(Valor("IdComprobante_Origen", 1), "''");
    // After the call, the call's motive and origin hold the last row's values.
    EXPECT_EQ(llamada.IdMotivoStock, "   4");
    EXPECT_EQ(llamada.ComprobanteOrigen, "''");
}

TEST_F(ColumnasMovimientoTest, AmountsRatesAndAttributes) {
    struct Caso {
        const char* iva;
        const char* exento;
        const char* ivari;
    };
    // For each case the configuration is reset to PIVA 21 and a new engine is built, since the
    // engine reads its keys only at creation. Not exempt with rate 0 gives 21; exempt gives the
    // row's rate, 0 or 10.5.
    for (const Caso& c : {Caso{"0", "0", "21"}, Caso{"0", "-1", "0"}, Caso{"10.5", "-1", "10.5"}}) {
        Exec("DELETE FROM TA_CONFIGURACION");
        Config("PIVA", "21");
        cptes = std::make_unique<ClsCmnCptes>();
        registro.movimientos.clear();
        grilla->SetRows(1);
        Fila("A", "1",
             {{33, c.iva},
              {16, c.exento},
              {40, "10"},
              {93, "2"},
              {14, "99.5"},
              {11, "5"},
              {80, ""},
              {88, "1.0"},
              {12, "1"}});
        // A technician of "NULL" leaves the column out. The quote in O'Neil is doubled inside the
        // literal.
        llamada.IdTecnico = "NULL";
        llamada.IdVendedor = "O'Neil";
        Actualiza();
        EXPECT_EQ(Valor("IVARI"), c.ivari) << c.iva << "/" << c.exento;
    }
    EXPECT_EQ(Valor("Impuestos"), "12");
    EXPECT_EQ(Valor("PrecioVenta"), "99.5");
    EXPECT_EQ(Valor("DtoItem"), "5");
    EXPECT_EQ(Valor("IDINSERT"), "0");
    EXPECT_EQ(Valor("IdTecnico"), "(none)");
    EXPECT_EQ(Valor("IdVendedor"), "'O''Neil'");
    EXPECT_EQ(Valor("Ud_Pr"), "'   1'");
    EXPECT_EQ(Valor("UNEGOCIO"), "'   1'");
    EXPECT_EQ(Valor("ARTMONEDA"), "'   1'");
    EXPECT_EQ(Valor("ARTCOTIZACION"), "1");
    EXPECT_EQ(Valor("EnComodato"), "1");
}

// Text in the numeric column 80 brings up the type-mismatch box, sets the error flag and posts no
// movement. The DELETE text is never sent as a statement.
TEST_F(ColumnasMovimientoTest, ATextWhereANumberGoesIsRefusedAndNothingIsPosted) {
    Fila("A", "1", {{80, "1); DELETE FROM V_MV_STOCK; --"}});
    boxes->ExpectMsgBox(3, "No coinciden los tipos");
    Actualiza();
    EXPECT_TRUE(llamada.HayError);
    EXPECT_TRUE(registro.movimientos.empty());
    EXPECT_TRUE(Enviadas().filter("DELETE").isEmpty());
}

// The on-loan flag, read on the movements' builder directly.
struct TablaColumnasMovimiento : GrillaStock {
    // Starts with an empty row 0, so the first row pushed is row 1. An unset cell reads as an
    // empty string.
    std::vector<std::map<int, QString>> filas{{}};
    std::int32_t Rows() const override { return static_cast<std::int32_t>(filas.size()); }
    QString TextMatrix(std::int32_t r, int c) const override {
        const auto it = filas.at(r).find(c);
        return it == filas.at(r).end() ? QString() : it->second;
    }
    void SetTextMatrix(std::int32_t r, int c, const QString& t) override { filas.at(r)[c] = t; }
};

// Column 88 values "1.0" and "1" mark the row as on loan; "-1" and "2" do not.
TEST_F(ColumnasMovimientoTest, OnlyALeadingOneMarksTheRowOnLoan) {
    for (const auto& [celda, comodato] :
         std::vector<std::pair<QString, bool>>{{"1.0", true}, {"1", true}, {"-1", false}, {"2", false}}) {
        TablaColumnasMovimiento t;
        t.filas.push_back({{0, "A"}, {7, "1"}, {19, "0"}, {20, "0"}, {61, "0"}, {88, celda}});
        PreparacionStock prep;
        prep.TC = "IR";
        prep.IdDeposito = "'   1'";
        prep.Cuenta = "NULL";
        prep.IdMotivoStock = "NULL";
        prep.TcOrigen = prep.ComprobanteOrigen = "NULL";
        ArmadorMovimientos armador(*cptes, t, prep, 0, [] {});
        std::vector<MovimientoStock> salida;
        // Builds row 1 only. The step runner runs each step at once and reports success.
        armador.Pasada(1, 1, salida, [](const std::function<void()>& paso) {
            paso();
            return true;
        });
        EXPECT_EQ(salida.size(), 1u);
        EXPECT_EQ(armador.HayComodato(), comodato) << celda.toStdString();
    }
}

}  // namespace
}  // namespace qz::test::columnas_movimiento
