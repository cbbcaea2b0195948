#include "platform/data/SqliteFileCopy.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/data/SqliteErrorMap.h"
#include "platform/data/SqliteFileFaults.h"
#include "platform/data/SqliteLogReader.h"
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

// The copy's bytes at `at`, as many as `into` holds (zeros past its end).
bool LeeDeLaCopia(int fd, QByteArray& into, qint64 at) {
    qint64 leidos = 0;
    while (leidos < into.size()) {
        const ssize_t n =
            ::pread(fd, into.data() + leidos, static_cast<size_t>(into.size() - leidos), at + leidos);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        leidos += n;
    }
    std::memset(into.data() + leidos, 0, static_cast<size_t>(into.size() - leidos));
    return true;
}

// The file the connection has open, as the engine reads it (each page from
// the log when the log holds it, else from the file), against the copy open
// as `copia`, page by page, in pieces of a megabyte.
bool MismasPaginas(const SqliteLogReader& log, int copia, qint64 tamanoCopia) {
    const qint64 pagina = log.PageSize();
    const std::uint32_t enLog = log.Frames();
    const qint64 paginas = enLog > 0 ? qint64{log.DatabasePages()} : log.FileSize() / pagina;
    if (paginas <= 0 || paginas * pagina != tamanoCopia) return false;
    // For each page of the database, the last of its pages in the log (0: none).
    std::vector<std::uint32_t> ultimaEnLog(static_cast<size_t>(paginas) + 1, 0);
    for (std::uint32_t f = 1; f <= enLog; ++f) {
        const std::uint32_t p = log.ReadFrame(f);
        if (p == 0) return false;
        if (p <= paginas) ultimaEnLog[p] = f;
    }
    constexpr qint64 kPorTrozo = 256;
    QByteArray deLaFuente;
    QByteArray deLaCopia;
    QByteArray delLog;
    for (qint64 primera = 1; primera <= paginas; primera += kPorTrozo) {
        const qint64 n = std::min(kPorTrozo, paginas - primera + 1);
        const qint64 at = (primera - 1) * pagina;
        deLaFuente.resize(n * pagina);
        deLaCopia.resize(n * pagina);
        const int rc = log.ReadFile(deLaFuente.data(), static_cast<int>(n * pagina), at);
        if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) return false;
        for (qint64 i = 0; i < n; ++i) {
            const std::uint32_t f = ultimaEnLog[static_cast<size_t>(primera + i)];
            if (f == 0) continue;
            if (log.ReadFrame(f, &delLog) == 0) return false;
            std::memcpy(deLaFuente.data() + i * pagina, delLog.constData(), static_cast<size_t>(pagina));
        }
        if (!LeeDeLaCopia(copia, deLaCopia, at)) return false;
        if (primera == 1)
            for (qint64 i = 0; i < 100; ++i)
                if (EsDeLaCabeceraPropia(i)) deLaCopia[i] = deLaFuente[i];
        if (deLaFuente != deLaCopia) return false;
    }
    return true;
}

bool EscribeAdelantado(sqlite3* db) {
    sqlite3_stmt* modo = nullptr;
    bool wal = false;
    if (sqlite3_prepare_v2(db, "PRAGMA main.journal_mode", -1, &modo, nullptr) == SQLITE_OK &&
        sqlite3_step(modo) == SQLITE_ROW)
        wal = sqlite3_stricmp(reinterpret_cast<const char*>(sqlite3_column_text(modo, 0)), "wal") == 0;
    sqlite3_finalize(modo);
    return wal;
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

bool SqliteCopyHolds(sqlite3* db, const QString& copy) {
    // A copy with a log beside it is not what its file alone holds.
    for (const char* log : {"-wal", "-journal"})
        if (QFileInfo(copy + QLatin1String(log)).size() > 0) return false;
    const QFileInfo info(copy);
    if (info.isSymLink() || !info.isFile() || !EscribeAdelantado(db)) return false;
    // A descriptor of the copy only: never one of the source, or of a name
    // that leads to it.
    struct stat deLaFuente {};
    struct stat deLaCopia {};
    const QByteArray nombre = QFile::encodeName(copy);
    if (::stat(sqlite3_db_filename(db, "main"), &deLaFuente) != 0 ||
        ::stat(nombre.constData(), &deLaCopia) != 0 ||
        (deLaFuente.st_dev == deLaCopia.st_dev && deLaFuente.st_ino == deLaCopia.st_ino))
        return false;
    const int fd = ::open(nombre.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    const auto cierra = qScopeGuard([fd] { ::close(fd); });
    struct stat abierta {};
    if (::fstat(fd, &abierta) != 0 || abierta.st_dev != deLaCopia.st_dev ||
        abierta.st_ino != deLaCopia.st_ino)
        return false;
    // A checkpoint another station runs holds the log's checkpoint lock a moment.
    for (int espera = 0; espera < kBusyWaitMs; espera += 10) {
        const SqliteLogReader log(db);
        if (log.Ok()) return MismasPaginas(log, fd, static_cast<qint64>(abierta.st_size));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace qz::ado
