// What a whole recording costs: the scheduler over 100, 1,000 and 10,000 demo
// pieces of equipment, each recording one transaction (its recording and its
// due dates commit together). Prints the CPU time of a recording per piece of
// equipment at each size (target <= 0.5 ms; run it with TMPDIR on a RAM disk)
// and its growth from one size to the next. At 1,000: the same statements each
// committed on its own, as the scheduler sent them before, and the disk syncs
// per piece of equipment of both ways (the C library's fsync and fdatasync
// calls, counted; target one, the log's checkpoints aside).
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include "BaseBench.h"
#include "RatioReporter.h"

#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "maintenance/V_MA_MANT.h"
#include "platform/data/Ado.h"
#include "platform/data/Clock.h"
#include "platform/data/DbBackend.h"
#include "platform/services/ClsConexion.h"
#include "startup/BaseEmbebida.h"

namespace {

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
    return QStringLiteral("EQ-%1").arg(i, 5, 10, QLatin1Char('0'));
}

struct Base {
    int equipos = 0;
    QTemporaryDir carpeta;
    qz::ado::ConnectionPtr conn;
    std::vector<QStringList> sentencias;  // each equipment's statements, as the scheduler sends them
    int horas = 300;                      // the hours of the last recording
};

// A demo file of `equipos` pieces of equipment, each a copy of one of the
// demo's three, made as the program makes its file (its schema created on
// this connection), and the program's connection from then on.
Base& LaBase(int equipos) {
    static std::map<int, std::unique_ptr<Base>> bases;
    auto& base = bases[equipos];
    if (!base) {
        base = std::make_unique<Base>();
        base->equipos = equipos;
        base->conn = qz::ado::Connection::OpenSqlite(base->carpeta.filePath(QStringLiteral("demo.db")));
        qz::PreparaBaseEmbebida(*base->conn, true);
        qz::ado::TransactionGuard tx(*base->conn);
        const QString demo[] = {QStringLiteral("CMP-001"), QStringLiteral("CMP-002"),
                                QStringLiteral("GEN-001")};
        for (int i = 1; i <= equipos; ++i)
            base->conn->ExecuteParams(
                QStringLiteral("INSERT INTO V_MA_MANTENIMIENTOS (Codigo, CUENTA, Descripcion, HsActuales, "
                               "HsSemanales, FhUltimoMantenimiento, IdMantenimiento, UltimaSecuencia, "
                               "tultmantenimiento) SELECT ?, CUENTA, Descripcion, HsActuales, HsSemanales, "
                               "FhUltimoMantenimiento, IdMantenimiento, UltimaSecuencia, tultmantenimiento "
                               "FROM V_MA_MANTENIMIENTOS WHERE Codigo = ?"),
                {CodigoEquipo(i), demo[i % 3]});
        tx.Commit();
        // The rows as the recording finds them, put back before the replay.
        base->conn->backend().Run(
            QStringLiteral("CREATE TABLE QZ_BENCH_ANTES AS SELECT * FROM V_MA_MANTENIMIENTOS"));
    }
    qz::gConexion().Adjuntar(base->conn, QStringLiteral("SQLITE"), QStringLiteral("DEMO"));
    qz::gConexion().Usuario = QStringLiteral("bench");
    return *base;
}

bool TodosEn(const Base& base) {
    const auto hechos = base.conn->Execute(
        QStringLiteral("SELECT COUNT(*) FROM V_MA_MANTENIMIENTOS WHERE HsActuales = %1").arg(base.horas));
    return hechos->Fields(0).Value().toInt() == base.equipos;
}

// The replay must find the rows as the recording found them: SQLite writes
// no page for an update that leaves a row as it was, and a replay over the
// rows already recorded would count no write and no sync at all.
void RestauraFilas(Base& base) {
    qz::ado::Connection& conn = *base.conn;
    qz::ado::TransactionGuard tx(conn);
    conn.backend().Run(QStringLiteral("DELETE FROM V_MA_MANTENIMIENTOS"));
    conn.backend().Run(QStringLiteral("INSERT INTO V_MA_MANTENIMIENTOS SELECT * FROM QZ_BENCH_ANTES"));
    tx.Commit();
}

bool EsDeTransaccion(const QString& sql) {
    return sql.endsWith(QLatin1String("TRANSACTION"));
}

// ---- The two ways -----------------------------------------------------------

// The sizes measured; the replay of each statement committed on its own runs on the middle one.
constexpr int kTamanos[] = {100, 1000, 10000};
constexpr int kEquiposReplay = 1000;
constexpr double kMeta = 0.5;        // ms CPU of a recording per equipment
constexpr double kMetaSyncs = 1.01;  // disk syncs per equipment, one commit each
double gSyncsUna = std::nan(""),
       gSyncsCada = std::nan("");  // disk syncs per equipment, each way, at the replay's size

std::string Nombre(const char* que, int equipos) {
    return std::string(que) + "/" + std::to_string(equipos);
}

// One recording on every piece of equipment, at the next hours; with
// `reune`, each one's statements are gathered for the replay.
void RegistraTodos(Base& base, bool reune) {
    const QString hoy = qz::Today().toString(QStringLiteral("dd/MM/yyyy"));
    int actual = 0;
    if (reune) {
        base.sentencias.assign(static_cast<size_t>(base.equipos), {});
        base.conn->SetStatementTrace([&](const QString& sql) {
            if (!EsDeTransaccion(sql)) base.sentencias[static_cast<size_t>(actual)] << sql;
        });
    }
    ++base.horas;
    for (actual = 0; actual < base.equipos; ++actual) {
        QString tipo = QStringLiteral("MP Comun");
        qz::ActualizaMantenimiento(CodigoEquipo(actual + 1), hoy, base.horas, false, tipo);
    }
    if (reune) base.conn->SetStatementTrace({});
}

// Now: each recording is one transaction.
void UnaTransaccion(benchmark::State& state, int equipos) {
    Base& base = LaBase(equipos);
    // Once untimed: the figure is a running program's, its statements prepared and its pages read.
    RegistraTodos(base, false);
    const long antes = gSincronizaciones;
    for (auto _ : state) RegistraTodos(base, false);
    if (!TodosEn(base)) state.SkipWithError("not every one recorded");
    const double syncs = static_cast<double>(gSincronizaciones - antes) / (state.iterations() * equipos);
    if (equipos == kEquiposReplay) gSyncsUna = syncs;
    state.counters["syncs_per_equipment"] = syncs;
}

// Before: the same statements, each write committed on its own. They are
// gathered, untimed, by a recording from the rows as the replay finds them.
void CadaSentencia(benchmark::State& state) {
    Base& base = LaBase(kEquiposReplay);
    long sincronizaciones = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RestauraFilas(base);
        RegistraTodos(base, true);
        RestauraFilas(base);
        const long antes = gSincronizaciones;
        state.ResumeTiming();
        for (const QStringList& equipo : base.sentencias)
            for (const QString& sql : equipo) base.conn->Execute(sql);
        sincronizaciones += gSincronizaciones - antes;
    }
    if (!TodosEn(base)) state.SkipWithError("the replay did not record every one");
    gSyncsCada = static_cast<double>(sincronizaciones) / (state.iterations() * kEquiposReplay);
    state.counters["syncs_per_equipment"] = gSyncsCada;
}

}  // namespace

int main(int argc, char** argv) {
    BaseBench base(argc, argv);
    for (int equipos : kTamanos)
        benchmark::RegisterBenchmark(Nombre("UnaTransaccion", equipos).c_str(), UnaTransaccion, equipos)
            ->Iterations(std::max(1, kEquiposReplay / equipos))  // at least 1,000 recordings
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CadaSentencia", CadaSentencia)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::string replay = Nombre("UnaTransaccion", kEquiposReplay);
    std::printf(
        "scheduler over %d pieces of equipment: each statement committed / one commit each = %.2f wall, %.2f "
        "CPU (for information)\n",
        kEquiposReplay, reporter.Ratio("CadaSentencia", replay), reporter.CpuRatio("CadaSentencia", replay));
    double anterior = 0;
    int equiposAnterior = 0;
    for (int equipos : kTamanos) {
        const std::string nombre = Nombre("UnaTransaccion", equipos);
        reporter.MideDeNuevo({nombre},
                             [&] { return RatioReporter::Cumple(reporter.Cpu(nombre) / equipos, kMeta); });
        const double cpu = reporter.Cpu(nombre) / equipos;
        std::printf(
            "recording a maintenance, %d equipment: %.3f ms CPU, %.3f ms wall per equipment "
            "(target <= %.2f ms CPU: %s)\n",
            equipos, cpu, reporter.Wall(nombre) / equipos, RatioReporter::Meta(kMeta),
            RatioReporter::Verdict(cpu, kMeta));
        if (equiposAnterior > 0) {
            const double pasos = std::log2(static_cast<double>(equipos) / equiposAnterior);
            std::printf("  per equipment, %d over %d: %.2f CPU (%.2f per doubling; for information)\n",
                        equipos, equiposAnterior, cpu / anterior, std::pow(cpu / anterior, 1.0 / pasos));
        }
        anterior = cpu;
        equiposAnterior = equipos;
    }
    // One sync per commit; the log's checkpoints add one now and then.
    std::printf(
        "disk syncs per equipment at %d: each statement committed %.2f, one commit each %.4f (target <= "
        "%.2f: %s)\n",
        kEquiposReplay, gSyncsCada, gSyncsUna, RatioReporter::Meta(kMetaSyncs),
        RatioReporter::Verdict(gSyncsUna, kMetaSyncs));
    return reporter.ExitCode();
}
