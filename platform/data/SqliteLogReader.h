#pragma once
// A connection's file written ahead, read as the engine keeps it: the file,
// its write-ahead log and the log's index (the -shm), each through the
// connection's own handle. Never a descriptor of our own: closing any
// descriptor of a file drops every lock the process holds on it, the engine's
// among them. Read while no checkpoint writes the file: holding the index's
// checkpoint lock, or, for a connection that holds the write lock, told so by
// the index's counters (SQLite's documented WAL and WAL-index formats).
#include <QByteArray>
#include <array>
#include <cstdint>
#include <vector>

struct sqlite3;
struct sqlite3_file;

namespace qz::ado {

class SqliteLogReader {
public:
    // Takes the checkpoint lock of the connection's index, once, without
    // waiting: Ok() is false when another holds it (a checkpoint, or another
    // program's look), the connection has no index, or its header is being
    // written (call it only on a connection that writes ahead: mapping the
    // index of one that does not makes one).
    explicit SqliteLogReader(sqlite3* db);
    // For a connection that holds the write lock (its commit hook): reads
    // without the checkpoint lock, so that a checkpoint another program begins
    // meanwhile never finds it taken. Nothing else then moves the log or its
    // index, and only a checkpoint copying pages writes the file: Ok() is
    // false while one may be copying (pages attempted past those copied).
    enum WhileWriting { kWhileWriting };
    SqliteLogReader(sqlite3* db, WhileWriting);
    ~SqliteLogReader();
    SqliteLogReader(const SqliteLogReader&) = delete;
    SqliteLogReader& operator=(const SqliteLogReader&) = delete;

    bool Ok() const { return (locked_ || quiet_) && pageSize_ > 0; }
    // Read without the lock: no checkpoint began to copy since the reader
    // was made, so what was read of the file meanwhile is whole (always true
    // holding the lock).
    bool Undisturbed() const;
    int PageSize() const { return pageSize_; }
    // The pages of the log that were committed, and the database's size in
    // pages after the last of them.
    std::uint32_t Frames() const;
    std::uint32_t DatabasePages() const;
    // New each time the log begins again.
    QByteArray Salt() const;
    // The log's salt, the pages a checkpoint copied into the file and the
    // pages one began to copy: what changes whenever a checkpoint writes.
    std::array<std::uint32_t, 4> CheckpointState() const;
    std::uint32_t Copied() const;
    std::uint32_t Attempted() const;
    // Whether the log is still the one of `salt`: one begun anew meanwhile
    // overwrites its pages and its index.
    bool SameLog(const QByteArray& salt) const { return Ok() && Salt() == salt; }

    // The file's bytes at `at` (zeros past its end); SQLite's result code.
    int ReadFile(char* into, int amount, long long at) const;
    long long FileSize() const;
    // The page the log's `frame`-th page (from 1) is of; 0 when it is none of
    // this log's (another salt) or cannot be read. `data`, when given, gets its
    // bytes (its first `length` bytes, when that is given and no more than 100).
    std::uint32_t ReadFrame(std::uint32_t frame, QByteArray* data = nullptr, int length = -1) const;
    // The page the log's `frame`-th page is of, as the index holds it (0:
    // none, or its part of the index cannot be read).
    std::uint32_t PageOf(std::uint32_t frame) const;

private:
    // The connection's handles and the index's first piece; false when there are none.
    bool Map(sqlite3* db);
    // The header set and its two copies alike; the page size then.
    bool ReadHeader();
    std::uint32_t Number(int offset) const;
    QByteArray Bytes(int offset, int length) const;

    sqlite3_file* file_ = nullptr;
    sqlite3_file* log_ = nullptr;
    const volatile unsigned char* index_ = nullptr;
    // The index's later pieces, mapped when first read.
    mutable std::vector<const volatile unsigned char*> pieces_;
    bool locked_ = false;
    bool quiet_ = false;  // read without the lock, no checkpoint copying as it began
    std::uint32_t copiedThen_ = 0;
    std::uint32_t attemptedThen_ = 0;
    int pageSize_ = 0;
};

}  // namespace qz::ado
