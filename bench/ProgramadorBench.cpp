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
#include "platform/services/ClsConexion.h"
#include "startup/BaseEmbebida.h"

namespace {

constexpr int kEquipos = 2000;

// ---- Counting syncs: the C library's own, as SQLite calls them ------------
// A counting file layer missed the log's syncs; the library calls are what
// reaches the disk, whatever layer asks for them.

std::atomic<long> gSincronizaciones{0};
double gSincronizacionesPorEquipo = 0;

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

bool EsDeTransaccion(const QString& sql) {
    return sql.endsWith(QLatin1String("TRANSACTION"));
}

// ---- The two ways -----------------------------------------------------------

int gHoras = 300;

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
    gSincronizacionesPorEquipo =
        static_cast<double>(gSincronizaciones - antes) / (state.iterations() * kEquipos);
    state.counters["syncs_per_equipment"] = gSincronizacionesPorEquipo;
}

// Before: the same statements, each write committed on its own.
void CadaSentencia(benchmark::State& state) {
    Base& base = LaBase();
    if (base.sentencias.empty()) return state.SkipWithError("the one-transaction run goes first");
    const long antes = gSincronizaciones;
    for (auto _ : state)
        for (const QStringList& equipo : base.sentencias)
            for (const QString& sql : equipo) base.conn->Execute(sql);
    state.counters["syncs_per_equipment"] =
        static_cast<double>(gSincronizaciones - antes) / (state.iterations() * kEquipos);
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
    std::printf("disk syncs per equipment = %.4f (target 1)\n", gSincronizacionesPorEquipo);
    return 0;
}
