#pragma once
// A batch rewritten for SQLite once for every batch alike but for its
// literals (SqlLiteralScan.h): each statement's rewrite as a template around
// its literals, with what each literal may hold for the template to stay the
// statement's rewrite. A statement gets a template when the dialect leaves it
// as written, or rewrites nothing in it but day-first dates where they meet a
// date column, table hints and dbo prefixes; one rewritten by the
// transaction depth alone (BEGIN, COMMIT, ROLLBACK, SAVE TRANSACTION, what
// SQLite needs not) comes as its rewritten texts. Any other statement (an
// IF, a schema change, a server function...), and any statement after a
// ROLLBACK (which may undo a schema change of its transaction), leaves the
// batch to the dialect's own way.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/data/SqlDialect.h"
#include "platform/data/SqlLiteralScan.h"

namespace qz::sql {

// What a statement's rewrite makes of one of its literals.
enum class LiteralUse : std::uint8_t {
    Text,        // written as it is; were it a day-first date, the place might take it as one
    TextNoDate,  // written as it is, a date or not (no date column meets it)
    TextDate,    // a date column meets it: a day-first date is written ISO, any other text as it is
    Whole,       // a number of digits, written as it is
    Point,       // a number with a point, written as it is
    Exact,       // only this very literal keeps the template
};

struct StatementTemplate {
    // Rewritten by the transaction depth alone: `texts` run as they are.
    bool byDepth = false;
    QStringList texts;
    int depth = 0;  // the transaction depth as the statement runs
    // Its literals among the batch's.
    size_t firstLiteral = 0;
    size_t literalCount = 0;
    // The statement with its literals marked, to find it among others.
    QString key;
    // Known: a template made before for `key` takes these literals; nothing below is filled.
    bool known = false;
    // The statement for SQLite around its literals (literalCount + 1 pieces)
    // and what it makes of each.
    QStringList pieces;
    std::vector<LiteralUse> uses;
};

// Whether a template made before for a statement (its key) takes the
// statement's literals, which begin at `firstLiteral` among the batch's.
using KnownTemplate = std::function<bool(const QString& key, size_t firstLiteral)>;
// Each statement's template as soon as it is made (or known), before the
// next statement is asked about; false leaves the batch to the dialect.
using TemplateMade = std::function<bool(const StatementTemplate&)>;

// The templates of a batch's statements, in order, each told to `made`; the
// transaction depth the batch leaves, or nullopt when a statement takes the
// dialect's own way. `context` reads the columns and starts at the
// connection's depth, which it moves as the batch would.
std::optional<int> TemplateForSqlite(const QString& batch, const BatchSkeleton& skeleton,
                                     DialectContext& context, const KnownTemplate& known,
                                     const TemplateMade& made);

// Whether a literal as written keeps a template under its use (Exact: the
// caller compares it with the one the template was made for).
bool KeepsTemplate(LiteralUse use, BatchLiteral::Kind kind, QStringView written);
// A text literal's value as the statement holds it (quotes undone) under its
// use: a day-first date made ISO where a date column meets it.
QString ValueForSqlite(LiteralUse use, QStringView written);

}  // namespace qz::sql
