// T-SQL to SQLite, one statement at a time: server-only statements vanish,
// transaction statements follow the connection's nesting, IF runs its
// statement under a condition, and every other statement goes through the
// rewrites of SqlDialectPasses.h.
#include "platform/data/SqlDialect.h"

#include <algorithm>
#include <utility>

#include "platform/data/SqlDialectPasses.h"
#include "platform/data/SqlProcedures.h"

namespace qz::sql {
namespace {

using namespace pass;

// Logins, users, permissions and session settings mean nothing to an
// embedded database.
bool IsNoOp(const Tokens& t) {
    const int h = FirstSig(t);
    const Token& head = t[h];
    const int k = NextSig(t, h);
    const Token& next = At(t, k);
    if (IsOneOf(head, {"GRANT", "REVOKE", "DENY", "USE", "PRINT"})) return true;
    if (IsOneOf(head, {"CREATE", "ALTER", "DROP"}) && IsOneOf(next, {"LOGIN", "USER", "ROLE"})) return true;
    if (IsWord(head, "SET"))
        return IsOneOf(next, {"TRANSACTION", "NOCOUNT", "DATEFORMAT", "DATEFIRST", "LANGUAGE", "ANSI_NULLS",
                              "ANSI_PADDING", "ANSI_WARNINGS", "ANSI_DEFAULTS", "QUOTED_IDENTIFIER",
                              "ARITHABORT", "CONCAT_NULL_YIELDS_NULL", "NUMERIC_ROUNDABORT", "XACT_ABORT",
                              "LOCK_TIMEOUT", "DEADLOCK_PRIORITY"});
    if (!IsOneOf(head, {"EXEC", "EXECUTE"}) || !IsName(next)) return false;
    QString proc = NameOf(next);  // last part of master..sp_x / dbo.sp_x
    for (int j = k; j + 1 < static_cast<int>(t.size()) && IsSymbol(t[j + 1], ".");) {
        ++j;
        if (j + 1 < static_cast<int>(t.size()) && IsName(t[j + 1])) proc = NameOf(t[++j]);
    }
    static const QStringList procs = {
        "sp_addlogin",         "sp_droplogin",         "sp_grantlogin",    "sp_revokelogin",
        "sp_grantdbaccess",    "sp_revokedbaccess",    "sp_adduser",       "sp_dropuser",
        "sp_addsrvrolemember", "sp_dropsrvrolemember", "sp_addrolemember", "sp_droprolemember",
        "sp_defaultdb",        "sp_defaultlanguage",   "sp_password",      "sp_change_users_login"};
    return procs.contains(proc, Qt::CaseInsensitive);
}

// Nested transactions become savepoints; the server's ROLLBACK undoes every
// level. COMMIT or ROLLBACK with no transaction open is dropped: there is nothing
// for it to end. A transaction takes the write lock as it begins, as the
// server's first write would: begun deferred, a transaction that reads first
// can never upgrade once another station has written, and the wait for the
// lock would never be used.
std::optional<QStringList> Transaction(const Tokens& t, int& depth) {
    const int h = FirstSig(t);
    const int k = NextSig(t, h);
    const Token& next = At(t, k);
    if (IsWord(t[h], "BEGIN") && (k < 0 || IsOneOf(next, {"TRAN", "TRANSACTION", "DISTRIBUTED", "DEFERRED",
                                                          "IMMEDIATE", "EXCLUSIVE"}))) {
        const QString begin = depth == 0 ? QStringLiteral("BEGIN IMMEDIATE")
                                         : QStringLiteral("SAVEPOINT ") + SavepointName(depth);
        ++depth;
        return QStringList{begin};
    }
    // SQLite's own END [TRANSACTION] is its COMMIT: it ends the innermost level too.
    if (IsWord(t[h], "COMMIT") ||
        (IsWord(t[h], "END") && (k < 0 || IsOneOf(next, {"TRAN", "TRANSACTION"})))) {
        if (depth <= 0) return QStringList{};
        if (--depth == 0) return QStringList{QStringLiteral("COMMIT")};
        return QStringList{QStringLiteral("RELEASE ") + SavepointName(depth)};
    }
    if (IsWord(t[h], "ROLLBACK")) {
        const int to = IsOneOf(next, {"TRAN", "TRANSACTION"}) ? NextSig(t, k) : k;
        if (IsWord(At(t, to), "TO")) return std::nullopt;  // SQLite's own ROLLBACK TO a savepoint
        if (depth <= 0) return QStringList{};
        depth = 0;
        return QStringList{QStringLiteral("ROLLBACK")};
    }
    if (IsWord(t[h], "SAVE") && IsOneOf(next, {"TRAN", "TRANSACTION"}) && IsName(At(t, NextSig(t, k))))
        return QStringList{QStringLiteral("SAVEPOINT ") + t[NextSig(t, k)].text};
    return std::nullopt;
}

// EXEC('...' [+ '...']): the text itself is the statement.
std::optional<QString> DynamicSql(const Tokens& t) {
    const int h = FirstSig(t);
    const int open = NextSig(t, h);
    if (!IsOneOf(t[h], {"EXEC", "EXECUTE"}) || !IsSymbol(At(t, open), "(")) return std::nullopt;
    const int close = MatchParen(t, open);
    if (close != LastSig(t)) return std::nullopt;
    QString text;
    bool expectString = true;
    for (int i = NextSig(t, open); i >= 0 && i < close; i = NextSig(t, i), expectString = !expectString) {
        if (expectString && t[i].kind == TokenKind::String)
            text += StringValue(t[i]);
        else if (expectString || !IsSymbol(t[i], "+"))
            return std::nullopt;
    }
    return text;
}

void RewriteExpressions(Tokens& t, const DialectContext& ctx) {
    RewriteDateLiterals(t, ctx);
    JoinTexts(t, ctx);  // before the functions, whose rewrites hide the types they give
    CompareTextsAsNumbers(t, ctx);
    t = RewriteFunctions(t);
    TopToLimit(t);
    RewriteCatalogViews(t);
    TypeDateResults(t);
}

QStringList Finish(Tokens t, const DialectContext& ctx) {
    AddDeleteFrom(t);
    RewriteExpressions(t, ctx);
    return RewriteDdl(t);
}

// The condition as an SQL term: EXISTS(...) as it is, anything else in parentheses.
QString ConditionTerm(const Tokens& cond) {
    int first = FirstSig(cond);
    if (IsWord(At(cond, first), "NOT")) first = NextSig(cond, first);
    if (IsWord(At(cond, first), "EXISTS")) first = NextSig(cond, first);
    const bool whole = IsSymbol(At(cond, first), "(") && MatchParen(cond, first) == LastSig(cond);
    return whole ? Join(cond) : u'(' + Join(cond) + u')';
}

// +1 when the condition tests that something exists, -1 that it does not, 0 otherwise.
int Polarity(const Tokens& cond) {
    const int first = FirstSig(cond);
    if (IsWord(At(cond, first), "EXISTS")) return 1;
    if (IsWord(At(cond, first), "NOT") && IsWord(At(cond, NextSig(cond, first)), "EXISTS")) return -1;
    const int last = LastSig(cond);
    if (!IsWord(At(cond, last), "NULL")) return 0;
    if (IsWord(At(cond, PrevSig(cond, last)), "IS")) return -1;
    return IsWord(At(cond, PrevSig(cond, last)), "NOT") ? 1 : 0;
}

// The body of an IF made to do nothing unless the condition holds.
std::optional<QString> Gate(Tokens body, const Tokens& rawCondition, const QString& cond) {
    const int h = FirstSig(body);
    const int k = NextSig(body, h);
    if (IsWord(body[h], "INSERT")) {
        const int values = FindTopLevelWord(body, "VALUES");
        const int row = NextSig(body, values);
        const int close = values >= 0 && IsSymbol(At(body, row), "(") ? MatchParen(body, row) : -1;
        if (close >= 0 && close == LastSig(body)) {
            Replace(body, values, close + 1,
                    QStringLiteral("SELECT %1 WHERE %2")
                        .arg(Join(Trimmed(Tokens(body.begin() + row + 1, body.begin() + close))), cond));
            return Join(body);
        }
        int source = values >= 0 ? values : FindTopLevelWord(body, "SELECT");
        if (source < 0) source = FindTopLevelWord(body, "WITH");
        if (source < 0) return std::nullopt;
        return Join(body, 0, source) +
               QStringLiteral("SELECT * FROM (%1) WHERE %2").arg(Join(body, source), cond);
    }
    if (IsOneOf(body[h], {"UPDATE", "DELETE"})) {
        const int where = FindTopLevelWord(body, "WHERE");
        if (where < 0) return Join(body) + QStringLiteral(" WHERE ") + cond;
        return Join(body, 0, where + 1) +
               QStringLiteral(" (%1) AND %2")
                   .arg(Join(Trimmed(Tokens(body.begin() + where + 1, body.end()))), cond);
    }
    if (IsWord(body[h], "SELECT")) return QStringLiteral("SELECT * FROM (%1) WHERE %2").arg(Join(body), cond);
    if (!MentionsCatalog(rawCondition)) return std::nullopt;
    const int polarity = Polarity(rawCondition);
    int kind = k;
    if (IsWord(body[h], "CREATE") && IsWord(At(body, kind), "UNIQUE")) kind = NextSig(body, kind);
    if (!IsOneOf(At(body, kind), {"TABLE", "VIEW", "INDEX", "TRIGGER"})) return std::nullopt;
    if (IsWord(body[h], "DROP") && IsWord(At(body, NextSig(body, kind)), "IF")) return Join(body);
    if (IsWord(body[h], "DROP") && polarity > 0)
        return Join(body, 0, kind + 1) + QStringLiteral(" IF EXISTS") + Join(body, kind + 1);
    if (IsWord(body[h], "CREATE") && polarity < 0)
        return Join(body, 0, kind + 1) + QStringLiteral(" IF NOT EXISTS") + Join(body, kind + 1);
    return std::nullopt;
}

// IF [NOT] EXISTS (...) / IF <condition> followed by one INSERT, UPDATE,
// DELETE or SELECT: the condition joins the statement's own (WHERE ... AND
// cond; INSERT ... VALUES becomes INSERT ... SELECT ... WHERE cond). With
// DROP after a catalogue test of existence: DROP ... IF EXISTS; with CREATE
// after a test of absence: CREATE ... IF NOT EXISTS. ELSE, BEGIN ... END
// blocks and other statements stay as written, and SQLite refuses them.
QStringList RewriteIf(const QString& original, const Tokens& t, DialectContext& ctx) {
    int body = -1;
    for (int i = NextSig(t, FirstSig(t)), depth = 0; i >= 0; i = NextSig(t, i)) {
        if (IsSymbol(t[i], "(")) ++depth;
        if (IsSymbol(t[i], ")")) --depth;
        if (depth == 0 && IsOneOf(t[i], {"INSERT", "UPDATE", "DELETE", "SELECT", "DROP", "CREATE", "ALTER",
                                         "EXEC", "EXECUTE", "TRUNCATE", "SET", "PRINT", "DECLARE", "BEGIN",
                                         "COMMIT", "ROLLBACK", "SAVE", "IF", "RAISERROR"})) {
            body = i;
            break;
        }
    }
    if (body < 0 || FindTopLevelWord(t, "ELSE", body) >= 0 ||
        IsOneOf(t[body], {"BEGIN", "COMMIT", "ROLLBACK", "SAVE", "IF"}))
        return {original};
    const QStringList rewritten = RewriteStatementForSqlite(Join(t, body), ctx);
    if (rewritten.isEmpty()) return {};
    const Tokens rawCondition = Trimmed(Tokens(t.begin() + FirstSig(t) + 1, t.begin() + body));
    Tokens cond = rawCondition;
    RewriteExpressions(cond, ctx);
    // Several statements only for a DROP of a trigger and its companion.
    if (rewritten.size() != 1 && !IsWord(t[body], "DROP")) return {original};
    QStringList out;
    for (const QString& statement : rewritten) {
        const auto gated = Gate(Tokenize(statement), rawCondition, ConditionTerm(Trimmed(cond)));
        if (!gated) return {original};
        out << *gated;
    }
    return out;
}

// One statement that became several (a trigger and its companion) takes
// effect whole, as the server's one statement does: inside a transaction of
// its own, or a savepoint within the caller's.
void RunWhole(const QStringList& statements, int depth, const std::function<void(const QString&)>& run) {
    auto controlsTransaction = [](const QString& statement) {
        const QString head = statement.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
        return head == QLatin1String("BEGIN") || head == QLatin1String("COMMIT") ||
               head == QLatin1String("ROLLBACK") || head == QLatin1String("SAVEPOINT") ||
               head == QLatin1String("RELEASE") || head == QLatin1String("END");
    };
    if (statements.size() < 2 || std::any_of(statements.begin(), statements.end(), controlsTransaction)) {
        for (const QString& statement : statements) run(statement);
        return;
    }
    const QString name = QStringLiteral("qz_una");
    run(depth == 0 ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT ") + name);
    try {
        for (const QString& statement : statements) run(statement);
    } catch (...) {
        try {
            if (depth == 0) {
                run(QStringLiteral("ROLLBACK"));
            } else {
                run(QStringLiteral("ROLLBACK TO ") + name);
                run(QStringLiteral("RELEASE ") + name);
            }
        } catch (...) {  // the engine may have ended the transaction itself
        }
        throw;
    }
    run(depth == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + name);
}

}  // namespace

QStringList RollbackInnermostForSqlite(int& depth) {
    if (depth <= 1) {
        depth = 0;
        return {QStringLiteral("ROLLBACK")};
    }
    --depth;
    return InnerLevelFor(QStringLiteral("SQLite"), depth).rollback;
}

bool RollsBackEveryLevel(const QString& rewritten) {
    // Asked of every statement a save runs: read in place, never copied.
    const QStringView text = QStringView(rewritten).trimmed();
    return text.size() == 8 && text.compare(QLatin1String("ROLLBACK"), Qt::CaseInsensitive) == 0;
}

QStringList RewriteStatementForSqlite(const QString& statement, DialectContext& ctx) {
    Tokens t = Trimmed(Tokenize(statement));
    while (!t.empty() && IsSymbol(t.back(), ";")) t = Trimmed(Tokens(t.begin(), t.end() - 1));
    if (t.empty()) return {};
    int scratch = 0;
    int& depth = ctx.transactionDepth ? *ctx.transactionDepth : scratch;
    if (IsNoOp(t)) return {};
    if (auto transaction = Transaction(t, depth)) return *transaction;
    if (ctx.byDepthAlone) *ctx.byDepthAlone = false;
    DropTableHints(t);
    DropDboPrefixes(t);
    DropUnicodePrefixes(t);
    BinaryLiterals(t);
    // Nothing but a hint or a prefix ("dbo.") is no statement: SQLite says so.
    if (FirstSig(t) < 0) return {Join(Trimmed(Tokenize(statement)))};
    if (auto text = DynamicSql(t)) return RewriteForSqlite(*text, ctx);
    if (auto llamada = LlamadaProcedimiento(t))
        return RewriteForSqlite(llamada->join(QStringLiteral(";\n")), ctx);
    if (IsWord(t[0], "IF")) return RewriteIf(Join(Trimmed(Tokenize(statement))), t, ctx);
    if (auto trigger =
            RewriteTrigger(t, statement.trimmed(), [&ctx](Tokens& cond) { RewriteExpressions(cond, ctx); }))
        return *trigger;
    return Finish(t, ctx);
}

void RewriteForSqlite(const QString& batch, DialectContext& context, bool together,
                      const std::function<void(const QString&)>& run) {
    int scratch = 0;
    DialectContext ctx = context;
    if (!ctx.transactionDepth) ctx.transactionDepth = &scratch;
    QString group;
    // A group runs before the next statement is rewritten: rewriting may
    // change the context (a transaction's depth), which must not run ahead of
    // a statement that may still be refused.
    auto runGroup = [&] {
        if (!group.isEmpty()) run(std::exchange(group, QString()));
    };
    ForEachStatement(batch, [&](const Tokens& tokens, StatementSpan span) {
        const QStringView statement = SpanText(batch, tokens, span);
        if (!IsPlainStatement(tokens, span, ctx)) {
            runGroup();
            RunWhole(RewriteStatementForSqlite(statement.toString(), ctx), *ctx.transactionDepth, run);
        } else if (!together) {
            run(statement.toString());
        } else {
            if (!group.isEmpty()) group += QLatin1String(";\n");
            group += statement;
        }
    });
    runGroup();
}

QStringList RewriteForSqlite(const QString& batch, DialectContext& context) {
    QStringList out;
    RewriteForSqlite(batch, context, false, [&](const QString& statement) { out << statement; });
    return out;
}

}  // namespace qz::sql
