#pragma once
// SQLite's refusals told with the server's native error numbers, so that the
// program's checks (duplicate key, null not allowed, ...) read the same on
// every engine. Shared by the embedded back end and the ODBC one.
#include <QString>

namespace qz::ado {

// Name prefixes of the checks the schema rewrite gives SQLite for what the
// server refuses by itself: a text longer than its column, a date column
// given something that is no date, a number its column cannot hold.
inline constexpr char kCheckTextLength[] = "QZ_LEN_";
inline constexpr char kCheckDate[] = "QZ_DATE_";
// A number outside its integer or decimal column's range; the name goes on
// with the column's type and "_" before the column ("QZ_RANGE_INT_Cantidad").
inline constexpr char kCheckRange[] = "QZ_RANGE_";

// sqliteCode: a primary or extended SQLite result code; message: the engine's
// text (prefixes such as a driver tag are allowed). Returns the server's
// number, or sqliteCode itself when there is no counterpart.
long MapSqliteError(int sqliteCode, const QString& message);
// The server's own text for a refusal it words itself (a text that would be
// truncated, a text that is no date, a duplicate key, a lock that another
// station kept too long); the engine's message otherwise. `uniqueIndex`
// names the unique index a duplicate row broke, when the caller found it.
QString MapSqliteMessage(const QString& message, int sqliteCode = 0, const QString& uniqueIndex = {});

// What a station is told when another one kept the database locked for the
// whole of its wait.
QString LockTimeoutMessage();

}  // namespace qz::ado
