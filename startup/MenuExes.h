#pragma once
// The launcher of the suite's other programs: each gets the current login as
// a parameter string on its command line.
#include <QString>
#include <cstdint>

namespace qz {

// The parameter string handed to a started program: server, database, user
// and password of the main connection, the extra parameter, the marker item,
// the logged user and the cash box. The password goes in clear, as the suite's
// programs read it.
QString CadenaParametrosMenu(const QString& parametroAdicional);
// Why one of those values cannot go into the parameter string and reach the
// started program as it is (the message to show), "" when all of them can.
QString RevisaCadenaParametrosMenu(const QString& parametroAdicional);

// The program a command names: "SHELL:" (any case) in front is dropped; a
// name without a folder lies in `carpetaPrograma`.
QString ProgramaDelComando(const QString& comando, const QString& carpetaPrograma);

// Starts the program `comando` names with the parameter string as its one
// argument (never through a shell) and does not wait for it; a value the string
// cannot carry starts nothing and says why. `idTarea` receives the started
// process's id; it stays as passed when nothing started. A program that is
// not there is told in one box (OK only) titled with the running program; a
// start that fails otherwise goes to the error dialog.
void MenuExes(const QString& comando, const QString& parametroAdicional, std::int32_t& idTarea);

}  // namespace qz
