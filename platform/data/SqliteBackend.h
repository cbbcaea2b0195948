#pragma once
#include <QStringList>

#include "platform/data/DbBackend.h"

struct sqlite3;

namespace qz::ado {

// The journal a SQLite file is opened with. The program always writes ahead
// (Wal, each commit synced). Rollback, SQLite's own defaults, is there only
// for the benchmarks to measure against: nothing else calls the setter.
enum class SqliteJournal { Wal, Rollback };
void SetSqliteJournalForMeasurement(SqliteJournal journal);

// The statements that give a connection to a SQLite file its journal
// settings; both back ends run them on opening a file (never on ":memory:").
QStringList SqliteJournalPragmas();

// The embedded engine, through the sqlite3 C API.
class SqliteBackend : public Backend {
public:
    explicit SqliteBackend(const QString& path);  // throws DbFailure when the file cannot be opened
    ~SqliteBackend() override;

    QString Engine() const override { return QStringLiteral("SQLite"); }
    bool IsOpen() const override { return db_ != nullptr; }
    void Close() override;
    std::vector<ResultSet> Run(const QString& sql, const std::vector<QVariant>& params = {}) override;
    long long LastIdentity() override;
    void SetTimeout(int seconds) override;
    std::vector<ColumnInfo> TableColumns(const QString& table) override;
    QString DatabaseName() const override { return name_; }
    bool InTransaction() const override;

private:
    [[noreturn]] void Fail(int rc) const;
    QString UniqueIndexNamed(const QString& message) const;
    ColumnInfo DescribeColumn(void* stmt, int index);

    sqlite3* db_ = nullptr;
    QString name_;
};

}  // namespace qz::ado
