// The data layer against raw sqlite3 doing the same work its best way: a
// 1,000-row select (one column read, every value read, integer columns), its
// statement prepared once and each value read in its stored type, and a
// 1,000-statement batch with new values every run, prepared once and bound in
// one transaction (the same batch text run again, which the layer keeps
// rewritten, is a second line). Each side checks what it read or wrote.
// Prints the layer/raw ratio of each, wall and CPU, beside its target (read
// on the CPU ratio); exits non-zero when a side did not run or did not do
// its work. The select of integer columns runs both sides in one run, and
// is counted in instructions too (callgrind; on a machine without valgrind
// that line is skipped, saying why).
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include "RatioReporter.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/data/Ado.h"
#include "platform/data/Clock.h"
#include "platform/data/SqlDialect.h"
#include "platform/data/SqliteBackend.h"

namespace {

constexpr int kRows = 1000;

QTemporaryDir& Dir() {
    static QTemporaryDir dir;
    return dir;
}

QString DbFile(const char* name) {
    return Dir().filePath(QString::fromLatin1(name));
}

const char* kCreate =
    "CREATE TABLE T (Id INTEGER PRIMARY KEY, Codigo NVARCHAR(20), Nombre NVARCHAR(60), Importe MONEY, Fecha "
    "DATETIME)";
const char* kSelectTexts = "SELECT * FROM T ORDER BY Id";
const char* kSelectIntegers = "SELECT * FROM N ORDER BY Id";

// The raw side's connection, opened as the layer opens its own: one thread
// uses it, so the engine takes no mutex for each call.
void OpenRaw(sqlite3** db, const QString& file = DbFile("bench.db")) {
    sqlite3_open_v2(file.toUtf8().constData(), db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
}

void Fill(const QString& file) {
    auto conn = qz::ado::Connection::OpenSqlite(file);
    if (!conn->TableColumns(QStringLiteral("T")).empty()) return;
    conn->Execute(QString::fromLatin1(kCreate));
    conn->Execute(
        QStringLiteral("CREATE TABLE N (Id INTEGER PRIMARY KEY, A INT, B INT, C SMALLINT, D BIGINT)"));
    qz::ado::TransactionGuard tx(*conn);
    for (int i = 0; i < kRows; ++i) {
        conn->ExecuteParams(QStringLiteral("INSERT INTO T (Codigo, Nombre, Importe, Fecha) VALUES (?,?,?,?)"),
                            {QStringLiteral("C%1").arg(i), QStringLiteral("Nombre %1").arg(i), i * 1.5,
                             QStringLiteral("2024-01-01 10:00:00")});
        conn->ExecuteParams(QStringLiteral("INSERT INTO N (A, B, C, D) VALUES (?,?,?,?)"),
                            {i, i * 7, i % 100, 1000000LL * i});
    }
    tx.Commit();
}

// The sum of every value of N: what a full read of its rows must add up to.
long long SumOfN() {
    long long sum = 0;
    for (long long i = 0; i < kRows; ++i) sum += (i + 1) + i + i * 7 + i % 100 + 1000000LL * i;
    return sum;
}

// ---- Checks: what the layer read is what the engine holds -----------------

// One value as raw sqlite3 holds it, for comparison with the layer's.
QVariant RawValue(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
            return static_cast<qlonglong>(sqlite3_column_int64(st, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(st, i);
        case SQLITE_NULL:
            return {};
        default:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                     sqlite3_column_bytes(st, i));
    }
}

bool SameValue(const QVariant& layer, const QVariant& raw) {
    if (!raw.isValid()) return layer.isNull();
    switch (raw.typeId()) {
        case QMetaType::LongLong:
            return layer.toLongLong() == raw.toLongLong();
        case QMetaType::Double:
            return layer.toDouble() == raw.toDouble();
        default:  // a date is compared as the text it is stored as
            return layer.typeId() == QMetaType::QDateTime
                       ? layer.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) == raw.toString()
                       : layer.toString() == raw.toString();
    }
}

// Every value of every row of `sql` read through the layer equals the engine's.
bool LayerReadsAsRaw(qz::ado::Connection& conn, const char* sql) {
    sqlite3* db = nullptr;
    OpenRaw(&db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    auto rs = conn.Execute(QString::fromLatin1(sql));
    bool same = rs->FieldCount() == sqlite3_column_count(st);
    int rows = 0;
    // The layer moves on only from a row it has: a shorter result stops here.
    while (same && sqlite3_step(st) == SQLITE_ROW) {
        same = !rs->EOF_();
        for (int i = 0; same && i < rs->FieldCount(); ++i)
            same = SameValue(rs->Fields(i).Value(), RawValue(st, i));
        if (!same) break;
        rs->MoveNext();
        ++rows;
    }
    same = same && rows == kRows && rs->EOF_();
    sqlite3_finalize(st);
    sqlite3_close(db);
    return same;
}

// ---- Selects ---------------------------------------------------------------

void LayerSelect(benchmark::State& state) {
    Fill(DbFile("bench.db"));
    auto conn = qz::ado::Connection::OpenSqlite(DbFile("bench.db"));
    if (!LayerReadsAsRaw(*conn, kSelectTexts)) return state.SkipWithError("the layer read other values");
    for (auto _ : state) {
        auto rs = conn->Execute(QString::fromLatin1(kSelectTexts));
        double sum = 0;
        int rows = 0;
        for (; !rs->EOF_(); rs->MoveNext(), ++rows) sum += rs->Fields(3).Value().toDouble();
        if (rows != kRows) return state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(sum);
    }
}

// The same select with every value read as the program reads it, a QVariant
// owning its data; raw sqlite3 only lends pointers.
void LayerSelectEveryField(benchmark::State& state) {
    Fill(DbFile("bench.db"));
    auto conn = qz::ado::Connection::OpenSqlite(DbFile("bench.db"));
    if (!LayerReadsAsRaw(*conn, kSelectTexts)) return state.SkipWithError("the layer read other values");
    for (auto _ : state) {
        auto rs = conn->Execute(QString::fromLatin1(kSelectTexts));
        int rows = 0;
        for (; !rs->EOF_(); rs->MoveNext(), ++rows)
            for (int i = 0; i < 5; ++i) benchmark::DoNotOptimize(rs->Fields(i).Value());
        if (rows != kRows) return state.SkipWithError("rows missing");
    }
}

// The engine's best reading of the same rows: the statement prepared once,
// every value read in the type it is stored in (an integer as an integer, a
// real as a real, a text as its bytes), as the layer reads it.
void RawSelect(benchmark::State& state) {
    Fill(DbFile("bench.db"));
    sqlite3* db = nullptr;
    OpenRaw(&db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kSelectTexts, -1, &st, nullptr);
    for (auto _ : state) {
        double sum = 0;
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < 5; ++i) {
                switch (sqlite3_column_type(st, i)) {
                    case SQLITE_INTEGER:
                        benchmark::DoNotOptimize(sqlite3_column_int64(st, i));
                        break;
                    case SQLITE_FLOAT:
                        benchmark::DoNotOptimize(sqlite3_column_double(st, i));
                        break;
                    case SQLITE_NULL:
                        break;
                    default:
                        benchmark::DoNotOptimize(sqlite3_column_text(st, i));
                        benchmark::DoNotOptimize(sqlite3_column_bytes(st, i));
                }
            }
            sum += sqlite3_column_double(st, 3);
            ++rows;
        }
        sqlite3_reset(st);
        if (rows != kRows) state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// Integer columns only, the select run and its rows walked as the select of
// text columns above: the layer loads every value of every row, the caller
// reads one (a key, as the program reads it); raw sqlite3 reads all five.
// One such select through the layer; false when a row or its key is missing.
// Out of line, so that an instruction count (callgrind) names it.
__attribute__((noinline)) bool LayerIntegersOnce(qz::ado::Connection& conn) {
    auto rs = conn.Execute(QString::fromLatin1(kSelectIntegers));
    long long sum = 0;
    int rows = 0;
    for (; !rs->EOF_(); rs->MoveNext(), ++rows) sum += rs->Fields(0).Value().toInt();
    benchmark::DoNotOptimize(sum);
    return rows == kRows && sum == kRows * (kRows + 1) / 2;
}

// The same select with every value read by the caller, each through a
// QVariant made and converted to a number. For information: a QVariant per
// value alone costs more than the target allows (printed below).
void LayerSelectEveryInteger(benchmark::State& state) {
    Fill(DbFile("bench.db"));
    auto conn = qz::ado::Connection::OpenSqlite(DbFile("bench.db"));
    const long long expected = SumOfN();
    for (auto _ : state) {
        auto rs = conn->Execute(QString::fromLatin1(kSelectIntegers));
        long long sum = 0;
        for (; !rs->EOF_(); rs->MoveNext())
            for (int i = 0; i < 5; ++i) sum += rs->Fields(i).Value().toLongLong();
        if (sum != expected) return state.SkipWithError("values missing");
        benchmark::DoNotOptimize(sum);
    }
}

// The raw side of it: every value of the statement's rows, false when one is missing.
__attribute__((noinline)) bool RawIntegersOnce(sqlite3_stmt* st) {
    static const long long expected = SumOfN();
    long long sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < 5; ++i) {
            // Read in its stored type, as the layer must: a Null is no 0,
            // and a fraction in an integer column stays a fraction.
            sqlite3_value* value = sqlite3_column_value(st, i);
            switch (sqlite3_value_type(value)) {
                case SQLITE_INTEGER:
                    sum += sqlite3_value_int64(value);
                    break;
                case SQLITE_NULL:
                    break;
                default:
                    benchmark::DoNotOptimize(sqlite3_value_double(value));
            }
        }
    sqlite3_reset(st);
    benchmark::DoNotOptimize(sum);
    return sum == expected;
}

void RawSelectIntegers(benchmark::State& state) {
    Fill(DbFile("bench.db"));
    sqlite3* db = nullptr;
    OpenRaw(&db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kSelectIntegers, -1, &st, nullptr);
    for (auto _ : state)
        if (!RawIntegersOnce(st)) state.SkipWithError("values missing");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// The time below which a twentieth of `times` fall.
double FastestTwentieth(std::vector<double>& times) {
    const auto at = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 20);
    std::nth_element(times.begin(), at, times.end());
    return *at;
}

// The two sides of the integer select one right after the other, which goes
// first alternating, each timed in this thread's CPU: counter "ratio" is the
// layer's time over raw's, each side's the time its fastest twentieth of
// runs took. Both sides meet the same machine through the run, and another
// program's load only adds time, which the fastest runs are spared the most
// of.
void SelectIntegersPaired(benchmark::State& state) {
    Fill(DbFile("bench.db"));
    auto conn = qz::ado::Connection::OpenSqlite(DbFile("bench.db"));
    if (!LayerReadsAsRaw(*conn, kSelectIntegers)) return state.SkipWithError("the layer read other values");
    sqlite3* db = nullptr;
    OpenRaw(&db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kSelectIntegers, -1, &st, nullptr);
    std::vector<double> layer, raw;
    bool layerFirst = true;
    for (auto _ : state) {
        bool done = true;
        for (const bool isLayer : {layerFirst, !layerFirst}) {
            const double start = ThreadCpuNs();
            done = (isLayer ? LayerIntegersOnce(*conn) : RawIntegersOnce(st)) && done;
            (isLayer ? layer : raw).push_back(ThreadCpuNs() - start);
        }
        if (!done) {
            state.SkipWithError("rows missing");
            break;
        }
        layerFirst = !layerFirst;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (!layer.empty()) state.counters["ratio"] = FastestTwentieth(layer) / FastestTwentieth(raw);
}

// ---- The integer select counted in instructions ----------------------------
// A call more or less for each cell costs the layer a few percent of the
// select's time, less than a busy machine moves it, and by where the code
// lands 1 to 13 percent; its instructions are the same on any machine and any
// load. They are counted by callgrind, in a run of this program of its own
// that reads through one side alone.

constexpr int kCountedCalls = 20;
const char* kSideVariable = "QZ_BENCH_CALLGRIND_SIDE";  // which side a counting run reads
const char* kFileVariable = "QZ_BENCH_CALLGRIND_FILE";  // and the file it reads

// In a counting run: `side` (LayerIntegersOnce or RawIntegersOnce) kCountedCalls times on `file`.
int RunOneSide(const QString& side, const QString& file) {
    auto conn = qz::ado::Connection::OpenSqlite(file);
    sqlite3* db = nullptr;
    OpenRaw(&db, file);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kSelectIntegers, -1, &st, nullptr);
    // Once uncounted on both sides, as a running program finds them: the
    // layer's statement prepared and kept, the pages read.
    conn->Execute(QString::fromLatin1(kSelectIntegers));
    while (sqlite3_step(st) == SQLITE_ROW) {
    }
    sqlite3_reset(st);
    bool done = true;
    for (int i = 0; i < kCountedCalls; ++i)
        done =
            (side == QLatin1String("LayerIntegersOnce") ? LayerIntegersOnce(*conn) : RawIntegersOnce(st)) &&
            done;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return done ? 0 : 1;
}

// valgrind, which counts them; empty when this machine lacks it.
QString Valgrind() {
    return QStandardPaths::findExecutable(QStringLiteral("valgrind"));
}

// The instructions one call of `side` costs, as callgrind counts them (the
// calls it makes included); 0 with `error` said when they could not be counted.
double InstructionsPerCall(const QString& side, std::string& error) {
    const QString valgrind = Valgrind();
    if (valgrind.isEmpty()) {
        error = "valgrind (callgrind) is not installed";
        return 0;
    }
    const QString out = DbFile("callgrind.out");
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kSideVariable), side);
    env.insert(QString::fromLatin1(kFileVariable), DbFile("bench.db"));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(valgrind,
              {QStringLiteral("-q"), QStringLiteral("--tool=callgrind"),
               QStringLiteral("--callgrind-out-file=") + out, QStringLiteral("--collect-atstart=no"),
               QStringLiteral("--toggle-collect=*%1*").arg(side),
               QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))});
    if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
        error = "the counting run failed";
        return 0;
    }
    QFile counted(out);
    if (counted.open(QIODevice::ReadOnly))
        while (!counted.atEnd()) {
            const QByteArray line = counted.readLine().trimmed();
            if (line.startsWith("totals: ")) return line.mid(8).toDouble() / kCountedCalls;
        }
    error = "callgrind gave no count";
    return 0;
}

// Counter "ratio": the layer's instructions for the integer select over raw's.
void SelectIntegersInstructions(benchmark::State& state) {
    Fill(DbFile("bench.db"));
    std::string error;
    double layer = 0, raw = 0;
    for (auto _ : state) {
        layer = InstructionsPerCall(QStringLiteral("LayerIntegersOnce"), error);
        raw = error.empty() ? InstructionsPerCall(QStringLiteral("RawIntegersOnce"), error) : 0;
    }
    if (!error.empty()) return state.SkipWithError(error.c_str());
    state.counters["ratio"] = layer / raw;
    state.counters["layer"] = layer;
    state.counters["raw"] = raw;
}

// What any reading through QVariants costs on top of raw sqlite3: the same
// 5,000 integers, each made a QVariant(int) and read back by toLongLong, as
// the program reads them. (Raw + this) / raw is the least ratio the select of
// every integer value can reach while values are QVariants. For information.
__attribute__((noinline)) QVariant AsVariant(int v) {
    return v;
}

void VariantPerValue(benchmark::State& state) {
    std::vector<int> values(5000);
    for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<int>(i) * 7;
    for (auto _ : state) {
        long long sum = 0;
        for (int v : values) sum += AsVariant(v).toLongLong();
        benchmark::DoNotOptimize(sum);
    }
}

// ---- Batches ---------------------------------------------------------------

// The value row i takes in run `run`: every run writes values no run wrote before.
long long NewValue(int run, int i) {
    return 1000LL * run + i;
}

QString Batch(int run) {
    QString b;
    for (int i = 0; i < kRows; ++i)
        b += QStringLiteral("UPDATE T SET Importe = %1 WHERE Id = %2\r").arg(NewValue(run, i)).arg(i + 1);
    return b;
}

QString Wrapped(const QString& batch) {
    return QStringLiteral("BEGIN TRANSACTION\r") + batch + QStringLiteral("COMMIT TRANSACTION");
}

// The rows hold the values of `run`.
bool HoldsRun(qz::ado::Connection& conn, int run) {
    long long expected = 0;
    for (int i = 0; i < kRows; ++i) expected += NewValue(run, i);
    auto rs = conn.Execute(QStringLiteral("SELECT COUNT(*), SUM(Importe) FROM T"));
    return rs->Fields(0).Value().toInt() == kRows && rs->Fields(1).Value().toLongLong() == expected;
}

// Runs a batch through the layer; false when it was refused or changed another number of rows.
bool RunsWhole(qz::ado::Connection& conn, const QString& batch) {
    long long changed = 0;
    try {
        conn.Execute(batch, &changed);
    } catch (const qz::VbError&) {
        return false;
    }
    return changed == kRows;
}

int gRun = 0;  // runs of the batch so far, of every side: each writes new values

// The program's way: a batch of statements whose values are new every run.
void LayerBatch(benchmark::State& state) {
    Fill(DbFile("bench.db"));
    auto conn = qz::ado::Connection::OpenSqlite(DbFile("bench.db"));
    for (auto _ : state) {
        state.PauseTiming();
        const QString batch = Wrapped(Batch(++gRun));
        state.ResumeTiming();
        if (!RunsWhole(*conn, batch)) return state.SkipWithError("the batch failed");
    }
    if (!HoldsRun(*conn, gRun)) state.SkipWithError("the rows do not hold the batch's values");
}

// The same batch text every run: from the second run the layer runs the
// rewrite it kept of it.
void LayerBatchSameText(benchmark::State& state) {
    Fill(DbFile("bench.db"));
    auto conn = qz::ado::Connection::OpenSqlite(DbFile("bench.db"));
    const int run = ++gRun;
    const QString batch = Wrapped(Batch(run));
    for (auto _ : state)
        if (!RunsWhole(*conn, batch)) return state.SkipWithError("the batch failed");
    if (!HoldsRun(*conn, run)) state.SkipWithError("the rows do not hold the batch's values");
}

// The engine's best way to the same 1,000 updates: one transaction, the
// statement prepared once and its two values bound for each row, new values
// every run as the layer's.
void RawBatch(benchmark::State& state) {
    Fill(DbFile("bench.db"));
    sqlite3* db = nullptr;
    OpenRaw(&db);
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(db, "UPDATE T SET Importe = ? WHERE Id = ?", -1, &update, nullptr);
    for (auto _ : state) {
        const int run = ++gRun;
        bool done = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (int i = 0; i < kRows; ++i) {
            sqlite3_bind_int64(update, 1, NewValue(run, i));
            sqlite3_bind_int64(update, 2, i + 1);
            done = sqlite3_step(update) == SQLITE_DONE && sqlite3_changes(db) == 1 && done;
            sqlite3_reset(update);
        }
        done = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && done;
        if (!done) state.SkipWithError("an update failed");
    }
    sqlite3_finalize(update);
    sqlite3_close(db);
    auto conn = qz::ado::Connection::OpenSqlite(DbFile("bench.db"));
    if (!HoldsRun(*conn, gRun)) state.SkipWithError("the rows do not hold the batch's values");
}

// Where the batch's time goes: the back end alone on split statements, and the
// dialect alone (each on one text, for information).
void BackendBatch(benchmark::State& state) {
    Fill(DbFile("bench.db"));
    qz::ado::SqliteBackend backend(DbFile("bench.db"));
    QStringList statements = Batch(0).split(QLatin1Char('\r'), Qt::SkipEmptyParts);
    statements.prepend(QStringLiteral("BEGIN"));
    statements.append(QStringLiteral("COMMIT"));
    for (auto _ : state)
        for (const auto& s : statements) benchmark::DoNotOptimize(backend.Run(s));
}

void DialectBatch(benchmark::State& state) {
    const QString batch = Wrapped(Batch(0));
    for (auto _ : state) {
        int depth = 0;
        qz::sql::DialectContext ctx;
        ctx.transactionDepth = &depth;
        ctx.columnKind = [](const QStringList&, const QString&) { return qz::sql::ColumnKind::Unknown; };
        benchmark::DoNotOptimize(qz::sql::RewriteForSqlite(batch, ctx));
    }
}

void SplitBatch(benchmark::State& state) {
    const QString batch = Wrapped(Batch(0));
    for (auto _ : state) benchmark::DoNotOptimize(qz::sql::SplitBatch(batch));
}

BENCHMARK(LayerSelect)->Unit(benchmark::kMillisecond);
BENCHMARK(RawSelect)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerSelectEveryField)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerSelectEveryInteger)->Unit(benchmark::kMillisecond);
BENCHMARK(RawSelectIntegers)->Unit(benchmark::kMillisecond);
BENCHMARK(SelectIntegersPaired)->Unit(benchmark::kMillisecond);
BENCHMARK(VariantPerValue)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerBatch)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerBatchSameText)->Unit(benchmark::kMillisecond);
BENCHMARK(RawBatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BackendBatch)->Unit(benchmark::kMillisecond);
BENCHMARK(DialectBatch)->Unit(benchmark::kMillisecond);
BENCHMARK(SplitBatch)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (const char* side = std::getenv(kSideVariable))
        return RunOneSide(QString::fromLatin1(side), QString::fromLocal8Bit(std::getenv(kFileVariable)));
    if (!RatioReporter::FactorValido()) return 1;
    qz::PreparaZonaHoraria();
    benchmark::Initialize(&argc, argv);
    // Counted only where valgrind is: a machine without it skips the line and says why.
    const bool cuenta = !Valgrind().isEmpty();
    if (cuenta)
        benchmark::RegisterBenchmark("SelectIntegersInstructions", SelectIntegersInstructions)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("select 1,000 rows, one column read: layer/raw", "LayerSelect", "RawSelect", 1.30);
    reporter.PrintRatio("every value of 1,000 rows through a record set: layer/raw", "LayerSelectEveryField",
                        "RawSelect", 1.30);
    reporter.PrintCounter(
        "1,000-row select, integer columns: layer/raw, CPU, both in one run, each at its "
        "fastest twentieth",
        "SelectIntegersPaired", "ratio", 1.20);
    if (cuenta)
        reporter.PrintCounter("  the same in instructions (callgrind)", "SelectIntegersInstructions", "ratio",
                              1.21);
    else
        RatioReporter::PrintSkipped("  the same in instructions (callgrind)",
                                    "valgrind is not installed; tools/deps.sh installs it with the benches' "
                                    "packages, as ./test.sh does");
    std::printf(
        "  every integer value read through a QVariant: layer/raw = %.2f CPU (none; for information)\n",
        reporter.CpuRatio("LayerSelectEveryInteger", "RawSelectIntegers"));
    const double raw = reporter.Cpu("RawSelectIntegers");
    std::printf(
        "  of which a QVariant per value alone: (raw + QVariants)/raw = %.2f CPU (the least reachable)\n",
        (raw + reporter.Cpu("VariantPerValue")) / raw);
    reporter.PrintRatio("batch of 1,000 statements, new values every run: layer/raw", "LayerBatch",
                        "RawBatch", 2.00);
    reporter.PrintRatio("  the same batch text every run (its rewrite kept): layer/raw", "LayerBatchSameText",
                        "RawBatch", 1.30);
    return reporter.ExitCode();
}
