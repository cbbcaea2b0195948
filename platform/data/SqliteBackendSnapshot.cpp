// The embedded engine's read of one moment: its read transaction, held for
// the reader that began it, and told ended as the engine holds it.
#include <sqlite3.h>

#include <utility>

#include "platform/data/SqliteBackend.h"

namespace qz::ado {

bool SqliteBackend::BeginReadSnapshot() {
    if (!db_ || InTransaction()) return false;
    // Deferred: the read transaction, and the moment it sees, begin with the first read.
    if (sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    readSnapshot_ = true;
    snapshotLost_ = false;
    snapshotReader_ = reader_;
    return true;
}

bool SqliteBackend::EndReadSnapshot() {
    if (SnapshotHeld()) {
        if (snapshotReader_ != reader_) return false;
        EndSnapshotTransaction();
        return true;
    }
    return !std::exchange(snapshotLost_, false);
}

bool SqliteBackend::ReadSnapshotStands() {
    return SnapshotHeld() && snapshotReader_ == reader_;
}

unsigned long long SqliteBackend::SetReader(unsigned long long reader) {
    return std::exchange(reader_, reader);
}

bool SqliteBackend::SnapshotHeld() {
    // A failure the engine answers by rolling its transaction back (out of
    // memory, a full disk, an I/O error) ends the read with it: the reads
    // after would each see the file as it is then.
    if (readSnapshot_ && (!db_ || sqlite3_get_autocommit(db_))) {
        readSnapshot_ = false;
        snapshotLost_ = true;
    }
    return readSnapshot_;
}

void SqliteBackend::LetGoOfSnapshot() {
    EndSnapshotTransaction();
    snapshotLost_ = true;
}

void SqliteBackend::LetGoOfAnotherReadersSnapshot() {
    if (SnapshotHeld() && snapshotReader_ != reader_) LetGoOfSnapshot();
}

void SqliteBackend::EndSnapshotTransaction() {
    readSnapshot_ = false;
    // It only read: its end lets go of the log, nothing to store.
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace qz::ado
