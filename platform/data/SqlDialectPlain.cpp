// Most statements the program sends need nothing rewritten for SQLite. Telling
// them apart from one scan of their tokens spares them the rewrites, each of
// which walks and copies the statement again. The test errs towards "needs a
// rewrite": anything a rewrite acts on, or might, sends the statement through
// all of them.
#include <array>

#include "platform/data/SqlDialectPasses.h"

namespace qz::sql::pass {
namespace {

// Words a rewrite acts on wherever they stand: the dbo prefix, TOP, the
// server functions SQLite lacks or types otherwise, and the catalogue's names. (Table hints are
// kTableHints; @@IDENTITY and variables are caught by their "@"; a "+" may
// join texts, which only the types of its operands tell.)
constexpr std::string_view kRewrittenWords[] = {
    "DBO",        "TOP",         "ISNULL",     "SUBSTRING",      "SCOPE_IDENTITY",     "CHARINDEX",
    "CAST",       "CONVERT",     "OBJECT_ID",  "OBJECTPROPERTY", "INFORMATION_SCHEMA", "SYS",
    "SYSOBJECTS", "SYSCOMMENTS", "SYSCOLUMNS", "GETDATE"};

// Length and first letter of every word above, so that most words of a
// statement are cleared without comparing them with each.
class WordFilter {
public:
    WordFilter() {
        for (auto w : kRewrittenWords) Mark(w);
        for (auto w : kTableHints) Mark(w);
    }
    bool MayMatch(const QString& word) const {
        const qsizetype n = word.size();
        const int letter = Letter(word.front().unicode());
        return n < kMaxLength && letter >= 0 && seen_[static_cast<size_t>(n)][static_cast<size_t>(letter)];
    }

private:
    static constexpr int kMaxLength = 24;
    static int Letter(char16_t c) {
        if (c >= u'a' && c <= u'z') return c - u'a';
        if (c >= u'A' && c <= u'Z') return c - u'A';
        return -1;
    }
    void Mark(std::string_view w) { seen_[w.size()][static_cast<size_t>(Letter(w.front()))] = true; }
    std::array<std::array<bool, 26>, kMaxLength> seen_{};
};

bool IsRewrittenWord(const Token& t) {
    static const WordFilter filter;
    const QChar first = t.text.front();
    if (first == u'@' || first == u'#') return true;
    // The rewrites upper-case names by Unicode's rules, under which a few
    // letters beyond ASCII ("ı", "ſ") become ASCII ones.
    for (const QChar c : t.text)
        if (c.unicode() >= 128) return true;
    return filter.MayMatch(t.text) && (IsOneOf(t, kRewrittenWords) || IsOneOf(t, kTableHints));
}

// A literal the date rewrite might turn to ISO: it opens with one or two
// digits and a "/", "-" or "." (a day-first date). Unicode literals count
// too, since their N is dropped.
bool MayBeRewrittenString(const Token& t) {
    const QString& s = t.text;
    if (s.front() != u'\'') return true;
    qsizetype i = 1;
    while (i < s.size() && s[i].isSpace()) ++i;
    const qsizetype digits = i;
    while (i < s.size() && i - digits < 3 && s[i].isDigit()) ++i;
    return i > digits && i - digits <= 2 && i < s.size() && (s[i] == u'/' || s[i] == u'-' || s[i] == u'.');
}

bool IsPlainHead(const Tokens& tokens, StatementSpan span) {
    const Token& head = tokens[span.first];
    if (IsOneOf(head, {"SELECT", "INSERT", "UPDATE", "WITH"})) return true;
    const int next = NextSig(tokens, span.first);
    return IsWord(head, "DELETE") && next >= 0 && next <= span.last && IsWord(tokens[next], "FROM");
}

}  // namespace

bool IsPlainStatement(const Tokens& tokens, StatementSpan span, const DialectContext& context) {
    if (!IsPlainHead(tokens, span) || IsSymbol(tokens[span.last], ";")) return false;
    bool numbers = false;
    for (int i = span.first; i <= span.last; ++i) {
        const Token& t = tokens[i];
        if (t.kind == TokenKind::Identifier) return false;  // may hide [dbo] or a catalogue name
        if (IsSymbol(t, "+")) return false;
        if (t.kind == TokenKind::Word && IsRewrittenWord(t)) return false;
        if (t.kind == TokenKind::String && MayBeRewrittenString(t)) return false;
        if (IsBinaryLiteral(t)) return false;
        numbers = numbers || t.kind == TokenKind::Number;
    }
    // A number compared with a text column: only the catalogue tells, so it
    // is asked last and only when the statement has a number at all.
    return !numbers || !ComparesTextWithInteger(tokens, span.first, span.last, context);
}

}  // namespace qz::sql::pass
