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

// Rewrites one statement (as SplitBatch gives it) for SQLite and applies its
// effect on the transaction depth. May return several statements or none.
QStringList RewriteStatementForSqlite(const QString& statement, DialectContext& context);

// The statements that undo only the innermost level of the connection's
// transaction (its savepoint, or the transaction when it is the only level),
// with the depth brought down by one. The server's ROLLBACK TRANSACTION
// undoes every level; this is the record-set layer's RollbackTrans.
QStringList RollbackInnermostForSqlite(int& depth);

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
