// The engine's stock queries: by lot, by unit, and by lot, series and position.
#include "StockFixture.h"
#include "documents/ClsCmnCptes.h"
#include "platform/services/ClsUtil.h"

namespace qz::test {
namespace {

// Passed as lot, series, position or unit, this value means "no filter". Passed as the unit, it
// also asks for the base unit to be written back.
const QString kIgnorar = ClsCmnCptes::kIgnorar;

class StockConsultasTest : public StockTest {
protected:
    // Per-unit balances in warehouse 1 come to 135 litres: 5 + 3 + 100 + 20 from Mueve, plus 7
    // from the raw insert. Warehouse 2 holds 40 litres and 2 BID. The default warehouse is stored
    // as " 2 " with blanks, and the queries must pad it as "   2".
    StockConsultasTest() {
        Exec("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('DepositoDefault', ' 2 ')");
        Articulo("ACE", "LT", false, true);  // by lot
        Articulo("MOT", "UN", true, false);  // by series
        Articulo("SYL", "UN", true, true);   // both
        Mueve({.articulo = "ACE", .unidad = "LT", .lote = "L1", .cantidad = 5});
        Mueve({.articulo = "ACE", .unidad = "LT", .lote = "L2", .cantidad = 3});
        Mueve({.articulo = "ACE", .unidad = "LT", .lote = "L1", .serie = "S9", .cantidad = 100});
        Mueve({.articulo = "ACE", .unidad = "LT", .cantidad = 20});
        Mueve({.articulo = "ACE", .deposito = "   2", .unidad = "LT", .cantidad = 40});
        Mueve({.articulo = "ACE", .deposito = "   2", .unidad = "BID", .cantidad = 2});
        Mueve({.articulo = "MOT", .serie = "M1", .posicion = "A-01", .cantidad = 1});
        Mueve({.articulo = "MOT", .serie = "M2", .posicion = "A-02", .cantidad = 1});
        Mueve({.articulo = "MOT", .lote = "X", .serie = "M3", .cantidad = 1});
        // This row stores NROLOTE as '' rather than NULL, which Mueve cannot do. It separates the
        // empty-lot sum from the NULL-lot sum.
        Exec(
            "INSERT INTO V_MV_STOCK (TC,IDCOMPROBANTE,IDARTICULO,IDDEPOSITO,IDUNIDAD,NROLOTE,CANTIDAD) "
            "VALUES "
            "('IR','000100000001X','ACE','   1','LT','',7)");
        // Reading the log empties it, so setup statements don't count in the indexes the tests
        // check.
        Enviadas();
    }
    ClsCmnCptes c;
};

// Lots match case-blind and trimmed, so "l1" and " L2 " count. L1 gives 5 + 100 = 105. An empty
// lot takes both NULL and '' (20 + 7 = 27). A blank lot takes only '' (7), and an unknown lot
// gives 0.
TEST_F(StockConsultasTest, ALotsStockAndTheEmptyLotSum) {
    const struct {
        const char* lote;
        double stock;
    } casos[] = {{"L1", 105}, {"l1", 105}, {" L2 ", 3}, {"", 27}, {"   ", 7}, {"L9", 0}};
    for (const auto& k : casos) EXPECT_EQ(c.ObtieneStockLOTE(" ACE", "1", k.lote), k.stock) << k.lote;
    const QStringList enviadas = Enviadas();
    EXPECT_EQ(enviadas[0],
              " SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES  WHERE IDARTICULO = 'ACE' AND "
              "IdDeposito "
              "= '   1'  AND NroLote = 'L1' ");
    EXPECT_EQ(enviadas[3],
              " SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES  WHERE IDARTICULO = 'ACE' AND "
              "IdDeposito "
              "= '   1'  AND (NroLote = '' OR NROLOTE IS NULL)");
    // A lot of three blanks asks only for '' and leaves out the NULL test.
    EXPECT_TRUE(enviadas[4].endsWith(" AND NroLote = '' ")) << enviadas[4].toStdString();
}

// Selling 2 of L2 must lower all three queries alike: the lot from 3 to 1, the filtered stock from
// 3 to 1, and the unit total from 135 to 133.
TEST_F(StockConsultasTest, AMovementChangesWhatTheQueriesAnswer) {
    QString deposito = "   1", unidad = "LT";
    EXPECT_EQ(c.ObtieneStockLOTE("ACE", "1", "L2"), 3);
    EXPECT_EQ(c.ObtieneStock("ACE", &deposito, "L2", kIgnorar), 3);
    EXPECT_EQ(c.ObtieneStock("ACE", &deposito, kIgnorar, kIgnorar, kIgnorar, &unidad), 135);
    Mueve({.articulo = "ACE", .unidad = "LT", .lote = "L2", .cantidad = -2}, "RM", "000100000001A");
    EXPECT_EQ(c.ObtieneStockLOTE("ACE", "1", "L2"), 1);
    EXPECT_EQ(c.ObtieneStock("ACE", &deposito, "L2", kIgnorar), 1);
    EXPECT_EQ(c.ObtieneStock("ACE", &deposito, kIgnorar, kIgnorar, kIgnorar, &unidad), 133);
}

// Lot and series both "Ignorar" (any case) ask by unit; either one given asks
// the lot and series balances and drops only the filters not given.
TEST_F(StockConsultasTest, LotAndSeriesChooseTheWay) {
    // Worked totals: L1 with no series gives 5. Lot ignored and series empty gives 5 + 3 + 20 + 7
    // = 35. Every warehouse gives 35 + 40 + 2 = 77. ACE uses no series, so "NroSerie is NULL" is
    // always added, and L1 with S9 gives 0. MOT uses no lots, so "NroLote is NULL" drops M3,
    // leaving M1 + M2 = 2.
    const struct {
        const char* articulo;
        const char* deposito;
        const char* lote;
        const char* serie;
        const char* posicion;
        double stock;
        const char* filtros;  // the tail of the balances query; "" for the way by unit
    } casos[] = {
        {"ACE", "1", "IGNORAR", "ignorar", "Ignorar", 135, ""},
        {"ACE", "1", "L1", "Ignorar", "Ignorar", 5, " AND NroLote = 'L1'  AND NroSerie is NULL "},
        {"ACE", "1", "Ignorar", "", "", 35, " AND NroSerie is NULL "},
        {"ACE", "", "", "", "", 77, " AND NroSerie is NULL "},  // all warehouses and units
        {"ACE", "1", "L1", "S9", "", 0, " AND NroLote = 'L1'  AND NroSerie = 'S9'  AND NroSerie is NULL "},
        {"MOT", "1", "", "M1", "", 1, " AND NroSerie = 'M1'  AND NroLote is NULL "},
        {"MOT", "1", "", "IGNORAR", "A-01", 1, " AND IdPosicion = 'A-01'  AND NroLote is NULL "},
        {"MOT", "Ignorar", "", "", " ", 2, " AND NroLote is NULL "},
        {"SYL", "1", "", "", "", 0, ""},
    };
    for (const auto& k : casos) {
        QString deposito = k.deposito, unidad = "LT";
        EXPECT_EQ(c.ObtieneStock(k.articulo, &deposito, k.lote, k.serie, k.posicion, &unidad), k.stock)
            << k.articulo << k.lote << k.serie;
        const QString ultima = Enviadas().last();
        // An empty tail means the per-unit query, except for SYL. SYL uses both lots and series,
        // so it goes the balances way with no null filter, and endsWith("") always holds.
        if (QString(k.filtros).isEmpty() && QString(k.articulo) != "SYL") {
            EXPECT_TRUE(ultima.contains("STK_SALDOS_UNIDADES")) << ultima.toStdString();
        } else {
            EXPECT_TRUE(ultima.startsWith(" SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES ") &&
                        ultima.endsWith(k.filtros))
                << ultima.toStdString();
        }
    }
}

// Article codes are stored as CodigoAlmacenado makes them: a digit code
// right-aligned. The base unit is read under that same code.
TEST_F(StockConsultasTest, TheBaseUnitOfADigitArticleCodeIsFound) {
    // The article is stored right-aligned to kAnchoCodigoMaestro. Asking with " 7" and the unit
    // kIgnorar must write its base unit, CJ, back into unidad.
    Articulo(CodigoAlmacenado(QStringLiteral("7"), kAnchoCodigoMaestro), "CJ");
    QString deposito = "1", unidad = kIgnorar;
    c.ObtieneStock(" 7", &deposito, kIgnorar, kIgnorar, kIgnorar, &unidad);
    EXPECT_EQ(unidad, "CJ");
}

// A warehouse of "ignorar" must be replaced with the default, written back as "   2". The unit is
// replaced with the base unit, LT. Both per-unit calls then read 40 litres.
TEST_F(StockConsultasTest, WayByUnitWritesTheDefaultWarehouseAndTheBaseUnitBack) {
    QString deposito = "ignorar", unidad = "IGNORAR";
    EXPECT_EQ(c.ObtieneStock("ACE", &deposito), 40);  // default warehouse 2, in litres
    EXPECT_EQ(c.ObtieneStock("ACE", &deposito, kIgnorar, kIgnorar, kIgnorar, &unidad), 40);
    EXPECT_EQ(deposito, "   2");
    EXPECT_EQ(unidad, "LT");
    unidad = "BID";
    EXPECT_EQ(c.ObtieneStock("ACE", &deposito, kIgnorar, kIgnorar, kIgnorar, &unidad), 2);
    deposito = "";  // a blank warehouse reads all of them
    unidad = "LT";
    EXPECT_EQ(c.ObtieneStock("ACE", &deposito, kIgnorar, kIgnorar, kIgnorar, &unidad), 175);
    EXPECT_EQ(c.ObtieneStock("ACE"), 40);  // the article alone: default warehouse, base unit
    // Statements 1 and 2 of the log must be the base-unit read and the balance read, with the
    // padded default warehouse.
    EXPECT_EQ(Enviadas().mid(1, 2),
              (QStringList{
                  "SELECT IdUnidad FROM v_ma_articulos WHERE IdArticulo = 'ACE'",
                  "SELECT STOCK AS STOCK FROM STK_SALDOS_UNIDADES with(nolock) WHERE IDARTICULO = 'ACE' AND "
                  "EQUIVALENCIA = 'LT' AND IDDEPOSITO = '   2'"}));
}

// NUE is not in the articles table, so a box whose text holds (3021) appears under ObtieneStock.
// With the first answer the query runs without either null filter and sums 4 + 6 = 10. With the
// second answer nothing is summed.
TEST_F(StockConsultasTest, AnUnknownArticlePassedOverGetsNeitherNullFilter) {
    Mueve({.articulo = "NUE", .lote = "L1", .cantidad = 4});
    Mueve({.articulo = "NUE", .serie = "S1", .cantidad = 6});
    boxes->ExpectMsgBox(5, "(3021)");
    QString deposito = "1";
    EXPECT_EQ(c.ObtieneStock("NUE", &deposito, "", kIgnorar), 10);
    EXPECT_TRUE(boxes->Shown().back().title.contains("ObtieneStock"));
    EXPECT_TRUE(Enviadas().last().endsWith("WHERE IDARTICULO = 'NUE' AND IdDeposito = '   1' "));
    boxes->ExpectMsgBox(3, "(3021)");
    EXPECT_EQ(c.ObtieneStock("NUE", &deposito, "", kIgnorar), 0);  // left: nothing summed
}

// Worked: with BID to LT at 20, the 135 base litres come to 135 / 20 = 6.75 BID. An empty second
// unit gives 0 for the equivalent. An empty article sets both outputs to 0.
TEST_F(StockConsultasTest, StockInTheBaseUnitAndInASecondUnit) {
    Equivalencia("ACE", "BID", "LT", 20);
    double base = -1, equiv = -1;
    c.ObtieneStockxEquiv("1", "ACE", "LT", "BID", base, equiv);
    EXPECT_EQ(base, 135);
    EXPECT_EQ(equiv, 135.0 / 20);
    c.ObtieneStockxEquiv("1", "ACE", "LT", "", base, equiv);
    EXPECT_EQ(base, 135);
    EXPECT_EQ(equiv, 0);
    c.ObtieneStockxEquiv("1", "", "LT", "BID", base, equiv);  // no article: nothing read
    EXPECT_EQ(base, 0);
    EXPECT_EQ(equiv, 0);
}

// The demo database: oil by lot, motors by series, filters in boxes.
TEST(StockDemo, TheDemoBalancesFollowFromItsMovements) {
    ProgramDb db(true);
    ScopedDialogs boxes;
    ClsCmnCptes c;
    EXPECT_EQ(c.ObtieneStockLOTE("ACE-HID-68", "1", "L2024-01"), 180);
    EXPECT_EQ(c.ObtieneStock("ACE-HID-68"), 240);
    EXPECT_EQ(c.ObtieneStock("MOT-ELE-15", nullptr, "", ""), 1);
    EXPECT_EQ(c.ObtieneStock("MOT-ELE-15", nullptr, "", "M15-0002", "A-01-02"), 1);
    std::vector<stock::RegistroInsumo> lista;
    EXPECT_TRUE(stock::ArticuloTieneLotes("ACE-HID-68", CodigoSQL("1", 4), lista, 200));
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[1].Cantidad, 20);
    EXPECT_TRUE(stock::IdArticuloTieneInsumos("KIT-MAN-01", lista, false));
    EXPECT_EQ(lista.size(), 4u);
    EXPECT_DOUBLE_EQ(stock::CantidadEnUdEquiv("ACE-HID-68", "LT", 100, "KG"), 87);
    EXPECT_DOUBLE_EQ(stock::CantidadEnUdEquiv("FIL-ACE-01", "UN", 36, "CJ12"), 3);
}

}  // namespace
}  // namespace qz::test
