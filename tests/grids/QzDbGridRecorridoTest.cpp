// The grid over a table walked by its key, driven as the user drives it:
// pages sorted by a column that is not the key, first jumps to far pages,
// searches whose count goes on in steps, the window answering meanwhile, and
// the user stopping a search or a count.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "QzDbGridFixture.h"
#include "common/Teclado.h"
#include "common/TextoLegible.h"
#include "grids/RecorridoGrilla.h"

namespace qz::test {
namespace {

class GrillaRecorrida : public QzDbGridFixture {
protected:
    // Rows 1..n of T in one statement; `nombre` is the SQL that names row i.
    void Llena(int n, const QString& nombre = QStringLiteral("'Nombre ' || i"), const QString& tabla = "T") {
        db.Exec(QStringLiteral(
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                    "INSERT INTO %2 SELECT i, 'C' || substr('0000' || i, -4, 4), %3, '2024-01-01' FROM n")
                    .arg(n)
                    .arg(tabla, nombre));
    }
    // The grid opened with the count of `filasPorPaso` rows a step, once it has arrived.
    std::unique_ptr<QzDbGrid> Abierta(const QString& sql, long pagesize, long long filasPorPaso = 0,
                                      const QString& clave = QStringLiteral("ID")) {
        auto g = Grilla(sql, pagesize, false);
        g->SetPrimaryKey(clave);
        g->Modelo().SetFilasPorPaso(filasPorPaso);
        g->LoadQzDBGrid();
        Llega(*g);
        return g;
    }
    // Shown and active, the focus in the search box, as after the user clicked there.
    static void AlFrente(QzDbGrid& g) {
        g.show();
        QApplication::setActiveWindow(&g);
        g.txtBuscar->setFocus();
    }
    static void Busca(QzDbGrid& g, const QString& campo, const QString& texto) {
        g.CboFiltroCampo->setCurrentIndex(g.CboFiltroCampo->findText(campo));
        g.txtBuscar->setText(texto);
        QTest::keyClick(g.txtBuscar, Qt::Key_Return);
    }
    static QStringList Tramo(const QStringList& claves, int pagina, int tamano) {
        return claves.mid((pagina - 1) * tamano, tamano);
    }
};

// Ties and Nulls in the sorted column: every page holds the rows of the sort
// in its order, and no page after the first reads the key list again.
TEST_F(GrillaRecorrida, SortedPagesAreTheSortsRowsInItsOrderReadFromKeysKeptOnce) {
    Llena(95, "CASE WHEN i % 7 = 0 THEN NULL ELSE 'N' || (i % 5) END");
    for (const bool descendente : {false, true}) {
        SCOPED_TRACE(descendente ? "descending" : "ascending");
        auto g = Abierta("SELECT * FROM T", 10);
        g->MsFlexGrid->SetCol(3);  // Nombre
        (descendente ? g->ImgOrdenDesc : g->ImgOrdenAsc)->click();
        const QStringList orden = Claves(
            QStringLiteral("SELECT ID FROM T ORDER BY Nombre %1, ID").arg(descendente ? "DESC" : "ASC"));
        ASSERT_EQ(orden.size(), 95);
        EXPECT_EQ(Columna(*g, 1), Tramo(orden, 1, 10));
        const QStringList sentencias = Sentencias([&] {
            g->cmdSiguiente->click();
            EXPECT_EQ(Columna(*g, 1), Tramo(orden, 2, 10));
            g->cboPagSelect->setCurrentIndex(4);
            EXPECT_EQ(Columna(*g, 1), Tramo(orden, 5, 10));
            g->cmdUltimo->click();
            EXPECT_EQ(Columna(*g, 1), Tramo(orden, 10, 10));
            EXPECT_EQ(Columna(*g, 0), Numeros(91, 95));
            g->cmdAnterior->click();
            EXPECT_EQ(Columna(*g, 1), Tramo(orden, 9, 10));
            g->cmdPrimero->click();
            EXPECT_EQ(Columna(*g, 1), Tramo(orden, 1, 10));
        });
        for (const QString& s : sentencias)
            EXPECT_FALSE(s.startsWith("SELECT ID FROM")) << "keys read again: " << s.toStdString();
    }
}

// In key order, the first jump to a far page reads that page's keys from the
// nearest known one (and the key on either side, to check them), not every
// key up to it.
TEST_F(GrillaRecorrida, AFirstJumpInKeyOrderReadsOnlyThePagesKeys) {
    Llena(1000);
    static const QRegularExpression limite(QStringLiteral("LIMIT (\\d+)"));
    struct Salto {
        const char* nombre;
        std::function<void(QzDbGrid&)> salta;
        QStringList filas;
    };
    const Salto saltos[] = {
        {"to the last page", [](QzDbGrid& g) { g.cmdUltimo->click(); }, Numeros(991, 1000)},
        {"to the middle page", [](QzDbGrid& g) { g.cboPagSelect->setCurrentIndex(49); }, Numeros(491, 500)},
    };
    for (const Salto& s : saltos) {
        SCOPED_TRACE(s.nombre);
        auto g = Abierta("SELECT * FROM T", 10);
        const QStringList sentencias = Sentencias([&] { s.salta(*g); });
        EXPECT_EQ(Columna(*g, 1), s.filas);
        for (const QString& t : sentencias)
            for (const auto& m : limite.globalMatch(t))
                EXPECT_LE(m.captured(1).toInt(), 12) << t.toStdString();
    }
}

// A search gives the rows and count the filter gives, in the grid's order,
// on every page, before its count arrives and after, whichever way the table
// is walked: in its own order (rows stored in key order), by the key (rows
// stored out of it, a query with a condition of its own), with a text key,
// or not by the key at all (sorted by another column); rowids of 0 and below
// and rowids left unused by deleted rows are walked like any other.
struct CasoBusqueda {
    const char* nombre;
    // SQL that names row i, or rows stored out of key order, or at rowids from
    // -59 up with a gap, or in a table whose key is its rowid, from -5 up
    const char* llenado;
    const char* sql;
    const char* clave;
    const char* campo;
    const char* texto;
    bool ordena;  // sorted by Nombre before the search
};

class BusquedaRecorrida : public GrillaRecorrida, public ::testing::WithParamInterface<CasoBusqueda> {};

TEST_P(BusquedaRecorrida, TheRowsAndCountAreThoseTheFilterGivesOnEveryPage) {
    const CasoBusqueda& c = GetParam();
    const QString clave = QString::fromLatin1(c.clave);
    if (clave == "Codigo") {
        db.Exec(
            "CREATE TABLE C (ID INT, Codigo NVARCHAR(20) PRIMARY KEY, Nombre NVARCHAR(60), Fecha DATETIME)");
        Llena(120, "'Nombre ' || i", "C");
    } else if (QString(c.llenado) == "desordenadas") {
        // Stored from the last key down: the table's own order is not the key's.
        db.Exec(
            "WITH RECURSIVE n(i) AS (SELECT 120 UNION ALL SELECT i - 1 FROM n WHERE i > 1) "
            "INSERT INTO T SELECT i, 'C' || i, 'Nombre ' || i, '2024-01-01' FROM n");
    } else if (QString(c.llenado) == "filasNegativas") {
        db.Exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120) "
            "INSERT INTO T (rowid, ID, Codigo, Nombre, Fecha) "
            "SELECT i - 60, i, 'C' || i, 'Nombre ' || i, '2024-01-01' FROM n");
        db.Exec("DELETE FROM T WHERE rowid BETWEEN 5 AND 30");
    } else if (QString(c.llenado) == "claveFila") {
        db.Exec(
            "CREATE TABLE E (ID INTEGER PRIMARY KEY, Codigo NVARCHAR(20), Nombre NVARCHAR(60), Fecha "
            "DATETIME)");
        db.Exec("INSERT INTO E VALUES (-5, 'C-5', 'Nombre 1 bajo cero', '2024-01-01')");
        db.Exec("INSERT INTO E VALUES (0, 'C0', 'Nombre 1 cero', '2024-01-01')");
        Llena(120, "'Nombre ' || i", "E");
    } else {
        Llena(120, c.llenado);
    }
    auto g = Abierta(c.sql, 5, 7, clave);
    g->Modelo().SetConteoInmediato(12);
    if (c.ordena) {
        g->MsFlexGrid->SetCol(3);
        g->ImgOrdenAsc->click();
    }
    Busca(*g, c.campo, c.texto);
    const QString tabla = QString(c.sql).section("FROM ", 1).section(' ', 0, 0);
    const QString propia = QString(c.sql).contains("WHERE") ? QString(c.sql).section("WHERE", 1) : "1=1";
    const QStringList esperadas =
        Claves(QStringLiteral("SELECT %1 FROM %2 WHERE (%3) AND (%4) ORDER BY %5%1")
                   .arg(clave, tabla, propia, g->FiltroBusqueda(), c.ordena ? "Nombre, " : ""));
    ASSERT_GT(esperadas.size(), 12);
    const int paginas = static_cast<int>((esperadas.size() + 4) / 5);
    const int columnaClave = clave == "Codigo" ? 2 : 1;
    EXPECT_EQ(Columna(*g, columnaClave), Tramo(esperadas, 1, 5));
    EXPECT_TRUE(g->ConteoPendiente());
    g->cboPagSelect->setCurrentIndex(2);  // a page known before the count arrives
    EXPECT_EQ(Columna(*g, columnaClave), Tramo(esperadas, 3, 5));
    Llega(*g);
    EXPECT_EQ(g->TotalRegistros(), esperadas.size());
    EXPECT_EQ(g->UltimaPagina(), paginas);
    for (int p = paginas; p >= 1; --p) {
        g->CargarPagina(p);
        EXPECT_EQ(Columna(*g, columnaClave), Tramo(esperadas, p, 5)) << "page " << p;
    }
    EXPECT_TRUE(dialogs->Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, BusquedaRecorrida,
    ::testing::Values(
        CasoBusqueda{"InTheTablesOwnOrder", "'Nombre ' || i", "SELECT * FROM T", "ID", "Nombre", "1", false},
        CasoBusqueda{"EveryColumn", "'Nombre ' || i", "SELECT * FROM T", "ID", "Todos", "2", false},
        CasoBusqueda{"RowsStoredOutOfKeyOrder", "desordenadas", "SELECT * FROM T", "ID", "Nombre", "1",
                     false},
        CasoBusqueda{"ByTheKeyUnderTheQuerysOwnCondition", "'Nombre ' || i", "SELECT * FROM T WHERE ID > 9",
                     "ID", "Nombre", "1", false},
        CasoBusqueda{"ATextKey", "", "SELECT * FROM C", "Codigo", "Nombre", "1", false},
        CasoBusqueda{"RowidsFromBelowZeroWithAGap", "filasNegativas", "SELECT * FROM T", "ID", "Nombre", "1",
                     false},
        CasoBusqueda{"RowidsFromBelowZeroSortedByAnotherColumn", "filasNegativas", "SELECT * FROM T", "ID",
                     "Todos", "1", true},
        CasoBusqueda{"AKeyThatIsTheRowidFromBelowZero", "claveFila", "SELECT * FROM E", "ID", "Nombre", "1",
                     false},
        CasoBusqueda{"SortedByAnotherColumnWithTies",
                     "CASE WHEN i % 3 = 0 THEN NULL ELSE 'N1' || (i % 4) END", "SELECT * FROM T", "ID",
                     "Todos", "1", true}),
    [](const ::testing::TestParamInfo<CasoBusqueda>& i) { return std::string(i.param.nombre); });

// A search that walks the whole table lets the window answer between its steps.
TEST_F(GrillaRecorrida, TheWindowAnswersBetweenTheStepsOfASearch) {
    Llena(3000);
    auto g = Abierta("SELECT * FROM T", 20, 50);
    int vueltas = 0;
    QTimer vuelta;
    QObject::connect(&vuelta, &QTimer::timeout, [&] { vueltas += g->Ocupado() ? 1 : 0; });
    vuelta.start(0);
    Busca(*g, "Nombre", "Nombre 2999");  // the one row, near the end
    EXPECT_GE(vueltas, 3000 / 50 - 5);
    EXPECT_EQ(Columna(*g, 1), QStringList({"2999"}));
    EXPECT_EQ(g->TotalRegistros(), 1);
}

// The user stops a search while it runs: the grid is left as it was, with
// the earlier search's rows and count, and the text stays in the box.
struct CasoParada {
    const char* nombre;
    void (*para)(QzDbGrid&);
};

class BusquedaParada : public GrillaRecorrida, public ::testing::WithParamInterface<CasoParada> {};

TEST_P(BusquedaParada, TheGridIsLeftAsItWas) {
    Llena(3000);
    auto g = Abierta("SELECT * FROM T", 20, 50);
    AlFrente(*g);
    Busca(*g, "Nombre", "Nombre 1");  // 1, 10 to 19, 100 to 199, 1000 to 1999
    Llega(*g);
    ASSERT_EQ(g->TotalRegistros(), 1111);
    g->cmdSiguiente->click();
    const QString filtro = g->FiltroBusqueda();
    const QStringList filas = Columna(*g, 1);
    const QString rotulo = g->lblPaginas->text();
    int vueltas = 0;
    bool parada = false;
    QTimer vuelta;
    QObject::connect(&vuelta, &QTimer::timeout, [&] {
        if (!g->Ocupado() || ++vueltas != 5) return;
        parada = true;
        GetParam().para(*g);
    });
    vuelta.start(0);
    Busca(*g, "Nombre", "Nombre 17");  // of those, 17, 170 to 179, 1700 to 1799
    vuelta.stop();
    EXPECT_TRUE(parada);
    EXPECT_FALSE(g->Ocupado());
    EXPECT_EQ(g->FiltroBusqueda(), filtro);
    EXPECT_EQ(g->TotalRegistros(), 1111);
    EXPECT_EQ(Columna(*g, 1), filas);
    EXPECT_EQ(g->lblPaginas->text(), rotulo);
    EXPECT_EQ(g->txtBuscar->text(), "Nombre 17");
    EXPECT_FALSE(g->CmdCancel->isVisibleTo(g.get()));
    QApplication::processEvents();
    EXPECT_EQ(Columna(*g, 1), filas);
    // Asked again, it runs to its end.
    QTest::keyClick(g->txtBuscar, Qt::Key_Return);
    Llega(*g);
    EXPECT_EQ(g->TotalRegistros(), 111);
    EXPECT_TRUE(dialogs->Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, BusquedaParada,
    ::testing::Values(CasoParada{"Escape", [](QzDbGrid&) { Pulsa(Qt::Key_Escape); }},
                      CasoParada{"TheCancelButton", [](QzDbGrid& g) { g.CmdCancel->click(); }},
                      CasoParada{"TheSearchButtonAgain",
                                 [](QzDbGrid& g) { g.BotonToolbar("BUSCAR")->trigger(); }}),
    [](const ::testing::TestParamInfo<CasoParada>& i) { return std::string(i.param.nombre); });

// The count that goes on after the first page stops at the cancel button,
// and a page command that needs it takes it up again.
TEST_F(GrillaRecorrida, TheCancelButtonStopsTheCountUntilAPageNeedsIt) {
    Llena(300);
    auto g = Grilla("SELECT * FROM T", 10, false);
    g->Modelo().SetConteoInmediato(20);
    g->Modelo().SetFilasPorPaso(30);
    g->LoadQzDBGrid();
    QApplication::processEvents();
    ASSERT_TRUE(g->ConteoPendiente());
    g->CmdCancel->click();
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    EXPECT_TRUE(g->ConteoPendiente());
    EXPECT_FALSE(g->CmdCancel->isVisibleTo(g.get()));
    EXPECT_EQ(g->lblPaginas->text(), "        Página        1");
    g->cmdUltimo->click();
    EXPECT_FALSE(g->ConteoPendiente());
    EXPECT_EQ(g->TotalRegistros(), 300);
    EXPECT_EQ(Columna(*g, 1), Numeros(291, 300));
    EXPECT_EQ(g->lblPaginas->text(), "        Página        30 de 30");
}

// A count whose step fails is reported once and not taken up again by
// itself; the next load counts again.
TEST_F(GrillaRecorrida, ACountThatFailsIsReportedOnce) {
    Llena(300);
    auto g = Grilla("SELECT * FROM T", 10, false);
    g->Modelo().SetConteoInmediato(20);
    g->Modelo().SetFilasPorPaso(30);
    g->LoadQzDBGrid();
    ASSERT_TRUE(g->ConteoPendiente());
    db.Exec("ALTER TABLE T RENAME TO T2");
    dialogs->ExpectMsgBox(vbAbort, "T");
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    EXPECT_EQ(dialogs->Shown().size(), 1u);
    EXPECT_FALSE(g->ConteoPendiente());
    db.Exec("ALTER TABLE T2 RENAME TO T");
    g->Toolbar1_ButtonClick("ACTUALIZAR");
    Llega(*g);
    EXPECT_EQ(g->TotalRegistros(), 300);
}

// A query that does not read its table's rows one each (an aggregate, a
// grouping on a line of its own) is counted as the rows it gives.
TEST_F(GrillaRecorrida, ACountIsTheRowsTheQueryGives) {
    Llena(30);
    const char* consultas[] = {
        "SELECT COUNT(*) FROM T",
        "SELECT substr(Codigo, 1, 4) AS Grupo FROM T\nGROUP BY substr(Codigo, 1, 4)",
    };
    for (const char* sql : consultas) {
        SCOPED_TRACE(sql);
        auto g = Abierta(sql, 10);
        const auto filas = static_cast<long>(Claves(sql).size());
        EXPECT_EQ(g->TotalRegistros(), filas);
        EXPECT_EQ(g->UltimaPagina(), (filas + 9) / 10);
    }
}

// Ordered by the key descending, a page needs the keys up to its own only:
// the first reads its ten, not every key of the table.
TEST_F(GrillaRecorrida, DescendingByTheKeyAPageReadsTheKeysUpToItsOwn) {
    Llena(1000);
    static const QRegularExpression limite(QStringLiteral("LIMIT (\\d+)"));
    auto g = Abierta("SELECT * FROM T", 10);
    g->MsFlexGrid->SetCol(1);  // ID
    const QStringList sentencias = Sentencias([&] { g->ImgOrdenDesc->click(); });
    QStringList orden = Numeros(1, 1000);
    std::reverse(orden.begin(), orden.end());
    EXPECT_EQ(Columna(*g, 1), Tramo(orden, 1, 10));
    for (const QString& t : sentencias) {
        if (!t.startsWith("SELECT ID FROM")) continue;
        const QRegularExpressionMatch m = limite.match(t);
        EXPECT_TRUE(m.hasMatch() && m.captured(1).toInt() <= 10) << t.toStdString();
    }
    g->cmdSiguiente->click();
    EXPECT_EQ(Columna(*g, 1), Tramo(orden, 2, 10));
    g->cmdUltimo->click();
    EXPECT_EQ(Columna(*g, 1), Tramo(orden, 100, 10));
}

// A count whose step fails is reported, and nothing of it is left running:
// the cancel button goes, whether the step ran at a turn of the event loop or
// for a page command waiting for the count. (The page that command then
// reads finds the file changed by the renames, and counts anew: its cancel
// button shows while that count runs, and goes when it arrives.)
struct CasoConteoFallido {
    const char* nombre;
    void (*sigue)(QzDbGrid&);
};

class ConteoFallido : public GrillaRecorrida, public ::testing::WithParamInterface<CasoConteoFallido> {};

TEST_P(ConteoFallido, LeavesNoCancelButton) {
    Llena(300);
    auto g = Grilla("SELECT * FROM T", 10, false);
    g->Modelo().SetConteoInmediato(20);
    g->Modelo().SetFilasPorPaso(30);
    g->LoadQzDBGrid();
    ASSERT_TRUE(g->ConteoPendiente());
    ASSERT_TRUE(g->CmdCancel->isVisibleTo(g.get()));
    db.Exec("ALTER TABLE T RENAME TO T2");
    dialogs->ExpectMsgBox(vbAbort, "T", [this] { db.Exec("ALTER TABLE T2 RENAME TO T"); });
    GetParam().sigue(*g);
    EXPECT_EQ(dialogs->Shown().size(), 1u);
    EXPECT_EQ(g->CmdCancel->isVisibleTo(g.get()), g->ConteoPendiente());
    Llega(*g);
    EXPECT_EQ(dialogs->Shown().size(), 1u);
    EXPECT_FALSE(g->ConteoPendiente());
    EXPECT_FALSE(g->CmdCancel->isVisibleTo(g.get()));
    EXPECT_EQ(g->Pbar->value(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ConteoFallido,
    ::testing::Values(CasoConteoFallido{"AtATurnOfTheEventLoop",
                                        [](QzDbGrid&) {
                                            for (int i = 0; i < 20; ++i) QApplication::processEvents();
                                        }},
                      CasoConteoFallido{"ForAPageCommand", [](QzDbGrid& g) { g.cmdUltimo->click(); }}),
    [](const ::testing::TestParamInfo<CasoConteoFallido>& i) { return std::string(i.param.nombre); });

// The host loads the grid again while a search lets events run (a command
// of its window): the new load is what the grid shows and counts, whether
// its query is walked or not; the search keeps nothing, nor gives back what
// it had taken when the user presses Escape just after.
struct CasoRecarga {
    const char* nombre;
    const char* sql;
    bool escape;
};

class RecargaDuranteBusqueda : public GrillaRecorrida, public ::testing::WithParamInterface<CasoRecarga> {};

TEST_P(RecargaDuranteBusqueda, TheNewLoadIsWhatTheGridHolds) {
    Llena(3000);
    auto g = Abierta("SELECT * FROM T", 20, 50);
    AlFrente(*g);
    bool recargada = false;
    int vueltas = 0;
    QTimer vuelta;
    QObject::connect(&vuelta, &QTimer::timeout, [&] {
        if (recargada || !g->Ocupado() || ++vueltas != 5) return;
        recargada = true;
        g->SetSQL(GetParam().sql);
        g->LoadQzDBGrid();
        if (GetParam().escape) Pulsa(Qt::Key_Escape);
    });
    vuelta.start(0);
    Busca(*g, "Nombre", "Nombre 1");
    vuelta.stop();
    ASSERT_TRUE(recargada);
    Llega(*g);
    const QStringList esperadas = Claves(QString(GetParam().sql) + " ORDER BY ID");
    const int paginas = static_cast<int>((esperadas.size() + 19) / 20);
    EXPECT_EQ(g->FiltroBusqueda(), "");
    EXPECT_EQ(g->TotalRegistros(), esperadas.size());
    EXPECT_EQ(g->UltimaPagina(), paginas);
    EXPECT_EQ(Columna(*g, 1), Tramo(esperadas, 1, 20));
    g->cmdUltimo->click();
    EXPECT_EQ(Columna(*g, 1), Tramo(esperadas, paginas, 20));
    EXPECT_TRUE(dialogs->Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RecargaDuranteBusqueda,
    ::testing::Values(CasoRecarga{"ToAQueryNotWalked",
                                  "SELECT * FROM T WHERE ID IN (SELECT ID FROM T WHERE ID <= 70)", false},
                      CasoRecarga{"ToAQueryWalked", "SELECT * FROM T WHERE ID <= 70", false},
                      CasoRecarga{"ToAQueryWalkedThenEscape", "SELECT * FROM T WHERE ID <= 70", true}),
    [](const ::testing::TestParamInfo<CasoRecarga>& i) { return std::string(i.param.nombre); });

// The host asks for a page while a search runs: the search stops as the
// cancel button stops it, and the page asked for follows.
TEST_F(GrillaRecorrida, APageTheHostAsksForDuringASearchFollowsItsStop) {
    Llena(3000);
    auto g = Abierta("SELECT * FROM T", 20, 50);
    AlFrente(*g);
    int vueltas = 0;
    QTimer vuelta;
    QObject::connect(&vuelta, &QTimer::timeout, [&] {
        if (!g->Ocupado() || ++vueltas != 5) return;
        int pagina = 3;
        g->CargarPagina(pagina);
    });
    vuelta.start(0);
    Busca(*g, "Nombre", "Nombre 1");
    vuelta.stop();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(g->FiltroBusqueda(), "");
    EXPECT_EQ(g->TotalRegistros(), 3000);
    EXPECT_EQ(Columna(*g, 1), Numeros(41, 60));
    EXPECT_EQ(g->txtBuscar->text(), "Nombre 1");
    EXPECT_FALSE(g->Ocupado());
    EXPECT_TRUE(dialogs->Shown().empty());
}

// The host's window closes while a search runs, its close ending the
// session's connection as the equipment master's does: the search reads no
// more and reports nothing, and the window goes once the search let go of it.
TEST_F(GrillaRecorrida, TheHostClosingDuringASearchEndsItQuietly) {
    Llena(3000);
    auto ventana = std::make_unique<QWidget>();
    QzDbGrid* g = Abierta("SELECT * FROM T", 20, 50).release();
    g->setParent(ventana.get());
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->show();
    QApplication::setActiveWindow(ventana.get());
    g->txtBuscar->setFocus();
    const QPointer<QWidget> sigue(ventana.release());
    int vueltas = 0;
    QTimer vuelta;
    QObject::connect(&vuelta, &QTimer::timeout, [&] {
        if (!sigue || !g->Ocupado() || ++vueltas != 5) return;
        gConexion().Desconectar();
        sigue->close();
    });
    vuelta.start(0);
    Busca(*g, "Nombre", "Nombre 1");
    vuelta.stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sigue.isNull());
    EXPECT_TRUE(dialogs->Shown().empty());
}

// A click in another column while a search runs leaves the search's pages in
// the order they had when it started.
TEST_F(GrillaRecorrida, AClickInAnotherColumnDuringASearchKeepsItsOrder) {
    Llena(3000);
    auto g = Abierta("SELECT * FROM T", 20, 50);
    AlFrente(*g);
    g->MsFlexGrid->SetCol(3);  // Nombre
    g->ImgOrdenAsc->click();
    int vueltas = 0;
    QTimer vuelta;
    QObject::connect(&vuelta, &QTimer::timeout, [&] {
        if (g->Ocupado() && ++vueltas == 5) g->MsFlexGrid->SetCol(2);  // Codigo
    });
    vuelta.start(0);
    Busca(*g, "Nombre", "Nombre 1");
    vuelta.stop();
    ASSERT_GE(vueltas, 5);
    const QStringList esperadas =
        Claves(QStringLiteral("SELECT ID FROM T WHERE %1 ORDER BY Nombre, ID").arg(g->FiltroBusqueda()));
    EXPECT_EQ(Columna(*g, 1), Tramo(esperadas, 1, 20));
}

// A search walks in the table's order until a key comes out of key order, and
// then again by the key: its first step by the key covers no more rows than a
// walk's first step, whatever the steps in the table's order had grown to (a
// row read by its key costs several read in the table's order, and a step
// sized on those stopped the window for as many times its turn).
TEST_F(GrillaRecorrida, AWalkTurnedToTheKeyStartsAgainWithAFirstStep) {
    Llena(70000);
    // Key 1 stored last, out of key order.
    db.Exec(QStringLiteral("DELETE FROM T WHERE ID = 1"));
    db.Exec(QStringLiteral("INSERT INTO T VALUES (1, 'C0001', 'Nombre 1', '2024-01-01')"));
    const std::optional<TablaRecorrible> tabla = Recorrible(QStringLiteral("SELECT * FROM T"), "ID");
    ASSERT_TRUE(tabla);
    RecorridoClaves recorrido(*tabla, QStringLiteral("Nombre LIKE '%Nombre%'"), true, true);
    recorrido.SetFilasPorPaso(65536);
    AnclasClaves anclas;
    // One step a call, each with ten seconds to itself (a loaded machine and the
    // sanitizers' build take more than one for 65,536 rows): in the table's order, 65,536 rows a step.
    constexpr int kSegundos = 10000;
    recorrido.Avanza(kSegundos, 0, anclas);
    ASSERT_EQ(recorrido.Encontradas(), 65536);
    ASSERT_EQ(recorrido.FilasPorPaso(), 65536);
    // The next step meets key 1: the walk starts again by the key, nothing found yet.
    recorrido.Avanza(kSegundos, 0, anclas);
    ASSERT_FALSE(recorrido.Terminado());
    ASSERT_EQ(recorrido.Encontradas(), 0);
    EXPECT_LE(recorrido.FilasPorPaso(), RecorridoClaves::kFilasPrimerPaso);
    while (!recorrido.Terminado()) recorrido.Avanza(kSegundos, 0, anclas);
    EXPECT_EQ(recorrido.Encontradas(), 70000);
    EXPECT_EQ(recorrido.Literales(0, 2), QStringList({"1", "2"}));
}

// Each step of a count that goes on after the first page builds the grid's
// next value aside (its draft, a copy of the value in place) while the walk
// learns a few positions a step: opening a step's draft copies what that
// step changes, not every position the walk has learnt so far.
TEST_F(GrillaRecorrida, ACountStepsDraftCopiesNothingThatGrowsWithTheWalk) {
    // Stored in the order of a shuffle of the keys: the search walks by the key.
    db.Exec(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1999) "
        "INSERT INTO T SELECT (i * 7919) % 2000 + 1, 'C' || i, 'Nombre ' || ((i * 7919) % 2000 + 1), "
        "'2024-01-01' FROM n");
    auto g = Abierta("SELECT * FROM T", 5, 10);
    g->Modelo().SetConteoInmediato(12);
    Busca(*g, "Nombre", "1");
    ASSERT_TRUE(g->ConteoPendiente());
    const QzDbGridModelo::CopiasDelEstado antes = g->Modelo().Copias();
    Llega(*g);
    ASSERT_FALSE(g->ConteoPendiente());
    const QzDbGridModelo::CopiasDelEstado despues = g->Modelo().Copias();
    const long long copias = despues.copias - antes.copias;
    const long long conocidas = g->Modelo().Estado().anclas.Conocidas();
    // About one step a turn, each ten rows on and a position or two learnt.
    ASSERT_GT(copias, 100);
    ASSERT_GT(conocidas, 100);
    EXPECT_LE(despues.posiciones - antes.posiciones, 2 * copias)
        << copias << " copies of the value, " << conocidas << " positions known at the end";
    EXPECT_EQ(g->TotalRegistros(), Claves("SELECT ID FROM T WHERE Nombre LIKE '%1%'").size());
}

// A copy of the known positions shares those known when it was made: what
// either learns after is its own, and a page read from either is the table's.
TEST_F(GrillaRecorrida, CopiesOfTheKnownPositionsLearnApart) {
    Llena(300);
    const std::optional<TablaRecorrible> tabla = Recorrible(QStringLiteral("SELECT * FROM T"), "ID");
    ASSERT_TRUE(tabla);
    RecorridoClaves recorrido(*tabla, QString(), false, false);
    recorrido.SetFilasPorPaso(25);
    AnclasClaves primera;
    for (int i = 0; i < 4; ++i) recorrido.Avanza(1000, 0, primera);
    const long long sabidas = primera.Conocidas();
    ASSERT_GE(sabidas, 4);
    AnclasClaves segunda = primera;
    EXPECT_EQ(segunda.Propias(), 0);
    for (int i = 0; i < 4; ++i) recorrido.Avanza(1000, 0, segunda);
    EXPECT_EQ(primera.Conocidas(), sabidas);
    EXPECT_GT(segunda.Conocidas(), sabidas);
    EXPECT_GT(segunda.Propias(), 0);
    // The first learns on its own too, and reads its pages alike.
    primera.Agrega(290, QVariant(290LL));
    EXPECT_EQ(primera.Conocidas(), sabidas + 1);
    for (AnclasClaves* a : {&primera, &segunda}) {
        for (const long long desde : {0LL, 95LL, 180LL, 285LL})
            EXPECT_EQ(a->Lee(*tabla, QString(), desde, 10, 300),
                      std::optional<QStringList>(Numeros(static_cast<int>(desde) + 1,
                                                         static_cast<int>(std::min(desde + 10, 300LL)))))
                << desde;
    }
    // Once the other copy is gone, its own join the shared ones.
    const long long todas = segunda.Conocidas();
    primera = AnclasClaves();
    segunda.Asienta();
    EXPECT_EQ(segunda.Propias(), 0);
    EXPECT_EQ(segunda.Conocidas(), todas);
}

}  // namespace
}  // namespace qz::test
