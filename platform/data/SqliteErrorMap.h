#pragma once
// SQLite's refusals told with the server's native error numbers, so that the
// program's checks (duplicate key, null not allowed, ...) read the same on
// every engine. Shared by the embedded back end and the ODBC one.
#include <QString>

namespace qz::ado {

// sqliteCode: a primary or extended SQLite result code; message: the engine's
// text (prefixes such as a driver tag are allowed). Returns the server's
// number, or sqliteCode itself when there is no counterpart.
long MapSqliteError(int sqliteCode, const QString& message);

}  // namespace qz::ado
