// The data grid at 2,000,000 rows, 100 rows a page, sorted by a column that
// is not its key and searched over all pages, each driven as the user drives
// it (the ordering image, the page buttons and list, the search box with
// Enter, the cancel button), against the engine doing the work alone
// (raw sqlite3 on the same file, its statement prepared once, values read in
// their stored type, no mutex).
//
// Sorted by Nombre: the first page (the click on the ordering image) against
// one full sort of the rows' keys by the engine (target <= 1.5x, in CPU and
// in wall); the first jump to the last page after it, the next page and the
// middle page after it, against a page in key order (targets <= 10x): a
// page moved to after the sort sorts nothing again.
// Searched: the first page of a search that finds few rows, over every column
// and over one, against one scan of the table for the same condition (target
// <= 1.5x); for those and for a search that finds most rows, the longest time
// the event loop waited while the search and its count ran (target <= 100 ms);
// and a search cancelled with the cancel button: the time it took to stop
// (target <= 100 ms). The longest wait of the event loop too while the first
// sort by Nombre runs, and while a search runs so sorted (target <= 100 ms);
// the first sort stopped with the cancel button at its first turn: the time
// it took to stop (target <= 100 ms). Searches of a second table, of
// 1,100,000 rows stored out of key order (over every column finding few rows,
// over one finding most): the longest wait of the event loop until the count
// arrived (target <= 100 ms), and the time until then; the search finding
// most rows again over a third table of twice as many rows (2,200,000) so
// stored: the time until its count arrived per doubling of the table (target
// <= 2.3, linear: a step of the count costs what it changes, not what the
// walk knows so far), and the walk's positions the grid's value copied per
// copy of it during each of these searches (target <= 2, a step's own).
// Last clicked while another station commits before every statement the
// grid sends, so that the grid's counts taken again run out and its last is
// read under one read of the file: the longest wait of the event loop
// meanwhile, and the time from a click on cancel 10 ms into that count until
// it stopped (targets <= 100 ms); the same Last on the grid sorted by Nombre,
// whose keys are sorted beside the window, no read held: the longest wait
// (target <= 100 ms). Each in CPU and in wall: a step of that count that
// waits (for a lock, the disk, a sleep) costs the user its time and no CPU.
// Each side checks the rows, their order and the count.
//
// Every time is the process's CPU (benchmark's and the probe's alike): a sort
// read on a side thread counts, and so does what a stop leaves running. The
// lines of the sort, read on a side thread, and those of Last under another
// station's writes have a target for the wall time too: a thread that waits
// costs no CPU. Run pinned to one core
// (taskset -c N), where the wall adds up the threads' CPU and their waits;
// the program says whether it is.
#include <benchmark/benchmark.h>

#include <sched.h>
#include <sqlite3.h>
#include <time.h>
#include "BaseBench.h"
#include "RatioReporter.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grids/QzDbGrid.h"
#include "grids/QzDbGridPropiedades.h"
#include "platform/controls/FlexGrid.h"
#include "platform/data/Ado.h"
#include "platform/data/SqliteFunctions.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/Dialogs.h"

namespace {

constexpr int kTamano = 100;
constexpr int kFilas = 2000000;
constexpr int kUltima = kFilas / kTamano;
constexpr int kColumnaNombre = 3;
// The tables stored out of key order: their keys are a shuffle of 1 to their rows.
constexpr int kDesordenadas = 1100000;
constexpr int kDesordenadasDoble = 2 * kDesordenadas;
// Found in few rows (Codigo, Nombre, Importe), and in most.
const QString kPocas = QStringLiteral("99999");
const QString kMuchas = QStringLiteral("1");

// Inserted in the order of a permutation of the keys (611953 is a prime and
// divides neither size): the rowids run in another order than the key's.
void LlenaDesordenada(qz::ado::Connection& conn, const QString& tabla, int filas) {
    conn.Execute(
        QStringLiteral("CREATE TABLE %1 (ID INT PRIMARY KEY, Codigo NVARCHAR(20), Nombre NVARCHAR(60), "
                       "Importe MONEY, Fecha DATETIME)")
            .arg(tabla));
    conn.Execute(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1 - 1), "
                       "k(i) AS (SELECT (i * 611953) % %1 + 1 FROM n) "
                       "INSERT INTO %2 SELECT i, 'C' || substr('000000' || i, -7, 7), 'Nombre ' || i, "
                       "i * 1.5, '2024-01-01 10:00:00' FROM k")
            .arg(filas)
            .arg(tabla));
}

void Llena(qz::ado::Connection& conn) {
    conn.Execute(
        QStringLiteral("CREATE TABLE T (ID INT PRIMARY KEY, Codigo NVARCHAR(20), Nombre NVARCHAR(60), "
                       "Importe MONEY, Fecha DATETIME)"));
    conn.Execute(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO T SELECT i, 'C' || substr('000000' || i, -7, 7), 'Nombre ' || i, "
                       "i * 1.5, '2024-01-01 10:00:00' FROM n")
            .arg(kFilas));
    LlenaDesordenada(conn, QStringLiteral("D"), kDesordenadas);
    LlenaDesordenada(conn, QStringLiteral("D2"), kDesordenadasDoble);
    // Another station's own table (OtraEstacion).
    conn.Execute(QStringLiteral("CREATE TABLE Otra (N INT)"));
}

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Boxes are counted: a load that reported a failure did not do its work.
class CuentaCajas : public qz::DialogService {
public:
    int MsgBox(const QString&, int, const QString&) override { return ++cajas, qz::vbAbort; }
    QString InputBox(const QString&, const QString&, const QString&) override { return ++cajas, QString(); }
    int ShowModal(QObject&) override { return ++cajas, 0; }
    bool PideLogin(qz::SolicitudLogin&) override { return ++cajas, false; }
    QString Busca(const qz::SolicitudBusqueda&) override { return ++cajas, QString(); }
    static inline int cajas = 0;
};

// ---- The engine alone -----------------------------------------------------------------------

// The raw side's connection on the same file, with the collation its text columns declare.
class Crudo {
public:
    explicit Crudo(const QString& ruta) {
        sqlite3_open_v2(ruta.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        qz::RegisterSqliteFunctions(db_);
    }
    ~Crudo() {
        for (sqlite3_stmt* s : sentencias_) sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    Crudo(const Crudo&) = delete;
    Crudo& operator=(const Crudo&) = delete;
    sqlite3_stmt* Prepara(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) return nullptr;
        sentencias_.push_back(s);
        return s;
    }
    // The first column of every row, as integers; `texto` bound to ?1 when given.
    std::vector<long long> Lee(sqlite3_stmt* s, const QString& texto = QString()) {
        std::vector<long long> filas;
        if (!s) return filas;
        if (!texto.isNull()) {
            const QByteArray patron = (QLatin1Char('%') + texto + QLatin1Char('%')).toUtf8();
            sqlite3_bind_text(s, 1, patron.constData(), static_cast<int>(patron.size()), SQLITE_TRANSIENT);
        }
        while (sqlite3_step(s) == SQLITE_ROW) filas.push_back(sqlite3_column_int64(s, 0));
        sqlite3_reset(s);
        return filas;
    }

private:
    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> sentencias_;
};

Crudo* gCrudo = nullptr;
QString gRuta;  // the file
sqlite3_stmt* gOrden = nullptr;
std::vector<long long> gOrdenados;  // every key in the order by Nombre

const char* kCondicionTodos =
    "CAST(ID AS TEXT) LIKE ?1 OR Codigo LIKE ?1 OR Nombre LIKE ?1 OR CAST(Importe AS TEXT) LIKE ?1";

std::string SqlBusqueda(const char* que, bool todos, const char* tabla = "T") {
    return std::string(que) + " FROM " + tabla + " WHERE " + (todos ? kCondicionTodos : "Nombre LIKE ?1");
}

// One full sort of the rows' keys by Nombre.
void OrdenCrudo(benchmark::State& state) {
    for (auto _ : state) gOrdenados = gCrudo->Lee(gOrden);
    if (gOrdenados.size() != static_cast<size_t>(kFilas) || gOrdenados[1] != 10)
        state.SkipWithError("the sort did not read every key in order");
}

// One scan of the table for the search's condition.
void RecorridoCrudo(benchmark::State& state, bool todos) {
    sqlite3_stmt* s = gCrudo->Prepara(SqlBusqueda("SELECT COUNT(*)", todos).c_str());
    std::vector<long long> cuenta;
    for (auto _ : state) cuenta = gCrudo->Lee(s, kPocas);
    if (cuenta.size() != 1 || cuenta[0] < 1) state.SkipWithError("the scan found nothing");
}

// ---- The grid as the user drives it --------------------------------------------------------

qz::QzDbGrid* gGrilla = nullptr;

bool EsperaConteo() {
    for (long vueltas = 0; gGrilla->ConteoPendiente(); ++vueltas) {
        if (vueltas > 10000000) return false;
        QCoreApplication::processEvents();
    }
    return true;
}

// Opened in the natural order, its count arrived, page 1 shown.
void Abre(const QString& tabla = QStringLiteral("T")) {
    gGrilla->SetOrdenSent(0);
    gGrilla->SetSQL(QStringLiteral("SELECT * FROM ") + tabla);
    gGrilla->LoadQzDBGrid();
    EsperaConteo();
}

// The page shown holds these keys, in this order, numbered from `primera`, and no box was shown.
bool Muestra(const std::vector<long long>& claves, size_t desde, size_t cuantas, int primera) {
    const qz::FlexGrid& g = *gGrilla->MsFlexGrid;
    if (CuentaCajas::cajas != 0 || desde + cuantas > claves.size() ||
        g.Rows() != static_cast<int>(cuantas) + 1)
        return false;
    for (size_t r = 0; r < cuantas; ++r) {
        const int fila = static_cast<int>(r) + 1;
        if (g.TextMatrix(fila, 0) != QString::number(primera + fila - 1) ||
            g.TextMatrix(fila, 1) != QString::number(claves[desde + r]) ||
            g.TextMatrix(fila, kColumnaNombre) != QStringLiteral("Nombre %1").arg(claves[desde + r]))
            return false;
    }
    return true;
}

bool MuestraPagina(const std::vector<long long>& claves, int pagina) {
    const size_t desde = static_cast<size_t>(pagina - 1) * kTamano;
    return desde < claves.size() && Muestra(claves, desde, std::min<size_t>(kTamano, claves.size() - desde),
                                            static_cast<int>(desde) + 1);
}

// The user's click on the ascending image with the current cell in Nombre.
void Ordena() {
    gGrilla->MsFlexGrid->SetCol(kColumnaNombre);
    gGrilla->ImgOrdenAsc->click();
}

// The user's move to a page: the next and the last by their buttons, any other from the page list.
void Salta(int pagina) {
    if (pagina == gGrilla->UltimaPagina())
        gGrilla->cmdUltimo->click();
    else if (pagina == gGrilla->PaginaActual() + 1)
        gGrilla->cmdSiguiente->click();
    else
        gGrilla->cboPagSelect->setCurrentIndex(pagina - 1);
}

// The first page sorted by Nombre: the click on the image.
void OrdenPrimera(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Abre();
        state.ResumeTiming();
        Ordena();
    }
    if (!MuestraPagina(gOrdenados, 1)) state.SkipWithError("wrong sorted page");
}

// A first move to `pagina` once the sorted first page is shown.
void OrdenSalto(benchmark::State& state, int pagina) {
    for (auto _ : state) {
        state.PauseTiming();
        Abre();
        Ordena();
        state.ResumeTiming();
        Salta(pagina);
    }
    if (gGrilla->PaginaActual() != pagina || !MuestraPagina(gOrdenados, pagina))
        state.SkipWithError("wrong sorted page");
}

// The next page in key order, as a first move after an opening.
void ClaveSiguiente(benchmark::State& state) {
    std::vector<long long> claves(kTamano * 2);
    for (int i = 0; i < kTamano * 2; ++i) claves[static_cast<size_t>(i)] = i + 1;
    for (auto _ : state) {
        state.PauseTiming();
        Abre();
        state.ResumeTiming();
        Salta(2);
    }
    if (!MuestraPagina(claves, 2)) state.SkipWithError("wrong page");
}

// ---- Searches ----------------------------------------------------------------------------------

// Measures, while it runs, the longest time between two turns of the event
// loop, and may press the cancel button once a search has run a while.
class Sonda {
public:
    explicit Sonda(double cancelaTrasMs = -1) : cancelaTras_(cancelaTrasMs) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Vuelta(); });
        timer_.start(0);
        Vuelta();
    }
    void Vuelta() {
        const double cpu = CpuMs(), wall = static_cast<double>(reloj_.nsecsElapsed()) / 1e6;
        if (ultimaCpu_ >= 0) {
            maxCpu = std::max(maxCpu, cpu - ultimaCpu_);
            maxWall = std::max(maxWall, wall - ultimaWall_);
        } else {
            inicioCpu_ = cpu;
        }
        ultimaCpu_ = cpu;
        ultimaWall_ = wall;
        if (cancelaTras_ >= 0 && cancelCpu < 0 && cpu - inicioCpu_ >= cancelaTras_ && gGrilla->Ocupado()) {
            cancelCpu = cpu;
            cancelWall = wall;
            gGrilla->CmdCancel->click();
        }
    }
    double DesdeCancelCpu() const { return CpuMs() - cancelCpu; }
    double DesdeCancelWall() const { return static_cast<double>(reloj_.nsecsElapsed()) / 1e6 - cancelWall; }
    double maxCpu = 0, maxWall = 0, cancelCpu = -1, cancelWall = -1;

private:
    QTimer timer_;
    QElapsedTimer reloj_ = [] {
        QElapsedTimer r;
        r.start();
        return r;
    }();
    double cancelaTras_, inicioCpu_ = 0, ultimaCpu_ = -1, ultimaWall_ = 0;
};

// The user chooses the field, types the text and presses Enter.
void Busca(const QString& campo, const QString& texto) {
    gGrilla->CboFiltroCampo->setCurrentIndex(gGrilla->CboFiltroCampo->findText(campo));
    gGrilla->txtBuscar->setText(texto);
    QKeyEvent pulsa(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(gGrilla->txtBuscar, &pulsa);
}

// The first sort by Nombre: the longest wait of the event loop while it ran.
void OrdenEspera(benchmark::State& state) {
    double maxCpu = 0, maxWall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Abre();
        Sonda sonda;
        state.ResumeTiming();
        Ordena();
        sonda.Vuelta();  // a sort that lets no event run is one wait to its end
        maxCpu = std::max(maxCpu, sonda.maxCpu);
        maxWall = std::max(maxWall, sonda.maxWall);
    }
    if (!MuestraPagina(gOrdenados, 1)) state.SkipWithError("wrong sorted page");
    state.counters["espera_cpu"] = maxCpu;
    state.counters["espera_wall"] = maxWall;
}

// The first sort by Nombre stopped with the cancel button at the first turn
// of the event loop: the time from the click until the grid was back.
void OrdenCancelada(benchmark::State& state) {
    double cpu = 0, wall = 0;
    bool bien = true;
    for (auto _ : state) {
        state.PauseTiming();
        Abre();
        Sonda sonda(0);
        state.ResumeTiming();
        Ordena();
        state.PauseTiming();
        bien = bien && sonda.cancelCpu >= 0;
        cpu = std::max(cpu, sonda.DesdeCancelCpu());
        wall = std::max(wall, sonda.DesdeCancelWall());
        std::vector<long long> primeras(kTamano);
        for (int i = 0; i < kTamano; ++i) primeras[static_cast<size_t>(i)] = i + 1;
        bien = bien && MuestraPagina(primeras, 1);
        state.ResumeTiming();
    }
    if (!bien) state.SkipWithError("the cancel did not stop the sort");
    state.counters["parada_cpu"] = cpu;
    state.counters["parada_wall"] = wall;
}

// A search over Nombre while sorted by it: the longest wait of the event loop until its count arrived.
void OrdenBusca(benchmark::State& state) {
    sqlite3_stmt* s = gCrudo->Prepara(SqlBusqueda("SELECT ID", false).append(" ORDER BY Nombre, ID").c_str());
    const std::vector<long long> esperadas = gCrudo->Lee(s, kPocas);
    double maxCpu = 0, maxWall = 0;
    bool bien = !esperadas.empty();
    for (auto _ : state) {
        state.PauseTiming();
        Abre();
        Ordena();
        Sonda sonda;
        state.ResumeTiming();
        Busca(QStringLiteral("Nombre"), kPocas);
        state.PauseTiming();
        bien = bien && EsperaConteo() && MuestraPagina(esperadas, 1) &&
               gGrilla->TotalRegistros() == static_cast<long>(esperadas.size());
        maxCpu = std::max(maxCpu, sonda.maxCpu);
        maxWall = std::max(maxWall, sonda.maxWall);
        state.ResumeTiming();
    }
    if (!bien) state.SkipWithError("wrong rows or count found");
    state.counters["espera_cpu"] = maxCpu;
    state.counters["espera_wall"] = maxWall;
}

struct Esperado {
    std::vector<long long> claves;  // the keys found, in key order
};

Esperado Encontradas(bool todos, const QString& texto, const char* tabla = "T") {
    return {gCrudo->Lee(
        gCrudo->Prepara(SqlBusqueda("SELECT ID", todos, tabla).append(" ORDER BY ID").c_str()), texto)};
}

// A search's first page, and the longest wait of the event loop until its count arrived.
void BuscaPrimera(benchmark::State& state, bool todos, QString texto) {
    const Esperado esperado = Encontradas(todos, texto);
    double maxCpu = 0, maxWall = 0;
    bool bien = !esperado.claves.empty();
    for (auto _ : state) {
        state.PauseTiming();
        Abre();
        Sonda sonda;
        state.ResumeTiming();
        Busca(todos ? QStringLiteral("Todos") : QStringLiteral("Nombre"), texto);
        state.PauseTiming();
        bien = bien && MuestraPagina(esperado.claves, 1);
        bien =
            bien && EsperaConteo() && gGrilla->TotalRegistros() == static_cast<long>(esperado.claves.size());
        maxCpu = std::max(maxCpu, sonda.maxCpu);
        maxWall = std::max(maxWall, sonda.maxWall);
        state.ResumeTiming();
    }
    if (!bien) state.SkipWithError("wrong rows or count found");
    state.counters["espera_cpu"] = maxCpu;
    state.counters["espera_wall"] = maxWall;
}

// A whole search of a table stored out of key order, until its count
// arrived, and the longest wait of the event loop meanwhile.
void BuscaDesordenada(benchmark::State& state, bool todos, QString texto, const char* tabla) {
    const Esperado esperado = Encontradas(todos, texto, tabla);
    double maxCpu = 0, maxWall = 0;
    bool bien = !esperado.claves.empty();
    qz::QzDbGridModelo::CopiasDelEstado copias;
    for (auto _ : state) {
        state.PauseTiming();
        Abre(QString::fromLatin1(tabla));
        Sonda sonda;
        const qz::QzDbGridModelo::CopiasDelEstado antes = gGrilla->Modelo().Copias();
        state.ResumeTiming();
        Busca(todos ? QStringLiteral("Todos") : QStringLiteral("Nombre"), texto);
        bien = EsperaConteo() && bien;
        state.PauseTiming();
        copias.copias = gGrilla->Modelo().Copias().copias - antes.copias;
        copias.posiciones = gGrilla->Modelo().Copias().posiciones - antes.posiciones;
        bien = bien && MuestraPagina(esperado.claves, 1) &&
               gGrilla->TotalRegistros() == static_cast<long>(esperado.claves.size());
        maxCpu = std::max(maxCpu, sonda.maxCpu);
        maxWall = std::max(maxWall, sonda.maxWall);
        state.ResumeTiming();
    }
    if (!bien) state.SkipWithError("wrong rows or count found");
    state.counters["espera_cpu"] = maxCpu;
    state.counters["espera_wall"] = maxWall;
    // What the grid's value copied meanwhile: its drafts, and the walk's positions they copied.
    state.counters["copias"] = static_cast<double>(copias.copias);
    state.counters["posiciones"] = static_cast<double>(copias.posiciones);
}

// A search over every column cancelled with the cancel button after 50 ms
// of it: the time from the click until the grid is back as it was.
void BuscaCancelada(benchmark::State& state) {
    double cpu = 0, wall = 0;
    bool bien = true;
    for (auto _ : state) {
        state.PauseTiming();
        Abre();
        Sonda sonda(50);
        state.ResumeTiming();
        Busca(QStringLiteral("Todos"), kPocas);
        state.PauseTiming();
        bien = bien && sonda.cancelCpu >= 0;
        cpu = std::max(cpu, sonda.DesdeCancelCpu());
        wall = std::max(wall, sonda.DesdeCancelWall());
        std::vector<long long> primeras(kTamano);
        for (int i = 0; i < kTamano; ++i) primeras[static_cast<size_t>(i)] = i + 1;
        bien = bien && gGrilla->FiltroBusqueda().isEmpty() && MuestraPagina(primeras, 1) && EsperaConteo() &&
               gGrilla->TotalRegistros() == kFilas;
        state.ResumeTiming();
    }
    if (!bien) state.SkipWithError("the cancel did not stop the search");
    state.counters["parada_cpu"] = cpu;
    state.counters["parada_wall"] = wall;
}

// ---- A count under one read ----------------------------------------------------------------

// Another station commits a row to a table of its own before every statement
// the grid sends while it lives: the file moves under every count, the
// grid's counts taken again run out, and its last count and the page shown
// with it are read under one read of the file.
class OtraEstacion {
public:
    OtraEstacion() : conn_(qz::ado::Connection::OpenSqlite(gRuta)) {
        qz::gConexion().Conexion()->SetStatementTrace([this](const QString&) { conn_->Execute(kAlta); });
    }
    ~OtraEstacion() {
        qz::gConexion().Conexion()->SetStatementTrace({});
        conn_->Close();
    }
    OtraEstacion(const OtraEstacion&) = delete;
    OtraEstacion& operator=(const OtraEstacion&) = delete;

private:
    static inline const QString kAlta = QStringLiteral("INSERT INTO Otra VALUES (1)");
    qz::ado::ConnectionPtr conn_;
};

// The grid's connection holds a read of one moment.
bool Leyendo() {
    return qz::gConexion().Conexion()->backend().InTransaction();
}

// Last, timed, clicked while the other station writes, `enCadaVuelta` run at
// each turn of the event loop meanwhile; the longest waits kept.
void UltimaEntreEscrituras(benchmark::State& state, const std::function<void()>& enCadaVuelta, double& espera,
                           double& esperaWall) {
    auto otra = std::make_unique<OtraEstacion>();
    Sonda sonda;
    QTimer mira;
    QObject::connect(&mira, &QTimer::timeout, enCadaVuelta);
    mira.start(0);
    state.ResumeTiming();
    gGrilla->cmdUltimo->click();
    state.PauseTiming();
    mira.stop();
    otra.reset();
    espera = std::max(espera, sonda.maxCpu);
    esperaWall = std::max(esperaWall, sonda.maxWall);
}

// Last, clicked while the other station writes (with `cancela`, its cancel
// button clicked once the count under one read has run 10 ms): the longest
// wait of the event loop while it runs, or the time from the click on cancel
// until it stopped. Whole, it shows the last page under the whole count;
// stopped, page 1 as before; either way the read was held (seen at a turn of
// the event loop) and is let go.
void UnaLectura(benchmark::State& state, bool cancela) {
    double espera = 0, esperaWall = 0, parada = 0, paradaWall = 0;
    bool bien = true;
    std::vector<long long> claves(kFilas);
    for (int i = 0; i < kFilas; ++i) claves[static_cast<size_t>(i)] = i + 1;
    for (auto _ : state) {
        state.PauseTiming();
        Abre();
        double desde = -1, cancelCpu = -1;
        QElapsedTimer reloj;
        const auto vuelta = [&] {
            if (!Leyendo()) return;
            if (desde < 0) desde = CpuMs();
            if (cancela && cancelCpu < 0 && CpuMs() - desde >= 10) {
                cancelCpu = CpuMs();
                reloj.start();
                gGrilla->CmdCancel->click();
            }
        };
        UltimaEntreEscrituras(state, vuelta, espera, esperaWall);
        bien = bien && desde >= 0 && !Leyendo();
        if (cancela) {
            bien = bien && cancelCpu >= 0 && MuestraPagina(claves, 1);
            parada = std::max(parada, CpuMs() - cancelCpu);
            paradaWall = std::max(paradaWall, static_cast<double>(reloj.nsecsElapsed()) / 1e6);
        } else {
            bien = bien && gGrilla->PaginaActual() == kUltima && MuestraPagina(claves, kUltima) &&
                   gGrilla->TotalRegistros() == kFilas;
        }
        state.ResumeTiming();
    }
    if (!bien) state.SkipWithError("no read of one moment, a wrong page or count, or the read held after it");
    state.counters["espera_cpu"] = espera;
    state.counters["espera_wall"] = esperaWall;
    state.counters["parada_cpu"] = parada;
    state.counters["parada_wall"] = paradaWall;
}

// Last, clicked on the grid sorted by Nombre while the other station writes:
// its keys are more than a read of one moment sorts on the grid's own
// connection, so they are sorted beside the window with no read held, and
// the page is shown as read once the counts taken again run out. The longest
// wait of the event loop meanwhile (target <= 100 ms).
void UnaLecturaOrdenada(benchmark::State& state) {
    double espera = 0, esperaWall = 0;
    bool bien = true;
    for (auto _ : state) {
        state.PauseTiming();
        Abre();
        Ordena();
        bool sostenida = false;
        UltimaEntreEscrituras(
            state, [&] { sostenida = sostenida || Leyendo(); }, espera, esperaWall);
        bien = bien && !sostenida && !Leyendo() && gGrilla->PaginaActual() == kUltima &&
               MuestraPagina(gOrdenados, kUltima);
        state.ResumeTiming();
    }
    if (!bien) state.SkipWithError("a read held over the sort, or a wrong page");
    state.counters["espera_cpu"] = espera;
    state.counters["espera_wall"] = esperaWall;
}

// The process may run on one core only (taskset -c N).
bool UnNucleo() {
    cpu_set_t nucleos;
    CPU_ZERO(&nucleos);
    return sched_getaffinity(0, sizeof nucleos, &nucleos) == 0 && CPU_COUNT(&nucleos) == 1;
}

// Timed in the process's CPU: the work of the grid's side thread counts.
void Registra(const char* nombre, auto&& funcion, int iteraciones, auto... argumentos) {
    benchmark::RegisterBenchmark(nombre, funcion, argumentos...)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iteraciones)
        ->MeasureProcessCPUTime();
}

}  // namespace

int main(int argc, char** argv) {
    BaseBench base(argc, argv, QStringLiteral("escala.db"), Llena);
    gRuta = base.Ruta();
    qz::SetDialogService(std::make_unique<CuentaCajas>());
    Crudo crudo(base.Ruta());
    gCrudo = &crudo;
    gOrden = crudo.Prepara("SELECT ID FROM T ORDER BY Nombre, ID");
    gOrdenados = crudo.Lee(gOrden);

    auto grilla = std::make_unique<qz::QzDbGrid>();
    gGrilla = grilla.get();
    grilla->ReadProperties(qz::BolsaPropiedades());
    grilla->SetPrimaryKey(QStringLiteral("ID"));
    grilla->SetPagesize(kTamano);

    Registra("Orden/Crudo", OrdenCrudo, 1);
    Registra("Orden/PrimeraPagina", OrdenPrimera, 1);
    Registra("Orden/UltimaPagina", OrdenSalto, 1, kUltima);
    Registra("Orden/PaginaSiguiente", OrdenSalto, 1, 2);
    Registra("Orden/PaginaMedia", OrdenSalto, 1, kUltima / 2);
    Registra("Clave/PaginaSiguiente", ClaveSiguiente, 10);
    Registra("Busqueda/Crudo/Todos", RecorridoCrudo, 1, true);
    Registra("Busqueda/Crudo/Nombre", RecorridoCrudo, 1, false);
    Registra("Busqueda/Pocas/Todos", BuscaPrimera, 1, true, kPocas);
    Registra("Busqueda/Pocas/Nombre", BuscaPrimera, 1, false, kPocas);
    Registra("Busqueda/Muchas/Nombre", BuscaPrimera, 1, false, kMuchas);
    Registra("Busqueda/Cancelada", BuscaCancelada, 1);
    Registra("Orden/Espera", OrdenEspera, 1);
    Registra("Orden/Busqueda", OrdenBusca, 1);
    Registra("Orden/Cancelada", OrdenCancelada, 1);
    Registra("Desordenada/Pocas/Todos", BuscaDesordenada, 1, true, kPocas, "D");
    Registra("Desordenada/Muchas/Nombre", BuscaDesordenada, 1, false, kMuchas, "D");
    Registra("Desordenada2/Muchas/Nombre", BuscaDesordenada, 1, false, kMuchas, "D2");
    Registra("UnaLectura/Entera", UnaLectura, 1, false);
    Registra("UnaLectura/Cancelada", UnaLectura, 1, true);
    Registra("UnaLectura/Ordenada", UnaLecturaOrdenada, 1);

    RatioReporter r;
    benchmark::RunSpecifiedBenchmarks(&r);
    std::printf("%s\n", UnNucleo() ? "pinned to one core: the wall of the side read's lines counts its waits"
                                   : "NOT pinned to one core (run under taskset -c N): the wall of the side "
                                     "read's lines is read beside other cores");
    r.PrintRatio("sorted by Nombre, first page / one sort of the keys", "Orden/PrimeraPagina", "Orden/Crudo",
                 1.5, 1.5);
    r.PrintRatio("sorted by Nombre, first jump to the last page after the first / the next page in key order",
                 "Orden/UltimaPagina", "Clave/PaginaSiguiente", 10);
    r.PrintRatio("sorted by Nombre, next page after the first / the next page in key order",
                 "Orden/PaginaSiguiente", "Clave/PaginaSiguiente", 10);
    r.PrintRatio("sorted by Nombre, middle page after the first / the next page in key order",
                 "Orden/PaginaMedia", "Clave/PaginaSiguiente", 10);
    r.PrintRatio("search over every column, first page / one scan", "Busqueda/Pocas/Todos",
                 "Busqueda/Crudo/Todos", 1.5);
    r.PrintRatio("search over one column, first page / one scan", "Busqueda/Pocas/Nombre",
                 "Busqueda/Crudo/Nombre", 1.5);
    for (const char* que : {"Busqueda/Pocas/Todos", "Busqueda/Pocas/Nombre", "Busqueda/Muchas/Nombre"})
        r.PrintCounters((std::string(que) + ", longest wait of the event loop").c_str(), que, "espera", 100);
    r.PrintCounters("cancelled search, from the click until it stopped", "Busqueda/Cancelada", "parada", 100);
    r.PrintCounters("first sort by Nombre, longest wait of the event loop", "Orden/Espera", "espera", 100,
                    100);
    r.PrintCounters("search sorted by Nombre, longest wait of the event loop", "Orden/Busqueda", "espera",
                    100, 100);
    r.PrintCounters("first sort by Nombre cancelled at the first turn, from the click until it stopped",
                    "Orden/Cancelada", "parada", 100, 100);
    for (const char* que :
         {"Desordenada/Pocas/Todos", "Desordenada/Muchas/Nombre", "Desordenada2/Muchas/Nombre"}) {
        r.PrintCounters(
            (std::string(que) + ", rows stored out of key order, longest wait of the event loop").c_str(),
            que, "espera", 100);
        std::printf(
            "%s, rows stored out of key order, until its count arrived: %.1f wall, %.1f CPU ms (for "
            "information)\n",
            que, r.Wall(que), r.Cpu(que));
        // A count, not a time: a draft copies what its step changes, a position or two.
        const double copias = r.Counter(que, "copias"), posiciones = r.Counter(que, "posiciones");
        std::printf(
            "%s, the grid's value copied %.0f times, %.0f of the walk's positions with it: %.2f a copy "
            "(target <= %.2f: %s)\n",
            que, copias, posiciones, posiciones / copias, RatioReporter::Meta(2.0),
            RatioReporter::Verdict(posiciones / copias, 2.0));
    }
    r.PrintRatio(
        "search over one column finding most rows stored out of key order, until its count arrived, "
        "2,200,000 rows / 1,100,000",
        "Desordenada2/Muchas/Nombre", "Desordenada/Muchas/Nombre", 2.3);
    r.PrintCounters(
        "last page while another station commits before every statement (its last count under one "
        "read), longest wait of the event loop",
        "UnaLectura/Entera", "espera", 100, 100);
    std::printf("the same, until the last page showed: %.1f wall, %.1f CPU ms (for information)\n",
                r.Wall("UnaLectura/Entera"), r.Cpu("UnaLectura/Entera"));
    r.PrintCounters("the same cancelled 10 ms into its count under one read, from the click until it stopped",
                    "UnaLectura/Cancelada", "parada", 100, 100);
    r.PrintCounters(
        "the same sorted by Nombre, its keys sorted beside the window with no read held, longest "
        "wait of the event loop",
        "UnaLectura/Ordenada", "espera", 100, 100);
    grilla.reset();
    return r.ExitCode();
}
