#pragma once
// Kills a save at each of its statements: the test program starts itself
// again for one test (its gtest filter), the child opens a copy of the
// database file, runs the save and kills itself (SIGKILL) as the engine
// begins its Nth statement. The parent then reopens the file and finds every
// table involved as it was before the save or as the whole save leaves it,
// never in between, and the file sound (PRAGMA integrity_check).
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace qz::test {

// Starts this test program again for the current test alone, with
// `variables` (name, value) added to its environment. False when it did not
// end within a minute; `cortado` tells whether a signal ended it.
bool CorreEstaPruebaEnHijo(const std::vector<std::pair<QString, QString>>& variables,
                           bool* cortado = nullptr);

// True in the child: the test body then only calls CorteHijo.
bool EsHijoDeCorte();

// In the child: points gConexion at the file the parent gave, with the clock
// stopped at 14/06/2024 10:30, and scripted dialogs that answer every box with
// its first button; runs `prepara` (a form's load and fill-in: its statements
// are not counted, no kill falls in it), then `graba`, then ends the process.
// A kill at statement N of `graba` comes as the engine starts it; with N = 0
// the save runs whole and its statements are handed back.
[[noreturn]] void CorteHijo(const std::function<void()>& prepara, const std::function<void()>& graba);
[[noreturn]] void CorteHijo(const std::function<void()>& graba);

struct ResumenCortes {
    int sentencias = 0;  // statements of the whole save
    int cortes = 0;      // kill points tried: none right after a plain read
    int antes = 0;       // kills that left the state before the save
    int despues = 0;     // kills that left the state after it
    int parciales = 0;   // kills that left anything else (each one a test failure)
};

// In the parent: `base` is a closed database file holding the state before
// the save (the child works on copies). Runs the whole save once, then kills
// it at every one of its statements but those right after a plain read (the
// file is then as the kill before the read left it), comparing `tablas` ("sqlite_master"
// compares the schema). Fails the current test for every partial state, and
// when no kill left the state before; prints the counts and the time taken.
// With `cada` above 1 it kills at every `cada`-th statement and the last one
// only: for a save of one transaction too long to kill at every step.
// With `porOdbc` the child reaches the file through the SQLite ODBC driver,
// as the program reaches a server: its transaction is the driver's.
ResumenCortes RecorreCortes(const QString& base, const QStringList& tablas, int cada = 1,
                            bool porOdbc = false);

// The rows of `tablas` in `archivo`, one text per row, sorted per table.
QStringList VolcadoTablas(const QString& archivo, const QStringList& tablas);

}  // namespace qz::test
