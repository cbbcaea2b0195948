#include "documents/NumeroCelda.h"

#include <QLocale>

namespace qz {

QString NumeroCelda(double valor) {
    if (valor == 0) return QStringLiteral("0");
    // 'g' drops trailing zeros and turns to an exponent below 1E-04 or from
    // 1E+15 on, as the grids' numbers always read.
    QString texto = QString::number(valor, 'g', 15).toUpper();
    const QString punto = QLocale().decimalPoint();
    if (punto != QLatin1String(".")) texto.replace(QLatin1Char('.'), punto);
    return texto;
}

}  // namespace qz
