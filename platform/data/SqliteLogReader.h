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

    // The file's bytes at `at` (zeros past its end); SQLite's result code.
    int ReadFile(char* into, int amount, long long at) const;
    long long FileSize() const;
    // The page the log's `frame`-th page (from 1) is of; 0 when it is none of
    // this log's (another salt) or cannot be read. `data`, when given, gets its bytes.
    std::uint32_t ReadFrame(std::uint32_t frame, QByteArray* data = nullptr) const;

private:
    std::uint32_t Number(int offset) const;
    QByteArray Bytes(int offset, int length) const;

    sqlite3_file* file_ = nullptr;
    sqlite3_file* log_ = nullptr;
    const volatile unsigned char* index_ = nullptr;
    bool locked_ = false;
    int pageSize_ = 0;
};

}  // namespace qz::ado
