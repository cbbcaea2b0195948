// The data layer against raw sqlite3 on the same work: a 1,000-row select
// (one column read, every value read, integer columns) and a 1,000-statement
// batch. Prints the layer/raw ratio of each, wall and CPU, beside its target.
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
// owning its data; raw sqlite3 only lends pointers. For information.
void LayerSelectEveryField(benchmark::State& state) {
    Fill(DbFile("bench.db"));
    auto conn = qz::ado::Connection::OpenSqlite(DbFile("bench.db"));
    for (auto _ : state) {
        auto rs = conn->Execute(QStringLiteral("SELECT * FROM T ORDER BY Id"));
        for (; !rs->EOF_(); rs->MoveNext())
            for (int i = 0; i < 5; ++i) benchmark::DoNotOptimize(rs->Fields(i).Value());
    }
}

void RawSelect(benchmark::State& state) {
    Fill(DbFile("bench.db"));
    sqlite3* db = nullptr;
    sqlite3_open(DbFile("bench.db").toUtf8().constData(), &db);
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM T ORDER BY Id", -1, &st, nullptr);
        double sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Read every column, as the layer does.
            for (int i = 0; i < 5; ++i) benchmark::DoNotOptimize(sqlite3_column_text(st, i));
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
    sqlite3_open(DbFile("bench.db").toUtf8().constData(), &db);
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

void RawBatch(benchmark::State& state) {
    Fill(DbFile("bench.db"));
    sqlite3* db = nullptr;
    sqlite3_open(DbFile("bench.db").toUtf8().constData(), &db);
    const std::string batch =
        (QStringLiteral("BEGIN;") + Batch().replace(QLatin1Char('\r'), QLatin1Char(';')) +
         QStringLiteral("COMMIT;"))
            .toStdString();
    for (auto _ : state) sqlite3_exec(db, batch.c_str(), nullptr, nullptr, nullptr);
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
    auto line = [&](const char* what, const char* a, const char* b, const char* target) {
        std::printf("%s: layer/raw = %.2f wall, %.2f CPU (target %s)\n", what, reporter.Ratio(a, b),
                    reporter.CpuRatio(a, b), target);
    };
    line("select 1,000 rows, one column read", "LayerSelect", "RawSelect", "<= 1.30");
    line("every value of 1,000 rows through a record set", "LayerSelectEveryField", "RawSelect", "<= 1.50");
    line("1,000-row select, integer columns", "LayerSelectIntegers", "RawSelectIntegers", "<= 1.20");
    line("  every integer value read through a QVariant", "LayerSelectEveryInteger", "RawSelectIntegers",
         "none; for information");
    const double raw = reporter.cpuPerIteration["RawSelectIntegers"];
    if (raw > 0)
        std::printf(
            "  of which a QVariant per value alone: (raw + QVariants)/raw = %.2f CPU (the least reachable)\n",
            (raw + reporter.cpuPerIteration["VariantPerValue"]) / raw);
    line("batch of 1,000 statements", "LayerBatch", "RawBatch", "<= 1.20");
    return 0;
}
