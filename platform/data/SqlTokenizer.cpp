/*
 * Splits T-SQL text into typed tokens, choosing each token's extent from its first character and
 * the one after. One template serves both modes: Tokenize copies every token's text and keeps
 * every blank, while TokenizeInPlace points into the source and drops blanks that break no line.
 * The same scanners for quotes and comments also serve EndLineCommentsWithLineFeed, so both agree
 * on where a quote or comment ends. The remaining functions work on the token vector: rebuilding
 * text, stepping over blanks and comments, matching parentheses, splitting arguments, following
 * dotted names and quoting values.
 */
#include "platform/data/SqlTokenizer.h"

#include <algorithm>

namespace qz::sql {
namespace {

inline bool IsAsciiAlnum(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}
inline bool IsWordStart(QChar c) {
    // Digits cannot start a word, so 1abc reads as the Number 1 followed by the Word abc.
    return c.isLetter() || c == u'_' || c == u'@' || c == u'#';
}
inline bool IsWordChar(QChar c) {
    const char16_t u = c.unicode();
    // ASCII characters are checked without Qt's tables; $ may continue a word but never start one.
    // Outside ASCII, any letter or number continues it.
    if (u < 128) return IsAsciiAlnum(u) || u == u'_' || u == u'@' || u == u'#' || u == u'$';
    return c.isLetterOrNumber();
}

// End (exclusive) of a quoted run that starts with `quote` at `from`; a
// doubled closing mark stands for itself. Unterminated runs take the rest.
int QuotedEnd(const QString& s, int from, QChar close) {
    // The search starts past the opening mark. In 'it''s' x, the pair at 3 and 4 is skipped and
    // the mark at 6 returns 7, so the token is 'it''s'.
    int i = from + 1;
    while (i < s.size()) {
        if (s[i] == close) {
            if (i + 1 < s.size() && s[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return s.size();
}

int BlockCommentEnd(const QString& s, int from) {
    int depth = 0;
    int i = from;
    while (i < s.size()) {
        if (s[i] == u'/' && i + 1 < s.size() && s[i + 1] == u'*') {
            ++depth;
            i += 2;
        } else if (s[i] == u'*' && i + 1 < s.size() && s[i + 1] == u'/') {
            i += 2;
            if (--depth == 0) return i;
        } else {
            ++i;
        }
    }
    return s.size();
}

int LineCommentEnd(const QString& s, int from) {
    int i = from;
    while (i < s.size() && s[i] != u'\n' && s[i] != u'\r') ++i;
    return i;
}

bool IsTwoCharOperator(QChar a, QChar b) {
    static const char* ops[] = {"<=", ">=", "<>", "!=", "!<", "!>", "||"};
    for (const char* op : ops)
        if (a == QLatin1Char(op[0]) && b == QLatin1Char(op[1])) return true;
    return false;
}

template <bool kInPlace>
Tokens TokenizeText(const QString& s) {
    Tokens out;
    out.reserve(static_cast<size_t>(s.size() / 2 + 4));  // a token every two characters is common
    int i = 0;
    const int n = s.size();
    // Each branch ends past the current character, because every end is at least i + 1. The loop
    // therefore always advances, and the tokens cover the text without gaps.
    auto push = [&](TokenKind kind, int end) {
        out.push_back(
            {kind, kInPlace ? QString::fromRawData(s.constData() + i, end - i) : s.mid(i, end - i)});
        i = end;
    };
    while (i < n) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        if (c.isSpace()) {
            int j = i;
            bool lineBreak = false;
            for (; j < n && s[j].isSpace(); ++j) lineBreak = lineBreak || s[j] == u'\n' || s[j] == u'\r';
            // In place, a run of blanks with no line break produces no token; i just moves past
            // it.
            if (kInPlace && !lineBreak)
                i = j;
            else
                push(TokenKind::Space, j);
        } else if (c == u'-' && next == u'-') {
            push(TokenKind::Comment, LineCommentEnd(s, i));
        } else if (c == u'/' && next == u'*') {
            push(TokenKind::Comment, BlockCommentEnd(s, i));
        } else if (c == u'\'') {
            push(TokenKind::String, QuotedEnd(s, i, u'\''));
        } else if ((c == u'N' || c == u'n') && next == u'\'') {
            push(TokenKind::String, QuotedEnd(s, i + 1, u'\''));
        } else if (c == u'[') {
            push(TokenKind::Identifier, QuotedEnd(s, i, u']'));
        } else if (c == u'"' || c == u'`') {  // the grave accents: SQLite's own quoted names
            push(TokenKind::Identifier, QuotedEnd(s, i, c));
        } else if (c == u'0' && (next == u'x' || next == u'X')) {
            // A binary literal (0x89504E47...): one token, so no rewrite takes its tail for a name.
            int j = i + 2;
            while (j < n && ((s[j] >= u'0' && s[j] <= u'9') || (s[j] >= u'a' && s[j] <= u'f') ||
                             (s[j] >= u'A' && s[j] <= u'F')))
                ++j;
            push(TokenKind::Number, j);
        } else if (c.isDigit()) {
            int j = i;
            while (j < n && (s[j].isDigit() || s[j] == u'.')) ++j;
            push(TokenKind::Number, j);
        } else if (IsWordStart(c)) {
            int j = i + 1;
            while (j < n && IsWordChar(s[j])) ++j;
            push(TokenKind::Word, j);
        } else if (!next.isNull() && IsTwoCharOperator(c, next)) {
            push(TokenKind::Symbol, i + 2);
        } else {
            push(TokenKind::Symbol, i + 1);
        }
    }
    return out;
}

}  // namespace

QString EndLineCommentsWithLineFeed(const QString& text) {
    // Most texts hold no comment or no carriage return: they go as they are, uncopied.
    if (!text.contains(u'\r') || !text.contains(QLatin1String("--"))) return text;
    QString out = text;  // copied at the first mark changed
    const int n = text.size();
    // Only what opens a comment, a quote or a bracket matters; read as the tokenizer reads it.
    for (int i = 0; i < n;) {
        const QChar c = text[i];
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        if (c == u'-' && next == u'-') {
            i = LineCommentEnd(text, i);
            // Only a lone carriage return is replaced. In \r\n the line feed that follows already
            // ends the comment for SQLite.
            if (i < n && text[i] == u'\r' && (i + 1 == n || text[i + 1] != u'\n')) out[i] = u'\n';
        } else if (c == u'/' && next == u'*') {
            i = BlockCommentEnd(text, i);
        } else if (c == u'\'' || c == u'"' || c == u'`') {
            i = QuotedEnd(text, i, c);
        } else if (c == u'[') {
            i = QuotedEnd(text, i, u']');
        } else {
            ++i;
        }
    }
    return out;
}

Tokens Tokenize(const QString& s) {
    return TokenizeText<false>(s);
}

Tokens TokenizeInPlace(const QString& source) {
    return TokenizeText<true>(source);
}

namespace {
// Example: 'a' followed directly by 'b' would join as 'a''b', one literal holding a'b.
bool QuotesMeet(const QString& before, const QString& after) {
    if (before.isEmpty() || after.isEmpty()) return false;
    const QChar q = after.front();
    return (q == u'\'' || q == u'"' || q == u'`') && before.back() == q;
}
}  // namespace

QString Join(const Tokens& tokens, int from, int to) {
    // A negative or too-large end means the end of the vector. When from is not below to, the
    // result is empty.
    if (to < 0 || to > static_cast<int>(tokens.size())) to = static_cast<int>(tokens.size());
    from = std::max(from, 0);
    qsizetype size = 0;
    for (int i = from; i < to; ++i) size += tokens[i].text.size();
    // Reserving first also makes the result its own copy when a token's text
    // points into another string.
    QString out;
    out.reserve(size);
    for (int i = from; i < to; ++i) {
        // Two quoted tokens brought together by a rewrite that dropped what
        // stood between them ('a'dbo.'b', ''N'x') keep a blank apart: meeting,
        // their quotes would read as one quote inside a single literal. Tokens
        // as the tokenizer made them never meet so.
        if (i > from && QuotesMeet(tokens[i - 1].text, tokens[i].text)) out += u' ';
        out += tokens[i].text;
    }
    return out;
}

// Runs of tokens that are neither strings nor comments are joined into one text, and edit is
// called on each run. A bracketed or double-quoted name is part of such a run, so edit sees it.
// Edit is also called on empty runs, for example before a leading string or between two comments.
// An edited run that ends empty adds no token, and each non-empty one becomes one Symbol token,
// with Join's blank rule kept between quotes.
QString EditCode(const QString& text, const std::function<void(QString& code)>& edit) {
    Tokens out;
    QString code;
    const auto flush = [&] {
        edit(code);
        if (!code.isEmpty()) out.push_back({TokenKind::Symbol, code});
        code.clear();
    };
    // The temporary vector lives for the whole loop, so its tokens can be moved out.
    for (Token& t : Tokenize(text)) {
        if (t.kind == TokenKind::String || t.kind == TokenKind::Comment) {
            flush();
            out.push_back(std::move(t));
        } else {
            code += t.text;
        }
    }
    flush();
    return Join(out);
}

bool IsName(const Token& t) {
    return t.kind == TokenKind::Word || t.kind == TokenKind::Identifier;
}

QString NameOf(const Token& t) {
    // Words come back as they are, and so does an identifier too short to hold both marks.
    if (t.kind != TokenKind::Identifier || t.text.size() < 2) return t.text;
    const QChar close = t.text[0] == u'[' ? u']' : t.text[0];
    // An unterminated name, such as [ab, loses only its opening mark.
    QString inner = t.text.mid(1, t.text.endsWith(close) ? t.text.size() - 2 : t.text.size() - 1);
    // Doubled closing marks become single: [a]]b] gives a]b.
    return inner.replace(QString(2, close), QString(close));
}

// The token is taken to be a String: any other text that starts with N would lose that letter. For
// example, N'it''s' gives it's. A lone quote with no closing mark gives an empty value.
QString StringValue(const Token& t) {
    QString s = t.text;
    if (s.startsWith(u'N') || s.startsWith(u'n')) s.remove(0, 1);
    if (s.size() >= 2 && s.endsWith(u'\''))
        s = s.mid(1, s.size() - 2);
    else
        s.remove(0, 1);
    return s.replace(QStringLiteral("''"), QStringLiteral("'"));
}

QString QuoteString(const QString& value) {
    QString v = value;
    // Example: it's becomes 'it''s'. No N prefix is ever added.
    return u'\'' + v.replace(u'\'', QStringLiteral("''")) + u'\'';
}

int NextSig(const Tokens& tokens, int index) {
    // An index of -1 starts the search at 0, which FirstSig relies on.
    for (int i = std::max(index + 1, 0); i < static_cast<int>(tokens.size()); ++i)
        if (IsSignificant(tokens[i])) return i;
    return -1;
}

int PrevSig(const Tokens& tokens, int index) {
    // An index past the end is clamped, so LastSig starts the search from the last token.
    for (int i = std::min(index, static_cast<int>(tokens.size())) - 1; i >= 0; --i)
        if (IsSignificant(tokens[i])) return i;
    return -1;
}

int FirstSig(const Tokens& tokens) {
    return NextSig(tokens, -1);
}
int LastSig(const Tokens& tokens) {
    return PrevSig(tokens, static_cast<int>(tokens.size()));
}

// open must be the index of a "(" for the depth to reach zero at its partner.
int MatchParen(const Tokens& tokens, int open) {
    int depth = 0;
    for (int i = open; i < static_cast<int>(tokens.size()); ++i) {
        if (IsSymbol(tokens[i], "("))
            ++depth;
        else if (IsSymbol(tokens[i], ")") && --depth == 0)
            return i;
    }
    return -1;
}

int OpenParen(const Tokens& tokens, int close) {
    for (int i = close, depth = 0; i >= 0; --i) {
        if (IsSymbol(tokens[i], ")")) ++depth;
        if (IsSymbol(tokens[i], "(") && --depth == 0) return i;
    }
    return -1;
}

std::vector<Tokens> SplitArgs(const Tokens& tokens, int open, int close) {
    std::vector<Tokens> args;
    Tokens current;
    int depth = 0;
    // Commas inside nested parentheses are skipped. (a, f(b, c)) gives a and f(b, c).
    for (int i = open + 1; i < close; ++i) {
        const Token& t = tokens[i];
        if (IsSymbol(t, "(")) ++depth;
        if (IsSymbol(t, ")")) --depth;
        if (depth == 0 && IsSymbol(t, ",")) {
            args.push_back(Trimmed(current));
            current.clear();
            continue;
        }
        current.push_back(t);
    }
    // Empty parentheses () give no pieces, while (a,) gives two, the second empty.
    if (!args.empty() || FirstSig(current) >= 0) args.push_back(Trimmed(current));
    return args;
}

int NameEnd(const Tokens& tokens, int index) {
    int i = index;
    while (i >= 0 && i < static_cast<int>(tokens.size()) && IsName(tokens[i])) {
        // A part is followed only when the dot and the next name come right after it. In
        // Tokenize's output, a blank or comment around the dot ends the name there.
        if (i + 2 < static_cast<int>(tokens.size()) && IsSymbol(tokens[i + 1], ".") && IsName(tokens[i + 2]))
            i += 2;
        else
            return i + 1;
    }
    // When index is not a name, the result equals index, which LastNamePart treats as no name.
    return i;
}

QString LastNamePart(const Tokens& tokens, int index) {
    const int end = NameEnd(tokens, index);
    return end > index ? NameOf(tokens[end - 1]) : QString();
}

Tokens Trimmed(const Tokens& tokens) {
    const int first = FirstSig(tokens);
    // Text made only of blanks and comments gives an empty vector.
    if (first < 0) return {};
    return Tokens(tokens.begin() + first, tokens.begin() + LastSig(tokens) + 1);
}

}  // namespace qz::sql
