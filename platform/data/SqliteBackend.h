#pragma once
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/data/DbBackend.h"
#include "platform/data/SqliteFileWatch.h"
#include "platform/data/SqliteLiterals.h"
#include "platform/data/SqliteStatementCache.h"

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
// reuses its prepared statement (kept per connection by its text from its
// second run on, with the literals it compares against taken out as
// parameters: SqliteLiterals.h); the engine prepares it anew by itself when
// the schema changed meanwhile, and its columns are described after its first
// step, so they are always the current ones. A table's columns are read once per schema version, inside a
// transaction too: another connection's schema change moves the version; this
// connection's own schema statements and rollbacks drop what was read, since
// a change undone frees its version number for another change.
class SqliteBackend : public Backend {
public:
    // Throws DbFailure when the file cannot be opened (or, unless `create`, is missing).
    explicit SqliteBackend(const QString& path, bool create = true);
    ~SqliteBackend() override;

    QString Engine() const override { return QStringLiteral("SQLite"); }
    bool IsOpen() const override { return db_ != nullptr; }
    void Close() override;
    std::vector<ResultSet> Run(const QString& sql, const std::vector<QVariant>& params = {}) override;
    void RunInto(const QString& sql, const std::vector<QVariant>& params,
                 std::vector<ResultSet>& results) override;
    long long LastIdentity() override;
    // A statement waits for another connection's lock at most the lock
    // wait, and never longer than the command time-out (0: none).
    void SetTimeout(int seconds) override;
    void SetLockWait(int seconds) override;
    std::vector<ColumnInfo> TableColumns(const QString& table) override;
    QString DatabaseName() const override { return name_; }
    bool InTransaction() const override;
    void KeepLogOnClose() override;
    bool SetValuesAsStored(bool on) override { return std::exchange(valuesAsStored_, on); }
    // The full path of the file ("" for a database in memory).
    QString FilePath() const;
    // Whether `copy` holds the file as it is now (SqliteFileCopy.h).
    bool CopyHolds(const QString& copy);
    std::optional<unsigned long long> DataVersion() override;
    // The read of one moment (SqliteBackendSnapshot.cpp).
    bool BeginReadSnapshot() override;
    bool EndReadSnapshot() override;
    bool ReadSnapshotStands() override;
    unsigned long long SetReader(unsigned long long reader) override;
    // A number that moves whenever the schema changes, from any connection.
    long long SchemaVersion();
    SqliteSchemaStamp SchemaStamp();
    // A batch's rewrite kept by KeepRewrite for its text and starting depth,
    // with the schema it was made for; null when there is none. Its first
    // statement is run by RunIfSchemaIs, the others as any statement.
    std::shared_ptr<const SqliteRewrite> KnownRewrite(const QString& batch, int depth,
                                                      SqliteSchemaStamp& madeFor);
    // As RunInto, for a caller that reads only the first result with rows
    // and the sum of the others' counts: statements that return no rows, one
    // after another, leave one result between them, with their counts added.
    void RunSummed(const QString& sql, std::vector<ResultSet>& results);
    // Runs a statement (summed) if the schema is still `stamp`; false, with nothing
    // done, when it has moved. The schema is read within the statement's own
    // transaction: outside one, a statement that only reads opens it with its
    // first step, and the check costs no transaction of its own.
    bool RunIfSchemaIs(const SqliteSchemaStamp& stamp, const QString& sql, std::vector<ResultSet>& results);
    // The same for whatever `run` runs on this back end, its first statement checked.
    bool RunIfSchemaIs(const SqliteSchemaStamp& stamp, const std::function<void()>& run);
    // Prepares a statement of "?" marks and keeps it from now on (`slot` finds
    // it again); false when the engine will not prepare it as one statement
    // with `parameters` marks.
    bool KeepPrepared(const QByteArray& sql, size_t parameters, SqliteStatementSlot& slot);
    // Runs a statement kept by KeepPrepared with `values` bound (summed, as
    // RunSummed): prepared again when the kept statements went meanwhile.
    void RunPlanned(const QByteArray& sql, const std::vector<SqliteLiteral>& values,
                    SqliteStatementSlot& slot, std::vector<ResultSet>& results);
    // True from the second time a batch is asked about: its rewrite is kept then.
    bool RewriteWorthKeeping(const QString& batch);
    // `before` is the schema the rewrite read.
    void KeepRewrite(const QString& batch, int depth, const SqliteSchemaStamp& before, SqliteRewrite rewrite);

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
    // The engine's rollback hook, for any transaction undone (by ROLLBACK or by the engine itself).
    static void OnRollback(void* self);
    void ForgetColumns();
    [[noreturn]] void Fail(int rc) const;
    // A statement's step that failed: its commit refused by the commit hook, or as Fail.
    [[noreturn]] void FailStep(int rc);
    QString UniqueIndexNamed(const QString& message) const;
    ColumnInfo DescribeColumn(sqlite3_stmt* stmt, int index);
    // Runs a statement, its result added to `results`.
    void RunPrepared(sqlite3_stmt* stmt, const std::vector<QVariant>& params,
                     std::vector<ResultSet>& results);
    void ReadResult(sqlite3_stmt* stmt, const std::vector<QVariant>& params, ResultSet& result);
    // A read of one moment is held, as the engine holds it: one the engine
    // ended (a failure it rolled back) is told lost here.
    bool SnapshotHeld();
    // Ends the read of one moment held before a statement it does not cover: told lost.
    void LetGoOfSnapshot();
    // The same before the schema is read for another reader than its own:
    // what it is told of the tables is of the file as it is now.
    void LetGoOfAnotherReadersSnapshot();
    void EndSnapshotTransaction();
    // The watch over the file (SqliteBackendWatch.cpp). Whether the file or
    // its log moved away (SqliteFileFaults.h).
    bool FileMovedAway();
    // Whether the file is found written over now (SqliteFileWatch.h), the
    // checkpoint lock tried once: not while another holds it. `start` as
    // LookAtFile's.
    bool FileWrittenOver(QByteArray* start = nullptr);
    // The look before a commit, made holding the write lock; true when the
    // commit is to be refused. What it saw is kept for the run of the log the
    // commit may begin.
    bool LookBeforeCommit();
    // The engine's commit hook and its write-ahead log's hook (after each
    // commit, with the pages the log holds as the connection left it).
    static int OnCommit(void* self);
    static int OnLogWritten(void* self, sqlite3* db, const char* schema, int pages);
    void AfterCommit(int pages);
    // The run of the log the commit just done began, noted with its first page.
    void NoteRunBegunByCommit();
    // Refuses a statement that begins or commits a write transaction on a file
    // that moved, and a checkpoint or VACUUM of a file found written over.
    void RefuseIfFileMoved(sqlite3_stmt* stmt);
    // A save on a file no longer the one opened: refused as such.
    [[noreturn]] void RefuseMovedFile();
    // For RunIfSchemaIs: throws SchemaMoved when the schema is not the one expected.
    void CheckExpectedSchema();
    SqliteSchemaStamp StampNow();
    // The statements of [begin, end) as written; the whole text is kept by `key` when it is one statement.
    void RunText(const QByteArray& key, const char* begin, const char* end,
                 const std::vector<QVariant>& params, std::vector<ResultSet>& results);
    void RunShape(const SqliteStatementShape& shape, std::vector<ResultSet>& results,
                  SqliteStatementSlot* slot = nullptr);
    // The number a real literal written as `written` is to the engine.
    double RealOf(const QByteArray& written);
    void BindLiterals(sqlite3_stmt* s, const std::vector<SqliteLiteral>& literals);
    // Runs a kept statement; a refusal drops it (it may come of a schema changed under the text).
    void RunKept(const QByteArray& sql, sqlite3_stmt* stmt, const std::vector<QVariant>& params,
                 std::vector<ResultSet>& results);

    sqlite3* db_ = nullptr;
    QString name_;
    SqliteFileSeen seen_;  // the write-ahead log the file is read with, and the file as last seen
    // What the look before the commit under way saw: the file's first page
    // when the commit may begin a run of the log ("" when it may not), and the
    // log's headers the connection had written by then.
    struct RunBeforeCommit {
        QByteArray start;
        std::uint64_t headers = 0;
    };
    RunBeforeCommit beforeCommit_;
    bool commitRefused_ = false;   // by the commit hook: the file is no longer the one opened
    bool movedAwayAsked_ = false;  // whether the file moved away, asked for the statement running
    // Prepared statements by their text, reset and unbound after each use,
    // shaped batches and rewritten ones.
    SqliteStatementCache kept_;
    long long ownSchemaChanges_ = 0;
    // The schema the statement being run expects, checked at its first step (null: none).
    const SqliteSchemaStamp* expectedSchema_ = nullptr;
    bool summing_ = false;  // within RunSummed
    bool valuesAsStored_ = false;
    sqlite3_stmt* schemaVersion_ = nullptr;
    sqlite3_stmt* castReal_ = nullptr;
    // Column types by declared type text: each text is read once.
    QHash<QByteArray, ColumnInfo> declaredTypes_;
    // Tables' columns as of the schema version beside them (-1: none kept).
    QHash<QString, std::vector<ColumnInfo>> tableColumns_;
    long long columnsVersion_ = -1;
    int lockWaitMs_ = kDefaultLockWaitSeconds * 1000;
    int commandTimeoutMs_ = 0;
    bool waiting_ = false;
    std::chrono::steady_clock::time_point waitStarted_;
    // A read of one moment is open (BeginReadSnapshot), begun for
    // `snapshotReader_`; `snapshotLost_`: a statement that did more than read
    // or was run for another reader, or the engine, ended it before its end.
    // `reader_`: whom statements run for now (SetReader).
    bool readSnapshot_ = false;
    bool snapshotLost_ = false;
    unsigned long long snapshotReader_ = 0;
    unsigned long long reader_ = 0;
};

}  // namespace qz::ado
