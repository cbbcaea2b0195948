#pragma once
// A lossless T-SQL tokenizer: joining the texts of the tokens gives back the
// input, so rewrites can edit a statement token by token and keep the rest of
// its spelling. Quotes ('...', N'...', "..."), brackets ([...]) and comments
// (-- and nested /* */) are single tokens, so nothing inside them is ever
// taken for a keyword.
#include <QString>
#include <functional>
#include <string_view>
#include <vector>

namespace qz::sql {

enum class TokenKind {
    Space,       // blanks, tabs, line breaks
    Comment,     // -- to the end of the line, or /* ... */
    Word,        // keyword or plain identifier; also @var, @@name, #temp
    Identifier,  // [bracketed] or "double-quoted" name
    String,      // '...' with '' inside, optionally N'...'
    Number,
    Symbol,  // one punctuation mark or a two-character operator
};

struct Token {
    TokenKind kind;
    QString text;
};

using Tokens = std::vector<Token>;

Tokens Tokenize(const QString& text);
// The same tokens without copying: each token's text points into `source`,
// which must outlive them (and anything they are copied into unchanged); and
// blanks are kept only where they break a line. For scanning a whole batch,
// where a copy per token would cost more than the scan. Not for rewriting:
// joined, these tokens do not give the source back (OffsetIn does).
Tokens TokenizeInPlace(const QString& source);
Tokens TokenizeInPlace(QString&&) = delete;
// Offset of a token made by TokenizeInPlace within its source.
inline qsizetype OffsetIn(const QString& source, const Token& token) {
    return token.text.constData() - source.constData();
}
QString Join(const Tokens& tokens, int from = 0, int to = -1);  // [from, to)
// The text with `edit` applied to each run of the statement's own words
// between quoted values and comments, which stay as written; for rewrites of
// names or hints that may span several tokens. Joined as Join does.
QString EditCode(const QString& text, const std::function<void(QString& code)>& edit);

// Inline, with keywords as ASCII and compared by ASCII upper-casing: these run
// for every token of every statement.
inline bool IsSignificant(const Token& token) {
    return token.kind != TokenKind::Space && token.kind != TokenKind::Comment;
}
inline bool SameAscii(const QString& text, std::string_view ascii, bool foldCase) {
    if (text.size() != static_cast<qsizetype>(ascii.size())) return false;
    const QChar* p = text.constData();
    for (size_t i = 0; i < ascii.size(); ++i) {
        char16_t c = p[i].unicode();
        if (foldCase && c >= u'a' && c <= u'z') c -= u'a' - u'A';
        if (c != static_cast<unsigned char>(ascii[i])) return false;
    }
    return true;
}
inline bool IsWord(const Token& token, std::string_view upperWord) {
    return token.kind == TokenKind::Word && SameAscii(token.text, upperWord, true);
}
inline bool IsSymbol(const Token& token, std::string_view symbol) {
    return token.kind == TokenKind::Symbol && SameAscii(token.text, symbol, false);
}
bool IsName(const Token& token);  // Word or Identifier
// The name without brackets or double quotes.
QString NameOf(const Token& token);
// The value of a string literal: quotes and N prefix removed, '' undoubled.
QString StringValue(const Token& token);
QString QuoteString(const QString& value);

// Index of the next / previous significant token, or -1 when there is none.
int NextSig(const Tokens& tokens, int index);
int PrevSig(const Tokens& tokens, int index);
int FirstSig(const Tokens& tokens);
int LastSig(const Tokens& tokens);
// Index of the ")" that closes the "(" at index, or -1 when unbalanced.
int MatchParen(const Tokens& tokens, int open);
// Index of the "(" that the ")" at index closes, or -1 when unbalanced.
int OpenParen(const Tokens& tokens, int close);
// Significant-token-bounded pieces of (open, close) split at top-level commas.
std::vector<Tokens> SplitArgs(const Tokens& tokens, int open, int close);
// Index just past a possibly qualified name (a.b.c) that begins at index.
int NameEnd(const Tokens& tokens, int index);
// Last part of the qualified name that begins at index, without brackets.
QString LastNamePart(const Tokens& tokens, int index);
// Tokens with leading and trailing blanks and comments removed.
Tokens Trimmed(const Tokens& tokens);

// The text with each "--" comment that a bare carriage return ends ended by a
// line feed in its place; nothing else changes, so every offset holds. The
// server (and this tokenizer) ends a comment at a carriage return, a line
// feed or both; SQLite only at a line feed, and would read the rest of the
// statement, or the next one, as comment.
QString EndLineCommentsWithLineFeed(const QString& text);

}  // namespace qz::sql
