#pragma once
// The single rewrites that SqlDialect.cpp chains for SQLite. Internal to the
// dialect; each works on the tokens of one statement (or of a fragment of
// one) and leaves everything it does not recognise untouched.
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

#include "platform/data/SqlDialect.h"
#include "platform/data/SqlTokenizer.h"

namespace qz::sql::pass {

// A statement of a batch: its first and last significant tokens.
struct StatementSpan {
    int first;
    int last;
};
// The statements of a tokenized batch (see SplitBatch).
std::vector<StatementSpan> SplitTokens(const Tokens& tokens);
// The statements of a batch in order, as SplitTokens gives them from the
// tokens of the whole, each with tokens made by TokenizeInPlace that point
// into `batch` (SpanText(batch, ...) gives its text) and last until it returns.
// The batch is read `window` characters at a time (more for a longer statement).
void ForEachStatement(const QString& batch, const std::function<void(const Tokens&, StatementSpan)>& each,
                      qsizetype window = qsizetype{1} << 16);
// The text of a statement of `source`, whose tokens came from TokenizeInPlace.
QStringView SpanText(const QString& source, const Tokens& tokens, StatementSpan span);
// True when no rewrite below would change the statement: SQLite can run it as
// it stands. Errs towards false; each rewrite must keep it in step.
bool IsPlainStatement(const Tokens& tokens, StatementSpan span, const DialectContext& context);
// True when no rewrite below would change the statement but that of day-first
// dates (RewriteDateLiterals), table hints and dbo prefixes, none of which
// depends on a literal but a date's own value: plain but for its quoted texts
// ('...', not N'...'), hints and prefixes.
bool IsPlainButInPlaces(const Tokens& tokens, StatementSpan span, const DialectContext& context);

inline bool IsOneOf(const Token& token, std::span<const std::string_view> upperWords) {
    if (token.kind != TokenKind::Word) return false;
    for (const std::string_view w : upperWords)
        if (SameAscii(token.text, w, true)) return true;
    return false;
}
inline bool IsOneOf(const Token& token, std::initializer_list<std::string_view> upperWords) {
    return IsOneOf(token, std::span<const std::string_view>(upperWords.begin(), upperWords.size()));
}

// The server's date and time type names (upper case): the one list the
// schema and expression rewrites share.
bool IsDateTypeName(const QString& upper);
// Table hints the server takes in WITH (...) or (...) after a table name.
inline constexpr std::string_view kTableHints[] = {
    "NOLOCK",  "READUNCOMMITTED", "UPDLOCK",      "ROWLOCK",        "HOLDLOCK",
    "TABLOCK", "TABLOCKX",        "READPAST",     "PAGLOCK",        "XLOCK",
    "NOWAIT",  "READCOMMITTED",   "SERIALIZABLE", "REPEATABLEREAD", "NOEXPAND"};
// After CREATE or ALTER at `head` (CREATE OR ALTER too), the index of the
// word that names what it defines (PROCEDURE, VIEW ...); -1 for any other
// statement.
int DefinedKind(const Tokens& tokens, int head);
// Token at index, or a blank token when index is out of range.
const Token& At(const Tokens& tokens, int index);
// Index of the first word `upperWord` at parenthesis depth 0 from `from` on, or -1.
int FindTopLevelWord(const Tokens& tokens, std::string_view upperWord, int from = 0);
void Replace(Tokens& tokens, int from, int to, const QString& text);  // [from, to)
// Keywords that can follow a table name, so are never its alias.
bool IsClauseWord(const Token& token);
// =, <>, !=, <, >, <=, >=, !< or !>.
bool IsComparison(const Token& token);
// CHAR, NCHAR, VARCHAR, NVARCHAR, TEXT, NTEXT, SYSNAME (upper case).
bool IsTextTypeName(const QString& upperName);
// What a type named in CONVERT or CAST (upper case, without its length) gives.
ColumnKind KindOfTypeName(const QString& upperName);
// Names of the tables a statement reads or writes, without brackets or schema
// (of the statement in tokens [from, to) when given).
QStringList CollectTables(const Tokens& tokens, int from = 0, int to = -1);

// Cleaning: table hints (WITH (NOLOCK), (nolock)), dbo. prefixes, N'' prefixes.
void DropTableHints(Tokens& tokens);
void DropDboPrefixes(Tokens& tokens);
void DropUnicodePrefixes(Tokens& tokens);
// Binary literals 0x89AB... become SQLite's X'89AB...'.
void BinaryLiterals(Tokens& tokens);
inline bool IsBinaryLiteral(const Token& t) {
    return t.kind == TokenKind::Number && t.text.size() > 1 && (t.text[1] == u'x' || t.text[1] == u'X');
}

// "+" chains that join texts (an operand is a text and none a number) take
// "||": SQLite's "+" adds its operands as numbers.
void JoinTexts(Tokens& tokens, const DialectContext& context);
// A text column compared (=, <>, <, >, <=, >=, [NOT] IN) with unquoted
// integers compares as the number its text reads as, as on the server.
void CompareTextsAsNumbers(Tokens& tokens, const DialectContext& context);
// The same test alone, for the statement in tokens [first, last].
bool ComparesTextWithInteger(const Tokens& tokens, int first, int last, const DialectContext& context);

// Server functions SQLite lacks (ISNULL, SUBSTRING, CHARINDEX, CONVERT, CAST to
// a date, @@IDENTITY, OBJECT_ID ...), nested calls included.
Tokens RewriteFunctions(const Tokens& tokens);
// SELECT [DISTINCT] TOP n ... -> ... LIMIT n at the end of the same query level.
void TopToLimit(Tokens& tokens);

// Day-first date literals compared with or assigned to a date: a date column,
// getdate() or a subquery whose one result is one of them.
void RewriteDateLiterals(Tokens& tokens, const DialectContext& context);
// 'dd/mm/yy[yy] [hh:mm[:ss]]' (also with "-" or ".") as 'yyyy-mm-dd hh:mm:ss'.
std::optional<QString> DayFirstToIso(const QString& value);
// A date text in the given CONVERT style as 'yyyy-mm-dd hh:mm:ss'.
std::optional<QString> StyledDateToIso(const QString& value, int style);
// SQL text that formats the date expression `expr` in a CONVERT style.
std::optional<QString> DateStyleExpression(const QString& expr, int style);
// getdate() alone as a result of a select list, read through qz_fecha (the
// functions' table whose one column is declared a date): the result's column
// is then a date-time, as on the server.
void TypeDateResults(Tokens& tokens);

// System catalogue views and tables answered from sqlite_master.
void RewriteCatalogViews(Tokens& tokens);
std::optional<QString> CatalogFunction(const QString& upperName, const std::vector<Tokens>& args);
bool MentionsCatalog(const Tokens& tokens);

// DELETE T WHERE ... -> DELETE FROM T WHERE ...
void AddDeleteFrom(Tokens& tokens);
// CREATE TABLE / ALTER TABLE / CREATE INDEX / DROP INDEX / sp_rename; other
// statements come back unchanged as one element.
QStringList RewriteDdl(const Tokens& tokens);

// ---- validation triggers (SqlDialectTriggers.cpp)
// Markers of the T-SQL source a rewritten trigger carries, and the suffix of
// the companion trigger that serves its second event.
inline constexpr char kTriggerSourceOpen[] = "/*QZ-TSQL:";
inline constexpr char kTriggerSourceClose[] = ":QZ-TSQL*/";
inline constexpr char kCompanionSuffix[] = "$update";
// CREATE TRIGGER ... FOR INSERT, UPDATE AS IF <cond> RAISERROR(...) as SQLite
// triggers; nullopt for any other statement or trigger body.
std::optional<QStringList> RewriteTrigger(const Tokens& tokens, const QString& source,
                                          const std::function<void(Tokens&)>& rewriteExpressions);

}  // namespace qz::sql::pass
