#pragma once
// How values go into a SQLite statement and come out of its rows: a caller's
// value bound by its type, a column's values read as the layer keeps them
// (its declared type deciding, dates kept as their stored text until read),
// and the type of a column that has none (an expression) told by its values.
#include <QVariant>

#include "platform/data/DbBackend.h"
#include "platform/data/RowStore.h"

struct sqlite3_stmt;

namespace qz::ado {

// A caller's value bound as parameter `i` (from 1), by its type.
void BindValue(sqlite3_stmt* s, int i, const QVariant& v);
// Column `i` of the current row as SQLite stores it.
QVariant ReadStoredValue(sqlite3_stmt* s, int i);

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

// One value into the rows, as ValueForType would give it (dates and
// expressions raw).
void ReadCell(sqlite3_stmt* s, int i, const ColumnReading& column, RowStore::Filler& rows);

// A column with no declared type (an expression) takes its type from its
// values, and its values are made of that type.
void TypeFromValues(ColumnInfo& c, RowStore& rows, size_t index);

}  // namespace qz::ado
