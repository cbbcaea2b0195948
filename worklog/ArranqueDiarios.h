#pragma once
#include <QString>

namespace qz {
// Shows the daily task entry as the start-up form on the given parameter
// string. Returns 0 when the program runs on, or the exit code when start-up ended it.
int ArrancaDiarios(const QString& cadenaParametros);
}  // namespace qz
