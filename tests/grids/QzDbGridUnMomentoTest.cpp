// Another station's writes between page moves and between the statements of
// one: a move that takes its page from the count (Last, the page list's last
// entry, Previous from past the end) shows the last page of the count the
// grid states; and what the grid states, a page and the count shown with
// it, is the file at one moment, however often the other station commits.
// Each screen held against the query run directly.
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "OtraEstacion.h"
#include "platform/services/Dialogs.h"

namespace qz::test {
namespace {

// ---- A move that takes its page from the count ---------------------------------------------------

enum class Movida { Ultima, UltimaDeLaLista, AnteriorDesdeElFinal };

struct CasoUltima {
    const char* nombre;
    Movida movida;
    bool agrega;     // 30 rows added past the last (else the last 30 deleted)
    bool pendiente;  // a count taken again goes on after its first rows
    friend void PrintTo(const CasoUltima& c, std::ostream* os) { *os << c.nombre; }
};

class UltimaPagina : public OtraEstacion, public ::testing::WithParamInterface<CasoUltima> {};

// 100 rows, 10 a page, the user on page 1 (on page 10 for Previous); another
// station adds 30 rows or deletes the last 30; then the move.
TEST_P(UltimaPagina, IsTheLastPageOfTheCountStated) {
    const CasoUltima& c = GetParam();
    TablaGrillaFixture::Filas(1, 100);
    auto g = Grilla("SELECT * FROM T", 10, false);
    if (c.pendiente) {
        // A count past its first rows goes on after the page: so does the one taken again.
        g->Modelo().SetConteoInmediato(20);
        g->Modelo().SetFilasPorPaso(30);
    }
    ASSERT_TRUE(SinParar(*g, [&] { g->LoadQzDBGrid(); }));
    ASSERT_EQ(g->UltimaPagina(), 10);
    if (c.movida == Movida::AnteriorDesdeElFinal) Pulsa(*g, g->cmdUltimo);
    if (c.agrega) {
        std::vector<int> claves;
        for (int k = 101; k <= 130; ++k) claves.push_back(k);
        Inserta(claves);
    } else {
        otra_->Execute("DELETE FROM T WHERE ID > 70");
    }
    switch (c.movida) {
        case Movida::Ultima:
            Pulsa(*g, g->cmdUltimo);
            break;
        case Movida::UltimaDeLaLista:
            EXPECT_TRUE(
                SinParar(*g, [&] { g->cboPagSelect->setCurrentIndex(g->cboPagSelect->count() - 1); }));
            break;
        case Movida::AnteriorDesdeElFinal:
            Pulsa(*g, g->cmdAnterior);
            break;
    }
    EXPECT_EQ(EsLaPaginaDeLaConsulta(*g), "");
    // Previous from page 10 of 13 is page 9; from past the end of 7 pages, the last.
    const bool ultima = c.movida != Movida::AnteriorDesdeElFinal || !c.agrega;
    EXPECT_EQ(g->PaginaActual(), ultima ? g->UltimaPagina() : 9);
    EXPECT_EQ(g->UltimaPagina(), c.agrega ? 13 : 7);
    EXPECT_TRUE(dialogs->Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, UltimaPagina,
    ::testing::Values(
        CasoUltima{"LastAfterRowsAdded", Movida::Ultima, true, false},
        CasoUltima{"LastAfterRowsDeleted", Movida::Ultima, false, false},
        CasoUltima{"LastAfterRowsAddedCountedLater", Movida::Ultima, true, true},
        CasoUltima{"LastAfterRowsDeletedCountedLater", Movida::Ultima, false, true},
        CasoUltima{"TheListsLastEntryAfterRowsAdded", Movida::UltimaDeLaLista, true, false},
        CasoUltima{"TheListsLastEntryAfterRowsDeleted", Movida::UltimaDeLaLista, false, false},
        CasoUltima{"PreviousFromTheLastAfterRowsAdded", Movida::AnteriorDesdeElFinal, true, false},
        CasoUltima{"PreviousFromPastTheEndAfterRowsDeleted", Movida::AnteriorDesdeElFinal, false, false}),
    [](const auto& i) { return std::string(i.param.nombre); });

// ---- A search under another station's deletes ----------------------------------------------------

struct CasoBorrados {
    const char* nombre;
    bool antesDeLaPagina;  // the deletes come before each page statement (else before each read of its keys)
    friend void PrintTo(const CasoBorrados& c, std::ostream* os) { *os << c.nombre; }
};

class BusquedaBajoBorrados : public OtraEstacion, public ::testing::WithParamInterface<CasoBorrados> {};

// A search over a view of more rows than a read of one moment holds, from the
// last page; the other station deletes the last 10 rows the search finds
// after the count, before each read of the page's keys or before each page
// statement: the count taken again finds them gone each time, and once
// recounts run out the page has none. Deleted before the keys, the screen is
// the search's rows (its count, page and numbers, against the query run
// directly); before the page, the page is shown as read; either way its
// filter and count stand, and Previous shows the search's previous page.
TEST_P(BusquedaBajoBorrados, KeepsItsFilterAndItsPages) {
    const CasoBorrados& c = GetParam();
    TablaGrillaFixture::Filas(1, 300);
    db.Exec("CREATE VIEW V AS SELECT * FROM T");
    const QString busca = QStringLiteral("SELECT ID FROM T WHERE Nombre LIKE '%1%' ORDER BY ID");
    auto g = Grilla("SELECT * FROM V", 10, false);
    g->Modelo().SetFilasEnUnaLectura(50);
    ASSERT_TRUE(SinParar(*g, [&] { g->LoadQzDBGrid(); }));
    Pulsa(*g, g->cmdUltimo);
    ASSERT_EQ(g->PaginaActual(), 30);
    int borrados = 0;
    db.conn->SetStatementTrace([&](const QString& sentencia) {
        const bool antes = c.antesDeLaPagina ? sentencia.contains(QLatin1String(" AS Paginacion "))
                                             : sentencia.startsWith(QLatin1String("SELECT ID FROM V "));
        if (!antes || !sentencia.contains(QLatin1String("LIKE"))) return;
        ++borrados;
        otra_->Execute(
            "DELETE FROM T WHERE ID IN (SELECT ID FROM T WHERE Nombre LIKE '%1%' ORDER BY ID DESC LIMIT 10)");
    });
    const auto sinTraza = qScopeGuard([this] { db.conn->SetStatementTrace({}); });
    EXPECT_TRUE(SinParar(*g, [&] { Busca(*g, "Nombre", "1"); }));
    db.conn->SetStatementTrace({});
    EXPECT_GT(borrados, 3) << "recounts did not run out";
    EXPECT_FALSE(g->FiltroBusqueda().isEmpty());
    EXPECT_GT(g->TotalRegistros(), 0);
    if (!c.antesDeLaPagina) {
        EXPECT_EQ(EsLaPaginaDeLaConsulta(*g, busca), "");
    }
    const int pagina = g->PaginaActual();
    ASSERT_GT(pagina, 1);
    Pulsa(*g, g->cmdAnterior);
    EXPECT_FALSE(g->FiltroBusqueda().isEmpty());
    // Past the end of the rows left (deleted since the count stated), their last page.
    EXPECT_EQ(g->PaginaActual(), std::min<long>(pagina - 1, g->UltimaPagina()));
    EXPECT_EQ(EsLaPaginaDeLaConsulta(*g, busca), "");
    EXPECT_TRUE(dialogs->Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Casos, BusquedaBajoBorrados,
                         ::testing::Values(CasoBorrados{"BeforeThePageKeys", false},
                                           CasoBorrados{"BeforeThePage", true}),
                         [](const auto& i) { return std::string(i.param.nombre); });

// ---- A commit before every statement the grid sends ----------------------------------------------

// The other station commits a row before the first key (0, -1, -2, ...,
// each under the condition: its name holds a 7) before each statement the
// grid's connection runs while `escribe` holds: every page moves by a row at
// each commit, and the table at any moment is the rows before plus the first
// of those added. A count C and the page shown with it are of one moment when
// they are the query's over the table as it was when it held C rows.
class EscritorIncesante : public OtraEstacion {
protected:
    void SetUp() override {
        OtraEstacion::SetUp();
        db.conn->SetStatementTrace([this](const QString& sentencia) {
            if (!escribe_) return;
            ++agregadas_;
            otra_->Execute(QStringLiteral("INSERT INTO T VALUES (%1, 'C', 'Nombre 7', '2024-01-01')")
                               .arg(1 - agregadas_));
            if (despues_) despues_();
            if (antesDe_) antesDe_(sentencia);
        });
    }
    void TearDown() override {
        db.conn->SetStatementTrace({});
        OtraEstacion::TearDown();
    }
    // Runs `accion` with the other station writing before each statement.
    void Escribiendo(const std::function<void()>& accion) {
        escribe_ = true;
        accion();
        escribe_ = false;
    }
    // The rows under `condicion` now: the moment the next writes start from.
    void Desde(const QString& condicion) {
        agregadasAntes_ = agregadas_;
        filasAntes_ = Claves("SELECT ID FROM T WHERE " + condicion).size();
    }
    // "" when the screen is one moment of the file under `condicion`; else what differs.
    std::string UnMomento(const QzDbGrid& g, const QString& condicion) const {
        const long total = g.TotalRegistros();
        const long momento = agregadasAntes_ + total - filasAntes_;  // the rows added by then
        if (total < filasAntes_ || momento > agregadas_)
            return "a count of " + std::to_string(total) + " no moment of the file had";
        return EsLaPaginaDeLaConsulta(g, QStringLiteral("SELECT ID FROM T WHERE (%1) AND ID > %2 ORDER BY ID")
                                             .arg(condicion)
                                             .arg(-momento));
    }
    // True while the grid's connection holds a read of one moment (no transaction of the program's).
    bool EnUnaLectura() const {
        return db.conn->TransactionDepth() == 0 && db.conn->backend().InTransaction();
    }
    long agregadas_ = 0;
    bool escribe_ = false;
    std::function<void()> despues_;                // run after each write, before the grid's statement
    std::function<void(const QString&)> antesDe_;  // the same, given the statement
    long agregadasAntes_ = 0, filasAntes_ = 0;
};

// 300 rows, pages of 10; the load, Last and Previous each sent while the
// other station commits before every statement: the page and count stated
// are one moment, Last is the last page of that count; the count is held
// no longer than the load (the other station may reset its log after it).
TEST_F(EscritorIncesante, ThePageAndTheCountStatedAreOneMoment) {
    TablaGrillaFixture::Filas(1, 300);
    for (const char* condicion : {"", "ID % 3 = 0 OR Nombre LIKE '%7%'"}) {
        SCOPED_TRACE(condicion);
        const QString donde = *condicion ? QStringLiteral(" WHERE ") + condicion : QString();
        const QString propia = *condicion ? QString::fromUtf8(condicion) : QStringLiteral("1=1");
        auto g = Grilla("SELECT * FROM T" + donde, 10, false);
        Desde(propia);
        Escribiendo([&] { EXPECT_TRUE(SinParar(*g, [&] { g->LoadQzDBGrid(); })); });
        EXPECT_EQ(UnMomento(*g, propia), "") << "loaded";
        for (QToolButton* b : {g->cmdUltimo, g->cmdAnterior, g->cmdPrimero, g->cmdUltimo}) {
            Desde(propia);
            Escribiendo([&] { Pulsa(*g, b); });
            EXPECT_EQ(UnMomento(*g, propia), "") << b->toolTip().toStdString();
        }
        EXPECT_EQ(g->PaginaActual(), g->UltimaPagina());
        EXPECT_GT(agregadas_, 12) << "the other station wrote too little to move the pages";
        EXPECT_FALSE(db.conn->backend().InTransaction());
        // Nothing holds the log: the other station resets it.
        const ado::RecordsetPtr rs = otra_->Execute("PRAGMA wal_checkpoint(TRUNCATE)");
        EXPECT_EQ(rs->Fields(0).Value().toInt(), 0) << "the checkpoint was kept from the log's end";
        EXPECT_EQ(rs->Fields(1).Value().toInt(), 0) << "the log was not reset";
    }
    EXPECT_TRUE(dialogs->Shown().empty());
}

// A sorted grid of more rows than a read of one moment sorts on the grid's
// own connection (where the window would not turn, nor a stop act, until it
// ended): its keys are sorted beside the window, under no held read, and the
// page is shown as read once recounts run out. Below that, the sort is held
// under the read with its count: one moment.
TEST_F(EscritorIncesante, ASortTooLongForOneReadIsReadBesideTheWindow) {
    TablaGrillaFixture::Filas(1, 300);
    for (const long long filas : {100LL, 1000LL}) {
        SCOPED_TRACE(filas);
        auto g = Grilla("SELECT * FROM T", 10, false);
        g->Modelo().SetFilasEnUnaLectura(filas);
        ASSERT_TRUE(SinParar(*g, [&] { g->LoadQzDBGrid(); }));
        Ordena(*g, Orden{"Nombre", false}, "ID");
        bool sostenida = false;
        despues_ = [&] { sostenida = sostenida || EnUnaLectura(); };
        Desde(QStringLiteral("1=1"));
        Escribiendo([&] { Pulsa(*g, g->cmdUltimo); });
        despues_ = {};
        EXPECT_EQ(sostenida, filas > 300);
        EXPECT_EQ(g->PaginaActual(), g->UltimaPagina());
        if (filas > 300) {
            const long momento = agregadasAntes_ + g->TotalRegistros() - filasAntes_;
            EXPECT_EQ(
                EsLaPaginaDeLaConsulta(
                    *g, QStringLiteral("SELECT ID FROM T WHERE ID > %1 ORDER BY Nombre, ID").arg(-momento)),
                "");
        }
        EXPECT_FALSE(db.conn->backend().InTransaction());
    }
    EXPECT_TRUE(dialogs->Shown().empty());
}

// A statement refused while the count and page are read under one read: the
// read is let go before the box waits for the user, so that the other
// station can reset its log meanwhile.
TEST_F(EscritorIncesante, AFailureUnderTheReadLetsGoOfItBeforeItsBox) {
    TablaGrillaFixture::Filas(1, 300);
    auto g = Grilla("SELECT * FROM T", 10, false);
    ASSERT_TRUE(SinParar(*g, [&] { g->LoadQzDBGrid(); }));
    bool rehusada = false;
    despues_ = [&] {
        if (rehusada || !EnUnaLectura()) return;
        rehusada = true;
        throw VbError(-2147217900, QStringLiteral("Rehusada a propósito"), QStringLiteral("ADO"));
    };
    bool sostenidaEnLaCaja = true;
    dialogs->ExpectMsgBox(vbOK, QStringLiteral("Rehusada a propósito"),
                          [&] { sostenidaEnLaCaja = db.conn->backend().InTransaction(); });
    Escribiendo([&] { g->cmdUltimo->click(); });
    despues_ = {};
    ASSERT_TRUE(rehusada) << "no statement was sent under one read";
    EXPECT_FALSE(sostenidaEnLaCaja);
    EXPECT_FALSE(db.conn->backend().InTransaction());
}

// ---- The read of one moment cut short ------------------------------------------------------------

enum class Corte { Detenida, VentanaCerrada, EscrituraPropia };

class LecturaCortada : public EscritorIncesante, public ::testing::WithParamInterface<Corte> {};

// A read of one moment is the only transaction the grid's connection holds:
// at a turn of its count (a step of a row at a time) the user stops Last,
// closes the grid's window, or a form of the program saves on the same
// connection. The read is let go at once with its load, whatever ends it:
// stopped, the grid is as it was; the save is stored as it would be without
// the grid; the other station resets its log afterwards.
TEST_P(LecturaCortada, LetsGoOfTheLogWithItsLoad) {
    TablaGrillaFixture::Filas(1, 300);
    otra_->Execute("CREATE TABLE Propia (N INT)");
    auto* ventana = new QWidget;
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QzDbGrid> g = Grilla("SELECT * FROM T", 10, false).release();
    g->setParent(ventana);
    ventana->show();
    ASSERT_TRUE(SinParar(*g, [&] { g->LoadQzDBGrid(); }));
    g->Modelo().SetFilasPorPaso(1);
    const QString antes = g->lblPaginas->text();
    int cortes = 0;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (cortes > 0 || !db.conn->backend().InTransaction()) return;
        ++cortes;
        switch (GetParam()) {
            case Corte::Detenida:
                g->CmdCancel->click();
                break;
            case Corte::VentanaCerrada:
                ventana->close();
                break;
            case Corte::EscrituraPropia: {
                // The other station waits for the save's lock: it writes again after it.
                escribe_ = false;
                const auto sigue = qScopeGuard([this] { escribe_ = true; });
                ado::TransactionGuard guarda(*db.conn);
                db.conn->Execute("INSERT INTO Propia VALUES (1)");
                guarda.Commit();
                break;
            }
        }
    });
    vigia.start(0);
    Escribiendo([&] { g->cmdUltimo->click(); });
    vigia.stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(cortes, 1) << "no count was read under one read";
    EXPECT_FALSE(db.conn->backend().InTransaction());
    const ado::RecordsetPtr rs = otra_->Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    EXPECT_EQ(rs->Fields(0).Text() + rs->Fields(1).Text(), "00") << "the log was not reset";
    switch (GetParam()) {
        case Corte::Detenida:
            EXPECT_EQ(g->lblPaginas->text(), antes);
            break;
        case Corte::VentanaCerrada:
            EXPECT_TRUE(g.isNull());
            break;
        case Corte::EscrituraPropia:
            EXPECT_EQ(otra_->Execute("SELECT COUNT(*) FROM Propia")->Fields(0).Text(), "1");
            EXPECT_EQ(g->PaginaActual(), g->UltimaPagina());
            break;
    }
    if (g) delete ventana;
    EXPECT_TRUE(dialogs->Shown().empty());
}

std::string NombreDelCorte(const ::testing::TestParamInfo<Corte>& i) {
    static const char* const nombres[] = {"Stopped", "WindowClosed", "OwnSave"};
    return nombres[static_cast<int>(i.param)];
}

INSTANTIATE_TEST_SUITE_P(Cortes, LecturaCortada,
                         ::testing::Values(Corte::Detenida, Corte::VentanaCerrada, Corte::EscrituraPropia),
                         NombreDelCorte);

// ---- The read of one moment is the grid's alone --------------------------------------------------

// Turns of the event loop under the grid's read before another caller acts:
// its count has read a few steps by then (20 rows a step, 300 rows).
constexpr int kVueltasEnLaLectura = 5;

// At a turn of Last's count under one read, another station adds a row to a
// table of its own, and a form of the program, on the grid's connection,
// reads that table and saves the number after its highest: the form sees
// the row, and its save is taken; the page and count the grid states are
// still one moment of the file.
TEST_F(EscritorIncesante, AFormAtATurnOfTheReadSeesTheFileAsItIsNow) {
    TablaGrillaFixture::Filas(1, 300);
    otra_->Execute("CREATE TABLE U (ID INT NOT NULL PRIMARY KEY)");
    auto g = Grilla("SELECT * FROM T", 10, false);
    ASSERT_TRUE(SinParar(*g, [&] { g->LoadQzDBGrid(); }));
    g->Modelo().SetFilasPorPaso(20);
    bool hecho = false;
    int vueltas = 0;
    QString vistas, rechazo;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        // A few steps into the count: the read has read.
        if (hecho || !EnUnaLectura() || ++vueltas < kVueltasEnLaLectura) return;
        hecho = true;
        // The other station waits for the save's lock: it writes again after it.
        escribe_ = false;
        const auto sigue = qScopeGuard([this] { escribe_ = true; });
        otra_->Execute("INSERT INTO U VALUES (1)");
        vistas = Claves("SELECT ID FROM U ORDER BY ID").join(' ');
        try {
            const QString siguiente = Claves("SELECT COALESCE(MAX(ID), 0) + 1 FROM U").join(' ');
            ado::TransactionGuard guarda(*db.conn);
            gConexion().Conexion()->Execute("INSERT INTO U VALUES (" + siguiente + ")");
            guarda.Commit();
        } catch (const VbError& e) {
            rechazo = e.Description;
        }
    });
    vigia.start(0);
    Desde(QStringLiteral("1=1"));
    Escribiendo([&] { Pulsa(*g, g->cmdUltimo); });
    vigia.stop();
    ASSERT_TRUE(hecho) << "no count was read under one read";
    EXPECT_EQ(vistas, "1");
    EXPECT_EQ(rechazo, "");
    QStringList guardadas;
    for (ado::RecordsetPtr rs = otra_->Execute("SELECT ID FROM U ORDER BY ID"); !rs->EOF_(); rs->MoveNext())
        guardadas << rs->Fields(0).Text();
    EXPECT_EQ(guardadas.join(' '), "1 2");
    EXPECT_EQ(UnMomento(*g, QStringLiteral("1=1")), "");
    EXPECT_EQ(g->PaginaActual(), g->UltimaPagina());
    EXPECT_FALSE(db.conn->backend().InTransaction());
    EXPECT_TRUE(dialogs->Shown().empty());
}

// At a turn of Last's count under one read, the grid's host shows a message
// box: the read is let go before the box waits for the user, so that the
// other station resets its log meanwhile; the page and count the grid states
// are still one moment of the file.
TEST_F(EscritorIncesante, AHostsBoxAtATurnOfTheReadLetsGoOfIt) {
    TablaGrillaFixture::Filas(1, 300);
    auto g = Grilla("SELECT * FROM T", 10, false);
    ASSERT_TRUE(SinParar(*g, [&] { g->LoadQzDBGrid(); }));
    g->Modelo().SetFilasPorPaso(20);
    QString registro;
    dialogs->ExpectMsgBox(vbOK, QStringLiteral("Aviso del anfitrión"), [&] {
        const ado::RecordsetPtr rs = otra_->Execute("PRAGMA wal_checkpoint(TRUNCATE)");
        registro = rs->Fields(0).Text() + rs->Fields(1).Text();
    });
    bool abierta = false;
    int vueltas = 0;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (abierta || !EnUnaLectura() || ++vueltas < kVueltasEnLaLectura) return;
        abierta = true;
        MsgBox(QStringLiteral("Aviso del anfitrión"), vbInformation, QStringLiteral("Anfitrión"));
    });
    vigia.start(0);
    Desde(QStringLiteral("1=1"));
    Escribiendo([&] { Pulsa(*g, g->cmdUltimo); });
    vigia.stop();
    ASSERT_TRUE(abierta) << "no count was read under one read";
    EXPECT_EQ(registro.toStdString(), "00") << "the log was not reset while the box waited";
    EXPECT_EQ(UnMomento(*g, QStringLiteral("1=1")), "");
    EXPECT_EQ(g->PaginaActual(), g->UltimaPagina());
    EXPECT_FALSE(db.conn->backend().InTransaction());
    EXPECT_EQ(dialogs->Shown().size(), 1U);
}

// Raced: at a turn of Last's count under one read, a second grid on the same
// connection (another window's) is opened: it counts and pages the file as
// it is when it reads it, never as the first grid's read saw it; each grid
// states one moment of the file, the first its last page.
TEST_F(EscritorIncesante, AnotherGridOpenedAtATurnOfTheReadReadsTheFileAsItIsNow) {
    TablaGrillaFixture::Filas(1, 300);
    auto g = Grilla("SELECT * FROM T", 10, false);
    ASSERT_TRUE(SinParar(*g, [&] { g->LoadQzDBGrid(); }));
    g->Modelo().SetFilasPorPaso(20);
    std::unique_ptr<QzDbGrid> segunda;
    long filasAlAbrirla = 0;
    int vueltas = 0;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (segunda || !EnUnaLectura() || ++vueltas < kVueltasEnLaLectura) return;
        filasAlAbrirla = otra_->Execute("SELECT COUNT(*) FROM T")->Fields(0).Value().toInt();
        segunda = Grilla("SELECT * FROM T", 10, false);
        EXPECT_TRUE(SinParar(*segunda, [&] { segunda->LoadQzDBGrid(); }));
    });
    vigia.start(0);
    Desde(QStringLiteral("1=1"));
    Escribiendo([&] { Pulsa(*g, g->cmdUltimo); });
    vigia.stop();
    ASSERT_TRUE(segunda) << "no count was read under one read";
    EXPECT_GE(segunda->TotalRegistros(), filasAlAbrirla) << "the second grid read the first one's moment";
    EXPECT_EQ(UnMomento(*segunda, QStringLiteral("1=1")), "") << "the second grid";
    EXPECT_EQ(UnMomento(*g, QStringLiteral("1=1")), "") << "the first grid";
    EXPECT_EQ(g->PaginaActual(), g->UltimaPagina());
    EXPECT_FALSE(db.conn->backend().InTransaction());
    EXPECT_TRUE(dialogs->Shown().empty());
}

// The engine ends the grid's read of one moment on a failure it answers by
// rolling the read back (out of memory while the sort of the page keys runs
// under it; a full temporary disk by the same rule), a failure the grid goes
// on after (the page is read without those keys): the count and page are not
// stated as one moment, they are read again under a new read.
TEST_F(EscritorIncesante, AReadTheEngineEndedIsReadAgain) {
    // Sort keys of 3 KB: the sort of the rows needs more than the engine is given.
    db.Exec("DROP TABLE T");
    db.Exec(
        "CREATE TABLE T (ID INT PRIMARY KEY, Codigo NVARCHAR(20), Nombre NVARCHAR(4000), Fecha DATETIME)");
    TablaGrillaFixture::Filas(1, 300);
    db.Exec("UPDATE T SET Nombre = Nombre || ' ' || hex(zeroblob(1500))");
    auto g = Grilla("SELECT * FROM T", 10, false);
    ASSERT_TRUE(SinParar(*g, [&] { g->LoadQzDBGrid(); }));
    Ordena(*g, Orden{"Nombre", false}, "ID");
    const sqlite3_int64 limite = sqlite3_hard_heap_limit64(-1);
    const auto repone = qScopeGuard([limite] { sqlite3_hard_heap_limit64(limite); });
    int fallidas = 0;
    bool limitada = false, deshecha = false;
    antesDe_ = [&](const QString& sentencia) {
        if (std::exchange(limitada, false)) {
            sqlite3_hard_heap_limit64(limite);
            deshecha = !EnUnaLectura();
        }
        if (fallidas > 0 || !EnUnaLectura() || !sentencia.contains(QLatin1String("Nombre"))) return;
        ++fallidas;
        limitada = true;
        sqlite3_hard_heap_limit64(sqlite3_memory_used() + 256 * 1024);
    };
    Desde(QStringLiteral("1=1"));
    Escribiendo([&] { Pulsa(*g, g->cmdUltimo); });
    antesDe_ = {};
    ASSERT_EQ(fallidas, 1) << "no sort was read under one read";
    ASSERT_TRUE(deshecha) << "the engine did not roll the read back";
    EXPECT_EQ(g->PaginaActual(), g->UltimaPagina());
    const long momento = agregadasAntes_ + g->TotalRegistros() - filasAntes_;
    EXPECT_EQ(EsLaPaginaDeLaConsulta(
                  *g, QStringLiteral("SELECT ID FROM T WHERE ID > %1 ORDER BY Nombre, ID").arg(-momento)),
              "");
    EXPECT_FALSE(db.conn->backend().InTransaction());
    EXPECT_TRUE(dialogs->Shown().empty());
}

}  // namespace
}  // namespace qz::test
