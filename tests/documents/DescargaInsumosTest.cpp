// The discharge of the inputs of a posted document's lines into a generated
// "PE" stock document: which postings discharge, the rows and their columns,
// lots, percentages, free-text inputs, the number and its book, both modes.
#include "DescargaInsumosFixture.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"

namespace qz::test {
namespace {

// ---- Which postings discharge -------------------------------------------------------

struct CasoGuarda {
    // Expected outcome of one run: true when the run leaves statements in sqlTemp, false when it
    // leaves sqlTemp empty.
    const char* clave;  // DescargaInsumosProduccion; nullptr: missing
    const char* tc;
    bool descarga;
};

class DescargaCorrespondeTest : public DescargaInsumosTest,
                                public ::testing::WithParamInterface<CasoGuarda> {};

// The key is set only when clave is non-null. One line of a kit with one input per unit is enough
// to tell a discharge from none.
TEST_P(DescargaCorrespondeTest, TheKeyAndTheTypeDecide) {
    const CasoGuarda& g = GetParam();
    if (g.clave) Config("DescargaInsumosProduccion", g.clave);
    prep.TC = g.tc;
    Insumo("KIT", "A", 1);
    Fila("KIT", "1");
    EXPECT_TRUE(Corre());
    EXPECT_EQ(!sqlTemp.isEmpty(), g.descarga) << g.tc;
    if (!g.descarga) {
        EXPECT_EQ(contador, 7);  // not even the counter is touched
    }
}

// The key "SI", in any case, stops RM, FC and IR. A missing key, "NO", a blank or " SI" with its
// leading space lets them discharge. OP, spl, AJP and ajn never discharge whatever the key, so the
// type is matched case-insensitively.
INSTANTIATE_TEST_SUITE_P(Casos, DescargaCorrespondeTest,
                         ::testing::Values(CasoGuarda{"SI", "RM", false}, CasoGuarda{"si", "FC", false},
                                           CasoGuarda{"SI", "IR", false}, CasoGuarda{nullptr, "RM", true},
                                           CasoGuarda{"NO", "FC", true}, CasoGuarda{" ", "IR", true},
                                           CasoGuarda{" SI", "RM", true},  // compared untrimmed
                                           CasoGuarda{nullptr, "OP", false},
                                           CasoGuarda{nullptr, "spl", false},
                                           CasoGuarda{nullptr, "AJP", false},
                                           CasoGuarda{"NO", "ajn", false}));

// ---- Rows of a line ------------------------------------------------------------------

TEST_F(DescargaInsumosTest, ASaleDischargesEachInputByTheLinesQuantity) {
    // Each input's quantity times the line's: A 2×3=6 and B 0.5×3=1.5, written negative as exits.
    // The costs 2.5 and 4 come from the inputs' own articles, not from the line's 99 in column 38.
    Insumo("KIT", "A", 2);
    Insumo("KIT", "B", 0.5);
    Fila("KIT", "3", {{38, "99"}});
    motivo = "'3'";
    EXPECT_TRUE(Corre());
    const QStringList s = Apendidas();
    // Two rows plus the one statement that advances the book.
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(motivo, "3");  // its apostrophes are gone
    EXPECT_EQ(contador, 2);  // numbered from 1
    EXPECT_EQ(descarga->Comprobante(), "000100000123X");
    CorreSQLTemp();
    EXPECT_EQ(Filas("IDARTICULO,CANTIDAD,SECUENCIA,TC_ORIGEN,CONTROLADOPOR,COSTO,CUENTAPROVEEDOR"),
              (QStringList{"A|-6|1|RM|KIT|2.5|000101", "B|-1.5|2|RM|KIT|4|"}));
    // IDCOMPROBANTE_ORIGEN is the posted document's number; the sale prices and amounts stay 0.
    EXPECT_EQ(Filas("TC,IDCOMPROBANTE,IDCOMPLEMENTO,FECHA,IDDEPOSITO,DESCRIPCION,IDUNIDAD,IDMOTIVOSTOCK,"
                    "PRECIOVENTA,IMPORTE_S_IVA,IDCOMPROBANTE_ORIGEN")
                  .first(),
              QStringLiteral("PE|000100000123X|0|2024-03-15T00:00:00.000|1|Insumo A|UN|3|0|0|000100000042A"));
    // The codes keep their stored width.
    EXPECT_EQ(
        Valor("SELECT IDDEPOSITO || '|' || IDMOTIVOSTOCK FROM V_MV_STOCK WHERE TC = 'PE' AND SECUENCIA = 1"),
        "   1|   3");
    EXPECT_EQ(Valor("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'PE'"), "124");
    EXPECT_EQ(descarga->CuentaMovimiento(), "NULL");  // B has no supplier account
}

// Column 68 marks a percentage line: 60% and 40% of 10 give 6 and 4. The kit itself is written
// back as a positive row carrying the line's 12.5 from column 38.
TEST_F(DescargaInsumosTest, PercentagesWriteTheArticleBackAndTakeTheBaseQuantity) {
    Insumo("KIT", "A", 60);
    Insumo("KIT", "B", 40);
    const int r = Fila("KIT", "10", {{68, "-1"}, {38, "12.5"}});
    EXPECT_TRUE(Corre());
    CorreSQLTemp();
    EXPECT_EQ(Filas("IDARTICULO,CANTIDAD,DESCRIPCION,COSTO,CUENTAPROVEEDOR"),
              (QStringList{"KIT|10|Articulo KIT|12.5|", "A|-6|Insumo A|2.5|", "B|-4|Insumo B|4|"}));
    // The base-unit quantity sets the inputs; the article's row keeps column 7.
    grilla->SetTextMatrix(r, 74, "8");
    Exec("DELETE FROM V_MV_STOCK");
    // Rows and discharger are cleared, so the next Corre works afresh over the changed grid.
    descarga.reset();
    EXPECT_TRUE(Corre());
    CorreSQLTemp();
    EXPECT_EQ(Filas("IDARTICULO,CANTIDAD"), (QStringList{"KIT|10", "A|-4.8", "B|-3.2"}));
}

TEST_F(DescargaInsumosTest, ThePercentageLinesAccountIsTheArticlesOnEveryRow) {
    // On a percentage line the kit's supplier account goes on the inputs' rows too, although A has
    // none of its own.
    Exec("UPDATE V_MA_ARTICULOS SET CUENTAPROVEEDOR = '000777' WHERE IDARTICULO = 'KIT'");
    Insumo("KIT", "A", 100);
    Fila("KIT", "2", {{68, "-1"}});
    Corre();
    CorreSQLTemp();
    EXPECT_EQ(Filas("CUENTAPROVEEDOR"), (QStringList{"000777", "000777"}));
}

TEST_F(DescargaInsumosTest, AnEntryTurnsEverySignAndTheArticlesBaseQuantity) {
    Insumo("KIT", "A", 100);
    // Column 68 set to 1 also writes the article's row. Column 76 at -1 with base quantity 3 and
    // unit KG gives that row CANTIDADUD and IDUNIDADBASE.
    Fila("KIT", "2", {{68, "1"}, {76, "-1"}, {74, "3"}, {41, "KG"}});
    // The second argument is the sign. With 1 the kit goes out (-2, base -3) and the input comes
    // in: 100% of 3 is 3.
    Corre(1, 1);
    CorreSQLTemp();
    EXPECT_EQ(Filas("IDARTICULO,IDUNIDAD,CANTIDAD,CANTIDADUD,IDUNIDADBASE"),
              (QStringList{"KIT|UN|-2|-3|KG", "A|UN|3||"}));
}

TEST_F(DescargaInsumosTest, ConfirmedEquivalentUnitsGoOnTheArticlesRowOnly) {
    Config("ConfirmaUDEquiv", "SI");
    Insumo("KIT", "A", 1);
    // With ConfirmaUDEquiv on, columns 9 and 10 give the kit's row unit 1 and quantity 24. The
    // input is 1% of 2, that is -0.02, with no equivalent unit.
    Fila("KIT", "2", {{68, "1"}, {76, "0"}, {9, "1"}, {10, "24"}});
    Corre();
    CorreSQLTemp();
    EXPECT_EQ(Filas("IDARTICULO,IDUNIDAD,CANTIDAD,CANTIDADUD,IDUNIDADBASE"),
              (QStringList{"KIT|UN|2|24|1", "A|UN|-0.02||"}));
    // A numeric unit code stays a code of width 4.
    EXPECT_EQ(Valor("SELECT IDUNIDADBASE FROM V_MV_STOCK WHERE IDARTICULO = 'KIT'"), "   1");
}

TEST_F(DescargaInsumosTest, AFreeTextInputIsWrittenAsAStarWithItsText) {
    // The stored description "no se usa" is not used; cost 7 and account 000202 are.
    Articulo("*Pintura", "no se usa", "7", "000202");
    Insumo("KIT", "*Pintura", 1, "LT");
    Fila("KIT", "2");
    Corre();
    CorreSQLTemp();
    // The row keeps the star alone as its code, and the text after the star as its description.
    // The unit LT comes from the input.
    EXPECT_EQ(Filas("IDARTICULO,DESCRIPCION,IDUNIDAD,COSTO,CUENTAPROVEEDOR,CANTIDAD"),
              QStringList{"*|Pintura|LT|7|000202|-2"});
}

TEST_F(DescargaInsumosTest, ANumericInputCodeIsFoundAtItsStoredWidth) {
    // Stored right-aligned at width 25: 21 spaces then 1001.
    Articulo(gUtil().FormatoCodigo("1001", 25), "Correa", "3", "000303");
    // An empty unit on the input is written as NULL.
    Insumo("KIT", "1001", 1, "");
    Fila("KIT", "1");
    Corre();
    CorreSQLTemp();
    EXPECT_EQ(Filas("DESCRIPCION,IDUNIDAD,CANTIDAD,CUENTAPROVEEDOR"), QStringList{"Correa||-1|000303"});
    EXPECT_EQ(Valor("SELECT IDARTICULO FROM V_MV_STOCK WHERE TC = 'PE' AND IDUNIDAD IS NULL"),
              "                     1001");
}

TEST_F(DescargaInsumosTest, TheCallersAccountIsAText) {
    Insumo("KIT", "A", 1);
    Insumo("KIT", "B", 1);
    Fila("KIT", "1");
    // Each account is stored as given on both rows, apostrophe included.
    for (const QString cuenta : {"1.1.5", "000123", "O'Neil"}) {
        prep.Cuenta = cuenta;
        Exec("DELETE FROM V_MV_STOCK");
        sqlTemp.clear();
        descarga.reset();
        Corre();
        CorreSQLTemp();
        EXPECT_EQ(Filas("CUENTAPROVEEDOR"), QStringList(2, cuenta));
    }
    // The text "null" is written as SQL NULL, not as a string.
    prep.Cuenta = "null";
    Exec("DELETE FROM V_MV_STOCK");
    sqlTemp.clear();
    Corre();
    CorreSQLTemp();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'PE' AND CUENTAPROVEEDOR IS NULL"), "2");
}

TEST_F(DescargaInsumosTest, TwoLinesShareOneNumberAndOneBookStatement) {
    Insumo("KIT", "A", 1);
    Articulo("KIT2", "Kit 2", "0", "");
    Insumo("KIT2", "B", 1);
    Fila("KIT", "1");
    // A line whose article has no inputs and a line of quantity 0 write nothing. KIT2's 2 units of
    // B still share the number taken for KIT.
    Fila("SIN", "4");  // no inputs
    Fila("KIT", "0");  // no quantity
    Fila("KIT2", "2");
    Corre();
    const QStringList s = Apendidas();
    ASSERT_EQ(s.size(), 3);
    CorreSQLTemp();
    EXPECT_EQ(Filas("IDCOMPROBANTE,IDARTICULO,CANTIDAD"),
              (QStringList{"000100000123X|A|-1", "000100000123X|B|-2"}));
    // One number taken for the whole run: the book advances once.
    EXPECT_EQ(Valor("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'PE'"), "124");
}

TEST_F(DescargaInsumosTest, WithoutInputsNoNumberIsTakenAndNothingAppended) {
    Fila("SIN", "4");
    Enviadas();
    EXPECT_TRUE(Corre());
    EXPECT_TRUE(sqlTemp.isEmpty());
    EXPECT_TRUE(Enviadas().filter("V_TA_CPTE").isEmpty());
    // A type that does not discharge leaves the counter at 7. A discharging run with no inputs
    // leaves it at 0.
    EXPECT_EQ(contador, 0);
}

TEST_F(DescargaInsumosTest, WithoutANumberNoRowIsWritten) {
    Insumo("KIT", "A", 1);
    Fila("KIT", "1");
    Fila("KIT", "2");
    Exec("DROP TABLE V_MV_STOCK");           // the number's check fails
    // The answer 3 is the leave choice. The second line asks again after the first line's box was
    // left.
    boxes->ExpectMsgBox(3).ExpectMsgBox(3);  // each line asks, the user leaves
    // Failing to number is not a failed run: Corre still returns true.
    EXPECT_TRUE(Corre());
    EXPECT_TRUE(sqlTemp.isEmpty());
    EXPECT_EQ(boxes->Shown().size(), 2u);
    EXPECT_TRUE(boxes->Shown().at(0).title.contains("AsignarNumeroComprobante"));
}

TEST_F(DescargaInsumosTest, TheLinesDepositOrTheDefaultUnderTheMarker) {
    Insumo("KIT", "A", 1);
    // Under the ELDELGRID marker a line's column 6 gives its deposit. The other line falls back to
    // the default, stored unquoted and trimmed as 9.
    Fila("KIT", "1", {{6, "2"}});
    Fila("KIT", "1");
    prep.IdDeposito = "ELDELGRID";
    prep.DepositoDefault = "'   9'";
    Corre();
    CorreSQLTemp();
    EXPECT_EQ(Filas("IDDEPOSITO"), (QStringList{"2", "9"}));
}

// ---- Inputs with lots ----------------------------------------------------------------

struct Necesidad {
    // Input quantity per unit of the kit on a line of 1.
    double cantidad;
    QStringList filas;
};

class LotesInsumoTest : public DescargaInsumosTest, public ::testing::WithParamInterface<Necesidad> {};

// Lot L1 holds 2 and L2 holds 5.
TEST_P(LotesInsumoTest, EachShareIsARowAndTheRestGoesWithoutLot) {
    Lote("A", "L1", 2);
    Lote("A", "L2", 5);
    Insumo("KIT", "A", GetParam().cantidad);
    Fila("KIT", "1");
    Corre();
    CorreSQLTemp();
    EXPECT_EQ(Filas(), GetParam().filas);
}

// Lots are used in order L1 then L2. 6 takes 2+4; 9 takes 2+5 and leaves 2 without a lot; 2 fits
// in L1 alone.
INSTANTIATE_TEST_SUITE_P(Casos, LotesInsumoTest,
                         ::testing::Values(Necesidad{6, {"A|L1|-2", "A|L2|-4"}},
                                           Necesidad{9, {"A|L1|-2", "A|L2|-5", "A||-2"}},
                                           Necesidad{2, {"A|L1|-2"}}));

// The marker turns lots off: one row of 6 with an empty lot, even though L1 has stock.
TEST_F(DescargaInsumosTest, UnderTheMarkerNoInputIsSplitByLots) {
    Lote("A", "L1", 2);
    Insumo("KIT", "A", 6);
    Fila("KIT", "1");
    prep.IdDeposito = "ELDELGRID";
    Corre();
    CorreSQLTemp();
    EXPECT_EQ(Filas(), QStringList{"A||-6"});
}

// ---- Transfers, origins and the immediate mode ---------------------------------------

TEST_F(DescargaInsumosTest, ATransfersTwoRunsTakeTwoNumbersInEitherMode) {
    Insumo("KIT", "A", 1);
    Fila("KIT", "2", {{6, "1"}});
    prep.TC = "TR";
    // Rows go to the destination deposit 5, not to the line's 1.
    prep.IdDepositoDestino = "'   5'";
    for (bool recolecta : {true, false}) {
        Exec("DELETE FROM V_MV_STOCK");
        // The book is set back to 123 so both modes start alike.
        Exec("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 123 WHERE CODIGO = 'PE'");
        descarga.reset();
        sqlTemp.clear();
        // Sequences continue from the counter: the two rows are 5 and 6.
        contador = 4;  // the movements
        Corre(3, -1, recolecta);
        Corre(3, 1, recolecta);
        EXPECT_EQ(contador, 6);
        if (recolecta) {
            CorreSQLTemp();
        } else {
            // Run at once, each run's book goes with its rows.
            EXPECT_TRUE(sqlTemp.isEmpty());
            EXPECT_EQ(ejecutadas.filter("V_TA_CPTE").size(), 2);
        }
        EXPECT_EQ(Filas("IDCOMPROBANTE,IDDEPOSITO,CANTIDAD,SECUENCIA"),
                  (QStringList{"000100000123X|5|-2|5", "000100000124X|5|2|6"}))
            << recolecta;
        // Each pass takes its own number, 123 then 124, so the book ends at 125.
        EXPECT_EQ(Valor("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'PE'"), "125") << recolecta;
    }
}

TEST_F(DescargaInsumosTest, OriginTypesFromTheGridComeBackAsALiteral) {
    Insumo("KIT", "A", 1);
    Fila("KIT", "1", {{34, "OC  000100000077X"}});
    prep.TcOrigen = "ELDELGRID";
    tcOrigen = "OC";  // as the movements left it
    Corre();
    // The origin type read from the grid's column 34 comes back quoted.
    EXPECT_EQ(tcOrigen, "'OC'");
    CorreSQLTemp();
    // The rows keep the posted document as their origin, not the grid's OC document.
    EXPECT_EQ(Filas("TC_ORIGEN,IDCOMPROBANTE_ORIGEN,CONTROLADOPOR"), QStringList{"RM|000100000042A|KIT"});
}

TEST_F(DescargaInsumosTest, ImmediateRowsAndThenTheBookAreRunAndSQLTempGetsNothing) {
    Insumo("KIT", "A", 1);
    Insumo("KIT", "B", 1);
    Fila("KIT", "1");
    EXPECT_TRUE(Corre(1, -1, false));
    // In immediate mode the statements are run one by one in execution order.
    ASSERT_EQ(ejecutadas.size(), 3);
    EXPECT_TRUE(ejecutadas[2].contains("V_TA_CPTE"));  // the book after the rows
    EXPECT_EQ(Filas("IDARTICULO"), (QStringList{"A", "B"}));
    EXPECT_EQ(Valor("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'PE'"), "124");
    EXPECT_TRUE(sqlTemp.isEmpty());
}

TEST_F(DescargaInsumosTest, ARefusedBookEndsAnImmediateRun) {
    Insumo("KIT", "A", 1);
    Fila("KIT", "1");
    // The second executed statement fails.
    falla = 2;  // the row, then the book
    EXPECT_FALSE(Corre(1, -1, false));
    EXPECT_EQ(ejecutadas.size(), 2);
    // With the book's statement refused the number is not advanced and Corre reports failure.
    EXPECT_EQ(Valor("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'PE'"), "123");
    EXPECT_TRUE(sqlTemp.isEmpty());
}

TEST_F(DescargaInsumosTest, AFailedImmediateRowEndsTheRun) {
    Insumo("KIT", "A", 1);
    Insumo("KIT", "B", 1);
    Insumo("KIT", "C", 1);
    Fila("KIT", "1");
    falla = 2;
    EXPECT_FALSE(Corre(1, -1, false));
    EXPECT_EQ(ejecutadas.size(), 2);  // no third row
    // A ran and stays; B failed and C was never run.
    EXPECT_EQ(Filas("IDARTICULO"), QStringList{"A"});
    EXPECT_TRUE(sqlTemp.isEmpty());  // no numbering
}

// The demo database: a kit of oil by lot and a belt, a coolant by percentages.
TEST(DescargaInsumosDemo, TheDemoKitsDischargeIntoTheDemoBook) {
    ProgramDb db(true);
    ScopedDialogs boxes;
    FormularioCpte formulario;
    FlexGrid& g = *formulario.MSFlexGrid2;
    g.SetCols(colart::kColumnas);
    g.SetRows(3);
    for (const auto& [fila, articulo, cantidad, porcentaje] :
         {std::tuple{1, "KIT-LUB-01", "3", ""}, std::tuple{2, "REF-MEZ-01", "10", "-1"}}) {
        g.SetTextMatrix(fila, colart::IdArticulo, articulo);
        g.SetTextMatrix(fila, colart::Cantidad, cantidad);
        g.SetTextMatrix(fila, colart::Unidad, "UN");
        g.SetTextMatrix(fila, colart::Pesable, "0");
        g.SetTextMatrix(fila, colart::InsumosPorcentaje, porcentaje);
    }
    PreparacionStock prep;
    prep.TC = "RM";
    prep.SucNroLetra = "000100000009A";
    prep.IdDeposito = CodigoSQL("1", 4);
    prep.Cuenta = "PorDefault";
    GrillaStockDe<FlexGrid> vista(g);
    DescargadorInsumos descarga(vista, prep);
    // NULL is passed as literal text for no origin type.
    double contador = 0;
    QString sqlTemp, motivo = "1", tcOrigen = "NULL";
    ModoInsumos modo;
    // Pointing SQLTemp at a string makes the run collect its statements there.
    modo.SQLTemp = &sqlTemp;
    ASSERT_TRUE(descarga.Corre(1, -1, contador, modo, motivo, tcOrigen));
    // Collected statements are separated by carriage returns.
    for (const QString& s : sqlTemp.split('\r'))
        if (!s.trimmed().isEmpty()) gConexion().EjecutarSQL(s);
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(
        "SELECT IDCOMPROBANTE,IDARTICULO,NROLOTE,CANTIDAD,DESCRIPCION FROM V_MV_STOCK WHERE TC = 'PE' ORDER "
        "BY ID",
        rs);
    QStringList filas;
    for (; !rs->EOF_(); rs->MoveNext())
        filas << QStringList{rs->Fields("IDCOMPROBANTE").Text(), rs->Fields("IDARTICULO").Text().trimmed(),
                             rs->Fields("NROLOTE").Text(), rs->Fields("CANTIDAD").Text(),
                             rs->Fields("DESCRIPCION").Text()}
                     .join("|");
    // The oil input is drawn from its lot and the belt from no lot. The percentage article's row
    // has no description. All five rows share the demo book's first number.
    EXPECT_EQ(filas,
              (QStringList{"000100000001X|ACE-HID-68|L2024-01|-6|Aceite hidráulico ISO 68",
                           "000100000001X|1001||-3|Correa de transmisión", "000100000001X|REF-MEZ-01||10|",
                           "000100000001X|REF-CON-01||-6|Refrigerante concentrado",
                           "000100000001X|AGU-DES-01||-4|Agua desmineralizada"}));
    gConexion().AbrirRecordsetSQL("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'PE'", rs);
    // The demo book advances once, to 2.
    EXPECT_EQ(rs->Fields(0).Text(), "2");
}

}  // namespace
}  // namespace qz::test
