#pragma once
// Rewrites the T-SQL the program speaks into what the engine at the other end
// understands. The only place where dialect differences live.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace qz::sql {

// What a column is declared as. Unknown: no such column in the tables, or a
// column of a view that is an expression without a declared type.
enum class ColumnKind { Unknown, Text, Number, Date };

struct DialectContext {
    // What `column` is declared as in the first of `tables` that has it (names
    // as written in the statement, without brackets or schema prefix).
    std::function<ColumnKind(const QStringList& tables, const QString& column)> columnKind;
    // Declared columns of a table, for catalogue queries: pairs of name and
    // declared type; empty when there is no such table.
    std::function<std::vector<std::pair<QString, QString>>(const QString& table)> tableColumns;
    // Transaction nesting of the connection; BEGIN/COMMIT/ROLLBACK TRANSACTION
    // rewriting reads and updates it (nested levels become savepoints).
    int* transactionDepth = nullptr;
    // Set to false when a statement is rewritten by more than the depth (any
    // statement but a plain one or BEGIN, COMMIT, ROLLBACK or SAVE TRANSACTION):
    // while it stays true, the batch rewrites the same way for the same schema
    // and starting depth.
    bool* byDepthAlone = nullptr;
};

// Splits a T-SQL batch into its statements (by ";", "GO" lines and the
// keywords that start a statement), aware of quotes, brackets and comments.
QStringList SplitBatch(const QString& batch);
// The text of `batch` after its first statement, as written (from where
// SplitBatch's second statement begins); empty when it holds one statement.
QString AfterFirstStatement(const QString& batch);

// Rewrites one statement (as SplitBatch gives it) for SQLite and applies its
// effect on the transaction depth. May return several statements or none.
QStringList RewriteStatementForSqlite(const QString& statement, DialectContext& context);

// The statements that undo only the innermost level of the connection's
// transaction (its savepoint, or the transaction when it is the only level),
// with the depth brought down by one. The server's ROLLBACK TRANSACTION
// undoes every level; this is the record-set layer's RollbackTrans.
QStringList RollbackInnermostForSqlite(int& depth);

// Whether a statement of the SQLite rewrite is the ROLLBACK that undoes
// every level (the server's ROLLBACK TRANSACTION).
bool RollsBackEveryLevel(const QString& rewritten);

// An inner level of the connection's transaction on `engine` ("SQLite",
// "SQL Server", "Oracle"), with `depth` levels open around it: the engine's
// savepoint, the statements that keep its work in the levels around it, and
// those that undo its work alone. Named as the SQLite rewrite of a nested
// BEGIN TRANSACTION names its savepoint, so either may end the other's level.
struct InnerLevel {
    QStringList begin, commit, rollback;
};
InnerLevel InnerLevelFor(const QString& engine, int depth);
QString SavepointName(int depth);
// What the program's outer level sends once the driver's transaction is
// begun (BeginTransaction): on SQL Server a transaction of its own, so that
// @@TRANCOUNT counts it from the start and a caller's COMMIT leaves none
// (under the driver's implicit transactions the next write would open
// another, unseen). Some drivers begin one themselves: then none more.
QStringList OuterLevelBegin(const QString& engine);

// How a caller's statement may end the program's transaction where the engine
// is not asked after it. Oracle takes one statement a call: its COMMIT would
// end the program's level (refused before it runs), its ROLLBACK (not to a
// savepoint) undoes it, a block or a procedure's call may do either inside.
enum class CallersEnd { None, Commits, RollsBack, MayEnd };
CallersEnd CallersEndOnServer(const QString& engine, const QString& statement);

// `batch` with the engine's count of its levels asked in the same round, as
// its last result, named kLevelsAnswer (SQL Server: @@TRANCOUNT); empty where
// it is not asked: another engine, or a definition that must stand alone in
// its batch and runs nothing now.
inline constexpr char kLevelsAnswer[] = "qz_niveles";
QString WithLevelsQuestion(const QString& engine, const QString& batch);
// The count alone, asked after such a batch failed (empty where not asked).
QString LevelsQuestion(const QString& engine);

// After a failure inside the connection's transaction, the statement that
// asks `engine` whether it still holds that transaction (empty: the engine
// ends one only with its session, and nothing is asked), and what the one
// value it answers means, `workDone` telling whether any statement ran in
// the driver's transaction before.
enum class EngineTransaction { Holds, Ended, Uncommittable };
QString TransactionQuestion(const QString& engine);
// Once the engine ended the driver's transaction by itself, what gives the
// driver an open (empty) one again where it does not follow the engine: the
// SQLite driver still believes its own open, refuses its rollback and its
// return to autocommit, and meanwhile lets each statement commit alone.
QStringList DriverTransactionAgain(const QString& engine);
// A refusal whose own number says the engine ended the transaction (SQL
// Server's deadlock victim, 1205: the whole transaction is to be run again;
// 3609, a trigger ended it), even where nothing had run in it before.
bool RefusalEndsTransaction(const QString& engine, long nativeError);
// Whether `engine` commits at every schema statement (the transaction before
// it, and itself): no rollback undoes one.
bool SchemaStatementsCommit(const QString& engine);
EngineTransaction TransactionAnswer(const QString& engine, long long value, bool workDone);
// A table's or a column's name as `engine` reads it whatever it holds:
// [name] on SQL Server and SQLite, "name" on Oracle (its case kept, as the
// driver reported it).
QString QuoteName(const QString& engine, const QString& name);
// A statement or batch of the program's T-SQL with its [bracketed] names as
// the server `engine` takes them: unchanged on SQL Server; on Oracle in double
// quotes, a plain name in capitals (the case Oracle gives a bare name).
QString NamesForServer(const QString& engine, const QString& batch);
// The read of `columns` of the rows `where` selects that locks them until the
// transaction ends (names already quoted).
QString LockedRowRead(const QString& engine, const QString& columns, const QString& table,
                      const QString& where);

// Splits and rewrites a batch for SQLite. Each element is one statement
// SQLite can prepare; statements that are no-ops for SQLite are dropped. A
// statement that becomes several comes between a BEGIN and a COMMIT (a
// savepoint and its release inside a transaction).
QStringList RewriteForSqlite(const QString& batch, DialectContext& context);
// The same, handing each statement to `run` as soon as it is ready: a
// statement is rewritten after those before it have run, so it sees the
// tables they created. With `together`, consecutive statements that need no
// rewriting come as one text, separated by ";" (for an engine that runs such
// a text statement by statement and stops at the first it refuses).
void RewriteForSqlite(const QString& batch, DialectContext& context, bool together,
                      const std::function<void(const QString&)>& run);

}  // namespace qz::sql
