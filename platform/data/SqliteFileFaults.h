#pragma once
// The embedded file's own faults told to the user in Spanish, each naming the
// file and saying what can be done: a file that cannot be written, a full
// disk, a damaged file, one that cannot be opened or read, and a file that is
// no longer the one opened (deleted, moved or replaced while in use); and,
// told as a full disk is, the engine left without memory for its work.
#include <QString>

#include "platform/data/DbBackend.h"

struct sqlite3;

namespace qz::ado {

// What a write refused for a moved file carries: SQLite's own code for a
// database that may not be written because its file moved (SQLITE_READONLY_DBMOVED).
inline constexpr long kNativeFileMoved = 1032;

// The codes (primary or extended) of those faults, want of memory among them.
bool IsSqliteFileFault(int sqliteCode);
// The code a refusal of the connection's engine is told by: a failed call
// to the system (a write, a sync, a file cut or grown, the log or its index
// made or grown, a file opened or made) whose own answer was want of room (no
// space or no free inodes left, a quota, a file over its largest size) is a
// full disk, whichever step of the engine met it; so is a file that could
// not be opened or made on a disk that keeps a count of its blocks or files
// and has none of them left (never one mounted read-only); every other code
// as it is.
int SqliteFaultAsTold(sqlite3* db, int sqliteCode);
// The refusal of such a code: the SQLite code as its native number and the Spanish text.
DbFailure SqliteFileFailure(int sqliteCode, const QString& path);
// Whether a lock the connection waited for in vain (SQLITE_BUSY) was its
// read of the file: the file is written ahead, and the connection has no log
// of its own open, which it opens with its first read and keeps, holding the
// file's shared lock from then on. No station's save shuts a reader out of
// a file written ahead: another program holds it whole (in exclusive mode).
bool SqliteFileHeldByAnother(sqlite3* db);
// The refusal of a file so held, told as a lock wait that ran out (the
// server's number, so a retry is offered) in words that say who holds it and
// the way out.
DbFailure SqliteFileHeldFailure(const QString& path);
// The write-ahead log a connection reads its file with, by its place on the
// disk (inode 0: none known yet). The engine does not tell whether it moved:
// the one the connection opened is noted (SqliteLogHeaders.h).
struct SqliteLogFile {
    unsigned long long device = 0;
    unsigned long long inode = 0;
};
// The log now under the connection's name (zeros when there is none).
SqliteLogFile SqliteLogUnderName(sqlite3* db);

// Whether the file the connection opened is no longer at its path (deleted,
// renamed, another file put under its name), or the log it reads that file
// with, `log`, is no longer the one under the name (deleted by hand, as a
// restore does first; the engine never deletes a log another connection has
// open). Asked before a write transaction and before any checkpoint: SQLite
// would write on into the lost file (a write-ahead log keeps it working) and
// report the save done, or write the pages of its log into whatever file is
// now under the name. A copy written over the file in place is told by what
// the file holds (SqliteFileWatch.h).
bool SqliteFileMovedAway(sqlite3* db, const SqliteLogFile& log);
// For a connection whose file moved: the pages its write-ahead log holds go
// into the file it opened (wherever that is now) and the log is emptied, so
// that what stays under the name cannot be read into a file put there later.
// When only its log went, or the file was written over in place, the file
// under the name is no longer the one that log belongs to, and nothing is
// written into it. Either way its close then
// writes nothing and leaves the name to whoever uses it next.
void SqliteLetGoOfMovedFile(sqlite3* db);
// The full path of the connection's main file ("" for a database in memory).
QString SqliteFilePath(sqlite3* db);

}  // namespace qz::ado
