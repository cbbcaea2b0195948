#include "platform/services/HorasMinutos.h"

namespace qz {
namespace {

// A part without its sign in two digits at least.
QString DosDigitos(long long valor) {
    return QString::number(valor < 0 ? -valor : valor).rightJustified(2, QLatin1Char('0'));
}

// A part with its own sign, as the number format "00" gives it ("-01", "-30").
QString ParteConSigno(long long valor) {
    return (valor < 0 ? QStringLiteral("-") : QString()) + DosDigitos(valor);
}

}  // namespace

QString HorasYMinutos(long long minutos, const QString& separador, SignoHoras signo) {
    if (signo == SignoHoras::EnCadaParte)
        return ParteConSigno(minutos / 60) + separador + ParteConSigno(minutos % 60);
    const QString texto = DosDigitos(minutos / 60) + separador + DosDigitos(minutos % 60);
    return minutos < 0 ? QStringLiteral("-") + texto : texto;
}

}  // namespace qz
