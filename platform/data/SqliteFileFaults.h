#pragma once
// The embedded file's own faults told to the user in Spanish, each naming the
// file and saying what can be done: a file that cannot be written, a full
// disk, a damaged file, one that cannot be opened or read, and a file that is
// no longer the one opened (deleted, moved or replaced while in use).
#include <QString>

#include "platform/data/DbBackend.h"

struct sqlite3;

namespace qz::ado {

// What a write refused for a moved file carries: SQLite's own code for a
// database that may not be written because its file moved (SQLITE_READONLY_DBMOVED).
inline constexpr long kNativeFileMoved = 1032;

// The codes (primary or extended) of those faults.
bool IsSqliteFileFault(int sqliteCode);
// The refusal of such a code: the SQLite code as its native number and the Spanish text.
DbFailure SqliteFileFailure(int sqliteCode, const QString& path);
// Whether the file the connection opened is no longer the one at its path.
// Asked before a write transaction: SQLite would write on into the lost file
// (a write-ahead log keeps it working) and report the save done.
bool SqliteFileHasMoved(sqlite3* db);
// For a connection whose file moved: the pages its write-ahead log holds go
// into the file it opened (wherever that is now) and the log is emptied, so
// that what stays under the name cannot be read into a file put there later;
// its close then leaves the name to whoever uses it next.
void SqliteLetGoOfMovedFile(sqlite3* db);
// The full path of the connection's main file ("" for a database in memory).
QString SqliteFilePath(sqlite3* db);

}  // namespace qz::ado
