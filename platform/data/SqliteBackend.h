#pragma once
#include "platform/data/DbBackend.h"

struct sqlite3;

namespace qz::ado {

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

private:
    [[noreturn]] void Fail(int rc) const;
    ColumnInfo DescribeColumn(void* stmt, int index);

    sqlite3* db_ = nullptr;
    QString name_;
};

}  // namespace qz::ado
