// The stock routines: numbering of a generated stock document, lots covering
// a quantity, inputs, units and their conversions, stock on hand, and the
// fixed-unit quantities of a document line.
#include <functional>

#include "StockFixture.h"
#include "platform/controls/FlexGrid.h"
#include "platform/services/ClsUtil.h"

namespace qz::test {
namespace {

using stock::RegistroInsumo;

// A lot or input reduced to its trimmed code and quantity, for comparing lists in one assertion.
struct Elemento {
    QString codigo;
    double cantidad;
};

// Also checks that every element keeps the 25-character code width and a unit of four blanks. Lot
// lists never fill in the unit.
std::vector<Elemento> ElementosStockRutinas(const std::vector<RegistroInsumo>& lista) {
    std::vector<Elemento> e;
    for (const auto& r : lista) {
        EXPECT_EQ(r.Codigo.Texto().size(), 25);
        EXPECT_EQ(r.Unidad.Texto(), "    ");
        e.push_back({r.Codigo.Texto().trimmed(), r.Cantidad});
    }
    return e;
}

// gtest uses operator== to compare and PrintTo to show an Elemento in failure messages.
bool operator==(const Elemento& a, const Elemento& b) {
    return a.codigo == b.codigo && a.cantidad == b.cantidad;
}
void PrintTo(const Elemento& e, std::ostream* os) {
    *os << "(" << e.codigo.toStdString() << ", " << e.cantidad << ")";
}

// A new record has a code of 25 blanks, a unit of 4 blanks and quantity 0. Assigning pads the text
// or cuts it to those widths, so "CJ12X" becomes "CJ12".
TEST(RegistroInsumo, CodeAndUnitHaveTheirWidthsCutOrPadded) {
    RegistroInsumo r;
    EXPECT_EQ(r.Codigo.Texto(), QString(25, ' '));
    EXPECT_EQ(r.Unidad.Texto(), "    ");
    EXPECT_EQ(r.Cantidad, 0.0);
    r.Codigo = QString("FIL-ACE-01");
    r.Unidad = QString("CJ12X");
    EXPECT_EQ(r.Codigo.Texto(), QString("FIL-ACE-01").leftJustified(25));
    EXPECT_EQ(r.Unidad.Texto(), "CJ12");
    r.Codigo = QString(30, 'A');
    EXPECT_EQ(r.Codigo.Texto(), QString(25, 'A'));
}

// ---- Numbering of a generated stock document -----------------------------------

class AsignarNumeroTest : public StockTest {
protected:
    AsignarNumeroTest() {
        // A book under branch 1, letter X that offers 123.
        Guarda({.codigo = "PE", .letras = "X", .letra = "X", .ultimo = "123", .hasta = "99999999"});
    }
    // Stores a PE movement under the given key, so that number counts as taken.
    void Guardado(const QString& clave) { Mueve({.articulo = "A"}, "PE", clave); }
};

// 122 is taken and the book offers 123, which is free. The key is built as branch (4 characters),
// number (8) and letter (1), and the last statement is the check that the key is free.
TEST_F(AsignarNumeroTest, AFreeNumberStandsWithTheBranchAndLetterGiven) {
    Guardado("000100000122X");
    EXPECT_EQ(stock::AsignarNumeroComprobante("PE", "0001", "X"), "000100000123X");
    const QStringList enviadas = Enviadas();
    EXPECT_EQ(enviadas.last(),
              "SELECT TC,IDCOMPROBANTE From V_MV_STOCK  with(nolock) WHERE TC = 'PE' AND IDCOMPROBANTE = "
              "'000100000123X'");
}

// 123 is taken, so the routine reads the MAX key among PE rows of branch 0001 and letter X, which
// is 123, and returns 124. The other branch, the other letter and the IR row at 950 are filtered
// out.
TEST_F(AsignarNumeroTest, ATakenNumberFollowsTheLargestOfItsBranchAndLetter) {
    Guardado("000100000123X");
    Guardado("000100000120X");
    Guardado("000200000500X");                        // another branch
    Guardado("000100000900A");                        // another letter
    Mueve({.articulo = "A"}, "IR", "000100000950X");  // another type
    Enviadas();
    EXPECT_EQ(stock::AsignarNumeroComprobante("PE", "0001", "X"), "000100000124X");
    EXPECT_EQ(Enviadas().last(),
              "SELECT MAX(IDCOMPROBANTE) AS ULTIMO From V_MV_STOCK  with(nolock) WHERE TC = 'PE' AND "
              "SUBSTRING(IDCOMPROBANTE, 1, 4)= '0001' AND SUBSTRING(IDCOMPROBANTE, 13, 1)= 'X'");
}

// With no book for the type the routine starts at 1, still padded to eight digits.
TEST_F(AsignarNumeroTest, ATypeWithoutBooksStillGetsEightDigits) {
    EXPECT_EQ(stock::AsignarNumeroComprobante("ZZ", "0001", "X"), "000100000001X");
}

// ---- Lots covering a quantity ------------------------------------------------------

class LotesTest : public StockTest {
protected:
    // Warehouse 1 holds L1 = 5, L2 = 3, L0 = 0 and 50 with no lot. L0's 40 is in warehouse 2, so
    // it never counts here.
    LotesTest() {
        Mueve({.articulo = "ACE", .unidad = "LT", .lote = "L1", .cantidad = 7});
        Mueve({.articulo = "ACE", .unidad = "LT", .lote = "L1", .cantidad = -2});  // L1 holds 5
        Mueve({.articulo = "ACE", .unidad = "LT", .lote = "L2", .cantidad = 3});
        Mueve({.articulo = "ACE", .unidad = "LT", .lote = "L0", .cantidad = 0});  // empty lot
        Mueve({.articulo = "ACE", .unidad = "LT", .cantidad = 50});               // no lot
        Mueve({.articulo = "ACE", .deposito = "   2", .unidad = "LT", .lote = "L0", .cantidad = 40});
    }
    // The warehouse comes as the caller writes it: a literal.
    static bool Cubre(const QString& articulo, double cantidad, std::vector<RegistroInsumo>& lista,
                      const QString& deposito = CodigoSQL("1", 4)) {
        return stock::ArticuloTieneLotes(articulo, deposito, lista, cantidad);
    }
};

// Lots are taken in NROLOTE order, and L0 never appears because only positive balances are read.
// The list is replaced with exactly the elements needed. For 10: L1 gives 5 and L2 gives 3, and
// the remaining 2 come as an element with an empty code.
TEST_F(LotesTest, LotsCoverTheQuantityLowestFirstWithoutSharesOfZero) {
    const struct {
        double cantidad;
        std::vector<Elemento> lista;
    } casos[] = {
        {4, {{"L1", 4}}},
        {5, {{"L1", 5}}},
        {6, {{"L1", 5}, {"L2", 1}}},
        {8, {{"L1", 5}, {"L2", 3}}},
        {10, {{"L1", 5}, {"L2", 3}, {"", 2}}},
    };
    for (const auto& c : casos) {
        std::vector<RegistroInsumo> lista(3);
        EXPECT_TRUE(Cubre("ACE", c.cantidad, lista)) << c.cantidad;
        EXPECT_EQ(ElementosStockRutinas(lista), c.lista) << c.cantidad;
    }
}

// The warehouse literal goes into the statement untouched. Lots with no number are excluded.
TEST_F(LotesTest, TheStatementNamesTheWarehouseAsGiven) {
    std::vector<RegistroInsumo> lista;
    Cubre("ACE", 1, lista, "'   1'");
    EXPECT_EQ(Enviadas(),
              QStringList{"SELECT * FROM STK_SERIES_Y_LOTES WHERE IdArticulo = 'ACE' AND CANTIDAD > 0  "
                          "AND IDDEPOSITO = '   1' and not nrolote is null ORDER BY NROLOTE"});
}

// With no lot to draw on, the list comes back as two elements, each with the whole 4. Warehouse 3
// has no lots either, so it gives the same two-element answer.
TEST_F(LotesTest, WithoutLotsTheWholeQuantityComesTwiceAndTheAnswerIsFalse) {
    std::vector<RegistroInsumo> lista;
    EXPECT_FALSE(Cubre("FIL", 4, lista));
    EXPECT_EQ(ElementosStockRutinas(lista), (std::vector<Elemento>{{"", 4}, {"", 4}}));
    EXPECT_FALSE(Cubre("ACE", 4, lista, CodigoSQL("3", 4)));  // no lot in that warehouse
    EXPECT_EQ(lista.size(), 2u);
}

// The grid's warehouse, in any case, returns false before any statement is sent and leaves the
// list, and its 9, unchanged.
TEST_F(LotesTest, TheGridsWarehouseLeavesTheListAlone) {
    for (const char* deposito : {"ELDELGRID", "eldelGrid"}) {
        std::vector<RegistroInsumo> lista(3);
        lista[0].Cantidad = 9;
        EXPECT_FALSE(Cubre("ACE", 4, lista, deposito));
        EXPECT_EQ(lista.size(), 3u);
        EXPECT_EQ(lista[0].Cantidad, 9);
    }
    EXPECT_TRUE(Enviadas().isEmpty());
}

// ---- Inputs ----------------------------------------------------------------------------

TEST_F(StockTest, InputsFillTheListAndEndWithOneEmptyElement) {
    // The list of 5 must become the two inputs plus one empty record. The article " KIT " is read
    // once, trimmed.
    Insumo("KIT", "FIL", "UN", 2);
    Insumo("KIT", "ACE", "LT", 1.5);
    std::vector<RegistroInsumo> lista(5);
    EXPECT_TRUE(stock::IdArticuloTieneInsumos(" KIT ", lista, false));
    EXPECT_EQ(Enviadas().size(), 1);  // one read, by the code without its blanks
    ASSERT_EQ(lista.size(), 3u);
    EXPECT_EQ(lista[0].Codigo.Texto(), QString("FIL").leftJustified(25));
    EXPECT_EQ(lista[0].Unidad.Texto(), "UN  ");
    EXPECT_EQ(lista[0].Cantidad, 2);
    EXPECT_EQ(lista[1].Codigo.Texto().trimmed(), "ACE");
    EXPECT_EQ(lista[1].Cantidad, 1.5);
    EXPECT_EQ(lista[2], RegistroInsumo{});
}

TEST_F(StockTest, CheckingInputsOrHavingNoneLeavesOneEmptyElement) {
    // Only checking, or finding no inputs, leaves one empty record either way. The answer still
    // says whether KIT has inputs.
    Insumo("KIT", "FIL", "UN", 2);
    const struct {
        const char* articulo;
        bool solo;
        bool tiene;
    } casos[] = {{"KIT", true, true}, {"FIL", false, false}, {"FIL", true, false}};
    for (const auto& c : casos) {
        std::vector<RegistroInsumo> lista(4);
        EXPECT_EQ(stock::IdArticuloTieneInsumos(c.articulo, lista, c.solo), c.tiene) << c.articulo;
        ASSERT_EQ(lista.size(), 1u);
        EXPECT_EQ(lista[0], RegistroInsumo{});
    }
}

// ---- Units and conversions ----------------------------------------------------------

TEST_F(StockTest, TheBaseUnitComesTrimmedAndAnUnknownArticleFails) {
    // The base unit comes back trimmed. A digit code "101" is read right-aligned to the stored
    // width. An article with no row throws kErrNoCurrentRecord.
    Articulo("FIL", "UN  ");
    Articulo("                      101", "CJ");
    EXPECT_EQ(stock::ObtieneUnidadArticulo("FIL"), "UN");
    EXPECT_EQ(stock::ObtieneUnidadArticulo("101"), "CJ");
    EXPECT_EQ(Enviadas().last(),
              "SELECT IDUNIDAD FROM V_MA_ARTICULOS WHERE IDARTICULO = '                      101'");
    try {
        stock::ObtieneUnidadArticulo("NADA");
        ADD_FAILURE() << "no failure";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, kErrNoCurrentRecord);
    }
}

// An empty unit is filled with the base unit, UN. The UN to CJ row gives operator "/" and
// coefficient 0.5. For SIN, whose base unit is NULL, the routine answers false, sets sinUnidad,
// zeroes the coefficient and leaves the operator as it was.
TEST_F(StockTest, AnEmptyUnitBecomesTheBaseUnitAndABlankOneStops) {
    Articulo("FIL", "UN");
    Articulo("SIN", "");
    Equivalencia("FIL", "UN", "CJ", 0.5);
    QString operador = "?", unidad;
    double coeficiente = 7;
    bool sinUnidad = true;
    EXPECT_TRUE(stock::IdArticuloTieneEquivalencias("FIL", "CJ", operador, unidad, coeficiente, sinUnidad));
    EXPECT_EQ(unidad, "UN");
    EXPECT_EQ(operador, "/");
    EXPECT_EQ(coeficiente, 0.5);
    EXPECT_FALSE(sinUnidad);
    EXPECT_EQ(Enviadas().last(),
              "SELECT * FROM  S_TA_EQUIV  with(nolock)  WHERE IdArticulo = 'FIL' AND IDUNIDAD = "
              "'UN' AND IDUNIDAD_EQUIV = 'CJ'");
    unidad.clear();
    EXPECT_FALSE(stock::IdArticuloTieneEquivalencias("SIN", "CJ", operador, unidad, coeficiente, sinUnidad));
    EXPECT_TRUE(sinUnidad);
    EXPECT_EQ(coeficiente, 0);
    EXPECT_EQ(unidad, "");
    EXPECT_EQ(operador, "/");  // kept
}

TEST_F(StockTest, AnUnknownArticleIsReportedUnderTheEquivalenceLookup) {
    // The unknown article raises a box under IdArticuloTieneEquivalencias. The answer 3 makes the
    // routine return false without setting sinUnidad.
    boxes->ExpectMsgBox(3, "(3021)");
    QString operador, unidad;
    double coeficiente = 1;
    bool sinUnidad = false;
    EXPECT_FALSE(stock::IdArticuloTieneEquivalencias("NADA", "CJ", operador, unidad, coeficiente, sinUnidad));
    EXPECT_FALSE(sinUnidad);
    EXPECT_TRUE(boxes->Shown().back().title.contains("IdArticuloTieneEquivalencias"));
}

// DIR has a UN to CJ row at 0.5: 10 gives 10 × 0.5 = 5 as the equivalent and 10 / 0.5 = 20 as the
// destination. INV's row runs CJ to UN at 12, so it is read backwards: 10 / 12 and 120. NIN has no
// row, giving an equivalent of 0 and a destination of 10. D12 shows that only the equivalence row
// is needed. Equal units, compared case-blind, return the quantity.
TEST_F(StockTest, TheTwoConversionsReadOneRowInOppositeSenses) {
    Articulo("DIR", "UN");
    Articulo("INV", "UN");
    Articulo("NIN", "UN");
    Equivalencia("DIR", "UN", "CJ", 0.5);
    Equivalencia("INV", "CJ", "UN", 12);
    Equivalencia("D12", "UN", "CJ", 12);
    const struct {
        const char* articulo;
        const char* de;
        double cantidad;
        const char* a;
        double equiv;
        double destino;
    } casos[] = {
        {"DIR", "UN", 10, "CJ", 5, 10 / 0.5},    {"D12", "UN", 10, "CJ", 120, 10.0 / 12},
        {"INV", "UN", 10, "CJ", 10.0 / 12, 120}, {"NIN", "UN", 10, "CJ", 0, 10},
        {"DIR", "un", 10, "UN", 10, 10},         {"DIR", "UN", 0, "CJ", 0, 0},
    };
    for (const auto& c : casos) {
        EXPECT_DOUBLE_EQ(stock::CantidadEnUdEquiv(c.articulo, c.de, c.cantidad, c.a), c.equiv) << c.articulo;
        EXPECT_DOUBLE_EQ(stock::CantidadEnUdDestino(c.articulo, c.de, c.cantidad, c.a), c.destino)
            << c.articulo;
    }
}

TEST_F(StockTest, ACoefficientOfZeroToDivideByFails) {
    Equivalencia("CER", "CJ", "UN", 0);
    Equivalencia("CER", "UN", "BL", 0);
    // The unary plus turns each capture-free lambda into a plain function pointer, so both share
    // one type in the initializer list.
    for (auto convierte : {+[] { return stock::CantidadEnUdEquiv("CER", "UN", 10, "CJ"); },
                           +[] { return stock::CantidadEnUdDestino("CER", "UN", 10, "BL"); }}) {
        try {
            // Reading the CJ to UN row backwards for the equivalent, and the UN to BL row for the
            // destination, both divide by 0. Each must raise kErrDivisionByZero.
            convierte();
            ADD_FAILURE() << "no failure";
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number, kErrDivisionByZero);
        }
    }
    EXPECT_EQ(stock::CantidadEnUdEquiv("CER", "UN", 10, "BL"), 0);  // multiplies
}

// ---- Stock on hand ------------------------------------------------------------------------

class ControlStockTest : public StockTest {
protected:
    // Warehouse 1 holds FIL 10 - 3 = 7 UN and 2 CJ, the CJ carrying 24 in base units. Warehouse 2
    // holds 5 UN of FIL and 4 of the padded code 1001.
    ControlStockTest() {
        Mueve({.articulo = "FIL", .cantidad = 10, .cantidadUd = 10});
        Mueve({.articulo = "FIL", .cantidad = -3, .cantidadUd = -3});
        Mueve({.articulo = "FIL", .unidad = "CJ", .cantidad = 2, .cantidadUd = 24});
        Mueve({.articulo = "FIL", .deposito = "   2", .cantidad = 5, .cantidadUd = 5});
        Mueve({.articulo = "                     1001", .deposito = "   2", .cantidad = 4, .cantidadUd = 4});
    }
    // The output starts at -1, so a call that leaves it alone shows.
    static double Stock(const QString& deposito, const QString& articulo, const QString& unidad) {
        double s = -1;
        stock::ControlStock(deposito, articulo, unidad, s);
        return s;
    }
};

// Warehouses "1" and "   1" are the same one, and an empty or blank warehouse sums all of them (UN
// 7 + 5 = 12). A unit with no movements gives 0. "1001" matches the right-aligned code. One
// warehouse reads a single STOCK value, and all warehouses read SUM(STOCK).
TEST_F(ControlStockTest, StockByUnitAndWarehouseOrOverAllWarehouses) {
    gUsaStockUdKg = false;
    const struct {
        const char* deposito;
        const char* articulo;
        const char* unidad;
        double stock;
    } casos[] = {{"1", "FIL", "UN", 7}, {"   1", "FIL", "CJ", 2}, {"2", "FIL", "UN", 5},
                 {"", "FIL", "UN", 12}, {"  ", "FIL", "CJ", 2},   {"1", "FIL", "KG", 0},
                 {"", "FIL", "KG", 0},  {"2", "1001", "UN", 4},   {"3", "FIL", "UN", 0}};
    for (const auto& c : casos)
        EXPECT_EQ(Stock(c.deposito, c.articulo, c.unidad), c.stock) << c.deposito << c.unidad;
    Enviadas();
    Stock("1", "FIL", "UN");
    Stock("", "FIL", "UN");
    EXPECT_EQ(Enviadas(),
              (QStringList{"SELECT STOCK AS STOCK FROM STK_SALDOS_UNIDADES with(nolock) WHERE IDARTICULO "
                           "= 'FIL' AND EQUIVALENCIA = 'UN' AND IDDEPOSITO = '   1'",
                           "SELECT SUM(STOCK) AS STOCK  FROM STK_SALDOS_UNIDADES with(nolock) WHERE "
                           "IDARTICULO = 'FIL' AND EQUIVALENCIA = 'UN' "}));
}

// Kilogram mode ignores the unit and sums CantidadUd: 10 - 3 + 24 = 31 in warehouse 1, and 31 + 5
// = 36 over all warehouses. The 1001 article is never included.
TEST_F(ControlStockTest, KilogramModeReadsTheBaseUnitStock) {
    gUsaStockUdKg = true;
    EXPECT_EQ(Stock("1", "FIL", "CJ"), 31);
    EXPECT_EQ(Stock("", "FIL", "CJ"), 36);
    EXPECT_EQ(Stock("3", "FIL", "UN"), 0);
    Enviadas();
    Stock("1", "FIL", "UN");
    Stock("", "FIL", "UN");
    EXPECT_EQ(Enviadas(),
              (QStringList{"SELECT CantidadUd AS STOCK FROM STK_STOCK_UDKG with(nolock) WHERE "
                           "IDARTICULO = 'FIL' AND IDDEPOSITO = '   1'",
                           "SELECT SUM(CantidadUd) AS STOCK FROM STK_STOCK_UDKG with(nolock) WHERE "
                           "IDARTICULO = 'FIL'"}));
}

// A blank article sends no statement and leaves the output at -1.
TEST_F(ControlStockTest, ABlankArticleLeavesTheStockAlone) {
    EXPECT_EQ(Stock("1", "   ", "UN"), -1);
    EXPECT_TRUE(Enviadas().isEmpty());
}

// The warehouse is padded to its four characters, but the article keeps its leading blank.
TEST_F(ControlStockTest, CodesGoToTheirWidthsUntrimmed) {
    Stock(" 1", " FIL", "UN");
    EXPECT_EQ(Enviadas(),
              QStringList{"SELECT STOCK AS STOCK FROM STK_SALDOS_UNIDADES with(nolock) WHERE IDARTICULO "
                          "= ' FIL' AND EQUIVALENCIA = 'UN' AND IDDEPOSITO = '   1'"});
}

// ---- Failures ----------------------------------------------------------------------------

// Each trapped routine reports under its own name; leaving keeps what it held.
TEST_F(StockTest, TrappedRoutinesReportUnderTheirNamesAndLeaveWithWhatTheyHeld) {
    // The cases run in order on one database, so each runs after all the earlier drops. Each drop
    // makes the named routine fail on its read.
    Guarda({.codigo = "PE", .letras = "X", .letra = "X", .ultimo = "5", .hasta = "99999999"});
    std::vector<RegistroInsumo> lista(3);
    lista[0].Cantidad = 9;
    double stockActual = -1;
    QString operador, unidad = "UN";
    double coeficiente = 1;
    bool sinUnidad = false;
    const struct {
        const char* borra;
        const char* rutina;
        std::function<bool()> corre;  // true when the routine left what it held
    } casos[] = {
        {"DROP VIEW STK_SALDOS_UNIDADES", "ControlStock",
         [&] {
             stock::ControlStock("1", "FIL", "UN", stockActual);
             return stockActual == -1;
         }},
        {"DROP TABLE V_MA_INSUMOS", "IdArticuloTieneInsumos",
         [&] { return !stock::IdArticuloTieneInsumos("KIT", lista, false) && lista.size() == 3; }},
        {"DROP VIEW STK_SERIES_Y_LOTES", "ArticuloTieneLotes",
         [&] {
             return !stock::ArticuloTieneLotes("ACE", CodigoSQL("1", 4), lista, 4) && lista[0].Cantidad == 9;
         }},
        {"DROP TABLE S_TA_EQUIV", "IdArticuloTieneEquivalencias",
         [&] {
             return !stock::IdArticuloTieneEquivalencias("FIL", "CJ", operador, unidad, coeficiente,
                                                         sinUnidad) &&
                    operador.isEmpty() && coeficiente == 0;
         }},
        {"DROP TABLE V_MV_STOCK", "AsignarNumeroComprobante",
         [&] { return stock::AsignarNumeroComprobante("PE", "0001", "X").isEmpty(); }},
    };
    for (const auto& c : casos) {
        Exec(c.borra);
        boxes->ExpectMsgBox(4).ExpectMsgBox(3);  // a retry fails again, then the user leaves
        // Besides leaving its outputs as the lambda checks, the equivalence lookup empties the
        // operator and sets the coefficient to 0.
        EXPECT_TRUE(c.corre()) << c.rutina;
        // At least the retry box and the leave box must have been shown, and the last one must
        // name the routine.
        ASSERT_GE(boxes->Shown().size(), 2u);
        EXPECT_TRUE(boxes->Shown().back().title.contains(c.rutina))
            << boxes->Shown().back().title.toStdString();
    }
}

// ---- Fixed-unit quantities of a document line ---------------------------------------

TEST_F(StockTest, ALineGetsItsQuantityInTheThreeReferenceUnits) {
    // The line has 318 LT of ACE with an equivalent of 0.318 m3. The BL cell (63) gets 318 / 159 =
    // 2 from the BL to LT row. The M3 cell (62) copies 0.318 because the line's equivalent unit is
    // m3, case-blind. The KG cell (64) gets 318 × 0.87, written by ValorATexto.
    gUnidadMedidaBL = "BL";
    gUnidadMedidaM3 = "M3";
    gUnidadMedidaKG = "KG";
    Equivalencia("ACE", "LT", "KG", 0.87);
    Equivalencia("ACE", "BL", "LT", 159);
    FlexGrid grilla;
    // 65 columns are needed so that cell 64, the highest one written, exists.
    grilla.SetCols(65);
    grilla.SetRows(3);
    const auto fila = [&](int r, const QString& art, const QString& ud, const QString& cant,
                          const QString& equiv, const QString& cantEquiv) {
        grilla.SetTextMatrix(r, 0, art);
        grilla.SetTextMatrix(r, 5, ud);
        grilla.SetTextMatrix(r, 7, cant);
        grilla.SetTextMatrix(r, 9, equiv);
        grilla.SetTextMatrix(r, 10, cantEquiv);
    };
    fila(1, "OTRO", "UN", "1", "", "");
    fila(2, "ACE", "LT ", "318", "m3", "0.318");
    grilla.SetRow(2);
    stock::RecalculaUnidadesFila(grilla);
    EXPECT_EQ(grilla.TextMatrix(2, 63), "2");
    EXPECT_EQ(grilla.TextMatrix(2, 62), "0.318");  // copied: the line's equivalent unit
    EXPECT_EQ(grilla.TextMatrix(2, 64), gUtil().ValorATexto(318 * 0.87));
    // Row 1 is not the current row, so its reference-unit cells stay empty.
    EXPECT_EQ(grilla.TextMatrix(1, 63), "");  // only the current row
}

}  // namespace
}  // namespace qz::test
