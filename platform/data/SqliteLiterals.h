#pragma once
// The statements of a text for the embedded engine with the literal values
// they compare against or store taken out as parameters: "... WHERE Codigo =
// 'EQ-1'" and "... WHERE Codigo = 'EQ-2'" share one text, "... WHERE Codigo
// = ?", so the engine prepares it once. Only the literal right of a
// comparison in a WHERE, ON, HAVING or SET clause and a literal of a VALUES
// row are taken out, never one that shows in a result column's name, an
// ORDER BY or GROUP BY position or a LIKE pattern: a bound value compares and
// is stored as its literal is, so every result stays the same. A text, a
// whole number and a number with a decimal point are taken out; any other
// number (an exponent, a hex number, one too big) stays written.
#include <QByteArray>
#include <cstdint>
#include <vector>

namespace qz::ado {

struct SqliteLiteral {
    enum class Kind : std::uint8_t { Integer, Text, Real };
    Kind kind = Kind::Integer;
    std::int64_t integer = 0;  // an Integer
    // A Text, quotes undone; a Real as written (digits and one point), which
    // the engine's own reading turns into the number the literal would be.
    QByteArray value;
    // Where the literal was written, in bytes from the start of the text shaped.
    qsizetype from = 0;
    qsizetype to = 0;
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
