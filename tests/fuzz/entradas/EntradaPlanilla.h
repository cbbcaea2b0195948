#pragma once
// The spreadsheet export's reading of a cell's text, in a few locales (the
// first byte picks one): a text taken as a number holds only a sign, digits
// and the locale's separators, at most 15 significant digits, and its value
// is the text's own; a plain whole number of up to 15 digits is one.
#include <QByteArray>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "grids/ExportaPlanilla.h"

namespace qz::fuzz {

// The text with the locale's signs and separators in C's spelling, groups gone.
inline QString TextoEnC(const QLocale& locale, const QString& texto) {
    QString t = texto;
    t.replace(locale.groupSeparator(), QString());
    t.replace(locale.decimalPoint(), QStringLiteral("."));
    t.replace(locale.negativeSign(), QStringLiteral("-"));
    return t;
}

inline QString EntradaPlanilla(const QByteArray& datos) {
    static const QLocale kLocales[] = {
        QLocale::c(),
        QLocale(QLocale::Spanish, QLocale::Argentina),
        QLocale(QLocale::Spanish, QLocale::Spain),
        QLocale(QLocale::English, QLocale::UnitedStates),
        QLocale(QLocale::German, QLocale::Switzerland),
        QLocale(QLocale::French, QLocale::France),
    };
    const QLocale locale = kLocales[datos.isEmpty() ? 0 : static_cast<unsigned char>(datos[0]) % 6];
    // The program's locale is put back whatever happens (the normal tests go on in it).
    struct Restaura {
        QLocale antes;
        ~Restaura() { QLocale::setDefault(antes); }
    } restaura{QLocale()};
    QLocale::setDefault(locale);
    const QString texto = QString::fromUtf8(datos.mid(1));
    double valor = 0;
    const bool numero = EsNumeroPlanilla(texto, &valor);
    static const QRegularExpression entero(
        QRegularExpression::anchoredPattern(QStringLiteral("[1-9][0-9]{0,14}")));
    if (entero.match(texto).hasMatch() && (!numero || valor != texto.toDouble()))
        return QStringLiteral("el entero %1 no va como número en %2").arg(texto, locale.name());
    if (!numero) return {};
    if (!std::isfinite(valor)) return QStringLiteral("%1 da un número no finito").arg(texto);
    const QString c = TextoEnC(locale, texto);
    static const QRegularExpression forma(
        QRegularExpression::anchoredPattern(QStringLiteral("-?[0-9]+(\\.[0-9]+)?")));
    if (!forma.match(c).hasMatch())
        return QStringLiteral("%1 va como número en %2 sin serlo").arg(texto, locale.name());
    QString digitos = c;
    digitos.remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    while (digitos.startsWith(QLatin1Char('0'))) digitos.remove(0, 1);
    if (digitos.size() > 15) return QStringLiteral("%1 tiene más de 15 cifras y va como número").arg(texto);
    if (valor != c.toDouble())
        return QStringLiteral("%1 va como %2 en %3").arg(texto).arg(valor, 0, 'g', 17).arg(locale.name());
    return {};
}

}  // namespace qz::fuzz
