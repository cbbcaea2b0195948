// The engine's checks, counts, status-bar details, colours and repeat checks
// on a document window's line grids.
#include <QVariant>

#include "GrillasCpteFixture.h"
#include "common/ScriptedDialogs.h"
#include "platform/controls/StatusBar.h"
#include "platform/data/VbError.h"

namespace qz::test {
namespace {

// Numbers the code from 0: Repite("T", 3) gives T0, T1, T2.
QStringList Repite(const QString& codigo, int veces) {
    QStringList l;
    for (int i = 0; i < veces; ++i) l << codigo + QString::number(i);
    return l;
}

// Two limits exist for FC/A, 20 inserted first and then 5; the checks below expect 20, the first
// row's value.
class LineasCpteTest : public GrillasCpteTest {
protected:
    LineasCpteTest() {
        Exec(QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, CANTLINEAS) VALUES ('FC', 'A', 20)"));
        Exec(QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, CANTLINEAS) VALUES ('FC', 'A', 5)"));
        // 18 used lines: 5 tasks, 10 articles (and a row of blanks), 3 other concepts.
        tareas = Codigos(Repite(QStringLiteral("T"), 5));
        QStringList arts = Repite(QStringLiteral("A"), 10);
        // The blank-code row is not a used line, not even with a description in column 1. That
        // leaves 5 + 10 + 3 = 18 used lines.
        arts.insert(3, QStringLiteral("   "));
        articulos = Codigos(arts);
        articulos->SetTextMatrix(4, 1, QStringLiteral("solo descripción"));
        otros = Codigos(Repite(QStringLiteral("O"), 3));
    }
    std::unique_ptr<FlexGrid> tareas, articulos, otros;
};

// 18 used lines against a limit of 20: adding 0 or 2 lines stays within it, and 3 makes 21 and
// does not fit.
TEST_F(LineasCpteTest, TheLinesFitWhenUsedPlusAddedDoNotPassTheLowestIdLimit) {
    const struct {
        int agregar;
        bool cabe;
    } casos[] = {{0, true}, {2, true}, {3, false}};
    for (const auto& c : casos) {
        std::int16_t lineas = 0, usadas = 0;
        EXPECT_EQ(m.ValidaCantidadLineasCpte("FC", "A", tareas.get(), articulos.get(), otros.get(), &lineas,
                                             &usadas, c.agregar),
                  c.cabe)
            << c.agregar;
        EXPECT_EQ(lineas, 20);
        EXPECT_EQ(usadas, 18);
    }
}

// Without a row for the type and letter the lines always fit, even with 1000 added. The limit
// comes back 0 and the used count is never computed, so it keeps the 7 passed in.
TEST_F(LineasCpteTest, NoRowMeansNoLimitAndTheUsedCountIsLeftAsPassed) {
    // Type and letter go in as passed: no trim, no width (trailing blanks the server ignores).
    for (const char* tc : {"XX", " FC"}) {
        std::int16_t lineas = 99, usadas = 7;
        EXPECT_TRUE(m.ValidaCantidadLineasCpte(QString::fromLatin1(tc), "A", tareas.get(), articulos.get(),
                                               otros.get(), &lineas, &usadas, 1000));
        EXPECT_EQ(lineas, 0) << tc;
        EXPECT_EQ(usadas, 7) << tc;
    }
}

// Each check reads the limits of its own type and letter, by id, with the
// values as literals (a quote in the type included).
TEST_F(LineasCpteTest, ReadsTheLimitsOfItsTypeAndLetterByIdWithTheValuesAsLiterals) {
    // Each SQL statement that was sent is run again with SQLite reversing unordered reads. Getting
    // 20 then 5, their insertion order, shows the statement orders the rows itself. O'T/X yields
    // only its 9, so the type with its quote is matched as a literal together with the letter.
    Exec(
        QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, CANTLINEAS) VALUES ('O''T', 'X', 9), "
                       "('FC', 'B', 7), ('NC', 'A', 6), ('O''T', 'A', 4)"));
    QStringList enviadas;
    gConexion().Conexion()->SetStatementTrace([&](const QString& sql) { enviadas << sql; });
    m.ValidaCantidadLineasCpte("FC", "A", nullptr, nullptr, nullptr);
    m.ValidaCantidadLineasCpte("O'T", "X", nullptr, nullptr, nullptr);
    gConexion().Conexion()->SetStatementTrace({});
    ASSERT_EQ(enviadas.size(), 2);
    const auto limites = [](const QString& sql) {  // reads without an order come reversed
        auto& base = gConexion().Conexion()->backend();
        base.Run(QStringLiteral("PRAGMA reverse_unordered_selects = ON"));
        QStringList l;
        for (auto rs = gConexion().Conexion()->Execute(sql); !rs->EOF_(); rs->MoveNext())
            l << rs->Fields(0).Text();
        base.Run(QStringLiteral("PRAGMA reverse_unordered_selects = OFF"));
        return l;
    };
    EXPECT_EQ(limites(enviadas[0]), (QStringList{"20", "5"}));
    EXPECT_EQ(limites(enviadas[1]), QStringList{"9"});
}

// Passing -1 last makes the limit held in lineas the one used, with no query sent. 18 used lines
// fit a limit of 18 and not one of 17, and the used count is still filled in.
TEST_F(LineasCpteTest, WithPreviousLinesTheLimitPassedIsUsedWithoutAQuery) {
    QStringList enviadas;
    gConexion().Conexion()->SetStatementTrace([&](const QString& sql) { enviadas << sql; });
    std::int16_t lineas = 18, usadas = 0;
    EXPECT_TRUE(m.ValidaCantidadLineasCpte("FC", "A", tareas.get(), articulos.get(), otros.get(), &lineas,
                                           &usadas, 0, -1));
    lineas = 17;
    EXPECT_FALSE(m.ValidaCantidadLineasCpte("FC", "A", tareas.get(), articulos.get(), otros.get(), &lineas,
                                            &usadas, 0, -1));
    gConexion().Conexion()->SetStatementTrace({});
    EXPECT_TRUE(enviadas.isEmpty());
    EXPECT_EQ(usadas, 18);
}

// Only the article grid is counted: its 10 codes, without the blank row, plus the 10 added make
// 20, within the limit.
TEST_F(LineasCpteTest, GridsPassedAsNoObjectCountNothing) {
    std::int16_t lineas = 0, usadas = 0;
    EXPECT_TRUE(
        m.ValidaCantidadLineasCpte("FC", "A", nullptr, articulos.get(), nullptr, &lineas, &usadas, 10));
    EXPECT_EQ(usadas, 10);
}

// With the table gone the read fails. One message box, whose title names the method, reports it,
// and the lines count as not fitting.
TEST_F(LineasCpteTest, AFailedReadIsReportedAndTheLinesDoNotFit) {
    Exec(QStringLiteral("DROP TABLE TA_CONFIG_IMP_CPTE"));
    ScopedDialogs dialogos;
    dialogos->ExpectMsgBox(3);
    EXPECT_FALSE(m.ValidaCantidadLineasCpte("FC", "A", tareas.get(), nullptr, nullptr));
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_TRUE(dialogos->Shown()[0].title.contains("ValidaCantidadLineasCpte"));
}

// Only rows with a non-blank code count, so T1, T2 and O1 make 2 and 1. The units fit rounding
// halves to even after each line: 0.5 gives 0, then 0 + 0.5 gives 0; 1.5 gives 2, then 2 + 1 gives
// 3; 2.5 gives 2, then 2 + 0.5 gives 2. Text that is not a number adds nothing.
TEST_F(GrillasCpteTest, CuentaItemsCountsUsedLinesAndRoundsUnitsAfterEveryLine) {
    const struct {
        QStringList cantidades;
        int unidades;
    } casos[] = {{{"0.5", "0.5"}, 0}, {{"1.5", "1"}, 3}, {{" 2.5 ", "0.5"}, 2}, {{"abc", "3"}, 3}, {{}, 0}};
    for (const auto& c : casos) {
        std::vector<std::vector<std::pair<int, QString>>> filas;
        for (const QString& q : c.cantidades) filas.push_back({{0, QStringLiteral("ART")}, {7, q}});
        filas.push_back({{0, QStringLiteral("  ")}, {7, QStringLiteral("100")}});  // not a used row
        auto articulos = Grilla(filas);
        auto tareas = Codigos({"T1", "", "T2"});
        auto otros = Codigos({"O1"});
        std::int32_t t = -1, a = -1, o = -1, u = -1;
        EXPECT_EQ(m.CuentaItems(tareas.get(), articulos.get(), otros.get(), &t, &a, &o, &u),
                  2 + c.cantidades.size() + 1);
        EXPECT_EQ(t, 2);
        EXPECT_EQ(a, c.cantidades.size());
        EXPECT_EQ(o, 1);
        EXPECT_EQ(u, c.unidades) << c.cantidades.join(',').toStdString();
    }
    std::int32_t t = -1, a = -1, o = -1, u = -1;
    // With no grids all four counts are set to 0 and do not keep the -1 they came in with.
    EXPECT_EQ(m.CuentaItems(nullptr, nullptr, nullptr, &t, &a, &o, &u), 0);
    EXPECT_EQ(t + a + o + u, 0);
}

// The bar gets panels 1 to 4. The article row has a padded code and description and, in column 31,
// a stock written with a comma.
class DetalleTest : public GrillasCpteTest {
protected:
    DetalleTest() {
        for (int i = 0; i < 4; ++i) barra.AddPanel();
        articulos = Grilla({{{0, " ART1 "}, {1, " Filtro "}, {31, "12,5"}}});
        articulos->SetRow(1);
    }
    StatusBar barra;
    std::unique_ptr<FlexGrid> articulos;
};

// The stock panel is found by key without regard to case, here "sTOCK". The detail in panel 4 is
// trimmed, and the stock is shown with a point.
TEST_F(DetalleTest, ArticlesShowTheDetailAndTheStockInThePanelKeyedStock) {
    barra.AddPanel(QStringLiteral("sTOCK"));
    m.MuestraDetalleArticulos(articulos.get(), &barra);
    EXPECT_EQ(barra.Panels(4).Text(), QStringLiteral("ART1 - Filtro"));
    EXPECT_EQ(barra.Panels(5).Text(), QStringLiteral("Stock: 12.5"));
}

TEST_F(DetalleTest, WithoutAStockPanelOnlyTheDetailAndMissingPanelsArePassedOver) {
    m.MuestraDetalleArticulos(articulos.get(), &barra);
    EXPECT_EQ(barra.Panels(4).Text(), QStringLiteral("ART1 - Filtro"));
    for (int p = 1; p <= 3; ++p) EXPECT_TRUE(barra.Panels(p).Text().isEmpty());

    barra.AddPanel(QStringLiteral("Stock"));
    // The 9 names no existing panel, yet the call raises nothing and still writes the stock into
    // the keyed panel; a null bar is passed over too.
    m.MuestraDetalleArticulos(articulos.get(), &barra, 9);
    EXPECT_EQ(barra.Panels(5).Text(), QStringLiteral("Stock: 12.5"));
    m.MuestraDetalleArticulos(articulos.get(), nullptr);
}

// Tasks show code and description, trimmed; other concepts show only the trimmed code.
// MuestraDetalle raises a VbError for a panel the bar lacks, here 7.
TEST_F(DetalleTest, TasksAndOtherConceptsUsePanel4AndAMissingPanelReachesTheCaller) {
    auto tareas = Grilla({{{0, "T1 "}, {1, " Cambio de aceite"}}});
    auto otros = Grilla({{{0, " Flete "}}});
    tareas->SetRow(1);
    otros->SetRow(1);
    m.MuestraDetalleTareas(tareas.get(), &barra);
    EXPECT_EQ(barra.Panels(4).Text(), QStringLiteral("T1 - Cambio de aceite"));
    m.MuestraDetalleOtrosConceptos(otros.get(), &barra);
    EXPECT_EQ(barra.Panels(4).Text(), QStringLiteral("Flete"));
    m.MuestraDetalle(QStringLiteral("uno"), &barra, 1);
    EXPECT_EQ(barra.Panels(1).Text(), QStringLiteral("uno"));
    EXPECT_THROW(m.MuestraDetalle(QStringLiteral("x"), &barra, 7), VbError);
}

// Every column of row 2 takes the default colour. The current row is left on the painted row,
// while the current column goes back to 2.
TEST_F(GrillasCpteTest, PintarFilaColoursTheRowAndRestoresCol) {
    auto g = Codigos({"A", "B", "C"});
    g->SetCols(3);
    g->SetRow(1);
    g->SetCol(2);
    m.PintarFila(2, g.get());
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), 2);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(Color(*g, 2, c), 65535);
    EXPECT_NE(Color(*g, 1, 0), 65535);
    m.PintarFila(3, g.get(), 12648447);
    EXPECT_EQ(Color(*g, 3, 1), 12648447);
}

// The whole column is painted, header row 0 included. The current row goes back to 2 and the
// current column stays on the painted one.
TEST_F(GrillasCpteTest, PintarColumaColoursTheColumnRestoresRowAndPassesFailuresOver) {
    auto g = Codigos({"A", "B", "C"});
    g->SetCols(3);
    g->SetRow(2);
    g->SetCol(0);
    m.PintarColuma(1, g.get());
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), 1);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(Color(*g, r, 1), 65535) << r;

    g->SetRow(1);
    // From row 2 to 9: rows 2 and 3 take the colour, and rows past the last are skipped without an
    // error.
    m.PintarColuma(2, g.get(), 2, 9, 16711680);  // rows past the end are passed over
    EXPECT_EQ(g->Row(), 1);
    EXPECT_NE(Color(*g, 1, 2), 16711680);
    EXPECT_EQ(Color(*g, 2, 2), 16711680);
    EXPECT_EQ(Color(*g, 3, 2), 16711680);
    m.PintarColuma(7, g.get());  // no such column: nothing raised
}

// Codes match trimmed and without regard to case. Row 0 is scanned too, so the header "Código" is
// found, and an empty id matches the empty row.
TEST_F(GrillasCpteTest, ExisteEnGridScansTheHeaderRowToo) {
    auto g = Codigos({" art1 ", "", "ART2"});
    const struct {
        const char* id;
        bool existe;
    } casos[] = {{"ART1", true}, {" art2", true}, {"Código", true}, {"ART3", false}, {"", true}};
    for (const auto& c : casos) EXPECT_EQ(m.ExisteEnGrid(g.get(), QString::fromUtf8(c.id)), c.existe) << c.id;
}

// The three methods behave alike. Codes match trimmed and without regard to case, so " t2 " on row
// 2 is found first, and row 4 when row 2 is skipped. The header never matches, and on a miss fila
// keeps its 77. A null fila is allowed.
TEST_F(GrillasCpteTest, RepeatChecksSkipTheIgnoredRowAndTheHeader) {
    auto g = Codigos({"T1", " t2 ", "T3", "T2"});
    using Metodo = bool (ClsCmnCptes::*)(FlexGrid*, const QString&, std::int32_t, std::int32_t*) const;
    const Metodo metodos[] = {&ClsCmnCptes::TareaRepetida, &ClsCmnCptes::ArticuloRepetido,
                              &ClsCmnCptes::OtrosConceptosRepetidos};
    const struct {
        const char* codigo;
        int ignorar;
        bool repetido;
        int fila;
    } casos[] = {{"T2", -1, true, 2}, {"T2", 2, true, 4},        {"t1", 1, false, 77},
                 {"T1", 3, true, 1},  {"Código", -1, false, 77}, {"T9", -1, false, 77}};
    for (Metodo metodo : metodos) {
        for (const auto& c : casos) {
            std::int32_t fila = 77;
            EXPECT_EQ((m.*metodo)(g.get(), QString::fromUtf8(c.codigo), c.ignorar, &fila), c.repetido)
                << c.codigo;
            EXPECT_EQ(fila, c.fila) << c.codigo << " " << c.ignorar;
        }
        EXPECT_TRUE((m.*metodo)(g.get(), QStringLiteral("T3"), -1, nullptr));
    }
}

TEST_F(GrillasCpteTest, NumeroEsFraccionTellsAFractionalPart) {
    const struct {
        QVariant numero;
        bool fraccion;
    } casos[] = {{2.5, true},
                 {3, false},
                 {QStringLiteral("2,5"), true},
                 {QStringLiteral("3"), false},
                 {40000.5, true},
                 {-40000.25, true},
                 {1e20, false},
                 {QStringLiteral("abc"), false},
                 {QString(), false}};
    for (const auto& c : casos)
        EXPECT_EQ(m.NumeroEsFraccion(c.numero), c.fraccion) << c.numero.toString().toStdString();
}

}  // namespace
}  // namespace qz::test
