#pragma once
struct sqlite3;

namespace qz {
// Registers the collation "QZ" and the server functions (getdate, len) on a
// SQLite connection. getdate() follows the program's replaceable clock.
int RegisterSqliteFunctions(sqlite3* db);
}  // namespace qz
