// Validation triggers for SQLite. The server's trigger
//   CREATE TRIGGER name ON table FOR|AFTER INSERT[, UPDATE] AS
//   IF <condition> RAISERROR('message', severity, state) [ROLLBACK ...] [RETURN]
// becomes one SQLite trigger per event, each refusing the row with the
// message when the condition holds. The rows of the statement are seen as
// "Inserted" (and, on update, the old ones as "Deleted"). The insert trigger
// keeps the name and carries the T-SQL source as sent, in a comment between
// markers, so that syscomments gives it back; the update trigger is its
// companion (name + kCompanionSuffix), dropped with it and not listed in the
// catalogue. Other trigger bodies are left as written and SQLite refuses them.
#include "platform/data/SqlDialectPasses.h"

namespace qz::sql::pass {
namespace {

struct Trigger {
    QString name;
    QString table;
    bool onInsert = false;
    bool onUpdate = false;
    Tokens condition;
    QString message;
};

int SkipWords(const Tokens& t, int i, std::initializer_list<std::string_view> words) {
    while (i >= 0 && IsOneOf(t[i], words)) i = NextSig(t, i);
    return i;
}

// The events after FOR / AFTER, up to AS; false when one is not known.
bool ReadEvents(const Tokens& t, int& i, Trigger& tr) {
    if (!IsOneOf(At(t, i), {"FOR", "AFTER"})) return false;
    for (i = NextSig(t, i); i >= 0 && !IsWord(t[i], "AS"); i = NextSig(t, i)) {
        if (IsWord(t[i], "INSERT"))
            tr.onInsert = true;
        else if (IsWord(t[i], "UPDATE"))
            tr.onUpdate = true;
        else if (!IsSymbol(t[i], ","))
            return false;
    }
    return i >= 0 && (tr.onInsert || tr.onUpdate);
}

// IF <condition> RAISERROR ('message', n, n) [;] [ROLLBACK [TRAN[SACTION]]] [RETURN] [;]
bool ReadBody(const Tokens& t, int i, Trigger& tr) {
    if (!IsWord(At(t, i), "IF")) return false;
    const int raise = FindTopLevelWord(t, "RAISERROR", i);
    if (raise < 0) return false;
    tr.condition = Trimmed(Tokens(t.begin() + i + 1, t.begin() + raise));
    const int open = NextSig(t, raise);
    if (!IsSymbol(At(t, open), "(")) return false;
    const int close = MatchParen(t, open);
    const int message = NextSig(t, open);
    if (close < 0 || At(t, message).kind != TokenKind::String) return false;
    tr.message = StringValue(t[message]);
    int rest = SkipWords(t, NextSig(t, close), {";"});
    for (int j = rest; j >= 0; j = NextSig(t, j))
        if (!IsOneOf(t[j], {"ROLLBACK", "TRAN", "TRANSACTION", "RETURN"}) && !IsSymbol(t[j], ";"))
            return false;
    return FirstSig(tr.condition) >= 0;
}

std::optional<Trigger> ReadTrigger(const Tokens& t) {
    const int head = FirstSig(t);
    const int kind = NextSig(t, head);
    if (!IsWord(At(t, head), "CREATE") || !IsWord(At(t, kind), "TRIGGER")) return std::nullopt;
    Trigger tr;
    int i = NextSig(t, kind);
    if (!IsName(At(t, i))) return std::nullopt;
    tr.name = LastNamePart(t, i);
    i = NextSig(t, NameEnd(t, i) - 1);
    if (!IsWord(At(t, i), "ON")) return std::nullopt;
    i = NextSig(t, i);
    if (!IsName(At(t, i))) return std::nullopt;
    tr.table = LastNamePart(t, i);
    i = NextSig(t, NameEnd(t, i) - 1);
    if (!ReadEvents(t, i, tr) || !ReadBody(t, NextSig(t, i), tr)) return std::nullopt;
    return tr;
}

QString BracketedAsIs(const QString& name) {
    return u'[' + name + u']';
}

// The condition with "Inserted" and "Deleted" standing for the row of the event.
Tokens ConditionFor(const Trigger& tr, bool update, const std::function<void(Tokens&)>& rewrite) {
    Tokens cond = tr.condition;
    for (int i = 0; i < static_cast<int>(cond.size()); ++i) {
        const Token& before = At(cond, PrevSig(cond, i));
        if (!IsName(cond[i]) || (!IsOneOf(before, {"FROM", "JOIN"}) && !IsSymbol(before, ","))) continue;
        const bool inserted = NameOf(cond[i]).compare(QLatin1String("INSERTED"), Qt::CaseInsensitive) == 0;
        const bool deleted = NameOf(cond[i]).compare(QLatin1String("DELETED"), Qt::CaseInsensitive) == 0;
        if (!inserted && !deleted) continue;
        const QString row = inserted ? QStringLiteral("rowid = NEW.rowid")
                            : update ? QStringLiteral("rowid = OLD.rowid")
                                     : QStringLiteral("0");
        const QString alias = cond[i].text;
        const Token& next = At(cond, NextSig(cond, i));
        const bool aliased = IsWord(next, "AS") || (IsName(next) && !IsClauseWord(next));
        Replace(cond, i, i + 1,
                QStringLiteral("(SELECT * FROM %1 WHERE %2)").arg(BracketedAsIs(tr.table), row) +
                    (aliased ? QString() : QStringLiteral(" AS ") + alias));
        cond = Tokenize(Join(cond));
    }
    rewrite(cond);
    return cond;
}

}  // namespace

std::optional<QStringList> RewriteTrigger(const Tokens& tokens, const QString& source,
                                          const std::function<void(Tokens&)>& rewriteExpressions) {
    const auto tr = ReadTrigger(tokens);
    if (!tr) return std::nullopt;
    // The source goes along only when it cannot close the comment early.
    const QString kept = source.contains(QLatin1String("*/")) ? QString()
                                                              : QLatin1String(kTriggerSourceOpen) + source +
                                                                    QLatin1String(kTriggerSourceClose);
    QStringList out;
    auto add = [&](const QString& name, const char* event, bool update, const QString& comment) {
        out << QStringLiteral(
                   "CREATE TRIGGER %1 %2AFTER %3 ON %4 BEGIN SELECT RAISE(ABORT, %5) WHERE %6; END")
                   .arg(BracketedAsIs(name), comment.isEmpty() ? QString() : comment + u' ',
                        QLatin1String(event), BracketedAsIs(tr->table), QuoteString(tr->message),
                        Join(ConditionFor(*tr, update, rewriteExpressions)));
    };
    // The first trigger made keeps the name, and with it the source.
    if (tr->onInsert) add(tr->name, "INSERT", false, kept);
    if (tr->onUpdate)
        add(tr->onInsert ? tr->name + QLatin1String(kCompanionSuffix) : tr->name, "UPDATE", true,
            tr->onInsert ? QString() : kept);
    return out;
}

}  // namespace qz::sql::pass
