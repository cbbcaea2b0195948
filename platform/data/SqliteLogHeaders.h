#pragma once
// The program's connections open their files through a thin layer over the
// system's own (SQLite's "VFS"), which changes nothing and notes two things:
// which file a connection's write-ahead log is (by its place on the disk), and
// each time the connection writes the log's header. The engine
// writes it only as the connection's pages go in at a run's beginning (the
// log begun anew, or empty), with the run's salt: so the connection knows,
// after a commit, whether that commit began the run and which run it is,
// without a lock held past the commit and whatever other programs did since.
#include <QByteArray>
#include <cstdint>

#include "platform/data/SqliteFileFaults.h"

struct sqlite3;

namespace qz::ado {

// The layer's name, for sqlite3_open_v2 (registered on first use).
const char* SqliteNotingVfs();

// The log the connection has open (zeros when it has none open yet: a new
// file before its first write, or a file another program held whole from
// before the connection's first read). Opened while the connection holds its
// lock on the file, it is the connection's own, never a log another program
// was using then and deletes at its close.
SqliteLogFile SqliteLogOpened(sqlite3* db);

// The log's headers a connection opened through the layer has written.
struct SqliteLogHeadersWritten {
    std::uint64_t count = 0;  // since its log was opened
    QByteArray salt;          // of the last one ("" before any)
};
SqliteLogHeadersWritten SqliteLogHeaders(sqlite3* db);

}  // namespace qz::ado
