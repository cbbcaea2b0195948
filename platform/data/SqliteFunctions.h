#pragma once
#include <cstddef>

struct sqlite3;

namespace qz {
// Registers the collation "QZ", the server functions (getdate, len) and the
// date table qz_fecha on a SQLite connection. getdate() follows the
// program's replaceable clock.
int RegisterSqliteFunctions(sqlite3* db);
// The program's clock as SQLite's getdate() gives it: "yyyy-mm-dd hh:mm:ss".
void NowSqlText(char* buf, size_t size);
}  // namespace qz
