#pragma once
// A whole copy of an embedded file as its connections see it, made by the
// engine's backup: it reads through the write-ahead log, so a save that sits
// only in the -wal is in the copy (a copy of the file alone misses it), and
// it takes one consistent state even while other connections write.
#include <QString>
#include <functional>

namespace qz::ado {

// Copies the SQLite file `source`, whole or not at all. It is written as
// `unfinished` (a file left there by a copy that was cut short is replaced),
// with no journal, synced, and only then given the first of `name(1)`,
// `name(2)`, ... that no file (nor link) takes: no file is ever written over.
// It keeps the source's permissions. Returns the name given. Throws
// DbFailure when the copy cannot be made whole; nothing of it is then left.
QString CopySqliteFile(const QString& source, const QString& unfinished,
                       const std::function<QString(int)>& name);

// Whether `copy`, a file CopySqliteFile made, holds `source` as it is now,
// page by page (the header fields a copy writes anew apart). Call it holding
// the source's write lock; false whenever that cannot be told for certain.
bool SqliteCopyHolds(const QString& source, const QString& copy);

}  // namespace qz::ado
