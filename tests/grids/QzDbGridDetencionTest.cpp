// Loads stopped or cut short, checked against the query run directly: a
// window closed (the grid's own, or one above the dialog that holds it), or
// the grid deleted, at each event turn of a load or inside a dialog the host
// opens during it, and the grid deleted at each turn of its first sort; a
// sort stopped inside a load that counted first, a cancel clicked before a
// sort reads and one left from the load before, the page after a stopped
// sort, rows deleted while the first sort reads beside the main connection,
// and a new page size with the host's page load between its turns.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "QzDbGridFixture.h"
#include "common/Teclado.h"

namespace qz::test {
namespace {

class GrillaDetenida : public QzDbGridFixture {
public:
    // Rows 1..n of T; Nombre in the reverse of the keys' order, so that a sort by it moves every row.
    void Llena(int n) {
        db.Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                               "INSERT INTO T SELECT i, 'C' || substr('0000' || (i % 7), -4, 4), "
                               "'Nombre ' || substr('00000' || (100000 - i), -6, 6), '2024-01-01' FROM n")
                    .arg(n));
    }
    static int ColumnaDe(const QzDbGrid& g, const QString& nombre) {
        for (int c = 1; c < g.MsFlexGrid->Cols(); ++c)
            if (g.MsFlexGrid->TextMatrix(0, c).compare(nombre, Qt::CaseInsensitive) == 0) return c;
        return -1;
    }
    static void Ordena(QzDbGrid& g, const QString& columna, bool descendente) {
        g.MsFlexGrid->SetCol(ColumnaDe(g, columna));
        (descendente ? g.ImgOrdenDesc : g.ImgOrdenAsc)->click();
    }
    static void Busca(QzDbGrid& g, const QString& campo, const QString& texto) {
        g.CboFiltroCampo->setCurrentIndex(g.CboFiltroCampo->findText(campo));
        g.txtBuscar->setText(texto);
        QTest::keyClick(g.txtBuscar, Qt::Key_Return);
    }
    static void Actualiza(QzDbGrid& g) { g.BotonToolbar("ACTUALIZAR")->trigger(); }
    // A shown window that deletes itself on close, holding a grid over T loaded in pages of 20, and
    // `antes` done on it: the grid, owned by the window.
    QzDbGrid* GrillaEnVentana(QWidget* ventana, const std::function<void(QzDbGrid&)>& antes) {
        ventana->setAttribute(Qt::WA_DeleteOnClose);
        QzDbGrid* g = Grilla("SELECT * FROM T", 20, false).release();
        g->setParent(ventana);
        ventana->show();
        g->LoadQzDBGrid();
        antes(*g);
        return g;
    }
    // The same grid in a dialog of its own over `arriba`, a shown window that deletes itself on close.
    QzDbGrid* GrillaEnDialogo(QWidget* arriba, const std::function<void(QzDbGrid&)>& antes) {
        arriba->setAttribute(Qt::WA_DeleteOnClose);
        arriba->show();
        return GrillaEnVentana(new QDialog(arriba), antes);
    }
    // Runs `accion`, clicking the cancel button once a sort reads its keys
    // beside the window (the count done, the hourglass shown), up to `veces`
    // sorts; false when fewer sorts read so.
    static bool DetieneElOrden(QzDbGrid& g, const std::function<void()>& accion, int veces = 1) {
        int detenidos = 0;
        QTimer vigia;
        // A click ends the read at the turn it is made in.
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (detenidos == veces || !g.Ocupado() || g.TotalRegistros() == 0 ||
                !QApplication::overrideCursor())
                return;
            ++detenidos;
            g.CmdCancel->click();
        });
        vigia.start(0);
        accion();
        return detenidos == veces;
    }
    // What the screen says: the page label, the row numbers and the keys shown.
    struct Pantalla {
        QString etiqueta;
        QStringList numeros, claves;
        bool operator==(const Pantalla&) const = default;
        friend void PrintTo(const Pantalla& p, std::ostream* os) {
            *os << p.etiqueta.toStdString() << " | " << p.numeros.join(' ').toStdString() << " | "
                << p.claves.join(' ').toStdString();
        }
    };
    static Pantalla Muestra(const QzDbGrid& g) {
        return {g.lblPaginas->text().simplified(), Columna(g, 0), Columna(g, 1)};
    }
    // The screen of page `pagina` of `claves` (every key of the query, in its order) in pages of `tamano`.
    static Pantalla Esperada(const QStringList& claves, int pagina, int tamano) {
        const int paginas = std::max(1, static_cast<int>((claves.size() + tamano - 1) / tamano));
        Pantalla p{QStringLiteral("Página %1 de %2").arg(pagina).arg(paginas),
                   {},
                   claves.mid((pagina - 1) * tamano, tamano)};
        for (int i = 0; i < p.claves.size(); ++i) p.numeros << QString::number((pagina - 1) * tamano + i + 1);
        return p;
    }
    // The screen is the one before the load, whole, or the load's page in the
    // order the grid says it shows, under the load's count: never parts of both.
    static void Coherente(const QzDbGrid& g, const Pantalla& antes, long totalAntes) {
        const Pantalla ahora = Muestra(g);
        if (ahora == antes && g.TotalRegistros() == totalAntes) return;
        const QString orden = g.OrderBy().trimmed();
        const QStringList claves =
            Claves("SELECT ID FROM T " + (orden.isEmpty() ? QStringLiteral("ORDER BY ID") : orden + ", ID"));
        EXPECT_EQ(g.TotalRegistros(), claves.size()) << "neither the screen before nor the load's";
        EXPECT_EQ(ahora, Esperada(claves, g.PaginaActual(), 20))
            << "neither the screen before nor the load's";
        EXPECT_FALSE(g.ConteoPendiente());
    }
};

// ---- The window closed for good, or the grid deleted, at each event turn of a load --------------

struct CasoCierre {
    const char* nombre;
    // What the user does before (nothing closes then) and the load the window closes in.
    std::function<void(QzDbGrid&)> antes, carga;
    friend void PrintTo(const CasoCierre& c, std::ostream* os) { *os << c.nombre; }
};

// What goes at that turn: the grid's own window closed, the window above the
// dialog that holds it closed, or the grid itself deleted later.
enum class QueSeVa { SuVentana, LaDeArriba, LaGrilla };

std::string NombreDelCierre(const ::testing::TestParamInfo<std::tuple<CasoCierre, QueSeVa>>& i) {
    static const char* const que[] = {"ItsWindow", "TheWindowAbove", "TheGrid"};
    return std::string(std::get<0>(i.param).nombre) + "_" + que[static_cast<int>(std::get<1>(i.param))];
}

class CierreEnCadaTurno : public GrillaDetenida,
                          public ::testing::WithParamInterface<std::tuple<CasoCierre, QueSeVa>> {};

// Turn k of the load closes the window (or deletes the grid), k = 1, 2, ...
// until a load ends before its k-th turn: the load ends quietly and the
// window and the grid go once it has ended.
TEST_P(CierreEnCadaTurno, TheLoadEndsQuietlyAndTheWindowGoes) {
    const auto& [caso, queSeVa] = GetParam();
    Llena(300);
    bool cerrada = true;
    for (int k = 1; cerrada && k < 400 && !HasFailure(); ++k) {
        SCOPED_TRACE("turn " + std::to_string(k));
        auto* ventana = new QWidget;
        QzDbGrid* g = queSeVa == QueSeVa::LaDeArriba ? GrillaEnDialogo(ventana, caso.antes)
                                                     : GrillaEnVentana(ventana, caso.antes);
        const QPointer<QWidget> sigue(ventana);
        const QPointer<QzDbGrid> grilla(g);
        int turnos = 0;
        cerrada = false;
        QTimer vuelta;
        QObject::connect(&vuelta, &QTimer::timeout, [&] {
            if (cerrada || ++turnos != k) return;
            cerrada = true;
            if (queSeVa == QueSeVa::LaGrilla)
                grilla->deleteLater();
            else
                sigue->close();
        });
        vuelta.start(0);
        caso.carga(*g);
        vuelta.stop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!cerrada) {
            delete ventana;
            EXPECT_GT(k, 2) << "the load let no event run";
            break;
        }
        EXPECT_TRUE(grilla.isNull());
        // The window stays when only the grid went.
        if (queSeVa != QueSeVa::LaGrilla) {
            EXPECT_TRUE(sigue.isNull());
        }
        delete sigue.data();
    }
    EXPECT_FALSE(cerrada) << "the load never ended before the turn it was closed in";
    EXPECT_TRUE(dialogs->Shown().empty());
}

const CasoCierre kCargas[] = {
    {"TheRefreshButton", [](QzDbGrid&) {}, [](QzDbGrid& g) { GrillaDetenida::Actualiza(g); }},
    {"TheRefreshOfASortedGrid", [](QzDbGrid& g) { GrillaDetenida::Ordena(g, "Nombre", false); },
     [](QzDbGrid& g) { GrillaDetenida::Actualiza(g); }},
    {"ASortAfterASearchThatFoundNothing", [](QzDbGrid& g) { GrillaDetenida::Busca(g, "Nombre", "ninguno"); },
     [](QzDbGrid& g) { GrillaDetenida::Ordena(g, "Nombre", true); }},
    {"TheHostsLoadOfASortedGrid", [](QzDbGrid& g) { GrillaDetenida::Ordena(g, "Nombre", false); },
     [](QzDbGrid& g) { g.LoadQzDBGrid(); }},
    {"ASortedGridsRefreshWhoseSortIsStopped", [](QzDbGrid& g) { GrillaDetenida::Ordena(g, "Nombre", false); },
     [](QzDbGrid& g) { GrillaDetenida::DetieneElOrden(g, [&] { GrillaDetenida::Actualiza(g); }); }}};

INSTANTIATE_TEST_SUITE_P(Casos, CierreEnCadaTurno,
                         ::testing::Combine(::testing::ValuesIn(kCargas),
                                            ::testing::Values(QueSeVa::SuVentana, QueSeVa::LaDeArriba,
                                                              QueSeVa::LaGrilla)),
                         NombreDelCierre);

// ---- The window closed inside a modal dialog the host opens during a load ------------------------

class CierreEnDialogoDelAnfitrion : public GrillaDetenida,
                                    public ::testing::WithParamInterface<std::tuple<CasoCierre, QueSeVa>> {};

// The host answers the loaded page with a modal dialog of its own, and the
// window is closed (its own, or the one above the dialog that holds it), or
// the grid deleted later, while it is open: they go once the load has ended,
// not under it.
TEST_P(CierreEnDialogoDelAnfitrion, TheWindowGoesOnceTheLoadHasEnded) {
    const auto& [caso, queSeVa] = GetParam();
    Llena(300);
    QPointer<QWidget> ventana(new QWidget);
    QzDbGrid* g = queSeVa == QueSeVa::LaDeArriba ? GrillaEnDialogo(ventana, caso.antes)
                                                 : GrillaEnVentana(ventana, caso.antes);
    const QPointer<QzDbGrid> grilla(g);
    int dialogos = 0;
    bool sigueTrasElDialogo = false;
    QObject::connect(g, &QzDbGrid::PaginaCargada, g, [&](int&) {
        if (dialogos++ > 0) return;
        QEventLoop dialogo;
        QTimer::singleShot(0, ventana, [&] {
            if (queSeVa == QueSeVa::LaGrilla)
                grilla->deleteLater();
            else
                ventana->close();
        });
        QTimer::singleShot(20, &dialogo, &QEventLoop::quit);
        dialogo.exec();
        sigueTrasElDialogo = !grilla.isNull();
    });
    caso.carga(*g);
    ASSERT_EQ(dialogos, 1);
    EXPECT_TRUE(sigueTrasElDialogo) << "the grid went while the load ran";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(grilla.isNull());
    if (queSeVa != QueSeVa::LaGrilla) {
        EXPECT_TRUE(ventana.isNull());
    }
    delete ventana.data();
    EXPECT_TRUE(dialogs->Shown().empty());
}

const CasoCierre kCargasConDialogo[] = {
    {"TheHostsLoad", [](QzDbGrid&) {}, [](QzDbGrid& g) { g.LoadQzDBGrid(); }},
    {"ASort", [](QzDbGrid&) {}, [](QzDbGrid& g) { GrillaDetenida::Ordena(g, "Nombre", false); }}};

INSTANTIATE_TEST_SUITE_P(Casos, CierreEnDialogoDelAnfitrion,
                         ::testing::Combine(::testing::ValuesIn(kCargasConDialogo),
                                            ::testing::Values(QueSeVa::SuVentana, QueSeVa::LaDeArriba,
                                                              QueSeVa::LaGrilla)),
                         NombreDelCierre);

// ---- The grid deleted during the first sort ------------------------------------------------------

// deleteLater() on the grid in its window at turn k of the first sort after
// a search that found nothing (its count, and its keys read beside the
// window), k = 1, 2, ... until the sort ends before its k-th turn: the grid
// goes once the sort has ended, whatever else waits for it then.
TEST_F(GrillaDetenida, TheGridDeletedAtAnyTurnOfTheFirstSortGoesOnceTheSortHasEnded) {
    Llena(3000);
    bool borrada = true;
    int k = 1;
    for (; borrada && k < 400 && !HasFailure(); ++k) {
        SCOPED_TRACE("turn " + std::to_string(k));
        const std::unique_ptr<QWidget> ventana(new QWidget);
        const QPointer<QzDbGrid> g(GrillaEnVentana(
            ventana.get(), [](QzDbGrid& g) { GrillaDetenida::Busca(g, "Nombre", "ninguno"); }));
        ASSERT_EQ(g->TotalRegistros(), 0);
        int turnos = 0;
        borrada = false;
        QTimer vuelta;
        QObject::connect(&vuelta, &QTimer::timeout, [&] {
            if (borrada || ++turnos != k) return;
            borrada = true;
            g->deleteLater();
        });
        vuelta.start(0);
        Ordena(*g, "Nombre", false);
        vuelta.stop();
        if (!borrada) break;
        ASSERT_FALSE(g.isNull()) << "deleted under the sort";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(g.isNull()) << "the deletion was lost";
    }
    EXPECT_GT(k, 4) << "the sort let too few events run";
    EXPECT_TRUE(dialogs->Shown().empty());
}

// ---- A sort stopped inside a load that counted first -------------------------------------------

struct CasoOrdenEnCarga {
    const char* nombre;
    std::function<void(QzDbGrid&)> antes;  // after the first load, before the screen is taken
    const char* cambio;                    // what another station does then
    std::function<void(QzDbGrid&)> carga;  // the load whose sort is stopped
    const char* sql = "SELECT * FROM T";
    int paradas = 1;  // sorts stopped one after the other
    friend void PrintTo(const CasoOrdenEnCarga& c, std::ostream* os) { *os << c.nombre; }
};

class OrdenDetenidoEnCarga : public GrillaDetenida, public ::testing::WithParamInterface<CasoOrdenEnCarga> {};

TEST_P(OrdenDetenidoEnCarga, LeavesTheScreenBeforeOrShowsTheLoadsPage) {
    const CasoOrdenEnCarga& c = GetParam();
    Llena(300);
    auto g = Grilla(c.sql, 20);
    c.antes(*g);
    const Pantalla antes = Muestra(*g);
    const long totalAntes = g->TotalRegistros();
    if (*c.cambio) db.Exec(c.cambio);
    ASSERT_TRUE(DetieneElOrden(
        *g, [&] { c.carga(*g); }, c.paradas));
    Coherente(*g, antes, totalAntes);
    EXPECT_FALSE(g->CmdCancel->isVisibleTo(g.get()));
    // The next page is the query's too.
    const int pagina = g->PaginaActual();
    g->cmdSiguiente->click();
    if (g->PaginaActual() != pagina) {
        const QString orden = g->OrderBy().trimmed();
        const QStringList claves =
            Claves("SELECT ID FROM T " + (orden.isEmpty() ? QStringLiteral("ORDER BY ID") : orden + ", ID"));
        EXPECT_EQ(Muestra(*g), Esperada(claves, g->PaginaActual(), 20));
    }
    EXPECT_TRUE(dialogs->Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, OrdenDetenidoEnCarga,
    ::testing::Values(CasoOrdenEnCarga{"TheRefreshOfASortedGridAfterRowsWent",
                                       [](QzDbGrid& g) {
                                           GrillaDetenida::Ordena(g, "Nombre", false);
                                           g.cmdUltimo->click();
                                       },
                                       "DELETE FROM T WHERE ID <= 150",
                                       [](QzDbGrid& g) { GrillaDetenida::Actualiza(g); }},
                      CasoOrdenEnCarga{"ASortAfterASearchThatFoundNothing",
                                       [](QzDbGrid& g) { GrillaDetenida::Busca(g, "Nombre", "ninguno"); }, "",
                                       [](QzDbGrid& g) { GrillaDetenida::Ordena(g, "Nombre", false); }},
                      CasoOrdenEnCarga{"TheHostsLoadOfASortedGridAfterRowsWent",
                                       [](QzDbGrid& g) { GrillaDetenida::Ordena(g, "Nombre", false); },
                                       "DELETE FROM T WHERE ID > 150", [](QzDbGrid& g) { g.LoadQzDBGrid(); }},
                      // The query's own order is a sort too: that one is not stopped.
                      CasoOrdenEnCarga{"TheRefreshOfASortedGridOverAQueryInItsOwnOrder",
                                       [](QzDbGrid& g) { GrillaDetenida::Ordena(g, "Nombre", false); },
                                       "DELETE FROM T WHERE ID > 150",
                                       [](QzDbGrid& g) { GrillaDetenida::Actualiza(g); },
                                       "SELECT * FROM T ORDER BY Codigo"},
                      // The host's load has no screen before it to go back to: its page
                      // follows in the query's own order, and, that sort stopped too, in the key's.
                      CasoOrdenEnCarga{"TheHostsLoadOfASortedGridOverAQueryInItsOwnOrderBothStopped",
                                       [](QzDbGrid& g) { GrillaDetenida::Ordena(g, "Nombre", false); },
                                       "DELETE FROM T WHERE ID > 150", [](QzDbGrid& g) { g.LoadQzDBGrid(); },
                                       "SELECT * FROM T ORDER BY Codigo", 2}),
    [](const ::testing::TestParamInfo<CasoOrdenEnCarga>& i) { return std::string(i.param.nombre); });

// ---- The page after a stopped sort ----------------------------------------------------------------

// Sorted by Codigo descending, a sort by Nombre stopped: the order stays
// Codigo's, and Next shows page 2 of it.
TEST_F(GrillaDetenida, NextAfterAStoppedSortPagesTheOrderPutBack) {
    Llena(300);
    auto g = Grilla("SELECT * FROM T", 20);
    Ordena(*g, "Codigo", true);
    const QString orden = g->PanelOrden->text();
    ASSERT_TRUE(orden.contains("[Codigo] Desc", Qt::CaseInsensitive)) << orden.toStdString();
    const QStringList claves = Claves("SELECT ID FROM T ORDER BY Codigo DESC, ID");
    ASSERT_EQ(Muestra(*g), Esperada(claves, 1, 20));
    QTimer::singleShot(0, g.get(), [&] { g->CmdCancel->click(); });
    Ordena(*g, "Nombre", true);
    EXPECT_EQ(g->PanelOrden->text(), orden);
    EXPECT_EQ(Muestra(*g), Esperada(claves, 1, 20));
    g->cmdSiguiente->click();
    EXPECT_EQ(g->PanelOrden->text(), orden);
    EXPECT_EQ(Muestra(*g), Esperada(claves, 2, 20));
    EXPECT_TRUE(dialogs->Shown().empty());
}

// ---- A cancel clicked before the first sort reads ----------------------------------------------

// A sort after a search that found nothing counts the rows first. The cancel
// button clicked at turn k of that load, before the sorted page is shown,
// keeps it from being shown, k = 1, 2, ... until the page is shown first.
TEST_F(GrillaDetenida, ACancelAtAnyTurnBeforeTheSortedPageStopsTheSort) {
    Llena(3000);
    const QStringList porNombre = Esperada(Claves("SELECT ID FROM T ORDER BY Nombre, ID"), 1, 20).claves;
    bool antesDelOrden = true;
    int k = 1;
    for (; antesDelOrden && k < 400 && !HasFailure(); ++k) {
        SCOPED_TRACE("turn " + std::to_string(k));
        auto g = Grilla("SELECT * FROM T", 20);
        Busca(*g, "Nombre", "ninguno");
        ASSERT_EQ(g->TotalRegistros(), 0);
        int turnos = 0;
        bool clic = false;
        QTimer vuelta;
        QObject::connect(&vuelta, &QTimer::timeout, [&] {
            if (clic || ++turnos != k) return;
            clic = true;
            antesDelOrden = Columna(*g, 1) != porNombre;
            g->CmdCancel->click();
        });
        vuelta.start(0);
        Ordena(*g, "Nombre", false);
        vuelta.stop();
        if (!clic) break;
        if (antesDelOrden) {
            EXPECT_NE(Columna(*g, 1), porNombre) << "the sort ran on after the cancel";
        }
    }
    EXPECT_GT(k, 4) << "the load let too few events run";
    EXPECT_TRUE(dialogs->Shown().empty());
}

// A cancel clicked at the first turn of a load, or once its sorted page is
// shown, ends with that load: the next sort reads to its end.
TEST_F(GrillaDetenida, ACancelLeftFromTheLoadBeforeDoesNotStopTheNextSort) {
    Llena(3000);
    const QStringList porNombre = Esperada(Claves("SELECT ID FROM T ORDER BY Nombre, ID"), 1, 20).claves;
    const QStringList porCodigo = Esperada(Claves("SELECT ID FROM T ORDER BY Codigo, ID"), 1, 20).claves;
    for (const bool alPrincipio : {true, false}) {
        SCOPED_TRACE(alPrincipio ? "at the first turn" : "once the sorted page is shown");
        auto g = Grilla("SELECT * FROM T", 20);
        Busca(*g, "Nombre", "ninguno");
        bool clic = false;
        QTimer vuelta;
        QObject::connect(&vuelta, &QTimer::timeout, [&] {
            if (clic || !g->Ocupado() || (!alPrincipio && Columna(*g, 1) != porNombre)) return;
            clic = true;
            g->CmdCancel->click();
        });
        vuelta.start(0);
        Ordena(*g, "Nombre", false);
        vuelta.stop();
        ASSERT_TRUE(clic);
        Ordena(*g, "Codigo", false);
        EXPECT_EQ(Columna(*g, 1), porCodigo);
        EXPECT_TRUE(g->PanelOrden->text().contains("[Codigo]", Qt::CaseInsensitive))
            << g->PanelOrden->text().toStdString();
    }
    EXPECT_TRUE(dialogs->Shown().empty());
}

// ---- A load stopped at any turn leaves the grid as it was, or as the load leaves it ----------------

struct CasoParada {
    const char* nombre;
    std::function<void(QzDbGrid&)> antes;  // done before, not stopped
    std::function<void(QzDbGrid&)> carga;  // the load stopped at each of its turns
    friend void PrintTo(const CasoParada& c, std::ostream* os) { *os << c.nombre; }
};

class ParadaEnCadaTurno : public GrillaDetenida, public ::testing::WithParamInterface<CasoParada> {
public:
    // The screen with what the grid says it shows: its search filter and its count.
    struct Estado {
        Pantalla pantalla;
        QString filtro;
        long total = 0;
        bool operator==(const Estado&) const = default;
        friend void PrintTo(const Estado& e, std::ostream* os) {
            PrintTo(e.pantalla, os);
            *os << " | filter " << e.filtro.toStdString() << " | count " << e.total;
        }
    };
    static Estado Lee(const QzDbGrid& g) { return {Muestra(g), g.FiltroBusqueda(), g.TotalRegistros()}; }
    // The keys of the query the grid says it shows, with its filter and order.
    static QStringList ClavesDe(const QzDbGrid& g) {
        const QString orden = g.OrderBy().trimmed();
        const QString filtro = g.FiltroBusqueda().trimmed();
        return Claves("SELECT ID FROM T" + (filtro.isEmpty() ? QString() : " WHERE " + filtro) + " " +
                      (orden.isEmpty() ? QStringLiteral("ORDER BY ID") : orden + ", ID"));
    }
};

// The cancel button clicked at turn k of the load, k = 1, 2, ... until the
// load ends before its k-th turn: the grid is as before the load, whole (its
// screen, filter and count), or as the load leaves it unstopped; and the last
// page is then the query's last page for the filter and order it states.
TEST_P(ParadaEnCadaTurno, LeavesTheGridBeforeOrTheLoadsWhole) {
    const CasoParada& c = GetParam();
    Llena(300);
    Estado sinParar;
    {
        auto g = Grilla("SELECT * FROM T", 20);
        c.antes(*g);
        c.carga(*g);
        sinParar = Lee(*g);
    }
    bool parada = true;
    int k = 1;
    for (; parada && k < 200 && !HasFailure(); ++k) {
        SCOPED_TRACE("turn " + std::to_string(k));
        auto g = Grilla("SELECT * FROM T", 20);
        c.antes(*g);
        const Estado antes = Lee(*g);
        int turnos = 0;
        parada = false;
        QTimer vuelta;
        QObject::connect(&vuelta, &QTimer::timeout, [&] {
            if (parada || !g->Ocupado() || ++turnos != k) return;
            parada = true;
            g->CmdCancel->click();
        });
        vuelta.start(0);
        c.carga(*g);
        vuelta.stop();
        Llega(*g);
        const Estado ahora = Lee(*g);
        if (ahora != antes) {
            EXPECT_EQ(ahora, sinParar) << "neither the grid before nor the load's";
        }
        EXPECT_FALSE(g->Ocupado());
        if (g->TotalRegistros() == 0) continue;
        g->cmdUltimo->click();
        const QStringList claves = ClavesDe(*g);
        EXPECT_EQ(g->TotalRegistros(), claves.size());
        EXPECT_EQ(Muestra(*g), Esperada(claves, static_cast<int>((claves.size() + 19) / 20), 20));
    }
    EXPECT_GT(k, 2) << "the load let too few events run";
    EXPECT_TRUE(dialogs->Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ParadaEnCadaTurno,
    ::testing::Values(
        // 100 rows of 300 found: a refresh stopped at its first turn once left
        // the filter and the count dropped under the search's page list.
        CasoParada{"TheRefreshAfterASearch", [](QzDbGrid& g) { GrillaDetenida::Busca(g, "Nombre", "0998"); },
                   [](QzDbGrid& g) { GrillaDetenida::Actualiza(g); }},
        // A search that finds nothing in a sorted grid once left the old
        // filter and page list over an empty screen.
        CasoParada{"ASearchThatFindsNothingInASortedGrid",
                   [](QzDbGrid& g) {
                       GrillaDetenida::Ordena(g, "Nombre", true);
                       GrillaDetenida::Busca(g, "Nombre", "0998");
                   },
                   [](QzDbGrid& g) { GrillaDetenida::Busca(g, "Nombre", "ninguno"); }},
        CasoParada{"ASortAfterASearch", [](QzDbGrid& g) { GrillaDetenida::Busca(g, "Nombre", "0998"); },
                   [](QzDbGrid& g) { GrillaDetenida::Ordena(g, "Codigo", true); }}),
    [](const ::testing::TestParamInfo<CasoParada>& i) { return std::string(i.param.nombre); });

// ---- A new page size, the host's page load between its turns, a stop at any -------------------------

// Pages of 20 over 300 rows, the user on page 3; 10 typed in the page-size
// box with Enter. The host's CargarPagina at turn k of that load, and the
// cancel button at that turn, a later one or never: the grid is as before,
// whole, or at the new size, whole: its page list and label, and the query's
// page at that size, numbered as it.
TEST_F(GrillaDetenida, ANewPageSizeIsWholeWhateverComesBetweenItsTurns) {
    Llena(300);
    const QStringList claves = Claves("SELECT ID FROM T ORDER BY ID");
    bool llego = true;
    int k = 1;
    for (; llego && k < 100 && !HasFailure(); ++k) {
        for (const int despues : {-1, 0, 1, 3}) {
            SCOPED_TRACE("the host's load at turn " + std::to_string(k) + ", the cancel button " +
                         (despues < 0 ? std::string("never") : std::to_string(despues) + " turns after"));
            auto g = Grilla("SELECT * FROM T", 20);
            int tres = 3;
            g->CargarPagina(tres);
            int turnos = 0;
            llego = false;
            QTimer vuelta;
            QObject::connect(&vuelta, &QTimer::timeout, [&] {
                if (!g->Ocupado()) return;
                ++turnos;
                if (turnos == k) {
                    llego = true;
                    int dos = 2;
                    g->CargarPagina(dos);
                }
                if (despues >= 0 && turnos == k + despues) g->CmdCancel->click();
            });
            vuelta.start(0);
            g->CboRegistros->setEditText("10");
            QTest::keyClick(g->CboRegistros, Qt::Key_Return);
            vuelta.stop();
            Llega(*g);
            if (!llego) break;
            const int n = static_cast<int>(g->Pagesize());
            EXPECT_TRUE(n == 10 || n == 20) << n;
            EXPECT_EQ(g->CboRegistros->currentText(), QString::number(n));
            EXPECT_EQ(g->cboPagSelect->count(), (300 + n - 1) / n);
            EXPECT_EQ(g->TotalRegistros(), 300);
            EXPECT_EQ(Muestra(*g), Esperada(claves, g->PaginaActual(), n));
        }
    }
    EXPECT_GT(k, 2) << "the load let too few events run";
    EXPECT_TRUE(dialogs->Shown().empty());
}

// ---- Rows deleted while the first sort reads ------------------------------------------------------

// The host deletes half the rows in a transaction it keeps open while the
// first sort after a search that found nothing reads its keys: the last
// page holds the last rows there are, under their count.
TEST_F(GrillaDetenida, RowsDeletedInAnOpenTransactionDuringTheFirstSortLeaveNoEmptyLastPage) {
    Llena(3200);
    auto g = Grilla("SELECT * FROM T", 20);
    Busca(*g, "Nombre", "ninguno");
    ASSERT_EQ(g->TotalRegistros(), 0);
    bool borradas = false;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (borradas || !g->Ocupado() || g->TotalRegistros() == 0 || !QApplication::overrideCursor()) return;
        borradas = true;
        db.Exec("BEGIN TRANSACTION");
        db.Exec("DELETE FROM T WHERE ID <= 1600");
    });
    vigia.start(0);
    Ordena(*g, "Nombre", true);
    vigia.stop();
    ASSERT_TRUE(borradas);
    const QStringList claves = Claves("SELECT ID FROM T ORDER BY Nombre DESC, ID");
    ASSERT_EQ(claves.size(), 1600);
    EXPECT_EQ(Columna(*g, 1), Esperada(claves, 1, 20).claves);
    g->cmdUltimo->click();
    EXPECT_EQ(g->TotalRegistros(), 1600);
    EXPECT_EQ(Muestra(*g), Esperada(claves, 80, 20));
    g->cmdAnterior->click();
    EXPECT_EQ(Muestra(*g), Esperada(claves, 79, 20));
    db.Exec("ROLLBACK TRANSACTION");
    EXPECT_TRUE(dialogs->Shown().empty());
}

}  // namespace
}  // namespace qz::test
