#pragma once
// What an ODBC driver is handed. The test runs again in a child process whose
// drivers "Oracle" and "FreeTDS" are qz_odbc_eco (beside the test programs):
// it writes every connection text it gets and refuses the connection. The
// driver manager reads its list of drivers once per process, hence the child.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace qz::test {

// True in the child: the test body then connects as it needs and returns.
bool EsHijoEco();
// In the parent: runs the current test in the child and gives back the
// connection texts its drivers were handed, in order; a failing child fails the test.
QStringList TextosRecibidos();

// A connection text read as a driver reads it: KEY=value items split by ";";
// a value opened by "{" runs to its closing "}" ("}}" stands for one "}"
// inside), a value without braces loses the blanks at its ends.
using ItemsOdbc = std::vector<std::pair<QString, QString>>;
ItemsOdbc LeeTextoOdbc(const QString& texto);

}  // namespace qz::test
