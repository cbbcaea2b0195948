#pragma once
// A connection's file written ahead, read as the engine keeps it: the file,
// its write-ahead log and the log's index (the -shm), each through the
// connection's own handle. Never a descriptor of our own: closing any
// descriptor of a file drops every lock the process holds on it, the engine's
// among them. Read holding the index's checkpoint lock, so that no checkpoint
// writes the file meanwhile (SQLite's documented WAL and WAL-index formats).
#include <QByteArray>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

struct sqlite3;
struct sqlite3_file;

namespace qz::ado {

class SqliteLogReader {
public:
    // Takes the checkpoint lock of the connection's index, once, without
    // waiting: Ok() is false when a checkpoint holds it, the connection has
    // no index, or its header is being written (call it only on a connection
    // that writes ahead: mapping the index of one that does not makes one).
    explicit SqliteLogReader(sqlite3* db);
    // The same, asking `wait(n)` after the n-th busy try (from 0) whether to
    // try again: a checkpoint holds the lock while it writes the file.
    SqliteLogReader(sqlite3* db, const std::function<bool(int)>& wait);
    ~SqliteLogReader();
    SqliteLogReader(const SqliteLogReader&) = delete;
    SqliteLogReader& operator=(const SqliteLogReader&) = delete;

    bool Ok() const { return locked_ && pageSize_ > 0; }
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
    // One try at the lock: false only when another holds it or the index's
    // header is being written (worth another try).
    bool Take(sqlite3* db);
    std::uint32_t Number(int offset) const;
    QByteArray Bytes(int offset, int length) const;

    sqlite3_file* file_ = nullptr;
    sqlite3_file* log_ = nullptr;
    const volatile unsigned char* index_ = nullptr;
    // The index's later pieces, mapped when first read.
    mutable std::vector<const volatile unsigned char*> pieces_;
    bool locked_ = false;
    int pageSize_ = 0;
};

}  // namespace qz::ado
