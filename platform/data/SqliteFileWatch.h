#pragma once
// Whether the file a connection has open is still the file its write-ahead
// log belongs to, told by the file's first page (its header: the file's size,
// its tables, its free pages, its change counter) against what the log says
// the file must hold. Only a checkpoint writes a file opened with a log, and
// it copies pages of the log; a copy written over the file in place (as cp
// does) keeps the file's name, place and dates, and is told only by what it
// holds. Each answer comes from what is sure:
// - when the log's newest copy of the first page was copied into the file,
//   the file's first page is that copy;
// - since this connection last looked, within one run of the log, the first
//   page stays as it was or becomes one of the log's copies a checkpoint
//   reached since;
// - in another run, it is the page the file had when that run began (known
//   to the program that began it, and kept beside the file,
//   SqliteLogStarts.h), or one of the run's copies a checkpoint reached;
// - the change counter of the file's first page never goes back.
// An empty log holds nothing to put into any file, and the file as the
// connection first sees it is taken as its own. A file none of these can
// vouch for (its log begun anew by another program after this one last
// looked, and not yet begun anew by this program) is one the connection
// cannot tell: it saves and checkpoints as the engine alone would, and a copy
// put over the file then is missed.
#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/data/SqliteFileFaults.h"

namespace qz::ado {

class SqliteLogReader;

// What a connection has seen of its file and its log.
struct SqliteFileSeen {
    SqliteLogFile log;         // the log it reads the file with (by its place on the disk)
    bool looked = false;       // the rest was read at least once
    bool writtenOver = false;  // found once, for good: the file stays another file
    QByteArray run;            // the log's salt: which run of the log the look was in
    std::uint32_t copied = 0;
    std::uint32_t attempted = 0;
    QByteArray firstPage;  // the file's first page then
    // The change counter the file's first page holds at least: now, and once
    // this run of the log is over (its pages are all in the file by then).
    std::uint32_t counter = 0;
    std::uint32_t counterOnceCopied = 0;
    // How far the index was read for the log's newest copy of the first
    // page, that copy and its change counter.
    QByteArray scannedRun;
    std::uint32_t scanned = 0;
    std::uint32_t newestCopy = 0;
    std::uint32_t newestCounter = 0;
    // A run of the log this connection began, and the digest of the first
    // page the file had then.
    QByteArray ownRun;
    QByteArray ownStart;
};

// Looks at the file through `log`, which no checkpoint writes meanwhile
// (SqliteLogReader.h); `file` is its path. True when the file holds what no
// checkpoint put there (a copy written over it), which stays; false when it
// is the one the log's pages belong to, or nothing tells either way. `seen`
// is brought up to date, but for a file written over and when nothing could
// be read whole (false, `seen` as it was). When the whole log is copied (or
// empty) and the file not written over, `start` (when given) gets its first
// page: the page a run of the log begun by the next commit begins on.
bool LookAtFile(const SqliteLogReader& log, const QString& file, SqliteFileSeen& seen,
                QByteArray* start = nullptr);

// A run of the log, `run`, that this connection's commit began on the file
// whose first page was `start`: kept for this connection and beside the file
// for others.
void NoteRunBegun(const QString& file, const QByteArray& run, const QByteArray& start, SqliteFileSeen& seen);

}  // namespace qz::ado
