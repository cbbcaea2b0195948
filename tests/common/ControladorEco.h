#pragma once
// What an ODBC driver is handed. The test runs again in a child process whose
// drivers "Oracle" and "FreeTDS" are qz_odbc_eco (beside the test programs):
// it writes every connection text it gets and refuses the connection. The
// driver manager reads its list of drivers once per process, hence the child.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace qz::test {

// True in the child: the test body then connects as it needs and returns.
bool EsHijoEco();
// What the child's drivers do: refuse every connection, or take it and
// answer a SELECT with one row holding `fila` (none when not given); a
// statement that begins with one of the texts `fallan` lists (separated by
// "|") fails after it is written.
struct DriversEco {
    bool aceptan = false;
    std::optional<QByteArray> fila;
    QString fallan{};
    // "oracle" or "sqlserver": the engine the drivers play, refusing what it refuses.
    QString motor{};
};

// In the parent: runs the current test in the child and gives back the
// connection texts its drivers were handed, in order, and when they take the
// connection each statement after it (its text, then "?n TYPE size" a line per
// parameter); a failing child fails the test.
QStringList TextosRecibidos(const DriversEco& drivers = {});

// A connection text read as a driver reads it: KEY=value items split by ";";
// a value opened by "{" runs to its closing "}" ("}}" stands for one "}"
// inside), a value without braces loses the blanks at its ends.
using ItemsOdbc = std::vector<std::pair<QString, QString>>;
ItemsOdbc LeeTextoOdbc(const QString& texto);

}  // namespace qz::test
