#pragma once
#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <chrono>

#include "platform/data/DbBackend.h"
#include "platform/data/SqliteLiterals.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qz::ado {

// The journal a SQLite file is opened with. The program always writes ahead
// (Wal, each commit synced). Rollback, SQLite's own defaults, is there only
// for the benchmarks to measure against: nothing else calls the setter.
enum class SqliteJournal { Wal, Rollback };
void SetSqliteJournalForMeasurement(SqliteJournal journal);

// The statements that give a connection to a SQLite file its journal
// settings; both back ends run them on opening a file (never on ":memory:").
QStringList SqliteJournalPragmas();

// The embedded engine, through the sqlite3 C API. A statement text run again
// reuses its prepared statement (kept per connection by its text, with the
// literals it compares against taken out as parameters: SqliteLiterals.h); the
// engine prepares it anew by itself when the schema changed meanwhile, and its
// columns are described after its first step, so they are always the current
// ones. A table's columns are read once until the schema changes: this
// connection's schema statements, or another connection's, which move the
// engine's schema version.
class SqliteBackend : public Backend {
public:
    // Throws DbFailure when the file cannot be opened (or, unless `create`, is missing).
    explicit SqliteBackend(const QString& path, bool create = true);
    ~SqliteBackend() override;

    QString Engine() const override { return QStringLiteral("SQLite"); }
    bool IsOpen() const override { return db_ != nullptr; }
    void Close() override;
    std::vector<ResultSet> Run(const QString& sql, const std::vector<QVariant>& params = {}) override;
    long long LastIdentity() override;
    // A statement waits for another connection's lock at most the lock
    // wait, and never longer than the command time-out (0: none).
    void SetTimeout(int seconds) override;
    void SetLockWait(int seconds) override;
    std::vector<ColumnInfo> TableColumns(const QString& table) override;
    QString DatabaseName() const override { return name_; }
    bool InTransaction() const override;
    // A number that moves whenever the schema changes, from any connection.
    long long SchemaVersion();

    SqliteBackend(const SqliteBackend&) = delete;
    SqliteBackend& operator=(const SqliteBackend&) = delete;

private:
    // The engine's busy handler: waits in short sleeps until the lock is free
    // or the wait runs out, telling the lock-wait notice as it begins.
    static int OnBusy(void* self, int count);
    int KeepWaiting(int count);
    // Tells the notice that a wait is over; every entry point ends with it.
    void EndLockWait();
    int WaitLimitMs() const;
    [[noreturn]] void Fail(int rc) const;
    QString UniqueIndexNamed(const QString& message) const;
    ColumnInfo DescribeColumn(sqlite3_stmt* stmt, int index);
    ResultSet RunPrepared(sqlite3_stmt* stmt, const std::vector<QVariant>& params);
    // Refuses a statement that begins or commits a write transaction on a file that moved.
    void RefuseIfFileMoved(sqlite3_stmt* stmt);
    // The statements of [begin, end) as written; the whole text is kept by `key` when it is one statement.
    void RunText(const QByteArray& key, const char* begin, const char* end,
                 const std::vector<QVariant>& params, std::vector<ResultSet>& results);
    void RunShape(const SqliteStatementShape& shape, std::vector<ResultSet>& results);
    void Keep(const QByteArray& sql, sqlite3_stmt* stmt);
    // Runs a kept statement; a refusal drops it (it may come of a schema changed under the text).
    ResultSet RunKept(const QByteArray& sql, sqlite3_stmt* stmt, const std::vector<QVariant>& params);
    void ForgetStatements();

    sqlite3* db_ = nullptr;
    QString name_;
    // Prepared statements by their text, reset and unbound after each use.
    QHash<QByteArray, sqlite3_stmt*> statements_;
    sqlite3_stmt* schemaVersion_ = nullptr;
    // Column types by declared type text: each text is read once.
    QHash<QByteArray, ColumnInfo> declaredTypes_;
    // Tables' columns as of the schema version beside them (-1: none kept).
    QHash<QString, std::vector<ColumnInfo>> tableColumns_;
    long long columnsVersion_ = -1;
    // A schema change ran and may not be committed yet: its version number
    // is not the schema's for good (a rollback frees it for another change),
    // so no columns are kept until the connection is out of its transaction.
    bool schemaUncommitted_ = false;
    int lockWaitMs_ = kDefaultLockWaitSeconds * 1000;
    int commandTimeoutMs_ = 0;
    bool waiting_ = false;
    std::chrono::steady_clock::time_point waitStarted_;
};

}  // namespace qz::ado
