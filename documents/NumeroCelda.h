#pragma once
// How the document grids hold a number: one text for every numeric cell the
// engine writes, which TextoAMoneda and TextoADoble read back.
#include <QString>

namespace qz {

// The shortest text of the value with up to 15 significant digits, the
// regional decimal separator, an exponent ("1E+15", "1E-05") only where 15
// digits cannot show the value plainly; minus zero is "0".
QString NumeroCelda(double valor);

}  // namespace qz
