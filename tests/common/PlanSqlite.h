#pragma once
// The embedded engine's plan of one of the program's statements, as its back
// end rewrites it: the tests that promise a read goes through an index ask it.
#include <QString>
#include <QStringList>

namespace qz::test {

// One step a row ("SEARCH ... USING INDEX ...", "SCAN ..."), on the program's
// connection; a statement rewritten as several is told as such.
QStringList PlanSqlite(const QString& sql);

}  // namespace qz::test
