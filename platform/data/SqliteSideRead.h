#pragma once
// A long read of one column on the embedded file, done beside the program's
// connection: on a second, read-only connection of the same file, in a thread
// of its own, so that the caller may let events run meanwhile and stop it.
// The written-ahead log lets it read while the program's connection reads or
// writes; it sees the file as it was when its statement began.
#include <QString>
#include <QVariant>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

struct sqlite3;

namespace qz::ado {

class Connection;

class SqliteSideRead {
public:
    // Starts reading the first column of every row of `select` (T-SQL,
    // rewritten as `c` rewrites it). nullptr when it cannot be read beside
    // `c`: a server, a database in memory, a transaction of `c` still open
    // (its rows are not yet the file's), a text that is not one statement.
    // `expectedRows`, the rows the caller counted, sizes the values' room
    // once before the first is read (a read of more grows it).
    static std::unique_ptr<SqliteSideRead> Start(Connection& c, const QString& select,
                                                 long long expectedRows = 0);
    // Stops the read if it still runs, and waits for its thread.
    ~SqliteSideRead();
    SqliteSideRead(const SqliteSideRead&) = delete;
    SqliteSideRead& operator=(const SqliteSideRead&) = delete;

    // The read has ended, whichever way.
    bool Done() const { return done_.load(std::memory_order_acquire); }
    // Stops the read whenever it is asked: before its statement runs too,
    // and within the engine's work, which looks at the stop every thousand
    // instructions; Done() soon after. A read that has ended keeps what it read.
    void Interrupt();
    // Once Done(): the statement was refused or stopped (nothing read is kept).
    bool Failed() const { return failed_; }
    // Once Done(): it was stopped before its end.
    bool Stopped() const { return stopped_; }
    // Once Done(): the rows the statement gave before it ended, stopped or not.
    long long RowsStepped() const { return rows_; }
    // Once Done(): the values read, in the statement's order, as the engine
    // stores them (a text that is not UTF-8 as its bytes, ReadExactValue);
    // `Dated`, the column is declared a date or time.
    std::vector<QVariant>& Values() { return values_; }
    bool Dated() const { return dated_; }

private:
    SqliteSideRead(sqlite3* db, QByteArray sql, long long expectedRows);
    void Read();
    bool StopAsked() const { return stop_.load(std::memory_order_acquire); }
    // The engine's progress callback: non-zero ends the statement.
    static int OnProgress(void* read);

    sqlite3* db_;
    QByteArray sql_;
    std::atomic<bool> done_{false};
    std::atomic<bool> stop_{false};
    bool failed_ = false;
    bool stopped_ = false;
    long long rows_ = 0;
    long long expectedRows_ = 0;
    bool dated_ = false;
    std::vector<QVariant> values_;
    std::thread thread_;
};

}  // namespace qz::ado
