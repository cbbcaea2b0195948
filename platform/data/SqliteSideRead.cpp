#include "platform/data/SqliteSideRead.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/data/Ado.h"
#include "platform/data/SqliteFunctions.h"
#include "platform/data/SqliteValues.h"

namespace qz::ado {

namespace {

// Engine instructions between two looks at the stop: a few microseconds apart.
constexpr int kInstructionsBetweenLooks = 1000;
// The most values' room taken before a read, whatever count it is given.
constexpr long long kMostRowsSized = 64LL * 1024 * 1024;

}  // namespace

std::unique_ptr<SqliteSideRead> SqliteSideRead::Start(Connection& c, const QString& select,
                                                      long long expectedRows) {
    if (c.State() != adStateOpen || c.TransactionDepth() > 0 || c.backend().InTransaction()) return nullptr;
    const QString file = c.SqliteFile();
    if (file.isEmpty()) return nullptr;
    const QString text = c.SqliteTextOf(select);
    if (text.isEmpty()) return nullptr;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    // The statement reads with the program's collation and functions, and
    // waits a moment for a checkpoint of the log as the program's reads do.
    RegisterSqliteFunctions(db);
    sqlite3_busy_timeout(db, kDefaultLockWaitSeconds * 1000);
    return std::unique_ptr<SqliteSideRead>(new SqliteSideRead(db, text.toUtf8(), expectedRows));
}

SqliteSideRead::SqliteSideRead(sqlite3* db, QByteArray sql, long long expectedRows)
    : db_(db), sql_(std::move(sql)), expectedRows_(std::clamp(expectedRows, 0LL, kMostRowsSized)) {
    // The engine looks at the stop while it works, between rows and within the work of one.
    sqlite3_progress_handler(db_, kInstructionsBetweenLooks, &SqliteSideRead::OnProgress, this);
    thread_ = std::thread([this] { Read(); });
}

SqliteSideRead::~SqliteSideRead() {
    Interrupt();
    if (thread_.joinable()) thread_.join();
    sqlite3_close_v2(db_);
}

void SqliteSideRead::Interrupt() {
    // The flag holds a stop asked before the statement runs, which the
    // engine's own interrupt would forget (it is cleared when a statement
    // starts); the interrupt ends a step at once. Safe from another thread
    // while the connection is open; it is closed only after the join.
    stop_.store(true, std::memory_order_release);
    if (!Done()) sqlite3_interrupt(db_);
}

int SqliteSideRead::OnProgress(void* read) {
    return static_cast<SqliteSideRead*>(read)->StopAsked() ? 1 : 0;
}

void SqliteSideRead::Read() {
    sqlite3_stmt* s = nullptr;
    int rc = SQLITE_INTERRUPT;
    if (!StopAsked())
        rc = sqlite3_prepare_v2(db_, sql_.constData(), static_cast<int>(sql_.size()), &s, nullptr);
    if (rc == SQLITE_OK && s && sqlite3_column_count(s) > 0) {
        const QByteArray declared = QByteArray(sqlite3_column_decltype(s, 0)).toUpper();
        dated_ = declared.contains("DATE") || declared.contains("TIME");
        // Grown value by value, millions of values were moved to ever larger
        // room again and again.
        values_.reserve(static_cast<size_t>(expectedRows_));
        rc = SQLITE_INTERRUPT;
        while (!StopAsked() && (rc = sqlite3_step(s)) == SQLITE_ROW) {
            values_.push_back(ReadExactValue(s, 0));
            ++rows_;
            rc = SQLITE_INTERRUPT;
        }
    }
    failed_ = rc != SQLITE_DONE;
    stopped_ = failed_ && StopAsked();
    if (failed_) values_.clear();
    sqlite3_finalize(s);
    done_.store(true, std::memory_order_release);
}

}  // namespace qz::ado
