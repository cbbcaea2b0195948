// What the journal costs the program's writes: the same work on a file with
// the rollback journal (SQLite's defaults: journal_mode DELETE, synchronous
// FULL) and on one written ahead (WAL, synchronous FULL), as the program opens
// files now. The work: the programme editor's save of a 20-step programme
// (one delete and 20 inserts), a 1,000-statement script through the script
// runner, and the recording of a maintenance on each of 2,000 pieces of
// equipment (a handful of statements, each committed on its own). Each side
// checks its work. Prints the rollback/WAL ratio of each, wall and CPU: how
// many times faster the program writes now (for information: the journal is
// chosen, these figures have no target).
#include <benchmark/benchmark.h>

#include "BaseBench.h"
#include "RatioReporter.h"

#include <QDate>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "maintenance/ProgramaAlmacen.h"
#include "maintenance/V_MA_MANT.h"
#include "platform/data/Ado.h"
#include "platform/data/Clock.h"
#include "platform/data/SqliteBackend.h"
#include "platform/services/ClsConexion.h"
#include "startup/BaseEmbebida.h"
#include "startup/SentenciasSQL.h"

namespace {

using qz::ado::SqliteJournal;

constexpr int kEquipos = 2000;
constexpr int kPasos = 20;
constexpr int kSentencias = 1000;

// One demo database per journal, in a folder that outlives their connections.
struct Bases {
    QTemporaryDir carpeta;
    std::map<SqliteJournal, qz::ado::ConnectionPtr> abiertas;
};

Bases& LasBases() {
    static Bases bases;
    return bases;
}

QString CodigoEquipo(int i) {
    return QStringLiteral("EQ-%1").arg(i, 4, 10, QLatin1Char('0'));
}

// Copies of the three demo pieces of equipment, all on demo programme 1.
void AgregaEquipos(qz::ado::Connection& conn) {
    qz::ado::TransactionGuard tx(conn);
    const QString demo[] = {QStringLiteral("CMP-001"), QStringLiteral("CMP-002"), QStringLiteral("GEN-001")};
    for (int i = 1; i <= kEquipos; ++i)
        conn.ExecuteParams(
            QStringLiteral("INSERT INTO V_MA_MANTENIMIENTOS (Codigo, CUENTA, Descripcion, HsActuales, "
                           "HsSemanales, FhUltimoMantenimiento, IdMantenimiento, UltimaSecuencia, "
                           "tultmantenimiento) SELECT ?, CUENTA, Descripcion, HsActuales, HsSemanales, "
                           "FhUltimoMantenimiento, IdMantenimiento, UltimaSecuencia, tultmantenimiento "
                           "FROM V_MA_MANTENIMIENTOS WHERE Codigo = ?"),
            {CodigoEquipo(i), demo[i % 3]});
    tx.Commit();
}

// Points gConexion at the demo database of the journal asked for, made the
// first time with the equipment copies. Each journal has its own file.
bool Usa(SqliteJournal journal) {
    Bases& bases = LasBases();
    auto& conn = bases.abiertas[journal];
    const bool wal = journal == SqliteJournal::Wal;
    if (!conn) {
        qz::ado::SetSqliteJournalForMeasurement(journal);
        conn = qz::ado::Connection::OpenSqlite(bases.carpeta.filePath(wal ? "wal.db" : "rollback.db"));
        qz::ado::SetSqliteJournalForMeasurement(SqliteJournal::Wal);
        qz::PreparaBaseEmbebida(*conn, true);
        AgregaEquipos(*conn);
    }
    qz::gConexion().Adjuntar(conn, QStringLiteral("SQLITE"), QStringLiteral("DEMO"));
    qz::gConexion().Usuario = QStringLiteral("bench");
    qz::gConexion().CarpetaDatos = bases.carpeta.path();
    const QString modo = conn->Execute(QStringLiteral("PRAGMA journal_mode"))->Fields(0).Value().toString();
    return modo == (wal ? QStringLiteral("wal") : QStringLiteral("delete"));
}

std::vector<qz::LineaPaso> Pasos() {
    std::vector<qz::LineaPaso> lineas;
    for (int i = 1; i <= kPasos; ++i)
        lineas.push_back({QString::number(i), QString::number(i * 100), QString::number(i * 100 + 99),
                          i % 2 ? QStringLiteral("MP Comun") : QStringLiteral("MP Completo"),
                          i % 4 ? QString() : QStringLiteral("250"), i % 5 ? QString() : QStringLiteral("6"),
                          QStringLiteral("0"), QString()});
    return lineas;
}

void GrabaPrograma(benchmark::State& state, SqliteJournal journal) {
    if (!Usa(journal)) return state.SkipWithError("journal not set");
    const qz::CabeceraPrograma cabecera{QStringLiteral("Programa de prueba"),
                                        QStringLiteral("V_TA_TIPOACEITES"), QStringLiteral("CODIGO"),
                                        QStringLiteral("0001"), true};
    const auto lineas = Pasos();
    for (auto _ : state) {
        const QStringList sentencias =
            qz::SentenciasGrabacion(qz::gConexion(), QStringLiteral("7"), cabecera, lineas, true);
        const QString error = qz::ProgramaAlmacen(qz::gConexion()).EnviaLote(sentencias);
        if (!error.isEmpty()) return state.SkipWithError(error.toUtf8().constData());
    }
}

void Script(benchmark::State& state, SqliteJournal journal) {
    if (!Usa(journal)) return state.SkipWithError("journal not set");
    int vuelta = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QStringList sentencias;
        for (int i = 1; i <= kSentencias; ++i)
            sentencias << QStringLiteral(
                              "UPDATE V_MA_MANTENIMIENTOS SET HsSemanales = %1 WHERE Codigo = '%2'")
                              .arg(vuelta * 10 + i % 10)
                              .arg(CodigoEquipo(i));
        ++vuelta;
        state.ResumeTiming();
        bool fallo = false;
        long nativo = 0;
        QString script, error;
        qz::GActualizarDatoScript(sentencias, fallo, nativo, false, false, script, error, false);
        if (fallo) return state.SkipWithError(error.toUtf8().constData());
    }
}

void RegistraMantenimientos(benchmark::State& state, SqliteJournal journal) {
    if (!Usa(journal)) return state.SkipWithError("journal not set");
    const QString hoy = qz::Today().toString(QStringLiteral("dd/MM/yyyy"));
    int horas = 300;
    for (auto _ : state) {
        for (int i = 1; i <= kEquipos; ++i) {
            QString tipo = QStringLiteral("MP Comun");
            qz::ActualizaMantenimiento(CodigoEquipo(i), hoy, horas, false, tipo);
        }
        state.PauseTiming();
        const auto hechos = qz::gConexion().Conexion()->Execute(
            QStringLiteral("SELECT COUNT(*) FROM V_MA_MANTENIMIENTOS WHERE HsActuales = %1").arg(horas));
        if (hechos->Fields(0).Value().toInt() != kEquipos)
            return state.SkipWithError("not every one recorded");
        ++horas;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEquipos);
}

// Fixed counts keep the whole run within seconds; the recording, a few
// seconds a pass on the rollback journal, runs once.
BENCHMARK_CAPTURE(GrabaPrograma, rollback, SqliteJournal::Rollback)
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GrabaPrograma, wal, SqliteJournal::Wal)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Script, rollback, SqliteJournal::Rollback)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Script, wal, SqliteJournal::Wal)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RegistraMantenimientos, rollback, SqliteJournal::Rollback)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RegistraMantenimientos, wal, SqliteJournal::Wal)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    BaseBench base(argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto porEquipo = [&](const char* nombre) { return reporter.Wall(nombre) / kEquipos; };
    const auto informa = [&](const QString& que, const char* rollback, const char* wal) {
        std::printf("%s: rollback/wal = %.2f wall, %.2f CPU (for information)\n", qPrintable(que),
                    reporter.Ratio(rollback, wal), reporter.CpuRatio(rollback, wal));
    };
    informa(QStringLiteral("programme save, delete + %1 inserts").arg(kPasos), "GrabaPrograma/rollback",
            "GrabaPrograma/wal");
    informa(QStringLiteral("script of %1 statements").arg(kSentencias), "Script/rollback", "Script/wal");
    informa(QStringLiteral("maintenance recorded on %1 pieces of equipment").arg(kEquipos),
            "RegistraMantenimientos/rollback", "RegistraMantenimientos/wal");
    std::printf("  %.2f ms and %.2f ms wall per equipment\n", porEquipo("RegistraMantenimientos/rollback"),
                porEquipo("RegistraMantenimientos/wal"));
    return reporter.ExitCode();
}
