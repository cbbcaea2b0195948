// The embedded back end's watch over its file: a save, a checkpoint and the
// close write only into the file the connection's write-ahead log belongs to
// (SqliteFileWatch.h tells it), and the run of the log a commit begins is
// noted with the file's first page it began on.
#include <sqlite3.h>

#include <utility>

#include "platform/data/SqliteBackend.h"
#include "platform/data/SqliteLogReader.h"

namespace qz::ado {
namespace {

// The engine's own automatic checkpoint, as its default: once a commit
// leaves the log this many pages long.
constexpr int kAutoCheckpointPages = 1000;

}  // namespace

bool SqliteBackend::FileMovedAway() {
    // A new file's log, opened by its first write, is noted at the next check.
    if (seen_.log.inode == 0) seen_.log = SqliteLogUnderName(db_);
    return SqliteFileMovedAway(db_, seen_.log);
}

SqliteFileState SqliteBackend::LookAtFileNow(bool wait) {
    // A file with no log (a new one, or one kept with a rollback journal) is
    // written by its own saves alone: nothing to look at, and mapping an
    // index for it would make one.
    if (seen_.log.inode == 0) return SqliteFileState::Confirmed;
    const SqliteLogReader log(db_, [this, wait](int n) { return wait && KeepWaiting(n) != 0; });
    return LookAtFile(log, FilePath(), seen_);
}

bool SqliteBackend::LookBeforeCommit() {
    heldLog_.reset();
    if (!std::exchange(movedAwayAsked_, false) && FileMovedAway()) return true;
    if (seen_.log.inode == 0) return false;
    auto log = std::make_unique<SqliteLogReader>(db_, [this](int n) { return KeepWaiting(n) != 0; });
    QByteArray start;
    const SqliteFileState state = LookAtFile(*log, FilePath(), seen_, &start);
    if (state == SqliteFileState::WrittenOver) return true;
    // A file nothing vouches for takes the save into the log (nothing tells
    // it is another file), and the run it may begin is not noted.
    if (state != SqliteFileState::Confirmed) return false;
    runBeforeCommit_ = log->Salt();
    framesBeforeCommit_ = log->Frames();
    startAfterCommit_ = std::move(start);
    heldLog_ = std::move(log);
    return false;
}

int SqliteBackend::OnCommit(void* self) {
    auto* backend = static_cast<SqliteBackend*>(self);
    backend->commitRefused_ = backend->LookBeforeCommit();
    // Not zero: the engine undoes the transaction instead of committing it.
    return backend->commitRefused_ ? 1 : 0;
}

int SqliteBackend::OnLogWritten(void* self, sqlite3*, const char*, int pages) {
    static_cast<SqliteBackend*>(self)->AfterCommit(pages);
    return SQLITE_OK;
}

void SqliteBackend::AfterCommit(int pages) {
    if (heldLog_)
        NoteRunBegun(*heldLog_, FilePath(), runBeforeCommit_, framesBeforeCommit_, startAfterCommit_, seen_);
    heldLog_.reset();
    // In place of the engine's automatic checkpoint, which would write the
    // log into whatever file is now under the name (none while another
    // program runs one). The lock is let go before: the checkpoint takes it.
    if (pages >= kAutoCheckpointPages && !FileMovedAway() &&
        LookAtFileNow(false) == SqliteFileState::Confirmed)
        sqlite3_wal_checkpoint(db_, "main");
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
