// What a whole recording costs: the scheduler over 2,000 demo pieces of
// equipment, each recording one transaction (its recording and its due
// dates commit together), against the same statements each committed on its
// own, as the scheduler sent them before. Prints the ratio, the CPU time of a
// recording per piece of equipment (target <= 0.5 ms; run it with TMPDIR on a
// RAM disk) and the disk syncs per piece of equipment (the C library's fsync
// and fdatasync calls, counted; target 1).
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include "RatioReporter.h"

#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "maintenance/V_MA_MANT.h"
#include "platform/data/Ado.h"
#include "platform/data/Clock.h"
#include "platform/data/DbBackend.h"
#include "platform/services/ClsConexion.h"
#include "startup/BaseEmbebida.h"

namespace {

constexpr int kEquipos = 2000;

// ---- Counting syncs: the C library's own, as SQLite calls them ------------
// A counting file layer missed the log's syncs; the library calls are what
// reaches the disk, whatever layer asks for them.

std::atomic<long> gSincronizaciones{0};

template <typename F>
F Real(const char* nombre) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nombre));
}

}  // namespace

extern "C" int fsync(int fd) {
    static const auto real = Real<int (*)(int)>("fsync");
    ++gSincronizaciones;
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    static const auto real = Real<int (*)(int)>("fdatasync");
    ++gSincronizaciones;
    return real(fd);
}

namespace {

// ---- The demo database ------------------------------------------------------

QString CodigoEquipo(int i) {
    return QStringLiteral("EQ-%1").arg(i, 4, 10, QLatin1Char('0'));
}

struct Base {
    QTemporaryDir carpeta;
    qz::ado::ConnectionPtr conn;
    std::vector<QStringList> sentencias;  // each equipment's statements, as the scheduler sends them
};

Base& LaBase() {
    static Base base;
    if (!base.conn) {
        base.conn = qz::ado::Connection::OpenSqlite(base.carpeta.filePath(QStringLiteral("demo.db")));
        qz::PreparaBaseEmbebida(*base.conn, true);
        qz::ado::TransactionGuard tx(*base.conn);
        const QString demo[] = {QStringLiteral("CMP-001"), QStringLiteral("CMP-002"),
                                QStringLiteral("GEN-001")};
        for (int i = 1; i <= kEquipos; ++i)
            base.conn->ExecuteParams(
                QStringLiteral("INSERT INTO V_MA_MANTENIMIENTOS (Codigo, CUENTA, Descripcion, HsActuales, "
                               "HsSemanales, FhUltimoMantenimiento, IdMantenimiento, UltimaSecuencia, "
                               "tultmantenimiento) SELECT ?, CUENTA, Descripcion, HsActuales, HsSemanales, "
                               "FhUltimoMantenimiento, IdMantenimiento, UltimaSecuencia, tultmantenimiento "
                               "FROM V_MA_MANTENIMIENTOS WHERE Codigo = ?"),
                {CodigoEquipo(i), demo[i % 3]});
        tx.Commit();
        // The rows as the recording finds them, put back before the replay.
        base.conn->backend().Run(
            QStringLiteral("CREATE TABLE QZ_BENCH_ANTES AS SELECT * FROM V_MA_MANTENIMIENTOS"));
        qz::gConexion().Adjuntar(base.conn, QStringLiteral("SQLITE"), QStringLiteral("DEMO"));
        qz::gConexion().Usuario = QStringLiteral("bench");
    }
    return base;
}

bool TodosEn(int horas) {
    const auto hechos = LaBase().conn->Execute(
        QStringLiteral("SELECT COUNT(*) FROM V_MA_MANTENIMIENTOS WHERE HsActuales = %1").arg(horas));
    return hechos->Fields(0).Value().toInt() == kEquipos;
}

// The replay must find the rows as the recording found them: SQLite writes
// no page for an update that leaves a row as it was, and a replay over the
// rows already recorded would count no write and no sync at all.
void RestauraFilas() {
    qz::ado::Connection& conn = *LaBase().conn;
    qz::ado::TransactionGuard tx(conn);
    conn.backend().Run(QStringLiteral("DELETE FROM V_MA_MANTENIMIENTOS"));
    conn.backend().Run(QStringLiteral("INSERT INTO V_MA_MANTENIMIENTOS SELECT * FROM QZ_BENCH_ANTES"));
    tx.Commit();
}

bool EsDeTransaccion(const QString& sql) {
    return sql.endsWith(QLatin1String("TRANSACTION"));
}

// ---- The two ways -----------------------------------------------------------

int gHoras = 300;
double gSyncsUna = 0, gSyncsCada = 0;  // disk syncs per equipment of each way

// Now: each recording is one transaction.
void UnaTransaccion(benchmark::State& state) {
    Base& base = LaBase();
    const QString hoy = qz::Today().toString(QStringLiteral("dd/MM/yyyy"));
    base.sentencias.assign(kEquipos, {});
    int actual = 0;
    base.conn->SetStatementTrace([&](const QString& sql) {
        if (!EsDeTransaccion(sql)) base.sentencias[static_cast<size_t>(actual)] << sql;
    });
    const long antes = gSincronizaciones;
    for (auto _ : state) {
        ++gHoras;
        for (actual = 0; actual < kEquipos; ++actual) {
            QString tipo = QStringLiteral("MP Comun");
            qz::ActualizaMantenimiento(CodigoEquipo(actual + 1), hoy, gHoras, false, tipo);
        }
    }
    base.conn->SetStatementTrace({});
    if (!TodosEn(gHoras)) state.SkipWithError("not every one recorded");
    gSyncsUna = static_cast<double>(gSincronizaciones - antes) / (state.iterations() * kEquipos);
    state.counters["syncs_per_equipment"] = gSyncsUna;
}

// Before: the same statements, each write committed on its own.
void CadaSentencia(benchmark::State& state) {
    Base& base = LaBase();
    if (base.sentencias.empty()) return state.SkipWithError("the one-transaction run goes first");
    long sincronizaciones = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RestauraFilas();
        const long antes = gSincronizaciones;
        state.ResumeTiming();
        for (const QStringList& equipo : base.sentencias)
            for (const QString& sql : equipo) base.conn->Execute(sql);
        sincronizaciones += gSincronizaciones - antes;
    }
    if (!TodosEn(gHoras)) state.SkipWithError("the replay did not record every one");
    gSyncsCada = static_cast<double>(sincronizaciones) / (state.iterations() * kEquipos);
    state.counters["syncs_per_equipment"] = gSyncsCada;
}

BENCHMARK(UnaTransaccion)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CadaSentencia)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qz::PreparaZonaHoraria();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    qz::gConexion().Desconectar();
    std::printf("scheduler over %d pieces of equipment: each statement committed / one commit each = %.2f\n",
                kEquipos, reporter.Ratio("CadaSentencia", "UnaTransaccion"));
    std::printf("recording a maintenance: %.3f ms CPU, %.3f ms wall per equipment (target <= 0.50 ms CPU)\n",
                reporter.cpuPerIteration["UnaTransaccion"] / kEquipos,
                reporter.perIteration["UnaTransaccion"] / kEquipos);
    std::printf("disk syncs per equipment: each statement committed %.2f, one commit each %.4f (target 1)\n",
                gSyncsCada, gSyncsUna);
    return 0;
}
