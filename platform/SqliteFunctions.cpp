/*
 * Builds the SQLite function set on the program's clock: the included source reads the time
 * through QZ_NOW_TEXT, and registration passes the connection to it.
 */
#include "platform/SqliteFunctions.h"

#include <sqlite3.h>

#include <cstdio>

#include "platform/Clock.h"

namespace qz {
void NowSqlText(char* buf, size_t size) {
    const QByteArray text = Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
    // snprintf cuts the text to fit size and ends it with a terminator whenever size is not zero.
    std::snprintf(buf, size, "%s", text.constData());
}
}  // namespace qz

#define QZ_NOW_TEXT(buf, size) qz::NowSqlText(buf, size)
#include "platform/sqlite/QzFunctions.inc"

namespace qz {
int RegisterSqliteFunctions(sqlite3* db) { return qzsqlite::RegisterAll(db); }
}  // namespace qz
