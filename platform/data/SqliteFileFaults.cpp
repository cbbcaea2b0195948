#include "platform/data/SqliteFileFaults.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <QByteArray>
#include <cstdint>

#include "platform/data/SqliteErrorMap.h"
#include "platform/data/VbError.h"

namespace qz::ado {
namespace {

QString Mensaje(int sqliteCode, const QString& path) {
    const QString archivo = QLatin1Char('"') + path + QLatin1Char('"');
    if (sqliteCode == kNativeFileMoved)
        return QStringLiteral(
                   "La base de datos %1 ya no es el archivo que se abrió: se borró, se movió o se reemplazó "
                   "mientras el programa la usaba. No se grabó nada. Cierre el programa, vuelva a poner el "
                   "archivo en su lugar (o restaure una copia) y ábralo de nuevo.")
            .arg(archivo);
    switch (sqliteCode & 0xff) {
        case SQLITE_READONLY:
            return QStringLiteral(
                       "No se puede escribir en la base de datos %1: el archivo o su carpeta son de solo "
                       "lectura. No se grabó nada. Dé permiso de escritura sobre el archivo y su carpeta al "
                       "usuario con que se usa el programa y vuelva a grabar.")
                .arg(archivo);
        case SQLITE_FULL:
            return QStringLiteral(
                       "No queda lugar para la base de datos %1: el disco está lleno o la base llegó a su "
                       "tamaño máximo. No se grabó nada. Libere espacio en el disco y vuelva a grabar.")
                .arg(archivo);
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return QStringLiteral(
                       "La base de datos %1 está dañada (o el archivo no es una base de datos). Cierre el "
                       "programa y restaure una copia de seguridad del archivo.")
                .arg(archivo);
        case SQLITE_CANTOPEN:
            return QStringLiteral(
                       "No se pudo abrir la base de datos %1. Revise que el archivo y su carpeta existan y "
                       "que "
                       "el usuario con que se usa el programa pueda leerlos y escribir en ellos.")
                .arg(archivo);
        default:  // SQLITE_IOERR
            return QStringLiteral(
                       "Falló la lectura o la escritura del archivo de la base de datos %1. Revise el disco "
                       "donde está (que esté conectado y sin errores) y vuelva a intentarlo.")
                .arg(archivo);
    }
}

}  // namespace

bool IsSqliteFileFault(int sqliteCode) {
    switch (sqliteCode & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_FULL:
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
            return true;
        default:
            return false;
    }
}

DbFailure SqliteFileFailure(int sqliteCode, const QString& path) {
    return DbFailure{{ErrorItem{kErrStatementRefused, MapSqliteError(sqliteCode, QString()),
                                Mensaje(sqliteCode, path), QStringLiteral("SQLite"), QString()}}};
}

namespace {

bool MainFileHasMoved(sqlite3* db) {
    int moved = 0;
    // A database in memory has no file: the call is refused and nothing moved.
    return sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
}

// The engine never deletes a log while another connection has it open (each
// holds a shared lock on the file), so one gone or another under its name was
// deleted by hand (a restore's first step).
bool LogHasMoved(sqlite3* db, const SqliteLogFile& log) {
    if (log.inode == 0) return false;
    const SqliteLogFile now = SqliteLogUnderName(db);
    return now.inode != log.inode || now.device != log.device;
}

// The log's index (the -shm): its header, then the checkpoint's own
// counters, in the machine's byte order (SQLite's documented WAL-index format).
constexpr int kIndexPage = 32768;      // the index is mapped in pages of this size
constexpr int kIndexInitialised = 12;  // a byte: the header is set
constexpr int kIndexLastFrame = 16;    // pages in the log
constexpr int kIndexSalt = 32;         // 8 bytes, new each time the log begins again
constexpr int kIndexBackfilled = 96;   // pages a checkpoint copied into the file
constexpr int kIndexAttempted = 128;   // pages a checkpoint began to copy

// The log's salt while it holds pages no checkpoint has begun on since it
// began again (a recovered log counts as begun); empty otherwise. Read where
// the connection has the index mapped: a file of it opened and closed here
// would drop the engine's locks on it (they belong to the process).
QByteArray LogUntouchedByCheckpoints(sqlite3* db) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods || file->pMethods->iVersion < 2 || !file->pMethods->xShmMap)
        return {};
    void volatile* mapped = nullptr;
    if (file->pMethods->xShmMap(file, 0, kIndexPage, 0, &mapped) != SQLITE_OK || !mapped) return {};
    const auto* index = static_cast<const volatile unsigned char*>(mapped);
    const auto number = [index](int at) {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) reinterpret_cast<unsigned char*>(&value)[i] = index[at + i];
        return value;
    };
    if (index[kIndexInitialised] == 0 || number(kIndexLastFrame) == 0 || number(kIndexBackfilled) != 0 ||
        number(kIndexAttempted) != 0)
        return {};
    QByteArray salt(8, '\0');
    for (int i = 0; i < salt.size(); ++i) salt[i] = static_cast<char>(index[kIndexSalt + i]);
    return salt;
}

bool Later(const timespec& a, const timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// A file written over in place keeps its inode and its log. While the log
// holds saves no checkpoint has begun on, nothing but a checkpoint writes the
// file: one changed after the log's last page was written was written by
// hand. The index is read before and after the two files' times, so that no
// checkpoint ran between. Anything else (a checkpoint begun or done, no log
// noted) is not taken for that: a copy written over then is not found here.
bool WrittenOverInPlace(sqlite3* db, const SqliteLogFile& log) {
    if (log.inode == 0) return false;  // the connection has no log open (or not yet)
    const QByteArray before = LogUntouchedByCheckpoints(db);
    if (before.isEmpty()) return false;
    const QByteArray path(sqlite3_db_filename(db, "main"));
    struct stat base {};
    struct stat wal {};
    if (::stat(path.constData(), &base) != 0 || ::stat((path + "-wal").constData(), &wal) != 0) return false;
    return LogUntouchedByCheckpoints(db) == before && Later(base.st_mtim, wal.st_mtim);
}

}  // namespace

SqliteLogFile SqliteLogUnderName(sqlite3* db) {
    const char* file = sqlite3_db_filename(db, "main");
    struct stat log {};
    if (!file || !*file || ::stat((QByteArray(file) + "-wal").constData(), &log) != 0) return {};
    return {static_cast<unsigned long long>(log.st_dev), static_cast<unsigned long long>(log.st_ino)};
}

bool SqliteFileHasMoved(sqlite3* db, const SqliteLogFile& log) {
    return MainFileHasMoved(db) || LogHasMoved(db, log) || WrittenOverInPlace(db, log);
}

void SqliteLetGoOfMovedFile(sqlite3* db) {
    // SQLite leaves the log of a deleted file under its name at the close,
    // and would read it into a copy put back there. Emptied, it holds nothing.
    // A file still in place with its log gone is another file now: its old
    // log's pages would damage it.
    if (MainFileHasMoved(db))
        sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // The close would otherwise delete the log by name: by then it may be the
    // log of another file, opened by another program.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

QString SqliteFilePath(sqlite3* db) {
    const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
    return file ? QString::fromUtf8(file) : QString();
}

}  // namespace qz::ado
