// The grid's commands on the embedded engine: page buttons and paging keys,
// the page-size box, the search on the page and over all pages, ordering by
// one or several columns, and the refresh that drops the search.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>

#include "QzDbGridFixture.h"

namespace qz::test {
namespace {

// Fixture for the command tests: a grid over the fixture's table, helpers that drive it as keys
// and typed text do, and a running count of the page loads it reports.
class GrillaComandos : public QzDbGridFixture {
protected:
    // A grid whose page loads are counted.
    std::unique_ptr<QzDbGrid> Contada(const QString& sql, long pagesize) {
        auto g = Grilla(sql, pagesize);
        // Connected only after Grilla returns, so a load made while the grid is built is not
        // counted: the button test's first step expects 0 loads.
        QObject::connect(g.get(), &QzDbGrid::PaginaCargada, [this](int&) { ++cargas; });
        return g;
    }
    static void Tecla(QzDbGrid& g, Qt::Key k) { QTest::keyClick(g.MsFlexGrid, k); }
    // Picks the search field by its shown name; a name not in the list gives findText -1, which
    // clears the selection.
    static void Campo(QzDbGrid& g, const QString& campo) {
        g.CboFiltroCampo->setCurrentIndex(g.CboFiltroCampo->findText(campo));
    }
    // Chooses the field, types the text and presses Enter in the search box, as a user does, so
    // the Enter handler runs the search.
    static void Busca(QzDbGrid& g, const QString& campo, const QString& texto) {
        Campo(g, campo);
        g.txtBuscar->setText(texto);
        QTest::keyClick(g.txtBuscar, Qt::Key_Return);
    }
    // Page loads seen since the grid was made or since a test last set it to 0.
    int cargas = 0;
};

TEST_F(GrillaComandos, PageButtonsMoveWithinTheFirstAndLastPage) {
    Filas(1, 10);
    auto g = Contada("SELECT * FROM T", 4);
    // One click: the handler to call, the page expected after it and the running total of loads by
    // then.
    struct Paso {
        void (QzDbGrid::*boton)();
        int pagina, cargas;
    };
    // 10 rows in pages of 4 make pages of 4, 4 and 2: Previous or First on page 1, Next or Last on
    // page 3, load nothing; each real move adds one load, 4 in all.
    const Paso pasos[] = {{&QzDbGrid::cmdAnterior_Click, 1, 0},  {&QzDbGrid::cmdPrimero_Click, 1, 0},
                          {&QzDbGrid::cmdSiguiente_Click, 2, 1}, {&QzDbGrid::cmdUltimo_Click, 3, 2},
                          {&QzDbGrid::cmdSiguiente_Click, 3, 2}, {&QzDbGrid::cmdUltimo_Click, 3, 2},
                          {&QzDbGrid::cmdAnterior_Click, 2, 3},  {&QzDbGrid::cmdPrimero_Click, 1, 4}};
    for (const Paso& p : pasos) {
        (g.get()->*p.boton)();
        EXPECT_EQ(g->PaginaActual(), p.pagina);
        EXPECT_EQ(cargas, p.cargas);
    }
    EXPECT_EQ(Columna(*g, 1), Numeros(1, 4));
    // The label tracks the last move, back on page 1 of 3.
    EXPECT_EQ(g->lblPaginas->text(), "        Página        1 de 3");
}

TEST_F(GrillaComandos, PageKeysAndTheSecondArrowAtAPageEdge) {
    Filas(1, 10);
    auto g = Contada("SELECT * FROM T", 4);
    FlexGrid& f = *g->MsFlexGrid;
    Tecla(*g, Qt::Key_PageDown);
    EXPECT_EQ(g->PaginaActual(), 2);
    Tecla(*g, Qt::Key_PageUp);
    EXPECT_EQ(g->PaginaActual(), 1);

    f.SetRow(4);  // the last row of the page
    Tecla(*g, Qt::Key_Down);
    EXPECT_EQ(g->PaginaActual(), 1);  // armed only
    Tecla(*g, Qt::Key_Up);            // clears the count
    // Down again after the Up: armed once more, still page 1.
    Tecla(*g, Qt::Key_Down);
    EXPECT_EQ(g->PaginaActual(), 1);
    // The second Down in a row turns the page: rows 5 to 8.
    Tecla(*g, Qt::Key_Down);
    EXPECT_EQ(g->PaginaActual(), 2);
    EXPECT_EQ(Columna(*g, 1), Numeros(5, 8));

    // An Up armed on row 1 stays armed across a Page Down.
    f.SetRow(1);
    Tecla(*g, Qt::Key_Up);
    EXPECT_EQ(g->PaginaActual(), 2);
    Tecla(*g, Qt::Key_PageDown);
    EXPECT_EQ(g->PaginaActual(), 3);
    f.SetRow(1);
    // Row 1 of page 3 with the Up still armed: this Up is the second and goes back to page 2.
    Tecla(*g, Qt::Key_Up);
    EXPECT_EQ(g->PaginaActual(), 2);

    // On the last page the second Down loads nothing.
    g->cmdUltimo_Click();
    // Taken after Last's own load, so only the two Downs below are measured.
    const int antes = cargas;
    f.SetRow(f.Rows() - 1);
    Tecla(*g, Qt::Key_Down);
    Tecla(*g, Qt::Key_Down);
    EXPECT_EQ(g->PaginaActual(), 3);
    EXPECT_EQ(cargas, antes);
}

TEST_F(GrillaComandos, EnterInThePageSizeBoxKeepsTheSizeWithinOneTo2000) {
    Filas(1, 10);
    struct Caso {
        const char* texto;
        const char* mensaje;
        long pagesize;
    };
    const QString menor = "El tamaño de la página en registos no puede ser menor a 1 por página.";
    const QString mayor = "El tamaño de la página en registros no puede superar los 2000 por página.";
    // "0", "" and "abc" fall to 1 with the low-size message, "2001" is held at 2000 with the high
    // one, "12a" leaves the size at the grid's 4 with no message, and 1500 and 5 are taken as
    // typed.
    const Caso casos[] = {{"0", "menor", 1},       {"", "menor", 1},        {"abc", "menor", 1},
                          {"2001", "mayor", 2000}, {"1500", nullptr, 1500}, {"5", nullptr, 5},
                          {"12a", nullptr, 4}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        auto g = Contada("SELECT * FROM T", 4);
        // Drops the load the grid's creation counted, so the Enter is measured alone.
        cargas = 0;
        // The expected box and its answer are queued before the Enter that shows it.
        if (c.mensaje) dialogs->ExpectMsgBox(vbOK, QString(c.mensaje) == "menor" ? menor : mayor);
        g->CboRegistros->setEditText(c.texto);
        QTest::keyClick(g->CboRegistros, Qt::Key_Return);
        EXPECT_EQ(g->Pagesize(), c.pagesize);
        EXPECT_EQ(cargas, 1);  // one load, even for a listed size
        EXPECT_EQ(g->TotalRegistros(), 10);
        // Rows below the heading: min(10, size), e.g. 10 for 1500, 1 for a size of 1.
        EXPECT_EQ(g->MsFlexGrid->Rows() - 1, std::min(10L, c.pagesize));
        if (c.mensaje) {
            const ShownBox& caja = dialogs->Shown().back();
            EXPECT_EQ(caja.title, "Aviso al Usuario");
            EXPECT_EQ(caja.style, vbInformation);
        }
    }
}

TEST_F(GrillaComandos, ThePageSizeBoxTakesDigitsOnly) {
    Filas(1, 3);
    auto g = Grilla("SELECT * FROM T", 4);
    QComboBox& caja = *g->CboRegistros;
    caja.setEditText("25");
    // None of these keys changes the digits already there.
    for (Qt::Key k : {Qt::Key_A, Qt::Key_Space, Qt::Key_Backspace, Qt::Key_Minus}) QTest::keyClick(&caja, k);
    EXPECT_EQ(caja.currentText(), "25");
    QTest::keyClick(&caja, Qt::Key_7);
    EXPECT_EQ(caja.currentText(), "257");
    // Caret to the start, so the Delete takes the leading 2.
    QTest::keyClick(&caja, Qt::Key_Home);
    QTest::keyClick(&caja, Qt::Key_Delete);  // types nothing: it works
    EXPECT_EQ(caja.currentText(), "57");
    // What is typed is what counts: no listed size completes it.
    g->show();
    QApplication::setActiveWindow(g.get());
    caja.setFocus();
    caja.setEditText("");
    QWidget* foco = QApplication::focusWidget();  // where the user's keys go
    ASSERT_NE(foco, nullptr);
    QTest::keyClick(foco, Qt::Key_2);
    QTest::keyClick(foco, Qt::Key_Backspace);
    // The box keeps only the 2 typed: the Backspace takes nothing from it, as with the keys above.
    EXPECT_EQ(caja.currentText(), "2");
    QTest::keyClick(foco, Qt::Key_Return);
    // The typed 2 becomes the page size on Enter.
    EXPECT_EQ(g->Pagesize(), 2);
}

TEST_F(GrillaComandos, ThePageSearchColoursEveryMatchAndEndsOnTheLast) {
    Filas(1, 12);
    auto g = Grilla("SELECT * FROM T", 20);
    // The search is set to run on the page shown.
    g->SetFind(1);
    FlexGrid& f = *g->MsFlexGrid;
    Busca(*g, "Todos", "12");
    // Row 12 holds "12" in ID, Codigo, Nombre and its date (12/01/2024).
    for (int r = 1; r < f.Rows(); ++r)
        for (int c = 1; c < f.Cols(); ++c)
            EXPECT_EQ(ColorDeCelda(f, r, c) == kColorEncontrado, r == 12) << r << "," << c;
    // The cursor rests on the last match found: row 12, column 4 (its date).
    EXPECT_EQ(f.Row(), 12);
    EXPECT_EQ(f.Col(), 4);
    // The search box is emptied after a page search.
    EXPECT_EQ(g->txtBuscar->text(), "");
    EXPECT_EQ(g->TotalRegistros(), 12);  // nothing loaded

    // One field: only its column; earlier marks stay.
    Busca(*g, "Nombre", "bre 1");
    for (int r = 1; r < f.Rows(); ++r) {
        // "bre 1" matches Nombre 1, 10, 11 and 12: rows 1 and 10 to 12 of column 3; column 2 keeps
        // only the earlier search's mark on row 12.
        const bool coincide = r == 1 || r >= 10;
        EXPECT_EQ(ColorDeCelda(f, r, 3) == kColorEncontrado, coincide) << r;
        EXPECT_EQ(ColorDeCelda(f, r, 2) == kColorEncontrado, r == 12) << r;
    }
}

TEST_F(GrillaComandos, AnEmptyPageSearchAsksForTheTextAndMarksEveryFilledCell) {
    Filas(1, 3);
    db.Exec("UPDATE T SET Codigo = '' WHERE ID = 2");
    auto g = Grilla("SELECT * FROM T", 20);
    g->SetFind(1);
    // The input box is answered with an empty text.
    dialogs->ExpectInputBox("");
    Campo(*g, "Codigo");
    // With the search box empty, the toolbar search asks for the text, naming the field.
    g->Toolbar1_ButtonClick("BUSCAR");
    EXPECT_EQ(dialogs->Shown().back().text,
              "Campo seleccionado: Codigo\r\nIngrese el texto que desea buscar para el campo seleccionado: ");
    FlexGrid& f = *g->MsFlexGrid;
    // An empty text marks each filled Codigo cell: rows 1 and 3, not the blanked row 2, and no
    // cell of another column.
    EXPECT_EQ(ColorDeCelda(f, 1, 2), kColorEncontrado);
    EXPECT_NE(ColorDeCelda(f, 2, 2), kColorEncontrado);
    EXPECT_EQ(ColorDeCelda(f, 3, 2), kColorEncontrado);
    EXPECT_NE(ColorDeCelda(f, 1, 3), kColorEncontrado);
}

TEST_F(GrillaComandos, AnAllPagesSearchWithAnApostropheFindsTheRowAndBreaksNothing) {
    Filas(1, 10);
    db.Exec("INSERT INTO T VALUES (11, 'C0011', 'O''Hara', '2024-02-01')");
    auto g = Grilla("SELECT * FROM T", 4);
    for (const char* campo : {"Nombre", "Todos"}) {
        SCOPED_TRACE(campo);
        Busca(*g, campo, "o'ha");
        // The apostrophe is doubled inside the LIKE literal.
        EXPECT_TRUE(g->FiltroBusqueda().contains("'%o''ha%'")) << g->FiltroBusqueda().toStdString();
        EXPECT_EQ(g->TotalRegistros(), 1);
        EXPECT_EQ(Columna(*g, 3), QStringList({"O'Hara"}));
        EXPECT_EQ(g->txtBuscar->text(), "");
        // The refresh drops the filter and counts all 11 rows again.
        g->Toolbar1_ButtonClick("ACTUALIZAR");
        EXPECT_EQ(g->FiltroBusqueda(), "");
        EXPECT_EQ(g->TotalRegistros(), 11);
    }
    // A text closing the literal early stays a text.
    Busca(*g, "Nombre", "x' OR '1'='1");
    // The whole text is sought as a name: no row holds it, and the table's 11 rows are untouched,
    // as counted on the grid's own connection.
    EXPECT_EQ(g->TotalRegistros(), 0);
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL("SELECT COUNT(*) FROM T", rs);
    EXPECT_EQ(rs->Fields(0).Value().toInt(), 11);
}

TEST_F(GrillaComandos, SearchesNarrowTheRowsAndTheRefreshDropsThemAll) {
    Filas(1, 12);
    auto g = Grilla("SELECT * FROM T", 4);
    Busca(*g, "Nombre", "1");  // 1, 10, 11, 12
    // Four names hold a 1, one page's worth.
    EXPECT_EQ(g->TotalRegistros(), 4);
    EXPECT_EQ(g->FiltroBusqueda(), " CONVERT(NVARCHAR,[Nombre]) LIKE '%1%'");
    // A second search is joined to the first with "and": of 1, 10, 11 and 12, only 12 holds a 2.
    Busca(*g, "Todos", "2");  // of those, 12 (ID, Codigo, Nombre or date holding a 2)
    EXPECT_TRUE(g->FiltroBusqueda().startsWith(
        " CONVERT(NVARCHAR,[Nombre]) LIKE '%1%' and  ( CONVERT(NVARCHAR,[ID])"));
    EXPECT_FALSE(g->FiltroBusqueda().contains("[Fecha]"));  // "2" is no date
    EXPECT_EQ(Columna(*g, 1), QStringList({"12"}));
    g->Toolbar1_ButtonClick("ACTUALIZAR");
    EXPECT_EQ(g->FiltroBusqueda(), "");
    EXPECT_EQ(g->TotalRegistros(), 12);
    // 12 rows in pages of 4: 3 pages.
    EXPECT_EQ(g->UltimaPagina(), 3);
    EXPECT_EQ(Columna(*g, 1), Numeros(1, 4));
}

// The blank column after an empty result's names names no field: a sort
// clicked on it keeps the order shown (the query's own), and the next load
// counts every row again.
TEST_F(GrillaComandos, ASortOnTheBlankColumnAfterAnEmptyResultKeepsTheOrderShown) {
    Filas(1, 12);
    auto g = Grilla("SELECT * FROM T", 4);
    // "zzz" finds nothing, leaving the empty result with its blank last heading.
    Busca(*g, "Nombre", "zzz");
    ASSERT_EQ(g->MsFlexGrid->TextMatrix(0, g->MsFlexGrid->Cols() - 1), "");
    g->MsFlexGrid->SetCol(g->MsFlexGrid->Cols() - 1);
    g->ImgOrdenAsc_Click();
    // No message, no ORDER BY, and the load that follows counts all 12 rows, first page 1 to 4.
    EXPECT_TRUE(dialogs->Shown().empty());
    EXPECT_EQ(g->OrderBy(), "");
    EXPECT_EQ(g->TotalRegistros(), 12);
    EXPECT_EQ(Columna(*g, 1), Numeros(1, 4));
}

TEST_F(GrillaComandos, AnAllPagesSearchThatFindsNothingShowsTheEmptyResultUnderItsOnePage) {
    Filas(1, 12);
    auto g = Contada("SELECT * FROM T", 4);
    for (const char* campo : {"Nombre", "Todos"}) {
        SCOPED_TRACE(campo);
        Busca(*g, campo, "zzz");
        FlexGrid& f = *g->MsFlexGrid;
        // The heading row and one blank row.
        EXPECT_EQ(f.Rows(), 2);
        const QStringList cabeceras = {"ID", "Codigo", "Nombre", "Fecha", ""};
        for (int c = 1; c < f.Cols(); ++c) {
            EXPECT_EQ(f.TextMatrix(0, c), cabeceras.value(c - 1)) << c;
            EXPECT_EQ(f.TextMatrix(1, c), "") << c;
        }
        // The page list holds the one page.
        EXPECT_EQ(g->cboPagSelect->count(), 1);
        EXPECT_EQ(g->lblPaginas->text(), "        Página        1 de 1");
        EXPECT_EQ(g->TotalRegistros(), 0);
        EXPECT_EQ(g->FiltroBusqueda(), "");  // the next search starts afresh

        // The next load counts again: every row, under its own pages.
        g->ImgOrdenN_Click();
        EXPECT_EQ(g->TotalRegistros(), 12);
        EXPECT_EQ(g->lblPaginas->text(), "        Página        1 de 3");
        EXPECT_EQ(Columna(*g, 1), Numeros(1, 4));
        g->cmdUltimo_Click();
        EXPECT_EQ(Columna(*g, 1), Numeros(9, 12));
        g->cmdPrimero_Click();
    }
    Busca(*g, "Nombre", "zzz");
    // Not joined to the dropped "zzz": it finds its 4 rows of all 12.
    Busca(*g, "Nombre", "1");  // 1, 10, 11, 12
    EXPECT_EQ(g->TotalRegistros(), 4);
    EXPECT_EQ(Columna(*g, 1), QStringList({"1", "10", "11", "12"}));
}

// A search whose count goes on after its first page still reaches the rows
// of its late pages.
TEST_F(GrillaComandos, AnAllPagesSearchWithACountStillToArriveFindsTheRowsOfLatePages) {
    Filas(1, 30);
    auto g = Grilla("SELECT * FROM T", 4, false);
    // Only 3 rows are counted at once; the rest of the count goes on at later event turns.
    g->Modelo().SetConteoInmediato(3);
    g->LoadQzDBGrid();
    // One event turn, so the count is still running when the search starts.
    QApplication::processEvents();
    // Matches 2, 12 and 20 to 29: 12 rows, first page 2, 12, 20, 21.
    Busca(*g, "Nombre", "2");  // 2, 12, 20 to 29
    EXPECT_TRUE(g->ConteoPendiente());
    EXPECT_EQ(Columna(*g, 1), QStringList({"2", "12", "20", "21"}));
    // The next turns finish the count: 12 rows, 3 pages, the last 26 to 29.
    QApplication::processEvents();
    EXPECT_EQ(g->TotalRegistros(), 12);
    EXPECT_EQ(g->UltimaPagina(), 3);
    g->cmdUltimo_Click();
    EXPECT_EQ(Columna(*g, 1), Numeros(26, 29));
    Busca(*g, "Nombre", "7");  // of those, 27; the next jump waits for no count
    EXPECT_FALSE(g->ConteoPendiente());
    EXPECT_EQ(Columna(*g, 1), QStringList({"27"}));
}

TEST_F(GrillaComandos, ADateSearchMatchesTheWholeDay) {
    Filas(1, 5);
    // Row 6 is on the searched day with a time; row 7 is midnight of the next day; the rows from
    // Filas fall in January.
    db.Exec("INSERT INTO T VALUES (6, 'C0006', 'Con hora', '2024-03-05 10:30:00')");
    db.Exec("INSERT INTO T VALUES (7, 'C0007', 'Al otro dia', '2024-03-06 00:00:00')");
    auto g = Grilla("SELECT * FROM T", 4);
    for (const char* campo : {"Fecha", "Todos"}) {
        SCOPED_TRACE(campo);
        Busca(*g, campo, "05/03/2024");
        EXPECT_EQ(Columna(*g, 1), QStringList({"6"}));
        // Drops the search before the next field is tried.
        g->Toolbar1_ButtonClick("ACTUALIZAR");
    }
    // A date field given a text that is no date: the message, no load, the text stays.
    const long total = g->TotalRegistros();
    cargas = 0;
    // This grid is not from Contada, so its loads are counted from here.
    QObject::connect(g.get(), &QzDbGrid::PaginaCargada, [this](int&) { ++cargas; });
    dialogs->ExpectMsgBox(vbOK, "Debe Ingresar un Formato de Fecha Válido.");
    Busca(*g, "Fecha", "abc");
    EXPECT_EQ(dialogs->Shown().back().title, "Aviso al Usuario");
    EXPECT_EQ(g->txtBuscar->text(), "abc");
    EXPECT_EQ(g->FiltroBusqueda(), "");
    EXPECT_EQ(cargas, 0);
    EXPECT_EQ(g->TotalRegistros(), total);
}

TEST_F(GrillaComandos, OrderingBySeveralColumnsMovesARepeatedColumnToTheEnd) {
    Filas(1, 10);
    // Even IDs named A, odd ones B.
    db.Exec("UPDATE T SET Nombre = CASE WHEN ID % 2 = 0 THEN 'A' ELSE 'B' END");
    auto g = Grilla("SELECT * FROM T", 4);
    g->SetOrder(2);
    FlexGrid& f = *g->MsFlexGrid;
    f.SetCol(2);
    g->ImgOrdenAsc_Click();
    EXPECT_EQ(g->OrderBy(), " Order by [Codigo] Asc ");
    f.SetCol(3);
    g->ImgOrdenAsc_Click();
    // A second column is added after the first.
    EXPECT_EQ(g->OrderBy(), " Order by [Codigo] Asc , [Nombre] Asc ");
    f.SetCol(2);
    g->ImgOrdenDesc_Click();
    // Codigo clicked again leaves its place and goes last, now descending.
    EXPECT_EQ(g->OrderBy(), " Order by  [Nombre] Asc , [Codigo] Desc ");
    EXPECT_EQ(g->PanelOrden->text(), " Orden:  Order by  [Nombre] Asc , [Codigo] Desc ");
    // The heading of the sorted Codigo column is coloured.
    EXPECT_EQ(ColorDeCelda(f, 0, 2), 0xEED6EE);  // RGB(238,214,238)
    // Nombre ascending puts the even IDs first, each group by Codigo descending: 10, 8, 6, 4 | 2,
    // 9, 7, 5 | 3, 1.
    EXPECT_EQ(Columna(*g, 1), QStringList({"10", "8", "6", "4"}));
    g->cmdSiguiente_Click();
    EXPECT_EQ(Columna(*g, 1), QStringList({"2", "9", "7", "5"}));
    g->cmdUltimo_Click();
    EXPECT_EQ(Columna(*g, 1), QStringList({"3", "1"}));
}

TEST_F(GrillaComandos, EachLoadOrdersByTheCurrentColumnAndNaturalKeepsTheSqlsOrder) {
    Filas(1, 10);
    auto g = Grilla("SELECT * FROM T ORDER BY Codigo DESC", 4);
    // Without a sort, the order is the one the SQL itself gives.
    EXPECT_EQ(g->OrderBy(), " ORDER BY Codigo DESC  ");
    EXPECT_EQ(Columna(*g, 1), QStringList({"10", "9", "8", "7"}));
    FlexGrid& f = *g->MsFlexGrid;
    f.SetCol(1);
    // Column 1 ascending: IDs 1 to 4.
    g->ImgOrdenAsc_Click();
    EXPECT_EQ(Columna(*g, 1), Numeros(1, 4));
    f.SetCol(3);
    g->cmdSiguiente_Click();  // the next load takes the current column
    EXPECT_EQ(g->OrderBy(), " Order by [Nombre] Asc ");
    // Nombre sorts as text: Nombre 1, Nombre 10, Nombre 2, Nombre 3 fill page 1, so page 2 is
    // Nombre 4 to 7.
    EXPECT_EQ(Columna(*g, 3), QStringList({"Nombre 4", "Nombre 5", "Nombre 6", "Nombre 7"}));
    g->ImgOrdenN_Click();
    EXPECT_EQ(g->OrdenSent(), 0);
    EXPECT_EQ(g->OrderBy(), " ORDER BY Codigo DESC  ");
    // Back to the SQL's Codigo DESC on the same page 2: of 10 down to 1, rows 6 to 3.
    EXPECT_EQ(Columna(*g, 1), QStringList({"6", "5", "4", "3"}));
}

}  // namespace
}  // namespace qz::test
