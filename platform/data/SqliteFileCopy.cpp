#include "platform/data/SqliteFileCopy.h"

#include <sqlite3.h>

#include <QFile>
#include <QScopeGuard>

#include "platform/data/SqliteErrorMap.h"
#include "platform/data/SqliteFileFaults.h"
#include "platform/data/VbError.h"

namespace qz::ado {
namespace {

// A reader waits this long for a connection that is recovering the file's log.
constexpr int kBusyWaitMs = 5000;

DbFailure CopyFailure(int rc, sqlite3* db, const QString& copy) {
    if (IsSqliteFileFault(rc)) return SqliteFileFailure(rc, copy);
    const QString why = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return DbFailure{
        {ErrorItem{kErrStatementRefused, MapSqliteError(rc, why),
                   QStringLiteral("No se pudo copiar la base de datos en \"%1\": %2").arg(copy, why),
                   QStringLiteral("SQLite"), QString()}}};
}

}  // namespace

void CopySqliteFile(const QString& source, const QString& copy) {
    // Made here, empty, so that no other file of that name is ever written over.
    QFile empty(copy);
    if (!empty.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw DbFailure{{ErrorItem{kErrStatementRefused, 0,
                                   QStringLiteral("No se pudo crear la copia de la base de datos \"%1\": %2")
                                       .arg(copy, empty.errorString()),
                                   QStringLiteral("SQLite"), QString()}}};
    empty.close();
    bool whole = false;
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    const auto done = qScopeGuard([&] {
        sqlite3_close(to);
        sqlite3_close(from);
        if (!whole) QFile::remove(copy);
    });
    int rc = sqlite3_open_v2(source.toUtf8().constData(), &from, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) throw CopyFailure(rc, from, copy);
    sqlite3_busy_timeout(from, kBusyWaitMs);
    rc = sqlite3_open_v2(copy.toUtf8().constData(), &to, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) throw CopyFailure(rc, to, copy);
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) throw CopyFailure(sqlite3_errcode(to), to, copy);
    // All the pages in one step: one read transaction, one state of the file.
    rc = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) throw CopyFailure(rc, nullptr, copy);
    if (finished != SQLITE_OK) throw CopyFailure(finished, nullptr, copy);
    rc = sqlite3_close(to);
    to = nullptr;
    if (rc != SQLITE_OK) throw CopyFailure(rc, nullptr, copy);
    whole = true;
}

}  // namespace qz::ado
