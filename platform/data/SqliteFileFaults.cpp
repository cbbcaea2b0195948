#include "platform/data/SqliteFileFaults.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "platform/data/SqliteErrorMap.h"
#include "platform/data/SqliteLogHeaders.h"
#include "platform/data/VbError.h"

namespace qz::ado {
namespace {

// A file the engine keeps beside the database (its log, the log's index)
// whose name holds something that is no file, a folder say: the engine opens
// it read-only, or not at all, and tells the database read-only. "" when
// both are files or missing. Asked of the names alone: nothing is opened.
QString NoEsArchivo(const QString& path) {
    for (const char* sufijo : {"-shm", "-wal"}) {
        const QString otro = path + QLatin1String(sufijo);
        struct stat que {};
        if (::lstat(QFile::encodeName(otro).constData(), &que) == 0 && !S_ISREG(que.st_mode)) return otro;
    }
    return QString();
}

QString Mensaje(int sqliteCode, const QString& path) {
    const QString archivo = QLatin1Char('"') + path + QLatin1Char('"');
    // The whole road back: a log and index left under the name would be read
    // into whatever file is put there, and a copy written over another file
    // in place is written into by any program that still has that file open.
    if (sqliteCode == kNativeFileMoved)
        return QStringLiteral(
                   "La base de datos %1 ya no es el archivo que se abrió: se borró, se movió, se reemplazó o "
                   "se copió otro archivo encima mientras el programa la usaba. No se grabó nada. Para "
                   "volver "
                   "a trabajar: cierre todos los programas que usan esa base, en todos los puestos; borre "
                   "%2 y %3 si están (guardan páginas del archivo anterior, que se leerían dentro del que "
                   "ponga); mueva a su lugar el archivo, o la copia que quiera restaurar, sin copiarlo "
                   "encima "
                   "de la base; y abra el programa de nuevo.")
            .arg(archivo, QLatin1Char('"') + path + QStringLiteral("-wal\""),
                 QLatin1Char('"') + path + QStringLiteral("-shm\""));
    switch (sqliteCode & 0xff) {
        case SQLITE_READONLY:
            if (const QString otro = NoEsArchivo(path); !otro.isEmpty())
                return QStringLiteral(
                           "No se puede escribir en la base de datos %1: \"%2\" no es un archivo (es "
                           "una carpeta u otra cosa), y la base guarda ahí lo que graba. No se grabó "
                           "nada. Cierre todos los programas que usan esa base, borre o mueva \"%2\" a "
                           "otro lugar y vuelva a abrir el programa.")
                    .arg(archivo, otro);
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
        case SQLITE_NOMEM:
            return QStringLiteral(
                       "No alcanzó la memoria del equipo para trabajar con la base de datos %1. No se "
                       "grabó nada. Cierre las ventanas y los programas que no use y vuelva a intentarlo.")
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

// The refusals the engine gives when a call to the system failed, with that
// call's own answer kept: the system's number then says why. Others (a
// short read, a log cut by another program) set none, and the number kept
// is an earlier call's.
bool FromFailedSystemCall(int sqliteCode) {
    switch (sqliteCode) {
        case SQLITE_IOERR_WRITE:
        case SQLITE_IOERR_FSYNC:
        case SQLITE_IOERR_DIR_FSYNC:
        case SQLITE_IOERR_TRUNCATE:
        case SQLITE_IOERR_SHMOPEN:
        case SQLITE_IOERR_SHMSIZE:
        case SQLITE_IOERR_SHMMAP:
            return true;
        default:
            return false;
    }
}

bool ForWantOfRoom(int systemError) {
    return systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG;
}

// A file the engine could not open or make beside the database (its log,
// the log's index): the engine tries again read-only, and keeps that try's
// answer, so the disk itself is asked whether it has room or files left.
// Many disks keep no count of blocks or of files (btrfs, vfat and exFAT,
// shared folders, a tmpfs without limits) and answer 0 free of what they do
// not count: only a count they keep says none is left. A disk mounted
// read-only takes no write at all, whatever room it has.
bool DiskOfFileFull(sqlite3* db) {
    const QString file = SqliteFilePath(db);
    if (file.isEmpty()) return false;
    struct statvfs disk {};
    if (::statvfs(QFileInfo(file).absolutePath().toLocal8Bit().constData(), &disk) != 0) return false;
    if (disk.f_flag & ST_RDONLY) return false;
    const bool noBlockLeft = disk.f_blocks > 0 && disk.f_bavail == 0;
    const bool noFileLeft = disk.f_files > 0 && disk.f_favail == 0;
    return noBlockLeft || noFileLeft;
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
        case SQLITE_NOMEM:
            return true;
        default:
            return false;
    }
}

int SqliteFaultAsTold(sqlite3* db, int sqliteCode) {
    if (!db) return sqliteCode;
    // The engine words each of these by the step that failed, not by why.
    if (FromFailedSystemCall(sqliteCode) && ForWantOfRoom(sqlite3_system_errno(db))) return SQLITE_FULL;
    if (sqliteCode == SQLITE_CANTOPEN && DiskOfFileFull(db)) return SQLITE_FULL;
    return sqliteCode;
}

DbFailure SqliteFileFailure(int sqliteCode, const QString& path) {
    return DbFailure{{ErrorItem{kErrStatementRefused, MapSqliteError(sqliteCode, QString()),
                                Mensaje(sqliteCode, path), QStringLiteral("SQLite"), QString()}}};
}

bool SqliteFileHeldByAnother(sqlite3* db) {
    if (!db || SqliteLogOpened(db).inode != 0) return false;
    // The header's read and write versions: 2 for a file written ahead. Read
    // through the connection's own handle, which takes no lock.
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return false;
    unsigned char versions[2] = {};
    return file->pMethods->xRead(file, versions, 2, 18) == SQLITE_OK && versions[0] == 2 && versions[1] == 2;
}

DbFailure SqliteFileHeldFailure(const QString& path) {
    const QString texto =
        QStringLiteral(
            "Otro programa tiene tomada la base de datos \"%1\" para él solo (la abrió en modo exclusivo) y "
            "no la soltó a tiempo: no se pudo leer ni grabar nada en ella. Espere a que ese programa "
            "termine, o ciérrelo, y vuelva a intentarlo.")
            .arg(path);
    return DbFailure{
        {ErrorItem{kErrStatementRefused, kNativeLockTimeout, texto, QStringLiteral("SQLite"), QString()}}};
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

}  // namespace

SqliteLogFile SqliteLogUnderName(sqlite3* db) {
    const char* file = sqlite3_db_filename(db, "main");
    struct stat log {};
    if (!file || !*file || ::stat((QByteArray(file) + "-wal").constData(), &log) != 0) return {};
    return {static_cast<unsigned long long>(log.st_dev), static_cast<unsigned long long>(log.st_ino)};
}

bool SqliteFileMovedAway(sqlite3* db, const SqliteLogFile& log) {
    return MainFileHasMoved(db) || LogHasMoved(db, log);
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
