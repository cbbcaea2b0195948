#pragma once
// The one hours-and-minutes text of a count of whole minutes, shared by the
// start-up formats (grids, forms, statements) and the report items.
#include <QString>

namespace qz {

// Where a negative count shows its sign: on each part, as the forms have always
// shown it ("-01:-30", "00:-30"), or once in front, as the reports print it
// ("-01:30", "-00:30").
enum class SignoHoras { EnCadaParte, Adelante };

// Whole minutes as hours and minutes, each part in two digits at least, the hours
// past 24 as they come ("01:05", "25:00", "125:05"). Rounding a fraction of a
// minute is the caller's, as each shows it.
QString HorasYMinutos(long long minutos, const QString& separador, SignoHoras signo);

}  // namespace qz
