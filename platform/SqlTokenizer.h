#pragma once
// A lossless T-SQL tokenizer: joining the texts of the tokens gives back the
// input, so rewrites can edit a statement token by token and keep the rest of
// its spelling. Quotes ('...', N'...', "..."), brackets ([...]) and comments
// (-- and nested /* */) are single tokens, so nothing inside them is ever
// taken for a keyword.
#include <QString>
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
QString Join(const Tokens& tokens, int from = 0, int to = -1);  // [from, to)

bool IsSignificant(const Token& token);
bool IsWord(const Token& token, const char* upperWord);
bool IsSymbol(const Token& token, const char* symbol);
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
// Significant-token-bounded pieces of (open, close) split at top-level commas.
std::vector<Tokens> SplitArgs(const Tokens& tokens, int open, int close);
// Index just past a possibly qualified name (a.b.c) that begins at index.
int NameEnd(const Tokens& tokens, int index);
// Last part of the qualified name that begins at index, without brackets.
QString LastNamePart(const Tokens& tokens, int index);
// Tokens with leading and trailing blanks and comments removed.
Tokens Trimmed(const Tokens& tokens);

}  // namespace qz::sql
