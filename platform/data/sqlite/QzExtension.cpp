// Loadable SQLite extension: gives a SQLite database reached through ODBC the
// same collation and functions the embedded back end registers itself.
// Built on its own as a module (never part of the platform library): the
// sqlite3_* calls here go through the routine table SQLite hands over.
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include <ctime>

using QzNowFunction = void (*)(char* buf, size_t size);

namespace {
// The program's clock once it has handed it over (qzsqliteext_set_now);
// until then, and for any other host, the local wall-clock time.
QzNowFunction programNow = nullptr;

void NowText(char* buf, size_t size) {
    if (programNow) {
        programNow(buf, size);
        return;
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    if (std::strftime(buf, size, "%Y-%m-%d %H:%M:%S", &local) == 0 && size > 0) buf[0] = '\0';
}
}  // namespace

#define QZ_NOW_TEXT(buf, size) NowText(buf, size)
#include "platform/data/sqlite/QzFunctions.inc"

// Lets the program make getdate() follow its replaceable clock, as it does
// on its embedded connections.
extern "C" __attribute__((visibility("default"))) void qzsqliteext_set_now(QzNowFunction now) {
    programNow = now;
}

extern "C" __attribute__((visibility("default"))) int sqlite3_qzsqliteext_init(
    sqlite3* db, char** errorMessage, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    (void)errorMessage;
    return qzsqlite::RegisterAll(db);
}
