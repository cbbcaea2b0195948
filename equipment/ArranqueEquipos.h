#pragma once
#include <QString>

namespace qz {
// Shows the equipment master as the start-up form on the given parameter
// string. Returns 0 when the program runs on, or the exit code when start-up ended it.
int ArrancaEquipos(const QString& cadenaParametros);
}  // namespace qz
