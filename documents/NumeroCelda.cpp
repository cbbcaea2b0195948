#include "documents/NumeroCelda.h"

#include <QLocale>

#include "platform/data/VbError.h"
#include "platform/services/ClsUtil.h"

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

double MonedaDeCelda(const QString& texto, const QString& origen) {
    bool ok = true;
    const double valor = gUtil().TextoAMoneda(texto, &ok);
    if (!ok) throw TypeMismatchError(origen);
    return valor;
}

double DobleDeCelda(const QString& texto, const QString& origen) {
    bool ok = true;
    const double valor = gUtil().TextoADoble(texto, &ok);
    if (!ok) throw TypeMismatchError(origen);
    return valor;
}

}  // namespace qz
