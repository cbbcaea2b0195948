#pragma once
// The embedded file's own faults told to the user in Spanish, each naming the
// file and saying what can be done: a file that cannot be written, a full
// disk, a damaged file, one that cannot be opened or read, and a file that is
// no longer the one opened (deleted, moved or replaced while in use).
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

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
// The write-ahead log a connection reads its file with, by its place on the
// disk (inode 0: none known yet). The engine opens it without locks of its
// own and does not tell whether it moved: it is noted once the log is open.
struct SqliteLogFile {
    unsigned long long device = 0;
    unsigned long long inode = 0;
};
// The log now under the connection's name (zeros when there is none).
SqliteLogFile SqliteLogUnderName(sqlite3* db);

// What a connection has seen of its file, to tell it from a copy written over
// it in place: its log, and the file's first page (its header among it) as
// read while no checkpoint ran, with the log's checkpoint state then (its
// salt, the pages a checkpoint copied and the pages one began to copy).
// Empty until first read.
struct SqliteFileSeen {
    SqliteLogFile log;
    std::array<std::uint32_t, 4> checkpoint{};
    QByteArray firstPage;
};

// Whether the file the connection opened, or the write-ahead log it reads
// that file with, is no longer the one at its path. Asked before a write
// transaction and before any checkpoint: SQLite would write on into the lost
// file (a write-ahead log keeps it working) and report the save done, or
// write the pages of its log into whatever file is now under the name. A copy
// written over the file in place keeps its inode; it is told by what the file
// holds, never by its dates: its log deleted (as a restore does first); its
// first page changed while no checkpoint wrote into it since it was last
// read; or the page the last checkpoint copied not in the file as the log
// holds it. Everything is read through the connection's own handles of the
// file, its log and its index (a descriptor of our own, once closed, would
// drop the engine's locks, which belong to the process), holding the
// checkpoint's lock, so that no checkpoint writes the file meanwhile. `seen`
// is brought up to date.
bool SqliteFileHasMoved(sqlite3* db, SqliteFileSeen& seen);
// For a connection whose file moved: the pages its write-ahead log holds go
// into the file it opened (wherever that is now) and the log is emptied, so
// that what stays under the name cannot be read into a file put there later.
// When only its log went, the file under the name is no longer the one that
// log belongs to, and nothing is written into it. Either way its close then
// writes nothing and leaves the name to whoever uses it next.
void SqliteLetGoOfMovedFile(sqlite3* db);
// The full path of the connection's main file ("" for a database in memory).
QString SqliteFilePath(sqlite3* db);

}  // namespace qz::ado
