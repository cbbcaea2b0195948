#include "platform/data/SqliteFileCopy.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <cerrno>
#include <cstring>

#include "platform/data/SqliteErrorMap.h"
#include "platform/data/SqliteFileFaults.h"
#include "platform/data/VbError.h"

namespace qz::ado {
namespace {

// A reader waits this long for a connection that is recovering the file's log.
constexpr int kBusyWaitMs = 5000;
// Names tried before giving up: each one is taken by another file or link.
constexpr int kNombresProbados = 1000;

DbFailure Refusal(const QString& text) {
    return DbFailure{{ErrorItem{kErrStatementRefused, 0, text, QStringLiteral("SQLite"), QString()}}};
}

// What the system answered, in the user's words (its own texts are English).
QString Motivo(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return QStringLiteral("no queda lugar en el disco");
        case EACCES:
        case EPERM:
        case EROFS:
            return QStringLiteral("la carpeta no se puede escribir");
        case ENAMETOOLONG:
            return QStringLiteral("el nombre del archivo es demasiado largo");
        case EEXIST:
            return QStringLiteral("ya hay un archivo o un enlace con ese nombre");
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("la carpeta no existe");
        default:
            return QStringLiteral("error %1 del sistema").arg(err);
    }
}

DbFailure FileFailure(const QString& what, const QString& path, int err) {
    return Refusal(QStringLiteral("No se pudo %1 la copia de la base de datos \"%2\": %3.")
                       .arg(what, path, Motivo(err)));
}

// A fault of the copy told by what the system answered when it says (its
// own texts and the engine's are English), else as the engine's file faults.
DbFailure CopyFailure(int rc, sqlite3* db, const QString& copy) {
    const int err = db ? sqlite3_system_errno(db) : 0;
    if (err != 0) return FileFailure(QStringLiteral("hacer"), copy, err);
    if ((rc & 0xff) == SQLITE_FULL) return FileFailure(QStringLiteral("hacer"), copy, ENOSPC);
    if (IsSqliteFileFault(rc)) return SqliteFileFailure(rc, copy);
    const QString why = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return DbFailure{
        {ErrorItem{kErrStatementRefused, MapSqliteError(rc, why),
                   QStringLiteral("No se pudo copiar la base de datos en \"%1\": %2").arg(copy, why),
                   QStringLiteral("SQLite"), QString()}}};
}

// The unfinished copy made anew, empty, with the source's permissions (a
// file its owner alone may read gives a copy its owner alone may read).
void CreaVacia(const QByteArray& source, const QByteArray& unfinished) {
    struct stat st {};
    if (::stat(source.constData(), &st) != 0)
        throw FileFailure(QStringLiteral("hacer"), QString::fromUtf8(source), errno);
    // A copy a killed start left there is replaced: it was never given a name.
    if (::unlink(unfinished.constData()) != 0 && errno != ENOENT)
        throw FileFailure(QStringLiteral("crear"), QString::fromUtf8(unfinished), errno);
    const int fd = ::open(unfinished.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw FileFailure(QStringLiteral("crear"), QString::fromUtf8(unfinished), errno);
    const int rc = ::fchmod(fd, st.st_mode & 0777);
    const int err = errno;
    ::close(fd);
    if (rc != 0) throw FileFailure(QStringLiteral("crear"), QString::fromUtf8(unfinished), err);
}

// The file's or the folder's contents on the disk before anything goes on.
void Sincroniza(const QByteArray& path, const QString& copy) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw FileFailure(QStringLiteral("guardar"), copy, errno);
    const int rc = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    if (rc != 0) throw FileFailure(QStringLiteral("guardar"), copy, err);
}

// The pages of `source`, through a read-only connection of its own, into
// `unfinished`, which keeps no journal: a cut leaves a file named as unfinished,
// never one that a journal would roll back to an empty database.
void CopiaPaginas(const QString& source, const QString& unfinished) {
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    const auto done = qScopeGuard([&] {
        sqlite3_close(to);
        sqlite3_close(from);
    });
    int rc = sqlite3_open_v2(source.toUtf8().constData(), &from, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) throw CopyFailure(rc, from, source);
    sqlite3_busy_timeout(from, kBusyWaitMs);
    rc = sqlite3_open_v2(unfinished.toUtf8().constData(), &to, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) throw CopyFailure(rc, to, unfinished);
    rc = sqlite3_exec(to, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw CopyFailure(rc, to, unfinished);
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) throw CopyFailure(sqlite3_errcode(to), to, unfinished);
    // All the pages in one step: one read transaction, one state of the file.
    rc = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) throw CopyFailure(rc, to, unfinished);
    if (finished != SQLITE_OK) throw CopyFailure(finished, to, unfinished);
    rc = sqlite3_close(to);
    to = nullptr;
    if (rc != SQLITE_OK) throw CopyFailure(rc, nullptr, unfinished);
}

// `from` given the name `to` only when no file or link has it; 0 or errno.
int RenombraSinPisar(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without that rename: a second link fails on any name taken.
    if (::link(from.constData(), to.constData()) != 0) return errno;
    ::unlink(from.constData());
    return 0;
}

// Bytes a copy writes anew in the file's header: the change counter, the
// schema cookie, and the counter's check with the library's version.
bool EsDeLaCabeceraPropia(qint64 at) {
    return (at >= 24 && at < 28) || (at >= 40 && at < 44) || (at >= 92 && at < 100);
}

bool MismosBytes(const QString& a, const QString& b) {
    QFile fa(a);
    QFile fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    constexpr qint64 kTrozo = 1 << 20;
    for (qint64 at = 0; at < fa.size(); at += kTrozo) {
        QByteArray ba = fa.read(kTrozo);
        QByteArray bb = fb.read(kTrozo);
        if (ba.size() != bb.size() || ba.isEmpty()) return false;
        if (at == 0)
            for (qint64 i = 0; i < 100 && i < ba.size(); ++i)
                if (EsDeLaCabeceraPropia(i)) ba[i] = bb[i];
        if (ba != bb) return false;
    }
    return true;
}

// The source's log written into it, as far as it goes: true when every save
// of the log is then in the file itself (or there is no log).
bool TodoEnElArchivo(const QString& source) {
    sqlite3* db = nullptr;
    const auto done = qScopeGuard([&] { sqlite3_close(db); });
    if (sqlite3_open_v2(source.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(db, kBusyWaitMs);
    int log = 0;
    int checkpointed = 0;
    if (sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, &log, &checkpointed) != SQLITE_OK)
        return false;
    return log == checkpointed;
}

}  // namespace

QString CopySqliteFile(const QString& source, const QString& unfinished,
                       const std::function<QString(int)>& name) {
    const QByteArray sinTerminar = QFile::encodeName(unfinished);
    CreaVacia(QFile::encodeName(source), sinTerminar);
    auto limpia = qScopeGuard([&] { ::unlink(sinTerminar.constData()); });
    CopiaPaginas(source, unfinished);
    Sincroniza(sinTerminar, unfinished);
    for (int n = 1; n <= kNombresProbados; ++n) {
        const QString copy = name(n);
        const int err = RenombraSinPisar(sinTerminar, QFile::encodeName(copy));
        if (err == EEXIST) continue;
        if (err != 0) throw FileFailure(QStringLiteral("nombrar"), copy, err);
        limpia.dismiss();
        // The name itself on the disk: the folder synced.
        Sincroniza(QFile::encodeName(QFileInfo(copy).absolutePath()), copy);
        return copy;
    }
    throw FileFailure(QStringLiteral("nombrar"), name(1), EEXIST);
}

bool SqliteCopyHolds(const QString& source, const QString& copy) {
    // A copy with a log beside it is not what its file alone holds.
    for (const char* log : {"-wal", "-journal"})
        if (QFileInfo(copy + QLatin1String(log)).size() > 0) return false;
    const QFileInfo info(copy);
    if (info.isSymLink() || !info.isFile()) return false;
    return TodoEnElArchivo(source) && MismosBytes(source, copy);
}

}  // namespace qz::ado
