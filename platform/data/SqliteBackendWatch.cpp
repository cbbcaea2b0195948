// The embedded back end's watch over its file: a save, a checkpoint and the
// close write nothing into a file found written over (SqliteFileWatch.h
// tells it), and the run of the log a commit begins is noted with the file's
// first page it began on. The watch never waits for a lock: a look that
// cannot read the file whole tells nothing, and the program then saves and
// checkpoints as the engine alone would.
#include <sqlite3.h>

#include <utility>

#include "platform/data/SqliteBackend.h"
#include "platform/data/SqliteLogHeaders.h"
#include "platform/data/SqliteLogReader.h"

namespace qz::ado {
namespace {

// The engine's own automatic checkpoint, as its default: once a commit
// leaves the log this many pages long.
constexpr int kAutoCheckpointPages = 1000;

// The program's own file, as the engine names it; letter by letter, with no
// call, since every commit asks (the first letter that differs stops it).
bool IsMain(const char* schema) {
    return schema && schema[0] == 'm' && schema[1] == 'a' && schema[2] == 'i' && schema[3] == 'n' &&
           schema[4] == '\0';
}

}  // namespace

bool SqliteBackend::FileMovedAway() {
    // The log the connection itself opened, never the one under the name: a
    // program that held the file whole (in exclusive mode) when this one
    // opened it has a log there that its close deletes. It is noted at the
    // first check after the connection opens its own (a new file's at its
    // first write, a file held so at the first read after the other let go).
    if (seen_.log.inode == 0) seen_.log = SqliteLogOpened(db_);
    return SqliteFileMovedAway(db_, seen_.log);
}

bool SqliteBackend::FileWrittenOver(QByteArray* start) {
    // A file with no log (a new one, or one kept with a rollback journal) is
    // written by its own saves alone: nothing to look at, and mapping an
    // index for it would make one.
    if (seen_.log.inode == 0) return false;
    const SqliteLogReader log(db_);
    return LookAtFile(log, FilePath(), seen_, start);
}

bool SqliteBackend::LookBeforeCommit() {
    beforeCommit_ = {};
    // Asked before the statement, unless the connection had no log of its
    // own open yet: its first read since may have opened it.
    const bool asked = std::exchange(movedAwayAsked_, false) && seen_.log.inode != 0;
    if (!asked && FileMovedAway()) return true;
    if (seen_.log.inode == 0) return false;
    // The write lock is held: no other program adds to the log or begins it
    // anew, and the look takes no lock a checkpoint of another program holds
    // while it waits for this one's (the checkpoint lock, then the write lock,
    // the engine's order). When a checkpoint is copying pages meanwhile the
    // file cannot be read whole: the look tries the lock once, never waits.
    QByteArray start;
    {
        const SqliteLogReader log(db_, SqliteLogReader::kWhileWriting);
        // Not Ok while pages were attempted past those copied: a checkpoint
        // copying them now, or one that stopped short (an error), which the
        // look holding the lock tells apart.
        if (log.Ok() ? LookAtFile(log, FilePath(), seen_, &start) : FileWrittenOver(&start)) return true;
    }
    if (!start.isEmpty()) beforeCommit_ = {start, SqliteLogHeaders(db_).count};
    return false;
}

int SqliteBackend::OnCommit(void* self) {
    auto* backend = static_cast<SqliteBackend*>(self);
    backend->commitRefused_ = backend->LookBeforeCommit();
    // Not zero: the engine undoes the transaction instead of committing it.
    return backend->commitRefused_ ? 1 : 0;
}

int SqliteBackend::OnLogWritten(void* self, sqlite3*, const char* schema, int pages) {
    if (IsMain(schema)) static_cast<SqliteBackend*>(self)->AfterCommit(pages);
    return SQLITE_OK;
}

void SqliteBackend::AfterCommit(int pages) {
    NoteRunBegunByCommit();
    // In place of the engine's automatic checkpoint, which would write the
    // log into whatever file is now under the name; as the engine's, it
    // does nothing while another program runs one.
    if (pages >= kAutoCheckpointPages && !FileMovedAway() && !FileWrittenOver())
        sqlite3_wal_checkpoint(db_, "main");
}

void SqliteBackend::NoteRunBegunByCommit() {
    const RunBeforeCommit before = std::exchange(beforeCommit_, {});
    if (before.start.isEmpty()) return;
    // The connection wrote the log's header: its commit's pages went in at
    // the beginning of the run whose salt the header holds.
    const SqliteLogHeadersWritten headers = SqliteLogHeaders(db_);
    if (headers.count != before.headers && !headers.salt.isEmpty())
        NoteRunBegun(FilePath(), headers.salt, before.start, seen_);
}

void SqliteBackend::RefuseMovedFile() {
    // Now, not only at the close: a copy may be put back while the program runs.
    if (sqlite3_get_autocommit(db_)) SqliteLetGoOfMovedFile(db_);
    throw SqliteFileFailure(static_cast<int>(kNativeFileMoved), SqliteFilePath(db_));
}

void SqliteBackend::FailStep(int rc) {
    if (std::exchange(commitRefused_, false)) RefuseMovedFile();
    Fail(rc);
}

}  // namespace qz::ado
