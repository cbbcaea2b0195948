/*
 * Wraps the system's default VFS under a name of its own, passing every call through and acting
 * only on write-ahead logs. When the engine opens a log, the wrapper's LogFile sits at the front
 * of the block the engine allocates, with the system's file right after it. Each successful write
 * at offset 0 covering a whole header bumps a count and keeps the salt. Open also stats the log's
 * path for its device and inode. SqliteLogOpened and SqliteLogHeaders find the log through file
 * control and read it only when this layer opened it.
 */
#include "platform/data/SqliteLogHeaders.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstring>
#include <mutex>

namespace qz::ado {
namespace {

// A write counts as a header write when it starts at offset 0 and covers all 32 bytes; page writes
// start later in the file.
constexpr int kLogHeader = 32;  // the log's header: its salt in bytes 16 to 23
constexpr int kSaltAt = 16;

// A log opened through the layer: what was noted, then the system's own file.
struct LogFile {
    // base comes first, so the sqlite3_file* the engine holds is this LogFile.
    sqlite3_file base;
    std::uint64_t headers;
    unsigned char salt[8];
    SqliteLogFile opened;
};

// The system's file follows LogFile in the same block, which SqliteNotingVfs sizes as
// sizeof(LogFile) plus the system's szOsFile.
sqlite3_file* Own(sqlite3_file* f) {
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<LogFile*>(f) + 1);
}

// Every method passes the call to the system's file behind the wrapper; only Write looks at what
// passes through.
int Close(sqlite3_file* f) {
    return Own(f)->pMethods->xClose(Own(f));
}

int Read(sqlite3_file* f, void* into, int amount, sqlite3_int64 at) {
    return Own(f)->pMethods->xRead(Own(f), into, amount, at);
}

int Write(sqlite3_file* f, const void* from, int amount, sqlite3_int64 at) {
    const int rc = Own(f)->pMethods->xWrite(Own(f), from, amount, at);
    // Failed writes are not counted. Two commits that each begin a run leave headers at 2, holding
    // the second run's salt.
    if (rc == SQLITE_OK && at == 0 && amount >= kLogHeader) {
        auto* log = reinterpret_cast<LogFile*>(f);
        std::memcpy(log->salt, static_cast<const unsigned char*>(from) + kSaltAt, sizeof log->salt);
        ++log->headers;
    }
    return rc;
}

int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Own(f)->pMethods->xTruncate(Own(f), size);
}

int Sync(sqlite3_file* f, int flags) {
    return Own(f)->pMethods->xSync(Own(f), flags);
}

int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Own(f)->pMethods->xFileSize(Own(f), size);
}

int Lock(sqlite3_file* f, int level) {
    return Own(f)->pMethods->xLock(Own(f), level);
}

int Unlock(sqlite3_file* f, int level) {
    return Own(f)->pMethods->xUnlock(Own(f), level);
}

int CheckReservedLock(sqlite3_file* f, int* out) {
    return Own(f)->pMethods->xCheckReservedLock(Own(f), out);
}

int FileControl(sqlite3_file* f, int op, void* arg) {
    return Own(f)->pMethods->xFileControl(Own(f), op, arg);
}

int SectorSize(sqlite3_file* f) {
    return Own(f)->pMethods->xSectorSize(Own(f));
}

int DeviceCharacteristics(sqlite3_file* f) {
    return Own(f)->pMethods->xDeviceCharacteristics(Own(f));
}

// A log is read and written as a plain file: it has no index or mapping of
// its own (the database file has them, and is not wrapped).
const sqlite3_io_methods kLogMethods = {
    1,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

sqlite3_vfs gVfs;

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* system = static_cast<sqlite3_vfs*>(vfs->pAppData);
    // Every other file is the system's own, in the same room.
    if ((flags & SQLITE_OPEN_WAL) == 0) return system->xOpen(system, name, f, flags, outFlags);
    auto* log = reinterpret_cast<LogFile*>(f);
    // Cleared before the system's open, so a failed open leaves pMethods null and the engine does
    // not close the wrapper.
    log->base.pMethods = nullptr;
    log->headers = 0;
    std::memset(log->salt, 0, sizeof log->salt);
    log->opened = {};
    const int rc = system->xOpen(system, name, Own(f), flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    log->base.pMethods = &kLogMethods;
    // The engine opens a log only holding its shared lock on the file, which
    // keeps any other program's close from deleting it: the one under the
    // name now is the one opened.
    struct stat opened {};
    // Without a name or a working stat, opened stays zero.
    if (name && ::stat(name, &opened) == 0)
        log->opened = {static_cast<unsigned long long>(opened.st_dev),
                       static_cast<unsigned long long>(opened.st_ino)};
    return rc;
}

// The rest is the system's own.
int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    auto* system = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return system->xDelete(system, name, syncDir);
}

int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    auto* system = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return system->xAccess(system, name, flags, out);
}

int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    auto* system = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return system->xFullPathname(system, name, size, out);
}

void* DlOpen(sqlite3_vfs* vfs, const char* name) {
    auto* system = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return system->xDlOpen(system, name);
}

void DlError(sqlite3_vfs* vfs, int size, char* out) {
    auto* system = static_cast<sqlite3_vfs*>(vfs->pAppData);
    system->xDlError(system, size, out);
}

void (*DlSym(sqlite3_vfs* vfs, void* library, const char* symbol))(void) {
    auto* system = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return system->xDlSym(system, library, symbol);
}

void DlClose(sqlite3_vfs* vfs, void* library) {
    auto* system = static_cast<sqlite3_vfs*>(vfs->pAppData);
    system->xDlClose(system, library);
}

int Randomness(sqlite3_vfs* vfs, int size, char* out) {
    auto* system = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return system->xRandomness(system, size, out);
}

int Sleep(sqlite3_vfs* vfs, int microseconds) {
    auto* system = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return system->xSleep(system, microseconds);
}

int CurrentTime(sqlite3_vfs* vfs, double* now) {
    auto* system = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return system->xCurrentTime(system, now);
}

int GetLastError(sqlite3_vfs* vfs, int size, char* out) {
    auto* system = static_cast<sqlite3_vfs*>(vfs->pAppData);
    // A system with no xGetLastError answers 0.
    return system->xGetLastError ? system->xGetLastError(system, size, out) : 0;
}

int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) {
    auto* system = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return system->xCurrentTimeInt64(system, now);
}

}  // namespace

// Registration is attempted only once per process. When the default VFS lacks version 2 or
// xCurrentTimeInt64, nothing is registered and every call returns nullptr.
const char* SqliteNotingVfs() {
    static std::once_flag once;
    static bool registered = false;
    std::call_once(once, [] {
        sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
        if (!system || system->iVersion < 2 || !system->xCurrentTimeInt64) return;
        gVfs.iVersion = 2;
        // Room for the wrapper and the system's own file in one block.
        gVfs.szOsFile = static_cast<int>(sizeof(LogFile)) + system->szOsFile;
        gVfs.mxPathname = system->mxPathname;
        gVfs.zName = "qz-anota-log";
        // Each forwarding function reads the system VFS from pAppData.
        gVfs.pAppData = system;
        gVfs.xOpen = Open;
        gVfs.xDelete = Delete;
        gVfs.xAccess = Access;
        gVfs.xFullPathname = FullPathname;
        gVfs.xDlOpen = DlOpen;
        gVfs.xDlError = DlError;
        gVfs.xDlSym = DlSym;
        gVfs.xDlClose = DlClose;
        gVfs.xRandomness = Randomness;
        gVfs.xSleep = Sleep;
        gVfs.xCurrentTime = CurrentTime;
        gVfs.xGetLastError = GetLastError;
        gVfs.xCurrentTimeInt64 = CurrentTimeInt64;
        // Registered without becoming the default, so only opens that name it use it.
        registered = sqlite3_vfs_register(&gVfs, 0) == SQLITE_OK;
    });
    return registered ? gVfs.zName : nullptr;
}

namespace {

// The connection's log, when it has one open through the layer.
const LogFile* OpenLog(sqlite3* db) {
    // In WAL mode the journal pointer is the open log. Comparing pMethods with kLogMethods rejects
    // a log this layer did not open.
    sqlite3_file* log = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK || !log ||
        log->pMethods != &kLogMethods)
        return nullptr;
    return reinterpret_cast<const LogFile*>(log);
}

}  // namespace

SqliteLogFile SqliteLogOpened(sqlite3* db) {
    const LogFile* own = OpenLog(db);
    return own ? own->opened : SqliteLogFile{};
}

// A connection with no log opened through the layer gets count 0 and an empty salt.
SqliteLogHeadersWritten SqliteLogHeaders(sqlite3* db) {
    const LogFile* own = OpenLog(db);
    if (!own) return {};
    SqliteLogHeadersWritten written;
    written.count = own->headers;
    if (own->headers > 0)
        written.salt = QByteArray(reinterpret_cast<const char*>(own->salt), sizeof own->salt);
    return written;
}

}  // namespace qz::ado
