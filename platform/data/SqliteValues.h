#pragma once
// How values go into a SQLite statement and come out of its rows: a caller's
// value bound by its type, a column's values read as the layer keeps them
// (its declared type deciding, dates kept as their stored text until read),
// and the type of a column that has none (an expression) told by its values.
#include <sqlite3.h>

#include <QVariant>
#include <limits>

#include "platform/data/DbBackend.h"
#include "platform/data/RowStore.h"

namespace qz::ado {

// A caller's value bound as parameter `i` (from 1), by its type.
void BindValue(sqlite3_stmt* s, int i, const QVariant& v);
// Column `i` of the current row as SQLite stores it.
QVariant ReadStoredValue(sqlite3_stmt* s, int i);
// The same, but a text whose bytes are not UTF-8 comes as a StoredText of
// those bytes: read back into a statement, it names that same value.
QVariant ReadExactValue(sqlite3_stmt* s, int i);
// Column `i` of the current row into the rows as ReadExactValue gives it.
void ReadExactCell(sqlite3_stmt* s, int i, RowStore::Filler& rows);

// How the values of a column are stored as they are read.
enum class Reading {
    AsText,     // a text type: texts stay as read
    AsInt,      // int, smallint, tinyint: integers as int
    AsDouble,   // double, money, numeric: numbers as double
    AsBigInt,   // bigint: integers as they are
    Raw,        // dates and expressions: every value as SQLite gives it
    Converted,  // anything else goes through ValueForType
};
Reading ReadingFor(const ColumnInfo& c);

// A column as its values are read, kept beside the reading loop: each cell
// looks up no column description.
struct ColumnReading {
    Reading how;
    int adoType;
};

// A value of a pair of column and storage class ReadCell does not store
// straight: as ValueForType gives it (dates and expressions raw).
QVariant OtherCellValue(sqlite3_stmt* s, int i, const ColumnReading& column);

// One value into the rows, as ValueForType would give it (dates and
// expressions raw). The common pairs of column and storage class are stored
// straight; the rest take the general way. Inline, always: it runs once a
// cell, and the filler's place stays in the registers of the reading loop
// only while the filler is handed to no call (left to itself, the compiler
// made it a call once the loop's function grew).
Q_ALWAYS_INLINE void ReadCell(sqlite3_stmt* s, int i, const ColumnReading& column, RowStore::Filler& rows) {
    const Reading how = column.how;
    // The cell's value read once: each sqlite3_column_* call looks the
    // column up again. The connection is opened without a mutex and used by
    // one thread, so the value needs no protection of its own.
    sqlite3_value* value = sqlite3_column_value(s, i);
    const int storage = sqlite3_value_type(value);
    // The commonest pair first: a key or a count.
    if (storage == SQLITE_INTEGER && how == Reading::AsInt) {
        const sqlite3_int64 n = sqlite3_value_int64(value);
        // Past 32 bits it keeps its width, as ValueForType gives it.
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return rows.Int(static_cast<int>(n));
        return rows.Int64(n);
    }
    switch (storage) {
        case SQLITE_INTEGER:
            if (how == Reading::AsBigInt || how == Reading::Raw)
                return rows.Int64(sqlite3_value_int64(value));
            if (how == Reading::AsDouble) return rows.Double(static_cast<double>(sqlite3_value_int64(value)));
            break;
        case SQLITE_TEXT:
            if (how == Reading::AsText || how == Reading::Raw)
                return rows.Utf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                 static_cast<size_t>(sqlite3_value_bytes(value)));
            break;
        case SQLITE_FLOAT:
            if (how == Reading::AsDouble || how == Reading::Raw)
                return rows.Double(sqlite3_value_double(value));
            break;
        case SQLITE_NULL:
            return rows.Null();
        default:
            break;
    }
    rows.Value(OtherCellValue(s, i, column));
}

// A column with no declared type (an expression) takes its type from its
// values, and, with `convert`, its values are made of that type.
void TypeFromSqliteValues(ColumnInfo& c, RowStore& rows, size_t index, bool convert = true);

}  // namespace qz::ado
