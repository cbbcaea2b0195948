// The data grid's loading on the embedded engine: count, page list, one page
// at a time, numbering, widths and colours, the queries shown whole, and failures.
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <set>
#include <string>

#include "QzDbGridFixture.h"
#include "platform/controls/ControlVb.h"

namespace qz::test {
namespace {

using GrillaCarga = QzDbGridFixture;

// Collects the page list's item texts in their order so that one comparison checks the whole list.
// For example, ten rows at four per page give {"1","2","3"}.
QStringList Paginas(const QzDbGrid& g) {
    QStringList p;
    for (int i = 0; i < g.cboPagSelect->count(); ++i) p << g.cboPagSelect->itemText(i);
    return p;
}

// Reads a cell's back colour by making that cell the current row and column. The QSignalBlocker
// silences the grid's signals while it moves, and lifts the block when the function returns.
long ColorCelda(FlexGrid& g, int r, int c) {
    const QSignalBlocker b(&g);
    g.SetRow(r);
    g.SetCol(c);
    return g.CellBackColor();
}

// Gives the expected width of `letras` 'X' characters in the grid's own font. The pixel advance is
// converted to twips, which is the unit ColWidth is compared in below.
double AnchoX(const QzDbGrid& g, int letras) {
    return PixelesATwipsX(g.fontMetrics().horizontalAdvance(QString(letras, QLatin1Char('X'))), g);
}

// Ten rows at four per page make three pages: 4 + 4 + 2. Page 3 therefore holds rows 9 and 10, in
// both the number column 0 and the ID column 1.
TEST_F(GrillaCarga, TenRowsAtFourPerPageGiveThreePagesTheLastNumberedNineAndTen) {
    Filas(1, 10);
    auto g = Grilla("SELECT * FROM T", 4);
    std::vector<int> cargadas;
    // The connection is made after Grilla has already shown page 1, so only the explicit load of
    // page 3 is recorded.
    QObject::connect(g.get(), &QzDbGrid::PaginaCargada, [&](int& p) { cargadas.push_back(p); });
    EXPECT_EQ(Paginas(*g), QStringList({"1", "2", "3"}));
    EXPECT_EQ(g->UltimaPagina(), 3);
    EXPECT_EQ(g->TotalRegistros(), 10);
    EXPECT_EQ(Columna(*g, 0), Numeros(1, 4));
    EXPECT_EQ(Columna(*g, 1), Numeros(1, 4));
    EXPECT_EQ(g->MsFlexGrid->TextMatrix(0, 4), "Fecha");
    EXPECT_EQ(g->MsFlexGrid->TextMatrix(1, 4), "01/01/2024");  // dates in style 103
    EXPECT_TRUE(EsCampoFecha(g->CamposFecha(), "Fecha"));
    int tercera = 3;
    g->CargarPagina(tercera);
    EXPECT_EQ(Columna(*g, 0), QStringList({"9", "10"}));
    EXPECT_EQ(Columna(*g, 1), QStringList({"9", "10"}));
    EXPECT_EQ(g->PaginaActual(), 3);
    EXPECT_EQ(g->lblPaginas->text(), "        Página        3 de 3");
    EXPECT_EQ(cargadas, std::vector<int>({3}));
    EXPECT_TRUE(g->isEnabled());
    // The cancel button is hidden again once the count and the page have both finished loading.
    EXPECT_FALSE(g->CmdCancel->isVisibleTo(g.get()));
}

// The words of the page label lie within it as it paints them: the blanks
// before them may go, never a digit.
std::string SeVeEntero(const QLabel& l) {
    const QString texto = l.text();
    const QFontMetrics fm = l.fontMetrics();
    const QRect caja = l.contentsRect();
    // Finds the rectangle where the style paints the text, given the label's alignment inside its
    // contents box.
    const QRect escrito = l.style()->itemTextRect(fm, caja, static_cast<int>(l.alignment()), true, texto);
    // Counts the leading blanks as the length lost when they are stripped from a copy, since
    // remove works in place. The label's "        Página…" gives 8.
    const qsizetype blancos = texto.size() - QString(texto).remove(QRegularExpression("^ +")).size();
    // The first painted glyph that is not a blank starts after the advance of those leading
    // blanks.
    const int desde = escrito.left() + fm.horizontalAdvance(texto.left(blancos));
    const int hasta = escrito.left() + fm.horizontalAdvance(texto);
    // An empty string means the words fit, so EXPECT_EQ against "" prints the spans only when a
    // digit or letter falls outside the box.
    if (desde >= caja.left() && hasta <= caja.left() + caja.width()) return {};
    return texto.toStdString() + " painted over " + std::to_string(desde) + ".." + std::to_string(hasta) +
           " in " + std::to_string(caja.left()) + ".." + std::to_string(caja.left() + caja.width());
}

// 1,050 pages of one row: the label of page 980 shows its last page whole.
TEST_F(GrillaCarga, ThePageLabelShowsFourDigitsWhole) {
    // One row per page gives 1,050 pages, so the label must hold a four-digit total.
    Filas(1, 1050);
    auto g = Grilla("SELECT * FROM T", 1);
    EXPECT_EQ(SeVeEntero(*g->lblPaginas), "");
    // Page 980 has four digits on both sides of "de" and page 7 has one. simplified() collapses
    // the label's padding so that only the words are compared.
    for (int pagina : {980, 7}) {
        g->CargarPagina(pagina);
        EXPECT_EQ(g->lblPaginas->text().simplified(), QStringLiteral("Página %1 de 1050").arg(pagina));
        EXPECT_EQ(SeVeEntero(*g->lblPaginas), "");
    }
}

// Eight rows at four per page fill exactly two pages, leaving no short last page.
TEST_F(GrillaCarga, EightRowsGiveTwoPagesAndTheSecondIsNumberedFiveToEight) {
    Filas(1, 8);
    auto g = Grilla("SELECT * FROM T", 4);
    EXPECT_EQ(Paginas(*g), QStringList({"1", "2"}));
    int segunda = 2;
    g->CargarPagina(segunda);
    EXPECT_EQ(Columna(*g, 0), Numeros(5, 8));
    int fuera = 3;
    // Asking for page 3 of 2 changes neither the current page nor the rows shown.
    g->CargarPagina(fuera);  // beyond the last page: nothing
    EXPECT_EQ(g->PaginaActual(), 2);
    EXPECT_EQ(Columna(*g, 1), Numeros(5, 8));
}

TEST_F(GrillaCarga, TheEmptyResultShowsTheHeadersOneBlankRowAndOneBlankColumn) {
    Filas(1, 3);
    // The filter matches no row, yet the grid keeps the fixed column, the four table headers and
    // one blank column, giving 6 columns. It also keeps the header row plus one blank row, giving
    // 2 rows.
    auto g = Grilla("SELECT * FROM T WHERE ID < 0", 4);
    FlexGrid& f = *g->MsFlexGrid;
    EXPECT_EQ(f.Cols(), 6);
    EXPECT_EQ(f.Rows(), 2);
    const QStringList cabeceras = {"ID", "Codigo", "Nombre", "Fecha", ""};
    for (int c = 1; c <= 5; ++c) {
        EXPECT_EQ(f.TextMatrix(0, c), cabeceras[c - 1]);
        EXPECT_EQ(f.TextMatrix(1, c), "");
    }
    // With nothing counted, the page list and label still offer page 1 of 1.
    EXPECT_EQ(Paginas(*g), QStringList({"1"}));
    EXPECT_EQ(g->lblPaginas->text(), "        Página        1 de 1");
    EXPECT_EQ(g->TotalRegistros(), 0);
}

// The page statement reads the table by its own name: the SQL's other name
// for it names no column there. A search over all pages then marks the
// page's cells, as on any query shown whole: no count of other rows, no box.
TEST_F(GrillaCarga, AColumnTheTableLacksShowsTheSqlItselfUnpaged) {
    Filas(1, 10);
    // The alias X and the column alias Uno both appear in the SQL. The grid therefore shows all
    // ten rows in one screen despite a page size of 4, and SentenciaPagina equals the SQL.
    auto g = Grilla("SELECT ID, Nombre AS Uno FROM T X WHERE X.ID > 0", 4);
    EXPECT_EQ(g->SentenciaPagina(), g->SQL());
    EXPECT_EQ(Columna(*g, 1), Numeros(1, 10));
    EXPECT_EQ(g->MsFlexGrid->TextMatrix(0, 2), "Uno");
    // Sentencias gathers the statements read while the lambda runs. The search must read none and
    // mark the shown cells instead.
    const QStringList leidas = Sentencias([&] {
        g->CboFiltroCampo->setCurrentIndex(g->CboFiltroCampo->findText("Uno"));
        g->txtBuscar->setText("Nombre 1");
        QTest::keyClick(g->txtBuscar, Qt::Key_Return);
    });
    EXPECT_TRUE(leidas.isEmpty()) << leidas.join('\n').toStdString();
    EXPECT_EQ(g->TotalRegistros(), 10);
    EXPECT_EQ(Columna(*g, 1), Numeros(1, 10));
    // Row 1 holds "Nombre 1", so its cell is marked. Row 2 holds "Nombre 2", so its cell is not.
    EXPECT_EQ(ColorDeCelda(*g->MsFlexGrid, 1, 2), kColorEncontrado);
    EXPECT_NE(ColorDeCelda(*g->MsFlexGrid, 2, 2), kColorEncontrado);
    EXPECT_TRUE(dialogs->Shown().empty());
}

TEST_F(GrillaCarga, ProceduresJoinsAndGroupsAreShownWholeOnEveryPage) {
    Filas(1, 10);
    db.Exec("CREATE TABLE U (ID INT PRIMARY KEY, Dato NVARCHAR(10))");
    db.Exec("INSERT INTO U SELECT ID, Codigo FROM T");
    // Covers a procedure call, a join and a GROUP BY, each given as a const char* and converted to
    // a QString.
    for (const QString sql :
         {"exec ('SELECT ID, Codigo FROM T')", "SELECT T.ID, U.Dato FROM T INNER JOIN U ON U.ID = T.ID",
          "SELECT Codigo, COUNT(*) AS N FROM T group by Codigo"}) {
        // With false, the test sets Columnas first and then calls LoadQzDBGrid itself.
        auto g = Grilla(sql, 4, false);
        g->SetColumnas(true);
        g->LoadQzDBGrid();
        // Eleven rows are the header plus all ten rows, even though four are asked per page.
        EXPECT_EQ(g->MsFlexGrid->Rows(), 11) << sql.toStdString();
        // The last page still follows the count at four per page, three pages, while page 2 shows
        // the same eleven rows as page 1.
        EXPECT_EQ(g->UltimaPagina(), 3);
        int segunda = 2;
        g->CargarPagina(segunda);
        EXPECT_EQ(g->MsFlexGrid->Rows(), 11) << sql.toStdString();
        EXPECT_EQ(g->SentenciaPagina(), g->SQL());
        // Only the exec call keeps the column chooser. Joins and groups turn it off and hide the
        // ordering image.
        const bool uneOAgrupa = !sql.startsWith("exec");
        EXPECT_EQ(g->Columnas(), !uneOAgrupa);
        EXPECT_EQ(g->OcultarOrdenar(), uneOAgrupa);
    }
}

TEST_F(GrillaCarga, AfterAJoinTheChooserAndOrderingStayOffUntilTheHostSetsThem) {
    Filas(1, 3);
    db.Exec("CREATE TABLE U (ID INT PRIMARY KEY, Dato NVARCHAR(10))");
    auto g = Grilla("SELECT T.ID, U.Dato FROM T INNER JOIN U ON U.ID = T.ID", 4, false);
    g->SetColumnas(true);
    g->LoadQzDBGrid();
    // A plain SELECT loaded after the join does not turn the chooser and ordering back on; only
    // SetOcultarOrdenar(false) followed by a new load shows the ordering image again.
    g->SetSQL("SELECT * FROM T");
    g->LoadQzDBGrid();
    EXPECT_FALSE(g->Columnas());
    EXPECT_TRUE(g->OcultarOrdenar());
    EXPECT_TRUE(g->ImgOrdenAsc->isHidden());
    g->SetOcultarOrdenar(false);
    g->LoadQzDBGrid();
    EXPECT_FALSE(g->ImgOrdenAsc->isHidden());
}

TEST_F(GrillaCarga, TheCurrentPageFollowsAShorterCount) {
    Filas(1, 10);
    auto g = Grilla("SELECT * FROM T", 4);
    int tercera = 3;
    g->CargarPagina(tercera);
    // Deleting IDs above 5 leaves five rows, which is two pages at four per page. The refresh then
    // moves the current page from 3 to 2, and page 2 holds only ID 5.
    db.Exec("DELETE FROM T WHERE ID > 5");
    g->Toolbar1_ButtonClick("ACTUALIZAR");
    EXPECT_EQ(g->PaginaActual(), 2);
    EXPECT_EQ(g->UltimaPagina(), 2);
    EXPECT_EQ(Columna(*g, 1), QStringList({"5"}));
}

// Rows added since the count are counted by the first page read after them,
// before it states a page and a count; the file as counted is not.
TEST_F(GrillaCarga, APageSizeChangeReusesTheRowCount) {
    Filas(1, 10);
    auto g = Grilla("SELECT * FROM T", 4);
    // Cuenta reports whether a count ran inside the lambda. A change of page size must reuse the
    // stored count of 10, which gives two pages of 5.
    EXPECT_FALSE(Cuenta([&] {
        g->CboRegistros->setCurrentIndex(0);  // "5"
        g->CboRegistros_Click();
    }));
    EXPECT_EQ(g->Pagesize(), 5);
    EXPECT_EQ(g->TotalRegistros(), 10);
    EXPECT_EQ(Paginas(*g), QStringList({"1", "2"}));
    EXPECT_EQ(Columna(*g, 1), Numeros(1, 5));
    // Five rows are added after the count. Page 2 still shows IDs 6 to 10, and reading it raises
    // the total to 15, which is three pages.
    Filas(11, 15);
    int segunda = 2;
    g->CargarPagina(segunda);
    EXPECT_EQ(Columna(*g, 1), Numeros(6, 10));
    EXPECT_EQ(g->TotalRegistros(), 15);
    EXPECT_EQ(Paginas(*g), QStringList({"1", "2", "3"}));
    // The refresh counts again and arrives at the same total of 15.
    g->Toolbar1_ButtonClick("ACTUALIZAR");  // counts again
    EXPECT_EQ(g->TotalRegistros(), 15);
    EXPECT_EQ(g->UltimaPagina(), 3);
}

TEST_F(GrillaCarga, PagesOrderedByATiedColumnNeitherOverlapNorSkipRows) {
    Filas(1, 10);
    // Every Nombre is made equal, so ordering by it alone decides nothing among the rows.
    db.Exec("UPDATE T SET Nombre = 'Igual'");
    auto g = Grilla("SELECT * FROM T", 4);
    // Column 3 is Nombre, after the number, ID and Codigo columns.
    g->MsFlexGrid->SetCol(3);  // Nombre
    g->ImgOrdenAsc_Click();
    EXPECT_EQ(g->OrderBy(), " Order by [Nombre] Asc ");
    EXPECT_EQ(ColorCelda(*g->MsFlexGrid, 0, 3), 0xD2F6D9);  // RGB(217,246,210)
    std::set<QString> vistos;
    for (int p = 1; p <= 3; ++p) {
        g->CargarPagina(p);
        // insert().second is false for an ID already seen, which catches any row shown on two
        // pages.
        for (const QString& id : Columna(*g, 1)) EXPECT_TRUE(vistos.insert(id).second) << id.toStdString();
    }
    // Ten distinct IDs across the three pages means no row was skipped.
    EXPECT_EQ(vistos.size(), 10u);
}

// Keys that do not name one row each: a Null key and a key repeated across a
// page boundary. Every row is shown once, on its own page.
struct CasoClaves {
    // Becomes the suffix of each instantiated test's name.
    const char* nombre;
    // Holds six INSERT statements joined by carriage returns and run through a single db.Exec.
    const char* filas;
};

class GrillaClaves : public GrillaCarga, public ::testing::WithParamInterface<CasoClaves> {};

TEST_P(GrillaClaves, EveryRowIsShownOnceAcrossThePages) {
    db.Exec("CREATE TABLE D (K INT, Nombre NVARCHAR(20))");
    db.Exec(GetParam().filas);
    // D declares no key, so SetPrimaryKey("K") names the column the pages are keyed on before the
    // load.
    auto g = Grilla("SELECT * FROM D", 3, false);
    g->SetPrimaryKey("K");
    g->LoadQzDBGrid();
    // Six rows at three per page give two pages, and each page must hold exactly three rows.
    EXPECT_EQ(g->UltimaPagina(), 2);
    QStringList vistos;
    for (int p = 1; p <= 2; ++p) {
        g->CargarPagina(p);
        EXPECT_EQ(Columna(*g, 0).size(), 3) << p;
        // Column 2 is Nombre. Read across both pages in order, it must give a to f with no row
        // missing or repeated.
        vistos << Columna(*g, 2);
    }
    EXPECT_EQ(vistos, QStringList({"a", "b", "c", "d", "e", "f"})) << vistos.join(",").toStdString();
}

// In the first case, key 3 belongs to both the third and fourth rows, which straddle the page
// boundary. In the second case, the first row's key is NULL.
INSTANTIATE_TEST_SUITE_P(
    Casos, GrillaClaves,
    ::testing::Values(
        CasoClaves{
            "KeyRepeatedAcrossTheBoundary",
            "INSERT INTO D VALUES (1,'a')\rINSERT INTO D VALUES (2,'b')\rINSERT INTO D VALUES (3,'c')\r"
            "INSERT INTO D VALUES (3,'d')\rINSERT INTO D VALUES (4,'e')\rINSERT INTO D VALUES (5,'f')"},
        CasoClaves{
            "NullKey",
            "INSERT INTO D VALUES (NULL,'a')\rINSERT INTO D VALUES (2,'b')\rINSERT INTO D VALUES (3,'c')\r"
            "INSERT INTO D VALUES (4,'d')\rINSERT INTO D VALUES (5,'e')\rINSERT INTO D VALUES (6,'f')"}),
    [](const ::testing::TestParamInfo<CasoClaves>& i) { return std::string(i.param.nombre); });

TEST_F(GrillaCarga, TextKeysGoIntoThePageStatementAsLiterals) {
    db.Exec("CREATE TABLE C (Codigo NVARCHAR(20) PRIMARY KEY, Nombre NVARCHAR(60))");
    // Two of the keys hold an apostrophe, which is doubled inside each SQL literal.
    db.Exec(
        "INSERT INTO C VALUES ('A''1', 'uno')\rINSERT INTO C VALUES ('B', 'dos')\rINSERT INTO C VALUES "
        "('C''3', 'tres')");
    auto g = Grilla("SELECT * FROM C", 2, false);
    g->SetPrimaryKey("Codigo");
    g->LoadQzDBGrid();
    EXPECT_EQ(Columna(*g, 1), QStringList({"A'1", "B"}));
    int segunda = 2;
    g->CargarPagina(segunda);
    EXPECT_EQ(Columna(*g, 1), QStringList({"C'3"}));
    // Page 2's statement carries the key C'3 as the literal 'C''3', with its quote doubled.
    EXPECT_TRUE(g->SentenciaPagina().contains("'C''3'")) << g->SentenciaPagina().toStdString();
}

TEST_F(GrillaCarga, NumbersWidthsAndAlternateColours) {
    Filas(1, 250);
    // ID 210 falls on page 3, so there the longest Nombre has 25 letters.
    db.Exec("UPDATE T SET Nombre = 'NNNNNNNNNNNNNNNNNNNNNNNNN' WHERE ID = 210");
    auto g = Grilla("SELECT * FROM T", 100, false);
    // The load comes after alternate colours are switched on and fixed widths are switched off, so
    // both apply to what is measured.
    g->pColorIntercalado = true;
    g->SetAnchoColFijo(false);
    g->LoadQzDBGrid();
    int tercera = 3;
    g->CargarPagina(tercera);
    FlexGrid& f = *g->MsFlexGrid;
    // Page 3 at 100 per page begins at row number 201 and ends after 50 rows at 250.
    EXPECT_EQ(f.TextMatrix(1, 0), "201");
    EXPECT_EQ(f.TextMatrix(50, 0), "250");
    EXPECT_DOUBLE_EQ(f.ColWidth(0), AnchoX(*g, 4));
    EXPECT_DOUBLE_EQ(f.ColWidth(3), AnchoX(*g, 25) - 600);  // Nombre: 25 letters
    EXPECT_DOUBLE_EQ(f.ColWidth(2), AnchoX(*g, 6) + 500);   // Codigo: its 6-letter header
    // Converts the palette's button face into the grid's long colour value so it can be compared
    // with CellBackColor.
    const long caraBoton = ColorAVb(f.palette().color(QPalette::Button));
    // The alternate colour falls on the even data rows, 2 and 4, and not on the odd rows, 1 and 3.
    EXPECT_EQ(ColorCelda(f, 2, 1), caraBoton);
    EXPECT_EQ(ColorCelda(f, 4, 3), caraBoton);
    EXPECT_NE(ColorCelda(f, 1, 1), caraBoton);
    EXPECT_NE(ColorCelda(f, 3, 2), caraBoton);
}

// The bars' captions are read whole: "Página:" lost its colon to the page list.
TEST_F(GrillaCarga, TheBarsCaptionsFitTheirLabels) {
    Filas(1, 5);
    auto g = Grilla("SELECT * FROM T", 4);
    // Each caption's painted width must fit its label's contents width.
    for (const QLabel* l : {g->Label1, g->Label2, g->lblPagSelect})
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width())
            << l->text().toStdString();
    // The page caption, the page list and the next-page button must lie left to right without
    // overlapping.
    EXPECT_LT(g->lblPagSelect->geometry().right(), g->cboPagSelect->geometry().left());
    EXPECT_LT(g->cboPagSelect->geometry().right(), g->cmdSiguiente->geometry().left());
}

TEST_F(GrillaCarga, FixedWidthsStayAsTheyWere) {
    Filas(1, 5);
    auto g = Grilla("SELECT * FROM T", 4);  // an empty bag: AnchoColFijo True
    EXPECT_TRUE(g->AnchoColFijo());
    EXPECT_DOUBLE_EQ(g->MsFlexGrid->ColWidth(3), 960);  // the grid's default width
}

// The page that fails is reported once and is not shown: the screen stays
// on the page before, whole (its rows, their numbers, the page list and
// label), and the grid goes on from it.
TEST_F(GrillaCarga, AFailingPageIsReportedAndLeavesTheScreenBefore) {
    Filas(1, 10);
    auto g = Grilla("SELECT * FROM T", 4);
    int cargadas = 0;
    QObject::connect(g.get(), &QzDbGrid::PaginaCargada, [&](int&) { ++cargadas; });
    // Once T is dropped, the page 2 statement fails. The box that contains the error text is
    // answered with vbAbort.
    db.Exec("DROP TABLE T");
    dialogs->ExpectMsgBox(vbAbort, "Ha ocurrido el Siguiente Error");
    int segunda = 2;
    g->CargarPagina(segunda);
    // No PaginaCargada signal is sent, and page 1 stays whole, including its list entry, label,
    // rows and numbers.
    EXPECT_EQ(cargadas, 0);
    EXPECT_EQ(g->PaginaActual(), 1);
    EXPECT_EQ(g->cboPagSelect->currentText(), "1");
    EXPECT_EQ(g->lblPaginas->text(), "        Página        1 de 3");
    EXPECT_EQ(Columna(*g, 0), Numeros(1, 4));
    EXPECT_EQ(Columna(*g, 1), Numeros(1, 4));
    EXPECT_TRUE(g->isEnabled());
    // The table is built again with six rows, and the Next button then moves from page 1 to page
    // 2, which holds IDs 5 and 6.
    db.Exec("CREATE TABLE T (ID INT PRIMARY KEY, Codigo NVARCHAR(20), Nombre NVARCHAR(60), Fecha DATETIME)");
    Filas(1, 6);
    g->cmdSiguiente_Click();
    EXPECT_EQ(Columna(*g, 1), Numeros(5, 6));
    EXPECT_EQ(cargadas, 1);
    // A refresh counts six rows, which is two pages, stays on page 2 and sends the signal a second
    // time.
    g->Toolbar1_ButtonClick("ACTUALIZAR");
    EXPECT_EQ(g->UltimaPagina(), 2);
    EXPECT_EQ(Columna(*g, 1), Numeros(5, 6));
    EXPECT_EQ(cargadas, 2);
}

TEST_F(GrillaCarga, TheTrappedStepsFollowTheErrorAnswer) {
    // NoHay does not exist, so each step that reads it fails.
    auto g = Grilla("SELECT * FROM NoHay", 4, false);
    // The three expected boxes are answered in order: Ignore, Ignore, then Abort. Exactly three
    // are shown.
    dialogs->ExpectMsgBox(vbIgnore, "NoHay");  // the probe; ignored, the next step fails too
    dialogs->ExpectMsgBox(vbIgnore);
    dialogs->ExpectMsgBox(vbAbort, "NoHay");  // the count; left
    g->LoadQzDBGrid();
    EXPECT_EQ(dialogs->Shown().size(), 3u);
    EXPECT_TRUE(g->CmdCancel->isVisibleTo(g.get()));  // the count was left before its end
    // Once the table exists, the same grid loads normally, and Dato appears in column 2.
    db.Exec("CREATE TABLE NoHay (ID INT PRIMARY KEY, Dato NVARCHAR(10))");
    db.Exec("INSERT INTO NoHay VALUES (1, 'a')");
    g->SetSQL("SELECT * FROM NoHay");
    g->LoadQzDBGrid();
    EXPECT_EQ(Columna(*g, 2), QStringList({"a"}));
}

TEST_F(GrillaCarga, ALoadStartedWhileCancelledEndsAtOnce) {
    Filas(1, 10);
    auto g = Grilla("SELECT * FROM T", 4);
    // Loading while the cancel flag is set is checked twice below.
    g->CmdCancel_Click();
    g->Toolbar1_ButtonClick("ACTUALIZAR");  // clears the flag before it counts
    EXPECT_EQ(g->TotalRegistros(), 10);
    g->CmdCancel_Click();
    // With the flag set, CargarPaginas stops at once and leaves the cancel button visible.
    g->CargarPaginas();
    EXPECT_TRUE(g->CmdCancel->isVisibleTo(g.get()));
    int segunda = 2;
    g->CargarPagina(segunda);  // the fill clears it
    // After CargarPagina has filled a page, CargarPaginas runs to its end and hides the button.
    g->CargarPaginas();
    EXPECT_FALSE(g->CmdCancel->isVisibleTo(g.get()));
}

// A long count goes on after the first page is shown. However it arrives (the
// event loop's next turn, or a page command that needs the last page), the
// page list, the count and the page shown are those of a count read at once.
struct CasoLlegada {
    const char* nombre;
    // Makes the pending count arrive by the route that each case names.
    void (*llega)(QzDbGrid&);
    QStringList filas;  // the rows shown once it arrived
    int cargas;         // pages loaded in all
};

class ConteoQueLlega : public GrillaCarga, public ::testing::WithParamInterface<CasoLlegada> {};

TEST_P(ConteoQueLlega, ThePagesAndTheCountAreThoseOfACountReadAtOnce) {
    Filas(1, 10);
    auto g = Grilla("SELECT * FROM T", 4, false);
    int cargas = 0;
    QObject::connect(g.get(), &QzDbGrid::PaginaCargada, [&](int&) { ++cargas; });
    // The first load sees only five rows counted and leaves the rest of the count pending. That
    // gives two pages, no "de" total, a total of 0 and a visible cancel button.
    g->Modelo().SetConteoInmediato(5);
    g->LoadQzDBGrid();
    EXPECT_TRUE(g->ConteoPendiente());
    EXPECT_EQ(Paginas(*g), QStringList({"1", "2"}));  // the five rows counted so far
    EXPECT_EQ(g->lblPaginas->text(), "        Página        1");
    EXPECT_EQ(g->TotalRegistros(), 0);
    EXPECT_EQ(Columna(*g, 1), Numeros(1, 4));
    EXPECT_TRUE(g->CmdCancel->isVisibleTo(g.get()));
    EXPECT_EQ(cargas, 1);

    // Whichever way the count arrives, the results must match a count of ten rows read at once.
    GetParam().llega(*g);
    EXPECT_FALSE(g->ConteoPendiente());
    EXPECT_EQ(Paginas(*g), QStringList({"1", "2", "3"}));
    EXPECT_EQ(g->TotalRegistros(), 10);
    EXPECT_EQ(g->UltimaPagina(), 3);
    EXPECT_EQ(Columna(*g, 1), GetParam().filas);
    EXPECT_EQ(g->lblPaginas->text(), QString("        Página        %1 de 3").arg(g->PaginaActual()));
    EXPECT_EQ(g->cboPagSelect->currentText(), QString::number(g->PaginaActual()));
    EXPECT_FALSE(g->CmdCancel->isVisibleTo(g.get()));
    EXPECT_EQ(cargas, GetParam().cargas);
    // Running the event loop again must load no further page.
    QCoreApplication::processEvents();  // nothing more arrives
    EXPECT_EQ(cargas, GetParam().cargas);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ConteoQueLlega,
    ::testing::Values(
        CasoLlegada{"AtTheEventLoopsNextTurn",
                    [](QzDbGrid&) { QCoreApplication::processEvents(); },
                    {"1", "2", "3", "4"},
                    1},
        CasoLlegada{
            "BeforeTheNextPageButton", [](QzDbGrid& g) { g.cmdSiguiente_Click(); }, {"5", "6", "7", "8"}, 2},
        CasoLlegada{"BeforeTheLastPageButton", [](QzDbGrid& g) { g.cmdUltimo_Click(); }, {"9", "10"}, 2},
        CasoLlegada{"BeforeAJumpPastThePagesKnown",
                    [](QzDbGrid& g) {
                        // Page 3 lies past the two pages known before the count arrives.
                        int tercera = 3;
                        g.CargarPagina(tercera);
                    },
                    {"9", "10"},
                    2}),
    [](const ::testing::TestParamInfo<CasoLlegada>& i) { return std::string(i.param.nombre); });

TEST_F(GrillaCarga, ARefreshOnALatePageCountsAtOnceAsFarAsThatPage) {
    // Thirty rows at four per page give eight pages, since 7 × 4 = 28 and two rows remain.
    Filas(1, 30);
    auto g = Grilla("SELECT * FROM T", 4, false);
    g->Modelo().SetConteoInmediato(5);
    g->LoadQzDBGrid();
    QCoreApplication::processEvents();
    int quinta = 5;
    g->CargarPagina(quinta);
    // Refreshing on page 5 counts at once as far as that page, pages 1 to 5, while the rest stays
    // pending. Page 5 shows rows 17 to 20.
    g->Toolbar1_ButtonClick("ACTUALIZAR");
    EXPECT_TRUE(g->ConteoPendiente());
    EXPECT_EQ(Paginas(*g), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(Columna(*g, 1), Numeros(17, 20));
    // When the count arrives, the list grows to eight pages without leaving page 5.
    QCoreApplication::processEvents();
    EXPECT_EQ(Paginas(*g), QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(g->PaginaActual(), 5);
    EXPECT_EQ(g->lblPaginas->text(), "        Página        5 de 8");
    EXPECT_EQ(Columna(*g, 1), Numeros(17, 20));
}

TEST_F(GrillaCarga, TheGridsEndLeavesTheMainConnectionOpen) {
    Filas(1, 3);
    { auto g = Grilla("SELECT * FROM T", 4); }
    EXPECT_TRUE(gConexion().Conectado());
    ado::RecordsetPtr rs;
    // The main connection can still open a recordset, and it counts the three rows.
    gConexion().AbrirRecordsetSQL("SELECT COUNT(*) FROM T", rs);
    EXPECT_EQ(rs->Fields(0).Value().toInt(), 3);
}

}  // namespace
}  // namespace qz::test
