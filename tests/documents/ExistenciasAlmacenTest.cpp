// The stock the lots and positions dialogs list, read by their store on the
// connection it is given (a second database here, not the program's).
#include <gtest/gtest.h>

#include "common/TempDb.h"
#include "documents/ExistenciasAlmacen.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {
namespace {

// Every test here reads three stock tables that exist only in the temporary database named OTRA,
// reached through a connection of the fixture's own; the program database `programa` holds none of
// these rows, so any row found shows the store read through the connection it was given.
class ExistenciasAlmacenTest : public ::testing::Test {
protected:
    ExistenciasAlmacenTest() {
        // Balances per warehouse, position and lot; a row with a null position holds stock that is
        // in no position.
        otra.Exec(
            QStringLiteral("CREATE TABLE AC_SALDOSLAYOUT (iddeposito NVARCHAR(4), idposicion NVARCHAR(25), "
                           "nrolote NVARCHAR(25), "
                           "idarticulo NVARCHAR(25), idunidadbase NVARCHAR(4), saldo FLOAT)"));
        otra.Exec(
            QStringLiteral("CREATE TABLE ma_posiciones (iddeposito NVARCHAR(4), idposicion NVARCHAR(25), "
                           "ordeningreso INT)"));
        otra.Exec(QStringLiteral(
            "CREATE TABLE STK_SERIES_Y_LOTES (IDARTICULO NVARCHAR(25), IDDEPOSITO NVARCHAR(4), "
            "NROLOTE NVARCHAR(25), NROSERIE NVARCHAR(25), CANTIDAD FLOAT)"));
        // Order of entry: B is 1, A is 2 and C is 3. Warehouse codes are stored padded to four
        // characters, while the tests ask for "1", "2" and "3".
        otra.Exec(QStringLiteral(
            "INSERT INTO ma_posiciones VALUES ('   1', 'B', 1), ('   1', 'A', 2), ('   1', 'C', 3)"));
        // Warehouse 1 holds A/L1 with 5, B/L1 with 2, C/L0 with 1 in KG, C/L2 with 0, and a row
        // with no position and a null balance; warehouse 2 holds only a row with no position and
        // 9.
        otra.Exec(
            QStringLiteral("INSERT INTO AC_SALDOSLAYOUT VALUES ('   1', 'A', 'L1', 'ART', 'UN', 5), ('   1', "
                           "'B', 'L1', 'ART', 'UN', 2), "
                           "('   1', 'C', 'L0', 'ART', 'KG', 1), ('   1', 'C', 'L2', 'ART', 'UN', 0), "
                           "('   1', NULL, NULL, 'ART', 'UN', NULL), ('   2', NULL, NULL, 'ART', 'UN', 9)"));
        // Three rows in warehouse D'1, whose doubled quote stores a single one, and one row in D1;
        // S2 has a quantity of 0.
        otra.Exec(
            QStringLiteral("INSERT INTO STK_SERIES_Y_LOTES VALUES ('ART', 'D''1', 'L2', 'S1', 3), "
                           "('ART', 'D''1', 'L1', 'S9', 1), ('ART', 'D''1', 'L1', 'S2', 0), "
                           "('ART', 'D1', 'L1', 'S1', 4)"));
        // Members are built in declaration order, so `otra` and `conexion` exist by now; the store
        // was built before this body, so it sees the attachment on its first read.
        conexion.Adjuntar(otra.conn, QStringLiteral("SQLITE"), QStringLiteral("OTRA"));
    }

    ProgramDb programa;
    TempDb otra{QStringLiteral("OTRA")};
    ClsConexion conexion;
    ExistenciasAlmacen almacen{conexion};
};

TEST_F(ExistenciasAlmacenTest, PositionsWithStockByLotAndOrderOfEntry) {
    // Expected order from the data: lot L0 before L1, and within L1 position B (entry 1) before A
    // (entry 2); C/L2 with 0 and the row with no position are left out.
    const std::vector<SaldoPosicion> conLote = almacen.SaldosPorPosicion(QStringLiteral("1"), "ART", true);
    ASSERT_EQ(conLote.size(), 3u);
    EXPECT_EQ(conLote[0].posicion, "C");
    EXPECT_EQ(conLote[0].lote, "L0");
    EXPECT_EQ(conLote[0].unidadBase, "KG");
    EXPECT_EQ(conLote[1].posicion, "B");
    EXPECT_EQ(conLote[1].disponible, 2);
    EXPECT_EQ(conLote[2].posicion, "A");
    EXPECT_EQ(conLote[2].disponible, 5);
    const std::vector<SaldoPosicion> sinLote = almacen.SaldosPorPosicion(QStringLiteral("1"), "ART", false);
    ASSERT_EQ(sinLote.size(), 3u);
    // Without lots the same three rows come back, with the lot field empty.
    EXPECT_EQ(sinLote[0].lote, "");
}

TEST_F(ExistenciasAlmacenTest, StockWithoutPositionNullIsZeroAndNoRowIsNothing) {
    // Warehouse 1's row with no position has a null balance, read as 0; warehouse 2 gives 9;
    // warehouse 3 has no row at all, which gives nullopt rather than 0.
    EXPECT_EQ(almacen.SaldoSinPosicion(QStringLiteral("1"), "ART"), std::optional<double>(0));
    EXPECT_EQ(almacen.SaldoSinPosicion(QStringLiteral("2"), "ART"), std::optional<double>(9));
    EXPECT_EQ(almacen.SaldoSinPosicion(QStringLiteral("3"), "ART"), std::nullopt);
}

TEST_F(ExistenciasAlmacenTest, LotsAndSerialsWithStockOfTheWarehouseAsTyped) {
    // The warehouse goes in as typed, quote included; of its three rows the S2 row with 0 is
    // dropped and L1 comes before L2, and the D1 row is not read.
    const std::vector<SaldoSerieLote> filas = almacen.SeriesYLotes(QStringLiteral("D'1"), "ART");
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].lote, "L1");
    EXPECT_EQ(filas[0].serie, "S9");
    EXPECT_EQ(filas[0].cantidad, 1);
    EXPECT_EQ(filas[1].lote, "L2");
    EXPECT_EQ(filas[1].cantidad, 3);
}

// The engine's balance by lot and serial number: each filter given narrows
// the sum; none left gives 0.
struct CasoSaldo {
    const char* nombre;
    FiltroSaldo filtro;
    // The sum expected from the STK_SERIES_Y_LOTES rows that the filter keeps.
    double esperado;
};

// Reuses the fixture's tables, so every case sums the same four rows.
class SaldoFiltradoTest : public ExistenciasAlmacenTest, public ::testing::WithParamInterface<CasoSaldo> {};

TEST_P(SaldoFiltradoTest, SumsTheRowsTheFiltersKeep) {
    EXPECT_EQ(almacen.SaldoFiltrado(QStringLiteral("ART"), GetParam().filtro), GetParam().esperado);
}

// A filter left as nullopt places no condition on its column.
FiltroSaldo Filtro(std::optional<QString> deposito, std::optional<QString> lote = std::nullopt,
                   std::optional<QString> serie = std::nullopt) {
    FiltroSaldo f;
    f.deposito = std::move(deposito);
    f.lote = std::move(lote);
    f.serie = std::move(serie);
    return f;
}

INSTANTIATE_TEST_SUITE_P(Filtros, SaldoFiltradoTest,
                         ::testing::Values(CasoSaldo{"todo", Filtro(std::nullopt), 8},
                                           CasoSaldo{"deposito", Filtro(QStringLiteral("D'1")), 4},
                                           CasoSaldo{"lote", Filtro(std::nullopt, QStringLiteral("L1")), 5},
                                           CasoSaldo{"serie", Filtro(std::nullopt, std::nullopt, "S1"), 7},
                                           CasoSaldo{"ninguna", Filtro(QStringLiteral("D1"), "L2"), 0}),
                         [](const ::testing::TestParamInfo<CasoSaldo>& i) {
                             // Case names become test names, so they must stay unique and hold
                             // only identifier characters.
                             return std::string(i.param.nombre);
                         });

TEST_F(ExistenciasAlmacenTest, LotsWithStockLowestFirst) {
    // Unlike SeriesYLotes, this call takes the warehouse as a ready SQL literal with its quote
    // doubled. L1 sums S9's 1 and S2's 0 to 1, and L2 has 3.
    const std::vector<SaldoSerieLote> lotes = almacen.LotesConStock(QStringLiteral("ART"), "'D''1'");
    ASSERT_EQ(lotes.size(), 2u);
    EXPECT_EQ(lotes[0].lote, "L1");
    EXPECT_EQ(lotes[0].cantidad, 1);
    EXPECT_EQ(lotes[1].lote, "L2");
    EXPECT_EQ(lotes[1].cantidad, 3);
}

}  // namespace
}  // namespace qz::test
