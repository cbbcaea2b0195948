#pragma once
// A database reached through an ODBC driver: a server, or a SQLite file
// through the SQLite ODBC driver (which the tests use to exercise this path).
#include <QHash>
#include <optional>

#include "platform/data/DbBackend.h"
#include "platform/data/VbError.h"

namespace qz::ado {

class OdbcBackend : public Backend {
public:
    // Connects without prompting; throws DbFailure with every diagnostic
    // record when the driver refuses.
    explicit OdbcBackend(const QString& connectionString);
    ~OdbcBackend() override;
    OdbcBackend(const OdbcBackend&) = delete;
    OdbcBackend& operator=(const OdbcBackend&) = delete;

    QString Engine() const override { return engine_; }
    bool IsOpen() const override { return dbc_ != nullptr; }
    void Close() override;
    std::vector<ResultSet> Run(const QString& sql, const std::vector<QVariant>& params = {}) override;
    long long LastIdentity() override;
    void SetTimeout(int seconds) override { timeout_ = seconds; }
    std::vector<ColumnInfo> TableColumns(const QString& table) override;
    QString DatabaseName() const override { return databaseName_; }
    bool KeepsTransaction() const override { return true; }
    void BeginTransaction() override;
    void EndTransaction(bool commit) override;
    bool TransactionStands(const DbFailure& failure, bool workDone) override;

private:
    bool IsSqlite() const { return engine_ == QLatin1String("SQLite"); }
    std::vector<ResultSet> Execute(const QString& sql, const std::vector<QVariant>& params);
    std::vector<ResultSet> ReadResults(void* stmt);
    ResultSet ReadResult(void* stmt);
    ColumnInfo DescribeColumn(void* stmt, int index, bool& typeFromValues);
    const std::vector<ColumnInfo>& DeclaredColumns(const QString& table);
    [[noreturn]] void Fail(short handleType, void* handle) const;
    std::vector<ColumnInfo> SqliteTableColumns(const QString& table);
    std::vector<ColumnInfo> CatalogTableColumns(const QString& table);
    void RequireExtension(const QString& connectionString);
    void SetJournal();
    // The driver's own word: its transaction is open (autocommit off).
    bool AutocommitOff() const;
    // Whether the engine still holds the transaction after `failure`;
    // nothing when it cannot answer.
    std::optional<bool> Stands(const DbFailure& failure, bool workDone);
    void EndSession();
    [[noreturn]] void EndSessionAndRefuse(DbFailure failure, const QString& why,
                                          long number = kErrStatementRefused);

    void* env_ = nullptr;
    void* dbc_ = nullptr;
    QString engine_;
    QString databaseName_;
    int timeout_ = 0;
    // Declared columns of the tables read in the current Run (SQLite only).
    QHash<QString, std::vector<ColumnInfo>> declared_;
};

// Allocates an ODBC environment (under no parent) or connection handle (under
// an environment); throws DbFailure, as a refused connection does, with the
// driver manager's records when it cannot.
void* AllocateHandle(short handleType, void* parent);

// The connection string for a SQLite file through the SQLite3 ODBC driver,
// loading the program's collation and functions (libqzsqliteext.so, taken
// from next to the running program, else from the build tree).
QString SqliteOdbcConnectionString(const QString& dbFile);

}  // namespace qz::ado
