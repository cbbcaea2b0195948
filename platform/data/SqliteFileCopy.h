#pragma once
// A whole copy of an embedded file as its connections see it, made by the
// engine's backup: it reads through the write-ahead log, so a save that sits
// only in the -wal is in the copy (a copy of the file alone misses it), and
// it takes one consistent state even while other connections write.
#include <QString>

namespace qz::ado {

// Copies the SQLite file `source` into `copy`, a new file: one that exists is
// never written over (refused, with nothing done). Throws DbFailure when the
// copy cannot be made whole; nothing of it is then left.
void CopySqliteFile(const QString& source, const QString& copy);

}  // namespace qz::ado
