// The screen is the query's page for what the grid states, in four cases
// once seen to differ: a date column sorted within its pages by its
// day-first text instead of its dates (and a date-time key breaking ties the
// same way); a refresh stopped at any turn after a search; a search that finds
// nothing in a sorted grid, stopped at any turn; the page moves after a sort
// by a heading only an empty result names. Each screen is compared with
// the query run directly for the filter and the order the grid states, by the
// stored values, the key breaking ties.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <utility>

#include "PantallaGrilla.h"
#include "QzDbGridFixture.h"

namespace qz::test {
namespace {

class PantallaDeclarada : public QzDbGridFixture {
protected:
    // "" when the screen is the query's page for what `g` states; `fila` names each row.
    std::string Revisa(const QzDbGrid& g, const QString& fuente, const QString& fila = QStringLiteral("ID")) {
        const ConsultaDirecta consulta(*db.conn, fuente, QString(), g.PrimaryKey(), fila);
        const Declarado d = LeeDeclarado(g);
        return ComparaConConsulta(d, LeeMostrado(g, fila), consulta.Filas(d.filtro, d.orden));
    }
    // Runs `accion`, the cancel button clicked at event turn `k` if a load runs then; whether it was.
    static bool DetieneEnVuelta(QzDbGrid& g, const std::function<void()>& accion, int k) {
        int vueltas = 0;
        bool clic = false;
        QTimer vuelta;
        QObject::connect(&vuelta, &QTimer::timeout, [&] {
            if (++vueltas != k || !g.Ocupado()) return;
            clic = true;
            g.CmdCancel->click();
        });
        vuelta.start(0);
        accion();
        while (g.Ocupado() || (g.ConteoPendiente() && g.CmdCancel->isVisibleTo(&g)))
            QApplication::processEvents();
        return clic;
    }
    static void Ordena(QzDbGrid& g, const QString& columna, bool descendente) {
        for (int c = 1; c < g.MsFlexGrid->Cols(); ++c)
            if (g.MsFlexGrid->TextMatrix(0, c).compare(columna, Qt::CaseInsensitive) == 0)
                g.MsFlexGrid->SetCol(c);
        (descendente ? g.ImgOrdenDesc : g.ImgOrdenAsc)->click();
    }
    static void Busca(QzDbGrid& g, const QString& campo, const QString& texto) {
        g.CboFiltroCampo->setCurrentIndex(g.CboFiltroCampo->findText(campo));
        g.txtBuscar->setText(texto);
        QTest::keyClick(g.txtBuscar, Qt::Key_Return);
    }
};

// ---- A sort by a heading only an empty result names --------------------------------------------

// The empty result of a search names every column of the SQL, a long text
// too, which no page shows. Sorted by that heading, the pages show the
// query's rows in its order without it; each page move after keeps that
// order, and the screen is its page.
TEST_F(PantallaDeclarada, APageMoveAfterASortByAHeadingNoPageShowsKeepsThatOrder) {
    db.Exec("CREATE TABLE D (ID INT PRIMARY KEY, N INT, Notas NTEXT)");
    db.Exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
        "INSERT INTO D SELECT i, i, 'nota ' || char(65 + i * 7 % 20) FROM n");
    auto g = Grilla("SELECT * FROM D ORDER BY ID", 4);
    Busca(*g, "N", "ninguno");
    ASSERT_EQ(ComparaSinResultado(LeeDeclarado(*g), LeeMostrado(*g, "N")), "");
    Ordena(*g, "Notas", false);
    const QString orden = LeeDeclarado(*g).orden;
    ASSERT_EQ(orden.toStdString(), " Order by [Notas] Asc ");
    ASSERT_EQ(Revisa(*g, "D", "N"), "");
    const std::pair<const char*, std::function<void()>> movidas[] = {
        {"Next", [&] { g->cmdSiguiente->click(); }},
        {"page 4 chosen in the page list", [&] { g->cboPagSelect->setCurrentIndex(3); }},
        {"Page Up", [&] { QTest::keyClick(g->MsFlexGrid, Qt::Key_PageUp); }},
        {"Last", [&] { g->cmdUltimo->click(); }},
    };
    for (const auto& [texto, movida] : movidas) {
        SCOPED_TRACE(texto);
        movida();
        EXPECT_EQ(LeeDeclarado(*g).orden.toStdString(), orden.toStdString());
        EXPECT_EQ(Revisa(*g, "D", "N"), "");
    }
    // The user's move to another column still orders the next load by it.
    g->MsFlexGrid->SetCol(1);  // ID
    g->cmdPrimero->click();
    EXPECT_EQ(LeeDeclarado(*g).orden.toStdString(), " Order by [ID] Asc ");
    EXPECT_EQ(Revisa(*g, "D", "N"), "");
    EXPECT_TRUE(dialogs->Shown().empty());
}

// ---- A date column sorted by its dates ----------------------------------------------------------

struct CasoFechas {
    const char* nombre;
    const char* creacion;  // a table D
    const char* llenado;   // its rows i, i from 1 to 12
    const char* clave;
    const char* fila;     // the integer column that names each row
    const char* columna;  // the column sorted by
};

class FechasEnSuOrden : public PantallaDeclarada, public ::testing::WithParamInterface<CasoFechas> {};

void PrintTo(const CasoFechas& c, std::ostream* os) {
    *os << c.nombre;
}

// Pages of 4, sorted each way, every page: the rows of the query's page in
// its order, the day-first texts (31/01/2024 after 01/02/2024) in another.
TEST_P(FechasEnSuOrden, EveryPageHoldsItsRowsInDateOrder) {
    const CasoFechas& c = GetParam();
    db.Exec(c.creacion);
    db.Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12) "
                           "INSERT INTO D SELECT %1 FROM n")
                .arg(c.llenado));
    auto g = Grilla("SELECT * FROM D", 4, false);
    g->SetPrimaryKey(c.clave);
    g->LoadQzDBGrid();
    for (const bool descendente : {false, true}) {
        SCOPED_TRACE(descendente ? "descending" : "ascending");
        Ordena(*g, c.columna, descendente);
        for (int p = 0; p < 3; ++p) {
            g->cboPagSelect->setCurrentIndex(p);
            EXPECT_EQ(Revisa(*g, "D", c.fila), "") << "page " << p + 1;
        }
    }
    EXPECT_TRUE(dialogs->Shown().empty());
}

// Dates across months and years, one a day-first text sorts elsewhere: the
// day of row i walks 31, 1, 15 ... over months from the end of 2023 to 2025.
INSTANTIATE_TEST_SUITE_P(
    Casos, FechasEnSuOrden,
    ::testing::Values(
        CasoFechas{
            "ADateColumn", "CREATE TABLE D (ID INT PRIMARY KEY, Fecha DATETIME)",
            "i, date('2023-12-31', '+' || (i * 37 % 12) || ' months', '+' || (i * 13 % 30) || ' days') "
            "|| ' 00:00:00'",
            "ID", "ID", "Fecha"},
        CasoFechas{
            "ADateColumnWithTimesOfDay", "CREATE TABLE D (ID INT PRIMARY KEY, Fecha DATETIME)",
            "i, datetime('2024-01-31 08:00:00', '+' || (i * 5 % 12) || ' days', '+' || (i % 3) || ' hours')",
            "ID", "ID", "Fecha"},
        // Every row ties in Grupo: the date-time key breaks the ties, by its dates.
        CasoFechas{"ADateTimeKeyBreakingTies",
                   "CREATE TABLE D (ID DATETIME PRIMARY KEY, Grupo INT, Fila INT)",
                   "datetime('2023-12-31 10:00:00', '+' || (i * 37 % 12) || ' months', '+' || i || ' days'), "
                   "i % 2, i",
                   "ID", "Fila", "Grupo"}),
    [](const ::testing::TestParamInfo<CasoFechas>& i) { return std::string(i.param.nombre); });

// ---- A refresh stopped after a search ----------------------------------------------------------

// 30 rows in pages of 5; the search for "Nombre 1" leaves 11 rows, 3 pages.
// The refresh stopped at turn k, k = 1, 2, ... until one ends before its k-th
// turn: the grid shows what it states, and "Last" reaches that last page.
TEST_F(PantallaDeclarada, ARefreshStoppedAtAnyTurnAfterASearchLeavesTheScreenItStates) {
    Filas(1, 30);
    bool detenido = true;
    int k = 1;
    for (; detenido && k < 200 && !HasFailure(); ++k) {
        SCOPED_TRACE("turn " + std::to_string(k));
        auto g = Grilla("SELECT * FROM T", 5, false);
        g->Modelo().SetFilasPorPaso(1);
        g->LoadQzDBGrid();
        Busca(*g, "Nombre", "Nombre 1");
        ASSERT_EQ(g->TotalRegistros(), 11);
        detenido = DetieneEnVuelta(
            *g, [&] { g->BotonToolbar(QStringLiteral("ACTUALIZAR"))->trigger(); }, k);
        EXPECT_EQ(Revisa(*g, "T"), "");
        g->cmdUltimo->click();
        EXPECT_EQ(Revisa(*g, "T"), "") << "the last page";
        EXPECT_FALSE(LeeMostrado(*g, "ID").filas.empty()) << "the last page is empty";
    }
    if (!HasFailure()) {
        EXPECT_GT(k, 2) << "the refresh let no event run";
    }
    EXPECT_TRUE(dialogs->Shown().empty());
}

// ---- A search that finds nothing, stopped, in a sorted grid --------------------------------------

// 60 rows sorted by Nombre descending, on page 2; the search for "ninguno"
// stopped at turn k, k = 1, 2, ... until one ends before its k-th turn: the
// grid shows what it states, and the next page too.
TEST_F(PantallaDeclarada, ASearchThatFindsNothingStoppedAtAnyTurnInASortedGridLeavesTheScreenItStates) {
    Filas(1, 60);
    bool detenido = true;
    int k = 1;
    for (; detenido && k < 200 && !HasFailure(); ++k) {
        SCOPED_TRACE("turn " + std::to_string(k));
        auto g = Grilla("SELECT * FROM T", 20, false);
        g->Modelo().SetFilasPorPaso(7);
        g->LoadQzDBGrid();
        Ordena(*g, "Nombre", true);
        g->cmdSiguiente->click();
        ASSERT_EQ(Revisa(*g, "T"), "");
        detenido = DetieneEnVuelta(
            *g, [&] { Busca(*g, "Nombre", "ninguno"); }, k);
        // The search undone whole, or done: no filter, no count, page 1 of 1, empty.
        if (ComparaSinResultado(LeeDeclarado(*g), LeeMostrado(*g, "ID")).empty()) continue;
        EXPECT_EQ(Revisa(*g, "T"), "");
        g->cmdSiguiente->click();
        EXPECT_EQ(Revisa(*g, "T"), "") << "the next page";
    }
    if (!HasFailure()) {
        EXPECT_GT(k, 2) << "the search let no event run";
    }
    EXPECT_TRUE(dialogs->Shown().empty());
}

}  // namespace
}  // namespace qz::test
