#pragma once
// The single rewrites that SqlDialect.cpp chains for SQLite. Internal to the
// dialect; each works on the tokens of one statement (or of a fragment of
// one) and leaves everything it does not recognise untouched.
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>

#include "platform/SqlDialect.h"
#include "platform/SqlTokenizer.h"

namespace qz::sql::pass {

bool IsOneOf(const Token& token, std::initializer_list<const char*> upperWords);
// Token at index, or a blank token when index is out of range.
const Token& At(const Tokens& tokens, int index);
// Index of the first word `upperWord` at parenthesis depth 0 from `from` on, or -1.
int FindTopLevelWord(const Tokens& tokens, const char* upperWord, int from = 0);
void Replace(Tokens& tokens, int from, int to, const QString& text);  // [from, to)
// Keywords that can follow a table name, so are never its alias.
bool IsClauseWord(const Token& token);
// CHAR, NCHAR, VARCHAR, NVARCHAR, TEXT, NTEXT, SYSNAME (upper case).
bool IsTextTypeName(const QString& upperName);

// Cleaning: table hints (WITH (NOLOCK), (nolock)), dbo. prefixes, N'' prefixes.
void DropTableHints(Tokens& tokens);
void DropDboPrefixes(Tokens& tokens);
void DropUnicodePrefixes(Tokens& tokens);

// Server functions SQLite lacks (ISNULL, SUBSTRING, CHARINDEX, CONVERT, CAST to
// a date, @@IDENTITY, OBJECT_ID ...), nested calls included.
Tokens RewriteFunctions(const Tokens& tokens);
// SELECT [DISTINCT] TOP n ... -> ... LIMIT n at the end of the same query level.
void TopToLimit(Tokens& tokens);

// Day-first date literals compared with or assigned to a date column.
void RewriteDateLiterals(Tokens& tokens, const DialectContext& context);
// 'dd/mm/yy[yy] [hh:mm[:ss]]' (also with "-" or ".") as 'yyyy-mm-dd hh:mm:ss'.
std::optional<QString> DayFirstToIso(const QString& value);
// A date text in the given CONVERT style as 'yyyy-mm-dd hh:mm:ss'.
std::optional<QString> StyledDateToIso(const QString& value, int style);
// SQL text that formats the date expression `expr` in a CONVERT style.
std::optional<QString> DateStyleExpression(const QString& expr, int style);

// System catalogue views and tables answered from sqlite_master.
void RewriteCatalogViews(Tokens& tokens);
std::optional<QString> CatalogFunction(const QString& upperName, const std::vector<Tokens>& args);
bool MentionsCatalog(const Tokens& tokens);

// DELETE T WHERE ... -> DELETE FROM T WHERE ...
void AddDeleteFrom(Tokens& tokens);
// CREATE TABLE / ALTER TABLE / CREATE INDEX / DROP INDEX / sp_rename; other
// statements come back unchanged as one element.
QStringList RewriteDdl(const Tokens& tokens);

}  // namespace qz::sql::pass
