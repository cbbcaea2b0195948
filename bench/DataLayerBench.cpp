// The data layer against raw sqlite3 doing the same work its best way: a
// 1,000-row select (one column read, every value read, integer columns), each
// value read in its stored type, and a 1,000-statement batch, prepared once and
// bound in one transaction. Prints the layer/raw ratio of each, wall and CPU,
// beside its target (read on the CPU ratio); exits non-zero when a side did
// not run.
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include "RatioReporter.h"

#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/data/Ado.h"
#include "platform/data/Clock.h"
#include "platform/data/SqlDialect.h"
#include "platform/data/SqliteBackend.h"

namespace {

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

// The raw side's connection, opened as the layer opens its own: one thread
// uses it, so the engine takes no mutex for each call.
void OpenRaw(sqlite3** db) {
    sqlite3_open_v2(DbFile("bench.db").toUtf8().constData(), db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
}

void Fill(const QString& file) {
    auto conn = qz::ado::Connection::OpenSqlite(file);
    if (!conn->TableColumns(QStringLiteral("T")).empty()) return;
    conn->Execute(QString::fromLatin1(kCreate));
    conn->Execute(
        QStringLiteral("CREATE TABLE N (Id INTEGER PRIMARY KEY, A INT, B INT, C SMALLINT, D BIGINT)"));
    qz::ado::TransactionGuard tx(*conn);
    for (int i = 0; i < 1000; ++i) {
        conn->ExecuteParams(QStringLiteral("INSERT INTO T (Codigo, Nombre, Importe, Fecha) VALUES (?,?,?,?)"),
                            {QStringLiteral("C%1").arg(i), QStringLiteral("Nombre %1").arg(i), i * 1.5,
                             QStringLiteral("2024-01-01 10:00:00")});
        conn->ExecuteParams(QStringLiteral("INSERT INTO N (A, B, C, D) VALUES (?,?,?,?)"),
                            {i, i * 7, i % 100, 1000000LL * i});
    }
    tx.Commit();
}

QString Batch() {
    QString b;
    for (int i = 0; i < 1000; ++i)
        b += QStringLiteral("UPDATE T SET Importe = %1 WHERE Id = %2\r").arg(i).arg(i + 1);
    return b;
}

void LayerSelect(benchmark::State& state) {
    Fill(DbFile("bench.db"));
    auto conn = qz::ado::Connection::OpenSqlite(DbFile("bench.db"));
    for (auto _ : state) {
        auto rs = conn->Execute(QStringLiteral("SELECT * FROM T ORDER BY Id"));
        double sum = 0;
        for (; !rs->EOF_(); rs->MoveNext()) sum += rs->Fields(3).Value().toDouble();
        benchmark::DoNotOptimize(sum);
    }
}

// The same select with every value read as the program reads it, a QVariant
// owning its data; raw sqlite3 only lends pointers.
void LayerSelectEveryField(benchmark::State& state) {
    Fill(DbFile("bench.db"));
    auto conn = qz::ado::Connection::OpenSqlite(DbFile("bench.db"));
    for (auto _ : state) {
        auto rs = conn->Execute(QStringLiteral("SELECT * FROM T ORDER BY Id"));
        for (; !rs->EOF_(); rs->MoveNext())
            for (int i = 0; i < 5; ++i) benchmark::DoNotOptimize(rs->Fields(i).Value());
    }
}

// The engine's best reading of the same rows: every value read in the type
// it is stored in (an integer as an integer, a real as a real, a text as
// its bytes), as the layer reads it.
void RawSelect(benchmark::State& state) {
    Fill(DbFile("bench.db"));
    sqlite3* db = nullptr;
    OpenRaw(&db);
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM T ORDER BY Id", -1, &st, nullptr);
        double sum = 0;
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
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_close(db);
}

// Integer columns only, the select run and its rows walked as the select of
// text columns above: the layer loads every value of every row, the caller
// reads one (a key, as the program reads it); raw sqlite3 reads all five.
void LayerSelectIntegers(benchmark::State& state) {
    Fill(DbFile("bench.db"));
    auto conn = qz::ado::Connection::OpenSqlite(DbFile("bench.db"));
    for (auto _ : state) {
        auto rs = conn->Execute(QStringLiteral("SELECT * FROM N ORDER BY Id"));
        long long sum = 0;
        for (; !rs->EOF_(); rs->MoveNext()) sum += rs->Fields(0).Value().toInt();
        benchmark::DoNotOptimize(sum);
    }
}

// The same select with every value read by the caller, each through a
// QVariant made and converted to a number. For information: a QVariant per
// value alone costs more than the target allows (printed below).
void LayerSelectEveryInteger(benchmark::State& state) {
    Fill(DbFile("bench.db"));
    auto conn = qz::ado::Connection::OpenSqlite(DbFile("bench.db"));
    for (auto _ : state) {
        auto rs = conn->Execute(QStringLiteral("SELECT * FROM N ORDER BY Id"));
        long long sum = 0;
        for (; !rs->EOF_(); rs->MoveNext())
            for (int i = 0; i < 5; ++i) sum += rs->Fields(i).Value().toLongLong();
        benchmark::DoNotOptimize(sum);
    }
}

void RawSelectIntegers(benchmark::State& state) {
    Fill(DbFile("bench.db"));
    sqlite3* db = nullptr;
    OpenRaw(&db);
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM N ORDER BY Id", -1, &st, nullptr);
        long long sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < 5; ++i) sum += sqlite3_column_int64(st, i);
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_close(db);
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

void LayerBatch(benchmark::State& state) {
    Fill(DbFile("bench.db"));
    auto conn = qz::ado::Connection::OpenSqlite(DbFile("bench.db"));
    const QString batch =
        QStringLiteral("BEGIN TRANSACTION\r") + Batch() + QStringLiteral("COMMIT TRANSACTION");
    for (auto _ : state) conn->Execute(batch);
}

// The engine's best way to the same 1,000 updates: one transaction, the
// statement prepared once and its two values bound for each row, as the
// layer runs the batch (its literals taken out as parameters).
void RawBatch(benchmark::State& state) {
    Fill(DbFile("bench.db"));
    sqlite3* db = nullptr;
    OpenRaw(&db);
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(db, "UPDATE T SET Importe = ? WHERE Id = ?", -1, &update, nullptr);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < 1000; ++i) {
            sqlite3_bind_int64(update, 1, i);
            sqlite3_bind_int64(update, 2, i + 1);
            if (sqlite3_step(update) != SQLITE_DONE) state.SkipWithError("an update failed");
            sqlite3_reset(update);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(update);
    sqlite3_close(db);
}

// Where the batch's time goes: the back end alone on split statements, and the
// dialect alone.
void BackendBatch(benchmark::State& state) {
    Fill(DbFile("bench.db"));
    qz::ado::SqliteBackend backend(DbFile("bench.db"));
    QStringList statements = Batch().split(QLatin1Char('\r'), Qt::SkipEmptyParts);
    statements.prepend(QStringLiteral("BEGIN"));
    statements.append(QStringLiteral("COMMIT"));
    for (auto _ : state)
        for (const auto& s : statements) benchmark::DoNotOptimize(backend.Run(s));
}

void DialectBatch(benchmark::State& state) {
    const QString batch =
        QStringLiteral("BEGIN TRANSACTION\r") + Batch() + QStringLiteral("COMMIT TRANSACTION");
    for (auto _ : state) {
        int depth = 0;
        qz::sql::DialectContext ctx;
        ctx.transactionDepth = &depth;
        ctx.columnKind = [](const QStringList&, const QString&) { return qz::sql::ColumnKind::Unknown; };
        benchmark::DoNotOptimize(qz::sql::RewriteForSqlite(batch, ctx));
    }
}

void SplitBatch(benchmark::State& state) {
    const QString batch =
        QStringLiteral("BEGIN TRANSACTION\r") + Batch() + QStringLiteral("COMMIT TRANSACTION");
    for (auto _ : state) benchmark::DoNotOptimize(qz::sql::SplitBatch(batch));
}

BENCHMARK(LayerSelect)->Unit(benchmark::kMillisecond);
BENCHMARK(RawSelect)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerSelectEveryField)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerSelectIntegers)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerSelectEveryInteger)->Unit(benchmark::kMillisecond);
BENCHMARK(RawSelectIntegers)->Unit(benchmark::kMillisecond);
BENCHMARK(VariantPerValue)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerBatch)->Unit(benchmark::kMillisecond);
BENCHMARK(RawBatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BackendBatch)->Unit(benchmark::kMillisecond);
BENCHMARK(DialectBatch)->Unit(benchmark::kMillisecond);
BENCHMARK(SplitBatch)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qz::PreparaZonaHoraria();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("select 1,000 rows, one column read: layer/raw", "LayerSelect", "RawSelect", 1.30);
    reporter.PrintRatio("every value of 1,000 rows through a record set: layer/raw", "LayerSelectEveryField",
                        "RawSelect", 1.30);
    reporter.PrintRatio("1,000-row select, integer columns: layer/raw", "LayerSelectIntegers",
                        "RawSelectIntegers", 1.20);
    std::printf(
        "  every integer value read through a QVariant: layer/raw = %.2f CPU (none; for information)\n",
        reporter.CpuRatio("LayerSelectEveryInteger", "RawSelectIntegers"));
    const double raw = reporter.Cpu("RawSelectIntegers");
    std::printf(
        "  of which a QVariant per value alone: (raw + QVariants)/raw = %.2f CPU (the least reachable)\n",
        (raw + reporter.Cpu("VariantPerValue")) / raw);
    reporter.PrintRatio("batch of 1,000 statements: layer/raw", "LayerBatch", "RawBatch", 1.30);
    return reporter.ExitCode();
}
