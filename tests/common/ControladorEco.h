#pragma once
// What an ODBC driver is handed. The test runs again in a child process whose
// drivers "Oracle" and "FreeTDS" are qz_odbc_eco (beside the test programs):
// it writes every connection text it gets and refuses the connection. The
// driver manager reads its list of drivers once per process, hence the child.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/VbError.h"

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
    // Lines "text<TAB>table<TAB>col1,col2,...": a SELECT holding the text
    // answers those columns of the table (texts), with no row; followed by
    // "<TAB>value1,value2,...", with that one row.
    QStringList columnas{};
    // Beginnings of statements ("|" between): playing SQL Server, the first
    // that begins with one is the deadlock victim (1205, the transaction
    // ended); the first of `condena` leaves it uncommittable (3930 after).
    QString victima{};
    QString condena{};
    // Playing Oracle, `victima` is its deadlock victim (ORA-00060: the
    // statement alone undone); the first statement beginning with one of
    // `perdida` loses the session (SQLSTATE 08S01, the transaction dropped).
    QString perdida{};
    // Playing either engine, what it would store is written ("= grabadas N" at
    // each commit, "SQLDisconnect"): read by GrabadasEnElServidor; and the
    // schema's objects it would store ("= esquema X"): read by EsquemaEnElServidor.
    bool cuenta = false;
    // A SQLSTATE ("08S01", "08007"): the first commit is stored and its answer
    // lost with the session, refused with it.
    QString commitPerdido{};
};

// In the parent: runs the current test in the child and gives back the
// connection texts its drivers were handed, in order, and when they take the
// connection each statement after it (its text, then "?n TYPE size" a line per
// parameter); a failing child fails the test.
QStringList TextosRecibidos(const DriversEco& drivers = {});

// The refusals among what the drivers received, each as "why <- " and the
// beginning of the statement refused.
QStringList RechazosRecibidos(const QStringList& recibidos);

// In the child: the program's main connection is the drivers' (DRIVER={driver}).
void ConectaEco(const char* driver);

// In the child: a step of a save that the engine refuses is passed over, as
// the user's answer of ignore does; the refusal is in what the driver received.
template <typename F>
void PasaSiRechaza(F&& paso) {
    try {
        paso();
    } catch (const VbError&) {
    }
}

// In the parent, for a save walked in the child on the drivers (which take
// the connection and play `drivers.motor`): checks that the save took the
// driver's transaction and ended it by its commit (no rollback after it), and
// gives back its refusals, one text a line.
std::string RechazosDelGuardado(DriversEco drivers);
std::string RechazosDelGuardado(const char* motor);

// What the server would have stored of what the drivers received playing SQL
// Server: the writes of every commit ("= grabadas N"), summed.
int GrabadasEnElServidor(const QStringList& recibidos);
// The schema's objects the server would have stored of what the drivers
// received (playing either engine), in order: "columna TABLE.COLUMN" for a
// column added, "trigger NAME" for a trigger, any other schema statement by
// its first three words (names in capitals).
QStringList EsquemaEnElServidor(const QStringList& recibidos);

// In the parent, for a save walked twice in the child on the drivers playing
// SQL Server: without a victim each walk stores its N writes; with
// `drivers.victima` (or `condena`) the server stores nothing of the first walk
// and the N of the second, once.
void GuardadoEnteroONada(DriversEco drivers);
// In the child: whether this walk has a statement chosen to undo the
// transaction (GuardadoEnteroONada walks once without).
bool HayVictima();

// A connection text read as a driver reads it: KEY=value items split by ";";
// a value opened by "{" runs to its closing "}" ("}}" stands for one "}"
// inside), a value without braces loses the blanks at its ends.
using ItemsOdbc = std::vector<std::pair<QString, QString>>;
ItemsOdbc LeeTextoOdbc(const QString& texto);

}  // namespace qz::test
