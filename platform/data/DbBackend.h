#pragma once
// What the data layer asks of a database back end (SQLite directly, or ODBC).
// A back end runs statements exactly as given; rewriting for the engine at the
// other end happens above it, in the connection.
#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "platform/data/RowStore.h"

namespace qz::ado {

// A text whose stored bytes are not UTF-8 (another program wrote them): a
// QString would put U+FFFD in their place, and a literal of it would name
// other bytes. Read so only while values are read as stored.
struct StoredText {
    QByteArray Bytes;
    bool operator==(const StoredText&) const = default;
};

struct ColumnInfo {
    QString Name;
    int Type = 202;        // ADO type code
    long DefinedSize = 0;  // characters for texts, bytes otherwise
    QString BaseTable;     // table the column comes from, when known
    QString BaseColumn;
    bool IsKey = false;       // part of the primary key
    bool IsIdentity = false;  // filled by the engine on insert
};

// Rows hold each value in its column's type, except that a back end may hand
// dates over as their stored text: readers convert them with ValueForType.
// Rows has one cell per column (a back end sets it up once the columns are known).
struct ResultSet {
    // Made member by member: a batch makes one per statement, and clearing
    // the whole of it at once first costs more than the statement's own work.
    ResultSet() {}
    bool HasColumns = false;  // a row-returning statement (even with no rows)
    std::vector<ColumnInfo> Columns;
    RowStore Rows;
    long long RowsAffected = -1;
};

// Server native numbers the program answers by name.
inline constexpr long kNativeDuplicateKey = 2627;       // primary key or unique constraint
inline constexpr long kNativeDuplicateIndexRow = 2601;  // unique index
inline constexpr long kNativeLockTimeout = 1222;        // another station held the lock too long
inline constexpr long kNativeNullNotAllowed = 515;
inline constexpr long kNativeConstraintConflict = 547;  // foreign key or check
inline constexpr long kNativeSyntaxError = 102;
inline constexpr long kNativeTruncated = 8152;  // text longer than its column
inline constexpr long kNativeNotADate = 241;    // a text that is no date into a date column
inline constexpr long kNativeOverflow = 8115;   // a number outside its column's range

// Seconds a statement on an embedded file waits for another connection's
// write lock before it is refused with kNativeLockTimeout: short, so that the
// user soon hears that another station is saving and may try again.
inline constexpr int kDefaultLockWaitSeconds = 5;

// Told when a statement begins to wait for another connection's lock (true)
// and when that wait is over, whichever way it ended (false), before any
// refusal reaches the caller. The program shows the wait cursor meanwhile;
// none is set until it installs one.
using LockWaitNotice = void (*)(bool waiting);
void SetLockWaitNotice(LockWaitNotice notice);

struct ErrorItem {
    long Number = 0;       // provider error number (0x80040E14 for a refused statement)
    long NativeError = 0;  // the server's own number (2627, 515, 547, 207, 208 ...)
    QString Description;
    QString Source;
    QString SQLState;
};

// Thrown by a back end when the engine refuses a statement; carries every
// diagnostic record the engine gave.
struct DbFailure {
    std::vector<ErrorItem> Errors;
};

class Backend {
public:
    virtual ~Backend() = default;
    // "SQLite", "SQL Server" or "Oracle": the engine at the other end.
    virtual QString Engine() const = 0;
    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;
    // Runs one statement (or, on a server, one batch) with optional bound
    // parameters and returns every result it produced.
    virtual std::vector<ResultSet> Run(const QString& sql, const std::vector<QVariant>& params = {}) = 0;
    // As Run, each result added after those `results` holds (the embedded
    // engine puts them there directly).
    virtual void RunInto(const QString& sql, const std::vector<QVariant>& params,
                         std::vector<ResultSet>& results) {
        for (auto& r : Run(sql, params)) results.push_back(std::move(r));
    }
    // Identity of the row this connection inserted last.
    virtual long long LastIdentity() = 0;
    virtual void SetTimeout(int seconds) = 0;
    // The longest wait for another connection's lock, where the back end
    // waits for it itself (the embedded engine); a server keeps its own.
    virtual void SetLockWait(int /*seconds*/) {}
    // Declared columns of a table (empty when there is no such table).
    virtual std::vector<ColumnInfo> TableColumns(const QString& table) = 0;
    virtual QString DatabaseName() const = 0;
    // The close leaves the file and its write-ahead log as they are (no
    // checkpoint), where the back end keeps such a log: for a file this
    // program must not change, such as one of a later version.
    virtual void KeepLogOnClose() {}
    // Whether the engine holds a transaction, as the back end sees it without
    // asking (the embedded engine's own state); one that cannot tell says yes.
    virtual bool InTransaction() const { return true; }
    // After `failure` inside a transaction, whether the engine still holds it:
    // an engine may end one by itself (a deadlock victim, an error under
    // XACT_ABORT, a trigger's RAISE(ROLLBACK), a full disk at the commit, a
    // lost session). One it holds but can no longer commit is rolled back
    // here and told as ended. `workDone`: a statement ran in the driver's
    // transaction before (TransactionLevels::WorkDone).
    virtual bool TransactionStands(const DbFailure& /*failure*/, bool /*workDone*/) {
        return InTransaction();
    }
    // Where the driver keeps the connection's transaction (ODBC: autocommit
    // off until SQLEndTran), the connection's outer level is the driver's:
    // begun here, and ended by a commit or a rollback that brings the
    // connection back to autocommit. An engine that knows no such thing keeps
    // its transaction in statements.
    virtual bool KeepsTransaction() const { return false; }
    // A rollback the driver refuses never leaves the transaction to a later
    // commit: the back end ends the session (the server undoes what it did
    // not commit) and says so; a refused return to autocommit ends it too,
    // after a commit the server stored told as stored (kErrStoredSessionLost).
    // A commit whose session was lost on its way leaves its outcome unknown:
    // the session is ended and the refusal says so (kErrCommitInDoubt).
    virtual void BeginTransaction() {}
    virtual void EndTransaction(bool /*commit*/) {}
    // From now on (`on`) the rows read hold every value as the engine stores
    // it, whatever its column declares: an integer past 2^53 in a NUMERIC
    // column, a fraction in an INT one, a text in a binary one, a text that
    // is not UTF-8 (StoredText), each as itself. Returns the setting before.
    // A back end that types its values otherwise ignores it.
    virtual bool SetValuesAsStored(bool /*on*/) { return false; }
    // A number that moves whenever what this connection reads may have
    // changed since it last read: a transaction of any connection committed
    // to one of its files (seen from its next read on), a row it changed
    // itself, a rollback of its own; asked of the engine without a statement.
    // Nullopt where the back end cannot tell so.
    virtual std::optional<unsigned long long> DataVersion() { return std::nullopt; }
    // One moment of the files: from here to EndReadSnapshot, every row this
    // connection reads for the reader that began it (SetReader) is of the
    // files as its first read found them, whatever other connections commit
    // meanwhile (the engine's read transaction: no lock a writer waits for,
    // but the write-ahead log cannot be reset while it lasts, so it is held
    // only while the reads that need it run). A statement of this connection
    // that does more than read rows (a write, a transaction begun or ended),
    // or one run for another reader, ends it first, and runs as it would
    // without it. False, with nothing begun, where the back end cannot hold
    // one or a transaction is open.
    virtual bool BeginReadSnapshot() { return false; }
    // Ends the current reader's: true when every read since it began saw that
    // one moment (false when a statement or the engine ended it before; one
    // of another reader's is left as it is).
    virtual bool EndReadSnapshot() { return false; }
    // The current reader's read of one moment still stands, as the engine
    // holds it: one the engine rolled back on a failure (out of memory, a
    // full temporary disk) is ended, whatever the statements were.
    virtual bool ReadSnapshotStands() { return false; }
    // Whom the statements from here on are run for: 0, the connection's
    // callers at large, or a number a caller took (ReaderNumber) for reads of
    // one moment its own. Returns the reader before.
    virtual unsigned long long SetReader(unsigned long long /*reader*/) { return 0; }
};

// ADO type codes derived from a declared column type such as "NVARCHAR(25)".
ColumnInfo ColumnFromDeclaredType(const QString& name, const QString& declaredType);
// Storage and reading of values by ADO type, shared by the back ends.
QVariant ValueForType(int adoType, const QVariant& raw);
// A date column's stored text (UTF-8) as ValueForType reads it: a date-time,
// or the text itself when it is no date.
QVariant DateFromStoredText(const char* utf8, size_t bytes);
// The kinds of ADO type the data layer and the program tell apart.
bool IsNumericType(int adoType);  // money included
inline bool IsDateType(int adoType) {
    return adoType == 135 || adoType == 7 || adoType == 133;  // adDBTimeStamp, adDate, adDBDate
}
// DefinedSize of a column typed from its values: 4 or 8 for numbers, the
// longest text (at least 1) otherwise.
long SizeFromValues(int adoType, long longestText);

// SQLite keeps dates as texts "yyyy-mm-dd hh:mm:ss"; a date alone is at midnight.
QString SqliteDateText(const QVariant& dateOrDateTime);
// The columns of a SQLite table from its table_info rows (name, declared
// type, position in the primary key).
std::vector<ColumnInfo> SqliteTableColumns(const QString& table, const RowStore& tableInfo);

}  // namespace qz::ado

Q_DECLARE_METATYPE(qz::ado::StoredText)
