#pragma once
// How the document grids hold a number: one text for every numeric cell the
// engine writes, which TextoAMoneda and TextoADoble read back.
#include <QString>

namespace qz {

// The shortest text of the value with up to 15 significant digits, the
// regional decimal separator, an exponent ("1E+15", "1E-05") only where 15
// digits cannot show the value plainly; minus zero is "0".
QString NumeroCelda(double valor);

// A cell read back strictly: blank reads 0, a text that holds no number
// raises 13 under `origen` rather than counting as 0. As money (four
// decimals) or as a plain number.
double MonedaDeCelda(const QString& texto, const QString& origen);
double DobleDeCelda(const QString& texto, const QString& origen);

}  // namespace qz
