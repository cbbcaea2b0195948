#include "platform/data/SqliteLogReader.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace qz::ado {
namespace {

// The index: its header (kept twice, the second copy a check of the first),
// then the checkpoint's own counters, in the machine's byte order.
constexpr int kIndexPage = 32768;      // the index is mapped in pages of this size
constexpr int kIndexHeaderCopy = 48;   // where the header's second copy begins
constexpr int kIndexInitialised = 12;  // a byte: the header is set
constexpr int kIndexPageSize = 14;     // 16 bits: the database's page size (1: 65536)
constexpr int kIndexFrames = 16;       // committed pages in the log
constexpr int kIndexPages = 20;        // the database's size in pages
constexpr int kIndexSalt = 32;         // 8 bytes, new each time the log begins again
constexpr int kIndexCopied = 96;       // pages a checkpoint copied into the file
constexpr int kIndexAttempted = 128;   // pages a checkpoint began to copy
constexpr int kCheckpointLock = 1;     // the index's lock a checkpoint holds while it writes the file
// After the header, the index gives each page of the log the page of the
// file it is of, in pieces as mapped: the first piece's share is smaller by
// the header's 34 numbers.
constexpr std::uint32_t kPerPiece = 4096;                // pages of the log per piece
constexpr std::uint32_t kInFirstPiece = kPerPiece - 34;  // 4062
constexpr int kFirstPages = 136;                         // where the first piece's numbers begin
// The log: its own header, then each page behind a header of its own, big-endian.
constexpr int kLogHeader = 32;
constexpr int kPageHeader = 24;  // the page's number, the database's size, the salt, checksums
constexpr int kPageSalt = 8;
constexpr int kFewBytes = 100;  // as many as the database's header

}  // namespace

SqliteLogReader::SqliteLogReader(sqlite3* db) {
    if (!Map(db) || file_->pMethods->xShmLock(file_, kCheckpointLock, 1,
                                              SQLITE_SHM_LOCK | SQLITE_SHM_EXCLUSIVE) != SQLITE_OK)
        return;
    locked_ = true;
    if (!ReadHeader()) {
        file_->pMethods->xShmLock(file_, kCheckpointLock, 1, SQLITE_SHM_UNLOCK | SQLITE_SHM_EXCLUSIVE);
        locked_ = false;
    }
}

SqliteLogReader::SqliteLogReader(sqlite3* db, WhileWriting) {
    if (!Map(db)) return;
    // A checkpoint sets the pages it attempts before it writes any, and
    // counts them copied once it is done writing.
    copiedThen_ = Copied();
    attemptedThen_ = Attempted();
    std::atomic_thread_fence(std::memory_order_seq_cst);
    quiet_ = attemptedThen_ <= copiedThen_ && ReadHeader();
}

bool SqliteLogReader::Map(sqlite3* db) {
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file_) != SQLITE_OK || !file_ ||
        !file_->pMethods || file_->pMethods->iVersion < 2 || !file_->pMethods->xShmMap ||
        !file_->pMethods->xShmLock)
        return false;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log_) != SQLITE_OK || !log_ ||
        !log_->pMethods)
        return false;
    void volatile* mapped = nullptr;
    if (file_->pMethods->xShmMap(file_, 0, kIndexPage, 0, &mapped) != SQLITE_OK || !mapped) return false;
    index_ = static_cast<const volatile unsigned char*>(mapped);
    return true;
}

bool SqliteLogReader::ReadHeader() {
    // Set, and its two copies alike (a writer that begins the log again
    // changes both; under the write lock or between writes they agree).
    if (index_[kIndexInitialised] == 0) return false;
    for (int i = 0; i < kIndexHeaderCopy; ++i)
        if (index_[i] != index_[kIndexHeaderCopy + i]) return false;
    int size = static_cast<int>(Number(kIndexPageSize) & 0xffff);
    // An empty log tells no page size: the file's header does.
    unsigned char header[18];
    if (size == 0 && Frames() == 0 && file_->pMethods->xRead(file_, header, sizeof header, 0) == SQLITE_OK)
        size = (header[16] << 8) | header[17];
    pageSize_ = size == 1 ? 65536 : size;
    if (pageSize_ < 512 || pageSize_ > 65536 || (pageSize_ & (pageSize_ - 1)) != 0) pageSize_ = 0;
    return true;
}

SqliteLogReader::~SqliteLogReader() {
    if (locked_)
        file_->pMethods->xShmLock(file_, kCheckpointLock, 1, SQLITE_SHM_UNLOCK | SQLITE_SHM_EXCLUSIVE);
}

bool SqliteLogReader::Undisturbed() const {
    if (locked_) return true;
    std::atomic_thread_fence(std::memory_order_seq_cst);
    return quiet_ && Copied() == copiedThen_ && Attempted() == attemptedThen_;
}

std::uint32_t SqliteLogReader::Number(int offset) const {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) reinterpret_cast<unsigned char*>(&value)[i] = index_[offset + i];
    return value;
}

QByteArray SqliteLogReader::Bytes(int offset, int length) const {
    QByteArray bytes(length, '\0');
    for (int i = 0; i < length; ++i) bytes[i] = static_cast<char>(index_[offset + i]);
    return bytes;
}

std::uint32_t SqliteLogReader::Frames() const {
    return Number(kIndexFrames);
}

std::uint32_t SqliteLogReader::DatabasePages() const {
    return Number(kIndexPages);
}

QByteArray SqliteLogReader::Salt() const {
    return Bytes(kIndexSalt, 8);
}

std::array<std::uint32_t, 4> SqliteLogReader::CheckpointState() const {
    return {Number(kIndexSalt), Number(kIndexSalt + 4), Copied(), Attempted()};
}

std::uint32_t SqliteLogReader::Copied() const {
    return Number(kIndexCopied);
}

std::uint32_t SqliteLogReader::Attempted() const {
    return Number(kIndexAttempted);
}

std::uint32_t SqliteLogReader::PageOf(std::uint32_t frame) const {
    if (!Ok() || frame == 0) return 0;
    if (frame <= kInFirstPiece) return Number(kFirstPages + 4 * static_cast<int>(frame - 1));
    const std::uint32_t piece = (frame - 1 - kInFirstPiece) / kPerPiece + 1;
    if (pieces_.size() <= piece) pieces_.resize(piece + 1, nullptr);
    if (!pieces_[piece]) {
        void volatile* mapped = nullptr;
        if (file_->pMethods->xShmMap(file_, static_cast<int>(piece), kIndexPage, 0, &mapped) != SQLITE_OK ||
            !mapped)
            return 0;
        pieces_[piece] = static_cast<const volatile unsigned char*>(mapped);
    }
    const volatile unsigned char* at = pieces_[piece] + 4 * ((frame - 1 - kInFirstPiece) % kPerPiece);
    std::uint32_t page = 0;
    for (int i = 0; i < 4; ++i) reinterpret_cast<unsigned char*>(&page)[i] = at[i];
    return page;
}

int SqliteLogReader::ReadFile(char* into, int amount, long long at) const {
    // A short read fills the rest with zeros itself.
    return file_->pMethods->xRead(file_, into, amount, at);
}

long long SqliteLogReader::FileSize() const {
    sqlite3_int64 size = -1;
    return file_->pMethods->xFileSize(file_, &size) == SQLITE_OK ? size : -1;
}

std::uint32_t SqliteLogReader::ReadFrame(std::uint32_t frame, QByteArray* data, int length) const {
    if (frame == 0 || pageSize_ == 0) return 0;
    const sqlite3_int64 at = kLogHeader + sqlite3_int64{frame - 1} * (kPageHeader + pageSize_);
    // The page's header, and a few first bytes of the page in the same read.
    const int few = data && length >= 0 && length <= kFewBytes ? length : 0;
    unsigned char header[kPageHeader + kFewBytes];
    if (log_->pMethods->xRead(log_, header, kPageHeader + few, at) != SQLITE_OK) return 0;
    if (std::memcmp(header + kPageSalt, Salt().constData(), 8) != 0) return 0;
    const std::uint32_t page = (std::uint32_t{header[0]} << 24) | (std::uint32_t{header[1]} << 16) |
                               (std::uint32_t{header[2]} << 8) | header[3];
    if (data && few == length) {
        *data = QByteArray(reinterpret_cast<const char*>(header) + kPageHeader, few);
    } else if (data) {
        data->resize(pageSize_);
        if (log_->pMethods->xRead(log_, data->data(), pageSize_, at + kPageHeader) != SQLITE_OK) return 0;
    }
    return page;
}

}  // namespace qz::ado
