#pragma once
// The program's connections open their files through a thin layer over the
// system's own (SQLite's "VFS"), which changes nothing and notes one thing:
// each time a connection writes its write-ahead log's header. The engine
// writes it only as the connection's pages go in at a run's beginning (the
// log begun anew, or empty), with the run's salt: so the connection knows,
// after a commit, whether that commit began the run and which run it is,
// without a lock held past the commit and whatever other programs did since.
#include <QByteArray>
#include <cstdint>

struct sqlite3;

namespace qz::ado {

// The layer's name, for sqlite3_open_v2 (registered on first use).
const char* SqliteNotingVfs();

// The log's headers a connection opened through the layer has written.
struct SqliteLogHeadersWritten {
    std::uint64_t count = 0;  // since its log was opened
    QByteArray salt;          // of the last one ("" before any)
};
SqliteLogHeadersWritten SqliteLogHeaders(sqlite3* db);

}  // namespace qz::ado
