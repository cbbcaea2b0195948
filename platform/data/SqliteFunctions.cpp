/*
 * Supplies the program's clock as SQLite date text through QZ_NOW_TEXT, compiled into the shared
 * function definitions here, and registers those functions on a connection.
 */
#include "platform/data/SqliteFunctions.h"

#include <sqlite3.h>

#include <cstdio>

#include "platform/data/Clock.h"
#include "platform/data/DbBackend.h"

namespace qz {
void NowSqlText(char* buf, size_t size) {
    const QByteArray text = ado::SqliteDateText(Now()).toLatin1();
    std::snprintf(buf, size, "%s", text.constData());
}
}  // namespace qz

#define QZ_NOW_TEXT(buf, size) qz::NowSqlText(buf, size)
#include "platform/data/sqlite/QzFunctions.inc"
#undef QZ_NOW_TEXT

namespace qz {
int RegisterSqliteFunctions(sqlite3* db) {
    return qzsqlite::RegisterAll(db);
}
}  // namespace qz
