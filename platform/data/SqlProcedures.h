#pragma once
// The server's stored procedures the program calls by name ("exec NAME
// 'a', 'b'"), run on the embedded engine by statements registered under the
// name: a call becomes those statements in place, so it takes effect inside
// the batch's transaction as the server's procedure does.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/data/SqlTokenizer.h"

namespace qz::sql {

// The statements of one call: given the arguments as the call wrote them
// (literals, quotes included), T-SQL the dialect then rewrites.
using CuerpoProcedimiento = std::function<QStringList(const QStringList& literales)>;

// Registers (or replaces) a procedure taking exactly `argumentos` arguments.
void RegistraProcedimiento(const QString& nombre, int argumentos, CuerpoProcedimiento cuerpo);
// Removes a registration (tests).
void QuitaProcedimiento(const QString& nombre);

// For "EXEC name args" / "EXECUTE name args" of a name that is no server
// built-in: the registered procedure's statements. Refused as the server
// refuses: an unknown name 2812 ("Could not find stored procedure 'X'."), an
// argument that is no literal 102, too many arguments 8144, too few 201.
// Nothing for any other statement.
std::optional<QStringList> LlamadaProcedimiento(const Tokens& statement);

}  // namespace qz::sql
