// Splitting a T-SQL batch into statements. The server needs no separator
// between statements, so besides ";" and "GO" lines a new statement begins
// at every keyword that can only start one, outside parentheses; the
// exceptions below are the places where those keywords continue a statement.
#include <algorithm>
#include <climits>

#include "platform/data/SqlDialect.h"
#include "platform/data/SqlDialectPasses.h"

namespace qz::sql {
namespace {

using pass::At;
using pass::IsOneOf;
using pass::StatementSpan;

bool HasLineBreak(const Token& t) {
    return t.kind == TokenKind::Space && (t.text.contains(u'\n') || t.text.contains(u'\r'));
}

// "GO" alone on its line (an optional count may follow it): the index past
// the line's text, or -1.
int GoLineEnd(const Tokens& tokens, int i) {
    const int n = static_cast<int>(tokens.size());
    if (!IsWord(tokens[i], "GO")) return -1;
    if (i > 0 && !HasLineBreak(tokens[i - 1])) return -1;
    int j = i + 1;
    if (j < n && tokens[j].kind == TokenKind::Space && !HasLineBreak(tokens[j])) ++j;
    if (j < n && tokens[j].kind == TokenKind::Number) {
        ++j;
        if (j < n && tokens[j].kind == TokenKind::Space && !HasLineBreak(tokens[j])) ++j;
    }
    return j == n || HasLineBreak(tokens[j]) || tokens[j].kind == TokenKind::Comment ? j : -1;
}

bool StartsTransactionBlock(const Tokens& tokens, int i) {
    const Token& next = At(tokens, NextSig(tokens, i));
    return next.text.isEmpty() || IsSymbol(next, ";") ||
           IsOneOf(next, {"TRAN", "TRANSACTION", "DISTRIBUTED", "DEFERRED", "IMMEDIATE", "EXCLUSIVE"});
}

bool IsStartKeyword(const Tokens& tokens, int i) {
    const Token& t = tokens[i];
    if (IsWord(t, "BEGIN")) return StartsTransactionBlock(tokens, i);
    if (IsWord(t, "SAVE")) return IsOneOf(At(tokens, NextSig(tokens, i)), {"TRAN", "TRANSACTION"});
    return IsOneOf(t, {"COMMIT",  "ROLLBACK", "CREATE", "ALTER",  "DROP",   "EXEC",   "EXECUTE",
                       "DECLARE", "SET",      "INSERT", "UPDATE", "DELETE", "SELECT", "TRUNCATE",
                       "IF",      "PRINT",    "USE",    "GRANT",  "REVOKE", "DENY",   "RAISERROR"});
}

class Splitter {
public:
    explicit Splitter(const Tokens& tokens) : tokens_(tokens) {}

    std::vector<StatementSpan> Run() {
        Scan(INT_MAX);
        Flush(static_cast<int>(tokens_.size()));
        return out_;
    }

    // Reads the tokens up to index `limit` and no further. A splitter begun
    // afresh at token Fresh() goes on exactly as this one would: the
    // statements split before it are the first FreshSpans() of Spans().
    void Scan(int limit) {
        const int n = static_cast<int>(tokens_.size());
        for (int i = 0; i < n && i <= limit; ++i) {
            const Token& t = tokens_[i];
            const int goEnd = t.kind == TokenKind::Word ? GoLineEnd(tokens_, i) : -1;
            if (goEnd >= 0) {
                Flush(i);
                start_ = goEnd;
                depth_ = 0;
                if (goEnd < n) MarkFresh(goEnd);
                i = goEnd - 1;
                continue;
            }
            if (IsSymbol(t, "(")) ++depth_;
            if (IsSymbol(t, ")") && depth_ > 0) --depth_;
            if (depth_ == 0 && IsSymbol(t, ";") && SemicolonEnds()) {
                Flush(i);
                start_ = i + 1;
                // Begun at the ";", a fresh splitter ends an empty statement
                // there, and the next token keeps the ";" before it (a GO).
                MarkFresh(i);
                continue;
            }
            if (depth_ == 0 && t.kind == TokenKind::Word) OnWord(i);
            if (IsSignificant(t)) {
                prev2_ = prev_;
                prev_ = i;
                hasContent_ = true;
            }
        }
    }

    const std::vector<StatementSpan>& Spans() const { return out_; }
    int Fresh() const { return fresh_; }
    size_t FreshSpans() const { return freshSpans_; }

private:
    struct State {
        QString head;  // the keyword whose clause rules apply
        bool rootIsIf = false;
        bool awaitingBody = false;  // after IF's condition, ELSE or a WITH clause
        bool insertHasSource = false;
        bool updateHasSet = false;
        bool grantHasTarget = false;
        bool module = false;  // procedure, trigger, function or view body
        bool moduleIsView = false;
        bool moduleBlockClosed = false;
        int blockDepth = 0;
        int caseDepth = 0;
    };

    bool SemicolonEnds() const {
        if (s_.blockDepth > 0) return false;
        return !s_.module || s_.moduleIsView || s_.moduleBlockClosed;
    }

    void Flush(int end) {
        int first = start_, last = end - 1;
        while (first <= last && !IsSignificant(tokens_[first])) ++first;
        while (last >= first && !IsSignificant(tokens_[last])) --last;
        if (first <= last) out_.push_back({first, last});
        s_ = State{};
        prev_ = prev2_ = -1;
        hasContent_ = false;
    }

    void OnWord(int i) {
        const Token& t = tokens_[i];
        if (IsWord(t, "CASE")) ++s_.caseDepth;
        if (IsWord(t, "END")) {
            if (s_.caseDepth > 0) {
                --s_.caseDepth;
            } else if (s_.blockDepth > 0 && --s_.blockDepth == 0 && s_.module) {
                s_.moduleBlockClosed = true;
            }
            return;
        }
        if (IsWord(t, "BEGIN") && !StartsTransactionBlock(tokens_, i)) {
            ++s_.blockDepth;
            s_.awaitingBody = false;
            return;
        }
        if (IsWord(t, "ELSE") && s_.rootIsIf && s_.blockDepth == 0 && s_.caseDepth == 0)
            s_.awaitingBody = true;
        if (IsWord(t, "VALUES")) s_.insertHasSource = true;
        if (IsOneOf(t, {"TO", "FROM"})) s_.grantHasTarget = true;
        if (!hasContent_ && IsWord(t, "WITH")) {
            s_.head = QStringLiteral("WITH");
            s_.awaitingBody = true;
            return;
        }
        if (!IsStartKeyword(tokens_, i)) return;
        if (!hasContent_) {
            Begin(i);
            return;
        }
        if (Continues(i)) return;
        Flush(i);
        start_ = i;
        MarkFresh(i);
        Begin(i);
    }

    void MarkFresh(int i) {
        fresh_ = i;
        freshSpans_ = out_.size();
    }

    void Begin(int i) {
        s_ = State{};
        EnterBody(i);
        s_.rootIsIf = IsWord(tokens_[i], "IF");
    }

    void EnterBody(int i) {
        s_.head = tokens_[i].text.toUpper();
        s_.awaitingBody = s_.head == QLatin1String("IF");
        s_.insertHasSource = s_.updateHasSet = s_.grantHasTarget = false;
        const int j = pass::DefinedKind(tokens_, i);
        if (j < 0) return;
        const Token& kind = At(tokens_, j);
        s_.moduleIsView = IsWord(kind, "VIEW");
        s_.module = s_.moduleIsView || IsOneOf(kind, {"PROC", "PROCEDURE", "TRIGGER", "FUNCTION"});
    }

    // True when the start keyword at i belongs to the statement in progress.
    bool Continues(int i) {
        const Token& t = tokens_[i];
        const Token& prev = At(tokens_, prev_);
        const Token& next = At(tokens_, NextSig(tokens_, i));
        if (s_.module || s_.blockDepth > 0) return true;
        if (IsSymbol(prev, ".") || IsSymbol(next, ".")) return true;              // a qualified name
        if (IsWord(prev, "ON") && IsOneOf(t, {"DELETE", "UPDATE"})) return true;  // ON DELETE CASCADE
        if (IsWord(t, "SET") && IsOneOf(prev, {"DELETE", "UPDATE"}) && IsWord(At(tokens_, prev2_), "ON"))
            return true;                       // ON DELETE SET NULL
        if (IsWord(prev, "FOR")) return true;  // cursor or trigger events
        if (s_.awaitingBody) {
            EnterBody(i);
            return true;
        }
        if (IsWord(t, "SELECT") &&
            (IsOneOf(prev, {"UNION", "ALL", "EXCEPT", "INTERSECT", "AS"}) || IsSymbol(prev, "(")))
            return true;
        if (s_.head == QLatin1String("INSERT") && !s_.insertHasSource &&
            IsOneOf(t, {"SELECT", "EXEC", "EXECUTE"})) {
            s_.insertHasSource = true;
            return true;
        }
        if (s_.head == QLatin1String("UPDATE") && IsWord(t, "SET") && !s_.updateHasSet) {
            s_.updateHasSet = true;
            return true;
        }
        if ((s_.head == QLatin1String("GRANT") || s_.head == QLatin1String("REVOKE") ||
             s_.head == QLatin1String("DENY")) &&
            !s_.grantHasTarget)
            return true;
        if (s_.head == QLatin1String("ALTER") && IsOneOf(t, {"ALTER", "DROP"}) &&
            IsOneOf(next, {"COLUMN", "CONSTRAINT"}))
            return true;
        return false;
    }

    const Tokens& tokens_;
    std::vector<StatementSpan> out_;
    State s_;
    int start_ = 0;
    int depth_ = 0;
    int prev_ = -1;
    int prev2_ = -1;
    bool hasContent_ = false;  // the statement in progress has a significant token
    int fresh_ = 0;
    size_t freshSpans_ = 0;
};

// A window of a batch is tokenized as the whole would be up to its last
// token (which the window's end may cut short); the splitter looks at most
// four tokens, three of them significant, past the one it reads. The last
// index it may read, or -1.
int SafeLimit(const Tokens& tokens, const QString& window) {
    int reliable = static_cast<int>(tokens.size());
    while (reliable > 0 &&
           OffsetIn(window, tokens[reliable - 1]) + tokens[reliable - 1].text.size() >= window.size())
        --reliable;
    int significant = 0;
    for (int i = reliable - 1; i >= 0; --i)
        if (IsSignificant(tokens[i]) && ++significant == 4) return i - 1;
    return -1;
}

}  // namespace

namespace pass {

int DefinedKind(const Tokens& tokens, int head) {
    if (!IsOneOf(At(tokens, head), {"CREATE", "ALTER"})) return -1;
    int j = NextSig(tokens, head);
    if (IsWord(At(tokens, j), "OR")) j = NextSig(tokens, NextSig(tokens, j));
    return j;
}

std::vector<StatementSpan> SplitTokens(const Tokens& tokens) {
    return Splitter(tokens).Run();
}

void ForEachStatement(const QString& batch, const std::function<void(const Tokens&, StatementSpan)>& each,
                      qsizetype window) {
    // Tokens of the whole batch would take many times its size at once: a
    // window of it at a time, begun again where a statement begins.
    const qsizetype n = batch.size();
    qsizetype pos = 0;
    qsizetype size = window;
    while (pos < n) {
        const qsizetype end = std::min(n, pos + size);
        const QString text = QString::fromRawData(batch.constData() + pos, end - pos);
        const Tokens tokens = TokenizeInPlace(text);
        Splitter splitter(tokens);
        if (end == n) {
            for (const StatementSpan span : splitter.Run()) each(tokens, span);
            return;
        }
        splitter.Scan(SafeLimit(tokens, text));
        if (splitter.Fresh() <= 0) {  // one statement fills the window
            size *= 2;
            continue;
        }
        for (size_t k = 0; k < splitter.FreshSpans(); ++k) each(tokens, splitter.Spans()[k]);
        pos += OffsetIn(text, tokens[splitter.Fresh()]);
        size = window;
    }
}

QStringView SpanText(const QString& source, const Tokens& tokens, StatementSpan span) {
    const qsizetype from = OffsetIn(source, tokens[span.first]);
    return QStringView(source).mid(
        from, OffsetIn(source, tokens[span.last]) + tokens[span.last].text.size() - from);
}

}  // namespace pass

QStringList SplitBatch(const QString& batch) {
    QStringList out;
    pass::ForEachStatement(batch, [&](const Tokens& tokens, pass::StatementSpan span) {
        out << pass::SpanText(batch, tokens, span).toString();
    });
    return out;
}

QString AfterFirstStatement(const QString& batch) {
    int seen = 0;
    qsizetype from = -1;
    pass::ForEachStatement(batch, [&](const Tokens& tokens, pass::StatementSpan span) {
        if (++seen == 2) from = OffsetIn(batch, tokens[span.first]);
    });
    return from < 0 ? QString() : batch.mid(from);
}

}  // namespace qz::sql
