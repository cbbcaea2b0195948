#pragma once
// Our stand-in for the part of ADO the program uses: a connection that runs
// T-SQL statements and batches, an error collection, and recordsets loaded
// whole (so RecordCount is exact) that can write rows back by key.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/data/DbBackend.h"
#include "platform/data/TransactionLevels.h"
#include "platform/data/VbError.h"

namespace qz::ado {

enum DataTypeEnum {
    adEmpty = 0,
    adSmallInt = 2,
    adInteger = 3,
    adSingle = 4,
    adDouble = 5,
    adCurrency = 6,
    adDate = 7,
    adBoolean = 11,
    adTinyInt = 16,
    adUnsignedTinyInt = 17,
    adBigInt = 20,
    adGUID = 72,
    adBinary = 128,
    adChar = 129,
    adWChar = 130,
    adNumeric = 131,
    adDBDate = 133,
    adDBTimeStamp = 135,
    adVarChar = 200,
    adLongVarChar = 201,
    adVarWChar = 202,
    adLongVarWChar = 203,
    adVarBinary = 204,
    adLongVarBinary = 205,
};
enum ObjectStateEnum { adStateClosed = 0, adStateOpen = 1 };
enum CursorTypeEnum { adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };
enum LockTypeEnum {
    adLockReadOnly = 1,
    adLockPessimistic = 2,
    adLockOptimistic = 3,
    adLockBatchOptimistic = 4
};
enum EditModeEnum { adEditNone = 0, adEditInProgress = 1, adEditAdd = 2 };
enum IsolationLevelEnum { adXactReadUncommitted = 256, adXactReadCommitted = 4096 };

class Errors {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const ErrorItem& Item(int index) const;
    const ErrorItem& operator[](int index) const { return Item(index); }
    void Clear() { items_.clear(); }
    void Add(ErrorItem item) { items_.push_back(std::move(item)); }

private:
    std::vector<ErrorItem> items_;
};

class Connection;
class Recordset;

// Two values of a column of ADO type `type` alike once read as the column
// reads them: a value the engine stores in another form than it reads (a
// fraction in an integer column, -1 in a bit column, a date as text) is no
// change. A record set's update compares the row as read with it.
bool SameAsRead(int type, const QVariant& a, const QVariant& b);
using ConnectionPtr = std::shared_ptr<Connection>;
using RecordsetPtr = std::shared_ptr<Recordset>;

// One column of the current row. A light handle: reads and writes go to the recordset.
class Field {
public:
    Field(Recordset* rs, int index) : rs_(rs), index_(index) {}
    QString Name() const;
    int Type() const;
    long DefinedSize() const;
    QVariant Value() const;  // invalid QVariant for Null
    bool IsNull() const;
    QString Text() const;  // "" for Null
    void SetValue(const QVariant& value);
    Field& operator=(const QVariant& value) {
        SetValue(value);
        return *this;
    }

private:
    Recordset* rs_;
    int index_;
};

class Recordset {
public:
    Recordset(ConnectionPtr connection, ResultSet result, int cursorType = adOpenStatic,
              int lockType = adLockReadOnly);

    int State() const { return open_ ? adStateOpen : adStateClosed; }
    void Close();
    long RecordCount() const;
    bool BOF() const;
    bool EOF_() const {  // EOF is a macro in C
        if (!open_) RequireOpen();
        return data_.Rows.empty() || pos_ >= static_cast<long>(data_.Rows.size());
    }
    void MoveFirst();
    void MoveNext() {
        // The common step (open, no edit, on a row) is kept here: a result is walked row by row.
        if (open_ && editMode_ == adEditNone && !data_.Rows.empty() &&
            pos_ < static_cast<long>(data_.Rows.size())) {
            ++pos_;
            return;
        }
        MoveNextChecked();
    }
    void MovePrevious();
    void MoveLast();
    long AbsolutePosition() const;  // 1-based; -1 outside the rows
    void SetAbsolutePosition(long position);
    int FieldCount() const;
    Field Fields(int index) {
        if (!open_ || index < 0 || index >= columnCount_) Column(index);  // raises
        return Field(this, index);
    }
    Field Fields(const QString& name);
    Field operator[](const QString& name) { return Fields(name); }
    bool HasField(const QString& name) const { return FieldIndex(name) >= 0; }
    int FieldIndex(const QString& name) const;  // -1 when absent
    const ColumnInfo& Column(int index) const;

    // Allows AddNew, edits and Delete (recordsets open read-only).
    void MakeUpdatable() { lockType_ = adLockOptimistic; }
    // Row editing, written through to the table the columns come from.
    int EditMode() const { return editMode_; }
    int LockType() const { return lockType_; }
    void AddNew();
    void Update();
    void CancelUpdate();
    void Delete();

    // Used by Field. A value read on a row as loaded is read here (the
    // common case); a pending edit or a missing row takes the checked way.
    QVariant CurrentValue(int index) const {
        // (A position before the first row is a very large one unsigned.)
        if (!open_ || editMode_ != adEditNone || static_cast<unsigned long>(pos_) >= data_.Rows.size())
            return CheckedValue(index);
        // A back end may hand dates over as their stored text; they are read as dates.
        if (dateColumns_[static_cast<size_t>(index)]) return DateValue(index);
        return data_.Rows.Value(static_cast<size_t>(pos_), static_cast<size_t>(index));
    }
    void SetPendingValue(int index, const QVariant& value);
    // A statement of the program's own stored `value` in that column of the
    // current row: the row as read takes it, so that an update does not take
    // that change for another user's.
    void SetStoredValue(const QString& name, const QVariant& value);

private:
    QVariant CheckedValue(int index) const;
    void AsColumnReads(int index, QVariant& v) const;
    QVariant DateValue(int index) const;  // of the current row as loaded
    void MoveNextChecked();
    void RequireOpen() const;
    void RequireCurrentRow() const;
    QString BaseTable() const;
    std::vector<int> KeyColumns() const;
    // The row by its key (every column when the key is not selected), and by
    // the values read of the `changed` columns; on a server, a binary value
    // read is left out and its column added to `asRead`, to be compared as read.
    QString WhereForRow(const std::vector<QVariant>& row, std::vector<QVariant>& params,
                        const std::vector<bool>& changed = {}, std::vector<int>* asRead = nullptr) const;

    ConnectionPtr conn_;
    ResultSet data_;
    // Of the columns, kept apart for the reading of each value.
    int columnCount_ = 0;
    std::vector<char> dateColumns_;  // 1 for a date column
    long pos_ = 0;                   // index into rows; -1 BOF, Rows.size() EOF
    bool open_ = true;
    int lockType_;
    int editMode_ = adEditNone;
    std::vector<QVariant> pending_;
    std::vector<bool> dirty_;
};

inline QVariant Field::Value() const {
    return rs_->CurrentValue(index_);
}

class SqliteBatchPlans;

// How a script of statements (the script runner's) reaches the engine: as one
// batch wrapped in BEGIN/COMMIT TRANSACTION; or as a level of the connection's
// transaction, in one batch or statement by statement.
enum class ScriptWay { Batch, LevelBatch, LevelEach };

class Connection : public std::enable_shared_from_this<Connection> {
public:
    explicit Connection(std::unique_ptr<Backend> backend);
    ~Connection();

    // The embedded database: a SQLite file, created when missing unless
    // `create` is false (a missing file is then refused).
    static ConnectionPtr OpenSqlite(const QString& path, bool create = true);
    // An ODBC connection string ("DRIVER=...;SERVER=...").
    static ConnectionPtr OpenOdbc(const QString& connectionString);

    int State() const;
    void Close();
    QString Engine() const;
    QString DefaultDatabase() const;
    void SetDefaultDatabase(const QString& name) { defaultDatabase_ = name; }
    int CommandTimeout() const { return commandTimeout_; }
    void SetCommandTimeout(int seconds);
    // On an embedded file, how long a statement waits for another station's
    // write lock (never longer than the command time-out); a server's waits
    // stay under its command time-out alone.
    int LockWait() const { return lockWait_; }
    void SetLockWait(int seconds);
    int IsolationLevel() const { return isolationLevel_; }
    void SetIsolationLevel(int level) { isolationLevel_ = level; }

    // Runs a statement or a batch of T-SQL; the rows of the first
    // row-returning statement come back as an open recordset (closed when
    // there were none). A refusal fills Errors and raises 0x80040E14.
    RecordsetPtr Execute(const QString& sql, long long* recordsAffected = nullptr);
    // Runs one statement with bound parameters ("?" markers); not rewritten.
    RecordsetPtr ExecuteParams(const QString& sql, const std::vector<QVariant>& params,
                               long long* recordsAffected = nullptr);
    Errors& errors() { return errors_; }
    // Receives every statement text as the caller sent it, before any rewrite
    // (tests compare the program's statements as text through it).
    void SetStatementTrace(std::function<void(const QString&)> trace) { trace_ = std::move(trace); }

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    int TransactionDepth() const { return levels_.Open(); }
    // Through the driver's transaction, Oracle takes neither BEGIN TRANSACTION
    // nor a batch of several statements, and on SQL Server a script inside a
    // caller's level is that level's savepoint (the server's BEGIN would nest
    // under the driver's transaction and its ROLLBACK undo the caller's work).
    ScriptWay ScriptWayHere() const;
    // The engine commits at every schema statement (Oracle): the transaction
    // around one cannot undo it, nor what ran before it.
    bool SchemaStatementsCommit() const;

    // The one statement the embedded engine would read for `select`, as
    // Execute rewrites it, nothing run; empty on a server or when it is not
    // one statement.
    QString SqliteTextOf(const QString& select);
    // The embedded file's path; empty on a server or for a database in memory.
    QString SqliteFile() const;
    // A whole copy of the embedded file, as this connection sees it, written
    // as `unfinished` and given the first free name of `name(1)`, `name(2)`...
    // (SqliteFileCopy.h); returns that name, raises when it cannot be made.
    QString CopySqliteFileTo(const QString& unfinished, const std::function<QString(int)>& name);
    // Whether the file `copy` holds the embedded file as it is now; asked
    // holding the write lock (SqliteFileCopy.h).
    bool SqliteCopyHolds(const QString& copy) const;
    // Its close leaves the file and its write-ahead log as they are (DbBackend.h).
    void KeepLogOnClose();

    // Identity of the row this connection inserted last.
    long long LastIdentity();
    std::vector<ColumnInfo> TableColumns(const QString& table);
    // A number that moves whenever what the connection reads may have changed
    // since its last read (Backend::DataVersion); nullopt where it cannot be
    // told without a statement (a server).
    std::optional<unsigned long long> DataVersion() { return backend_->DataVersion(); }
    // Reads of one moment (Backend::BeginReadSnapshot), outside any transaction of the program's,
    // each its reader's (SetReader, ReadingFor).
    bool BeginReadSnapshot() { return levels_.Open() == 0 && backend_->BeginReadSnapshot(); }
    bool EndReadSnapshot() { return backend_->EndReadSnapshot(); }
    bool ReadSnapshotStands() { return backend_->ReadSnapshotStands(); }
    unsigned long long SetReader(unsigned long long reader) { return backend_->SetReader(reader); }
    Backend& backend() { return *backend_; }

private:
    std::vector<ResultSet> RunOnServer(const QString& batch);
    void FollowFailedBatch(const DbFailure& failure);
    bool LevelsCounted();
    void FollowCallersEnd();
    // `programsEnd`: the batch is the program's own end of its level (CommitTrans).
    RecordsetPtr RunBatch(const QString& sql, long long* recordsAffected, bool programsEnd = false);
    std::vector<ResultSet> RunRewritten(const QString& sql, bool programsEnd);
    RecordsetPtr Collect(std::vector<ResultSet> results, long long* recordsAffected);
    [[noreturn]] void Refused(const DbFailure& failure);
    void FollowEngineTransaction(int levelsBefore, const DbFailure& failure);
    void LevelNotUndone(int before, const DbFailure& f);
    template <class Fn>
    auto Followed(Fn&& read);
    bool LevelKeptByDriver() const;
    void StartLevel(const QString& traced);
    void ReleaseDriver();
    DbFailure WithDriverReleased(const DbFailure& f);
    void RunLevelStatements(const QStringList& statements);
    [[noreturn]] void RefusedWhileUndone();
    void RequireOpen() const;

    std::unique_ptr<Backend> backend_;
    Errors errors_;
    QString defaultDatabase_;
    int commandTimeout_ = 30;
    int lockWait_ = kDefaultLockWaitSeconds;
    int isolationLevel_ = adXactReadCommitted;
    TransactionLevels levels_;
    std::function<void(const QString&)> trace_;
    // On the embedded engine, batches alike but for their literals run by plan.
    std::unique_ptr<SqliteBatchPlans> plans_;
};

// While it lives, what `connection` reads holds each value as the engine
// stores it (Backend::SetValuesAsStored): for values written back to find
// their own rows again.
class ValuesAsStored {
public:
    explicit ValuesAsStored(Connection& connection)
        : conn_(connection), before_(connection.backend().SetValuesAsStored(true)) {}
    ~ValuesAsStored() { conn_.backend().SetValuesAsStored(before_); }
    ValuesAsStored(const ValuesAsStored&) = delete;
    ValuesAsStored& operator=(const ValuesAsStored&) = delete;

private:
    Connection& conn_;
    bool before_;
};

// A reader number of its own for a caller's reads of one moment (Backend::SetReader): never 0.
inline unsigned long long ReaderNumber() {
    static std::atomic<unsigned long long> taken{0};
    return ++taken;
}

// While it lives, the statements of `connection` run for `reader`
// (Backend::SetReader); the reader before is back after it.
class ReadingFor {
public:
    ReadingFor(ConnectionPtr connection, unsigned long long reader) : conn_(std::move(connection)) {
        if (conn_) before_ = conn_->SetReader(reader);
    }
    ~ReadingFor() {
        if (conn_) conn_->SetReader(before_);
    }
    ReadingFor(ReadingFor&& other) noexcept : conn_(std::move(other.conn_)), before_(other.before_) {}
    ReadingFor(const ReadingFor&) = delete;
    ReadingFor& operator=(const ReadingFor&) = delete;
    ReadingFor& operator=(ReadingFor&&) = delete;

private:
    ConnectionPtr conn_;
    unsigned long long before_ = 0;
};

// Scoped transaction: rolls back on leaving the scope unless Commit was called.
// Inside another transaction it is a savepoint of it: its rollback undoes its
// own work only, and its commit leaves the outer one to commit.
class TransactionGuard {
public:
    explicit TransactionGuard(Connection& connection) : conn_(connection) { conn_.BeginTrans(); }
    ~TransactionGuard() {
        if (active_) try {
                conn_.RollbackTrans();
            } catch (...) {  // the connection may be gone; nothing more to undo
            }
    }
    void Commit() {
        conn_.CommitTrans();
        active_ = false;
    }
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

private:
    Connection& conn_;
    bool active_ = true;
};

}  // namespace qz::ado
