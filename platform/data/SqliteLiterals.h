#pragma once
// The statements of a text for the embedded engine with the literal values
// they compare against taken out as parameters: "... WHERE Codigo = 'EQ-1'"
// and "... WHERE Codigo = 'EQ-2'" share one text, "... WHERE Codigo = ?",
// so the engine prepares it once. Only the literal right of a comparison in
// a WHERE, ON, HAVING or SET clause is taken out, never one that shows in a
// result column's name, an ORDER BY or GROUP BY position, a LIKE pattern or
// VALUES: a bound value compares and is stored as its literal is, so every
// result stays the same.
#include <QByteArray>
#include <cstdint>
#include <vector>

namespace qz::ado {

struct SqliteLiteral {
    bool text = false;
    std::int64_t integer = 0;  // a number
    QByteArray value;          // a text, quotes undone
};

struct SqliteStatementShape {
    QByteArray text;  // the statement with a "?" for each literal taken out
    std::vector<SqliteLiteral> literals;
    const char* begin = nullptr;  // the statement as written, without its ";"
    const char* end = nullptr;
};

// The statements of `text` (a SELECT, INSERT, UPDATE, DELETE or REPLACE each).
// False when any statement is of another kind, carries parameters of its own,
// or the text does not read to its end (an open quote or comment): such a
// text runs as written.
bool ShapeSqliteStatements(const QByteArray& text, std::vector<SqliteStatementShape>& out);

}  // namespace qz::ado
