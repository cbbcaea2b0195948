// What differs between the engines in the statements the data layer writes
// itself (an inner level of the connection's transaction, a name, the read
// that locks a row until the transaction ends), and the names of the
// program's statements as a server takes them.
#include "platform/data/SqlDialect.h"
#include "platform/data/SqlDialectPasses.h"
#include "platform/data/SqlTokenizer.h"

#include <algorithm>

namespace qz::sql {
namespace {

using pass::At;
using pass::IsOneOf;

bool IsOracle(const QString& engine) {
    return engine == QLatin1String("Oracle");
}
bool IsSqlServer(const QString& engine) {
    return engine == QLatin1String("SQL Server");
}

}  // namespace

QString SavepointName(int depth) {
    return QStringLiteral("sp%1").arg(depth);
}

InnerLevel InnerLevelFor(const QString& engine, int depth) {
    const QString name = SavepointName(depth);
    if (IsOracle(engine))
        return {{QStringLiteral("SAVEPOINT ") + name}, {}, {QStringLiteral("ROLLBACK TO SAVEPOINT ") + name}};
    if (IsSqlServer(engine))
        // In the driver's transaction (implicit transactions) none may be open
        // yet, and a savepoint needs one: a read of a table opens it, where a
        // BEGIN TRANSACTION would open two levels the driver's commit ends one of.
        return {{QStringLiteral("IF @@TRANCOUNT = 0 SELECT @@TRANCOUNT FROM sys.objects WHERE 1 = 0\r"
                                "SAVE TRANSACTION ") +
                 name},
                {},
                {QStringLiteral("ROLLBACK TRANSACTION ") + name}};
    return {{QStringLiteral("SAVEPOINT ") + name},
            {QStringLiteral("RELEASE ") + name},
            {QStringLiteral("ROLLBACK TO ") + name, QStringLiteral("RELEASE ") + name}};
}

// SQL Server: XACT_STATE() is 1 while the transaction stands, 0 once it is
// gone (a deadlock victim, an error under XACT_ABORT) or before the driver's
// implicit transaction opened it (at the first read of a table or write: with
// nothing run before, nothing was lost), -1 while it stands but can only be
// rolled back. Oracle undoes one statement of a deadlock, never
// the transaction, unless the session is lost (told by the failure itself).
// SQLite: the extension's qz_transaccion_abierta() reads the engine's own
// autocommit state (a trigger's RAISE(ROLLBACK) ends the transaction).
QString TransactionQuestion(const QString& engine) {
    if (IsSqlServer(engine)) return QStringLiteral("SELECT XACT_STATE()");
    if (IsOracle(engine)) return QString();
    return QStringLiteral("SELECT qz_transaccion_abierta()");
}

QStringList OuterLevelBegin(const QString& engine) {
    if (!IsSqlServer(engine)) return {};
    return {QStringLiteral("SET IMPLICIT_TRANSACTIONS OFF\rIF @@TRANCOUNT = 0 BEGIN TRANSACTION")};
}

namespace {

// The tokens of a text's head, where its first words are: the whole text
// only where comments fill the head.
Tokens HeadTokens(const QString& text) {
    const qsizetype head = 4096;
    Tokens t = Tokenize(QStringView(text).left(head).toString());
    if (text.size() <= head) return t;
    int words = 0;
    for (int i = FirstSig(t); i >= 0 && words < 4; i = NextSig(t, i)) ++words;
    return words < 4 ? Tokenize(text) : t;
}

}  // namespace

CallersEnd CallersEndOnServer(const QString& engine, const QString& statement) {
    if (!IsOracle(engine)) return CallersEnd::None;
    const Tokens t = HeadTokens(statement);
    const int h = FirstSig(t);
    if (IsWord(At(t, h), "COMMIT")) return CallersEnd::Commits;
    if (IsWord(At(t, h), "ROLLBACK") && !IsWord(At(t, NextSig(t, h)), "TO")) return CallersEnd::RollsBack;
    if (IsOneOf(At(t, h), {"BEGIN", "DECLARE", "CALL", "EXEC", "EXECUTE"})) return CallersEnd::MayEnd;
    return CallersEnd::None;
}

QString WithLevelsQuestion(const QString& engine, const QString& batch) {
    if (!IsSqlServer(engine)) return {};
    const Tokens t = HeadTokens(batch);
    const int kind = pass::DefinedKind(t, FirstSig(t));
    if (IsOneOf(At(t, kind),
                {"PROC", "PROCEDURE", "FUNCTION", "TRIGGER", "VIEW", "SCHEMA", "RULE", "DEFAULT"}))
        return {};
    // After a line break: a comment on the batch's last line ends there.
    return batch + QStringLiteral("\r\n") + LevelsQuestion(engine);
}

QString LevelsQuestion(const QString& engine) {
    if (!IsSqlServer(engine)) return {};
    return QStringLiteral("SELECT @@TRANCOUNT AS ") + QLatin1String(kLevelsAnswer);
}

QStringList DriverTransactionAgain(const QString& engine) {
    if (IsSqlServer(engine) || IsOracle(engine)) return {};  // their drivers open the next one themselves
    return {QStringLiteral("BEGIN")};
}

bool RefusalEndsTransaction(const QString& engine, long nativeError) {
    return IsSqlServer(engine) && (nativeError == 1205 || nativeError == 3609);
}

// Oracle commits before and after each one; SQL Server and SQLite keep a
// schema statement in the transaction, undone by its rollback.
bool SchemaStatementsCommit(const QString& engine) {
    return IsOracle(engine);
}

EngineTransaction TransactionAnswer(const QString& engine, long long value, bool workDone) {
    if (IsSqlServer(engine) && value < 0) return EngineTransaction::Uncommittable;
    if (IsSqlServer(engine) && value == 0 && !workDone) return EngineTransaction::Holds;
    return value > 0 ? EngineTransaction::Holds : EngineTransaction::Ended;
}

QString QuoteName(const QString& engine, const QString& name) {
    if (IsOracle(engine))
        return QLatin1Char('"') + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
    return QLatin1Char('[') + QString(name).replace(u']', QStringLiteral("]]")) + u']';
}

// SQL Server reads a bracketed name in any case; Oracle keeps a quoted name's
// case and folds a bare one to capitals, so a plain name goes in capitals.
QString NamesForServer(const QString& engine, const QString& batch) {
    if (!IsOracle(engine) || !batch.contains(u'[')) return batch;
    Tokens tokens = Tokenize(batch);
    for (Token& t : tokens) {
        if (t.kind != TokenKind::Identifier || !t.text.startsWith(u'[')) continue;
        const QString name = NameOf(t);
        const bool plain =
            !name.isEmpty() && !name.front().isDigit() && std::all_of(name.begin(), name.end(), [](QChar c) {
                return (c.isLetterOrNumber() && c.unicode() < 128) || c == u'_';
            });
        t.text = QuoteName(engine, plain ? name.toUpper() : name);
    }
    return Join(tokens);
}

QString LockedRowRead(const QString& engine, const QString& columns, const QString& table,
                      const QString& where) {
    if (IsOracle(engine))
        return QStringLiteral("SELECT %1 FROM %2 WHERE %3 FOR UPDATE").arg(columns, table, where);
    return QStringLiteral("SELECT %1 FROM %2 WITH (UPDLOCK, ROWLOCK) WHERE %3").arg(columns, table, where);
}

}  // namespace qz::sql
