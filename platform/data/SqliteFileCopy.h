#pragma once
// A whole copy of an embedded file as its connections see it, made by the
// engine's backup: it reads through the write-ahead log, so a save that sits
// only in the -wal is in the copy (a copy of the file alone misses it), and
// it takes one consistent state even while other connections write.
#include <QString>
#include <functional>

struct sqlite3;

namespace qz::ado {

// Copies the SQLite file `source`, whole or not at all. It is written as
// `unfinished` (a file left there by a copy that was cut short is replaced),
// with no journal, synced, and only then given the first of `name(1)`,
// `name(2)`, ... that no file (nor link) takes: no file is ever written over.
// It keeps the source's permissions. Returns the name given. Throws
// DbFailure when the copy cannot be made whole; nothing of it is then left.
QString CopySqliteFile(const QString& source, const QString& unfinished,
                       const std::function<QString(int)>& name);

// Whether `copy`, a file CopySqliteFile made, holds the file the connection
// `db` has open (written ahead) as it is now, page by page (the header fields
// a copy writes anew apart): the file read as the engine reads it, through the
// connection's own handles of the file, its log and the log's index, with no
// descriptor of our own (SqliteLogReader.h); the copy through one of its own.
// Call it holding the file's write lock; false whenever that cannot be told
// for certain (a copy of another size is told without reading either).
bool SqliteCopyHolds(sqlite3* db, const QString& copy);

}  // namespace qz::ado
