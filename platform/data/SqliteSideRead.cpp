#include "platform/data/SqliteSideRead.h"

#include <sqlite3.h>

#include "platform/data/Ado.h"
#include "platform/data/SqliteFunctions.h"
#include "platform/data/SqliteValues.h"

namespace qz::ado {

std::unique_ptr<SqliteSideRead> SqliteSideRead::Start(Connection& c, const QString& select) {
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
    return std::unique_ptr<SqliteSideRead>(new SqliteSideRead(db, text.toUtf8()));
}

SqliteSideRead::SqliteSideRead(sqlite3* db, QByteArray sql) : db_(db), sql_(std::move(sql)) {
    thread_ = std::thread([this] { Read(); });
}

SqliteSideRead::~SqliteSideRead() {
    Interrupt();
    if (thread_.joinable()) thread_.join();
    sqlite3_close_v2(db_);
}

void SqliteSideRead::Interrupt() {
    // Safe from another thread while the connection is open; it is closed only after the join.
    if (!Done()) sqlite3_interrupt(db_);
}

void SqliteSideRead::Read() {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql_.constData(), static_cast<int>(sql_.size()), &s, nullptr);
    if (rc == SQLITE_OK && s && sqlite3_column_count(s) > 0) {
        const QByteArray declared = QByteArray(sqlite3_column_decltype(s, 0)).toUpper();
        dated_ = declared.contains("DATE") || declared.contains("TIME");
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) values_.push_back(ReadStoredValue(s, 0));
    }
    failed_ = rc != SQLITE_DONE;
    if (failed_) values_.clear();
    sqlite3_finalize(s);
    done_.store(true, std::memory_order_release);
}

}  // namespace qz::ado
