// Texts, numbers, dates and the hours-and-minutes text.
#include "startup/Formatos.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "platform/services/ClsUtil.h"
#include "platform/services/HorasMinutos.h"
#include "platform/services/Textos.h"
#include "startup/AjustesGlobales.h"
#include "startup/Configuracion.h"

namespace qz {
namespace {

// The program writes its date texts with these separators on every station,
// so that stored stamps and SQL literals read back the same everywhere.
const QChar kSeparadorFecha = QLatin1Char('/');
const QChar kSeparadorHora = QLatin1Char(':');

// The digits of a number laid out as a mask wants them.
struct Mascara {
    int minimoEnteros = 0;  // "0" before the point
    bool miles = false;     // "," before the point
    bool punto = false;     // the mask has a decimal point
    int decimales = 0;      // "0" after the point
};

// Splits the mask at its first '.'; only '0' and ',' count, and '#' shapes nothing. For example,
// '###,##0.00' gives one forced integer digit, thousands grouping, a point and two decimals.
Mascara LeeMascara(const QString& mascara) {
    Mascara m;
    const int p = static_cast<int>(mascara.indexOf(QLatin1Char('.')));
    const QString entera = p < 0 ? mascara : mascara.left(p);
    m.minimoEnteros = static_cast<int>(entera.count(QLatin1Char('0')));
    m.miles = entera.contains(QLatin1Char(','));
    m.punto = p >= 0;
    if (m.punto) m.decimales = static_cast<int>(mascara.mid(p + 1).count(QLatin1Char('0')));
    return m;
}

// Puts the locale's group separator before each third digit counted from the right: '1234567' (n
// 7) gets one before i 1 and one before i 4, giving '1,234,567' where ',' is the separator. It
// expects bare digits with no sign.
QString AgrupaMiles(const QString& digitos) {
    const QString separador = QLocale().groupSeparator();
    QString out;
    const int n = static_cast<int>(digitos.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += separador;
        out += digitos[i];
    }
    return out;
}

// entero and fraccion are plain digits (no sign); fraccion has m.decimales digits.
QString ArmaNumero(bool negativo, QString entero, const QString& fraccion, const Mascara& m) {
    while (entero.size() > 1 && entero.startsWith(QLatin1Char('0'))) entero.remove(0, 1);
    // With no '0' before the point, a zero integer part vanishes: 0.5 through '#.00' gives '.50'.
    if (entero == QLatin1String("0") && m.minimoEnteros == 0) entero.clear();
    if (entero.size() < m.minimoEnteros) entero = entero.rightJustified(m.minimoEnteros, QLatin1Char('0'));
    if (m.miles) entero = AgrupaMiles(entero);
    static const QRegularExpression noCero(QStringLiteral("[1-9]"));
    // No minus is written when every shown digit is zero, so -0.001 through '0.00' prints '0.00'.
    const bool todoCero = !(entero + fraccion).contains(noCero);
    QString out = (negativo && !todoCero) ? QStringLiteral("-") : QString();
    out += entero;
    if (m.punto) out += QLocale().decimalPoint() + fraccion;
    return out;
}

// The fractional digits of the user's currency.
int DigitosMonedaLocal() {
    // Formats 1 as currency with the symbol 'X' and counts the digits that follow the locale's
    // decimal point: '1.00 X' gives 2, and a text with no decimal point gives 0.
    const QLocale locale;
    const QString texto = locale.toCurrencyString(1.0, QStringLiteral("X"));
    const int p = static_cast<int>(texto.indexOf(locale.decimalPoint()));
    if (p < 0) return 0;
    int n = 0;
    while (p + 1 + n < texto.size() && texto[p + 1 + n].isDigit()) ++n;
    return n;
}

QString Ceros(int n) {
    return QString(n, QLatin1Char('0'));
}

// hours × 60 + minutes, split on the first ":".
double DivideHora(const QString& hora) {
    // '8:30' gives 510 and '7' gives 420; a part that ValorNumerico cannot read counts as 0.
    const int p = static_cast<int>(hora.indexOf(QLatin1Char(':')));
    if (p < 0) return ValorNumerico(hora) * 60;
    return ValorNumerico(hora.left(p)) * 60 + ValorNumerico(hora.mid(p + 1));
}

// The next letter of a format text from `desde`, lower case; blank when none.
QChar SiguienteLetra(const QString& formato, int desde) {
    for (int i = desde; i < formato.size(); ++i)
        if (formato[i].isLetter()) return formato[i].toLower();
    return QLatin1Char(' ');
}

// Two-digit years as the database reads them, so a text means one date everywhere.
int AnioCompleto(int anio, int digitos) {
    // Only a one- or two-digit year is widened: 49 becomes 2049 and 50 becomes 1950.
    if (digitos > 2) return anio;
    return anio < 50 ? 2000 + anio : 1900 + anio;
}

QTime LeeHora(const QString& h, const QString& m, const QString& s) {
    // Blank seconds count as 0; a part out of range, such as hour 25, gives an invalid QTime,
    // which the callers turn into an invalid result.
    return QTime(h.toInt(), m.toInt(), s.isEmpty() ? 0 : s.toInt());
}

}  // namespace

bool ValorLogico(const QString& texto, bool porDefecto) {
    static const QStringList falsos{QStringLiteral("FALSE"), QStringLiteral("FALSO"), QStringLiteral("0"),
                                    QStringLiteral("NO"), QStringLiteral("N")};
    static const QStringList verdaderos{QStringLiteral("TRUE"), QStringLiteral("VERDADERO"),
                                        QStringLiteral("1"), QStringLiteral("SI"), QStringLiteral("S")};
    const QString t = texto.toUpper();
    // With default true, only a listed false text gives false; with default false, only a listed
    // true text gives true. Anything else, including ' SI' with its blank, keeps the default.
    return porDefecto ? !falsos.contains(t) : verdaderos.contains(t);
}

double ValorNumerico(const QString& texto) {
    QString t = texto;
    // Blanks are removed everywhere, not only at the ends, so '1 234' reads 1234 and '- 5' reads
    // -5.
    t.remove(QLatin1Char(' ')).remove(QLatin1Char('\t')).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    // Only the leading number is taken, and '.' is its point whatever the locale: '12abc' gives
    // 12, '3.5e2x' gives 350 and 'abc' gives 0.
    static const QRegularExpression numero(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const auto m = numero.match(t);
    return m.hasMatch() ? m.captured(0).toDouble() : 0.0;
}

double NumeroEstricto(const QString& texto) {
    const std::optional<double> n = LeeNumero(texto);
    // An unreadable text raises the type mismatch instead of reading as 0.
    if (!n) throw TypeMismatchError(QStringLiteral("Formatos"));
    return *n;
}

QString FormateaNumero(double valor, const QString& mascara) {
    const Mascara m = LeeMascara(mascara);
    // QString::number rounds the absolute value to the mask's decimals, using '.' and no grouping;
    // the sign travels separately to ArmaNumero. So 1234.567 through '#,##0.00' gives '1234.57'
    // here and '1,234.57' once grouped.
    const QString digitos = QString::number(std::fabs(valor), 'f', m.decimales);
    const int p = static_cast<int>(digitos.indexOf(QLatin1Char('.')));
    const QString entero = p < 0 ? digitos : digitos.left(p);
    const QString fraccion = p < 0 ? QString() : digitos.mid(p + 1);
    return ArmaNumero(valor < 0, entero, fraccion, m);
}

QString FmtMoneda(const QString& monto, int decimales, bool miles) {
    if (decimales == -3) return monto;
    // std::nearbyint: halves to the even number, as every rounding of the program.
    int d = decimales == -1 ? static_cast<int>(std::nearbyint(ValorNumerico(gCantidadDecimales))) : decimales;
    if (d == 0) d = DigitosMonedaLocal();
    if (d == -2) d = 0;
    // The order is: -1 takes the setting, then 0 becomes the locale's digits and -2 becomes none;
    // any other negative left, a setting of -3 included, throws.
    if (d < 0) throw InvalidArgumentError();

    // The amount is fixed point with four decimals: round in whole units of 1/10000,
    // scaled in long double so that amounts near the limit keep their digits. Past
    // 64-bit units (NaN and infinity too) there is nothing to format.
    const long double escalado = static_cast<long double>(gUtil().TextoAMoneda(monto)) * 10000.0L;
    if (!(std::fabs(escalado) < 9223372036854775808.0L)) throw OverflowError(QStringLiteral("Formatos"));
    const long long unidades = std::llround(escalado);
    // Rounding works on the absolute units, so a negative amount rounds as its mirror and gets its
    // sign back in ArmaNumero.
    long long a = std::llabs(unidades);
    const int quitar = std::max(0, 4 - d);
    long long divisor = 1;
    for (int i = 0; i < quitar; ++i) divisor *= 10;
    long long q = a / divisor;
    const long long r = a % divisor;
    // Ties go to the even quotient. With d 2, 12.345 is 123450 units, divisor 100, q 1234, r 50; q
    // is even, giving '12.34'. 12.355 gives q 1235, which is odd, so it becomes 1236 and '12.36'.
    if (2 * r > divisor || (2 * r == divisor && q % 2 != 0)) ++q;
    const int escala = std::min(d, 4);
    long long potencia = 1;
    for (int i = 0; i < escala; ++i) potencia *= 10;
    const QString entero = QString::number(q / potencia);
    QString fraccion =
        escala > 0 ? QString::number(q % potencia).rightJustified(escala, QLatin1Char('0')) : QString();
    // More than four decimals add only zeros: d 6 on 1.5 gives q 15000 and escala 4, so the
    // fraction is '5000' plus '00'.
    fraccion += Ceros(d - escala);

    // The single '0' keeps one integer digit, so 0.5 shows '0.50'; the count of '#' sets no length
    // limit.
    const QString mascara =
        (miles ? QStringLiteral("###,###,###,###0.") : QStringLiteral("############0.")) + Ceros(d);
    QString texto = ArmaNumero(unidades < 0, entero, fraccion, LeeMascara(mascara));
    // With no decimals the mask still ends in '.', so ArmaNumero appends the decimal point, which
    // this removes.
    if (d == 0 && (texto.endsWith(QLatin1Char('.')) || texto.endsWith(QLatin1Char(',')))) texto.chop(1);
    return texto;
}

QString FormatoFechaHora() {
    return QStringLiteral("dd/mm/yy hh:mm");
}
QString FormatoFecha() {
    return QStringLiteral("dd/mm/yy");
}
QString FormatoHora() {
    return QStringLiteral("hh:mm");
}

// Walks the format in runs of one repeated letter, ignoring case: a run of two or more pads to two
// digits, and a single letter prints without padding. For example, 'hh:mm' at 9 hours 7 minutes
// gives '09:07'.
QString FormateaFecha(const QDateTime& fecha, const QString& formato) {
    const QDate d = fecha.date();
    const QTime t = fecha.time();
    auto dos = [](int v, int ancho) { return QString::number(v).rightJustified(ancho, QLatin1Char('0')); };
    QString out;
    bool trasHora = false;  // "m" right after an hour means minutes
    const int n = static_cast<int>(formato.size());
    for (int i = 0; i < n;) {
        const QChar c = formato[i].toLower();
        int run = 1;
        while (i + run < n && formato[i + run].toLower() == c) ++run;
        const int ancho = run >= 2 ? 2 : 1;
        const bool sigueSegundo = SiguienteLetra(formato, i + run) == QLatin1Char('s');
        switch (c.unicode()) {
            case 'd':
                out += dos(d.day(), ancho);
                trasHora = false;
                break;
            case 'y':
                // Three or more y's print the whole year; one or two print the last two digits,
                // padded, so year 2007 gives '07'.
                out += run >= 3 ? QString::number(d.year()) : dos(d.year() % 100, 2);
                trasHora = false;
                break;
            case 'h':
                out += dos(t.hour(), ancho);
                trasHora = true;
                break;
            case 'n':
                out += dos(t.minute(), ancho);
                trasHora = false;
                break;
            case 's':
                out += dos(t.second(), ancho);
                trasHora = false;
                break;
            case 'm':
                // This is minutes right after an hour or before an 's', else the month: minutes in
                // 'hh:mm' and 'mm:ss', month in 'dd/mm/yy'. Separators and other characters leave
                // trasHora as it was, so 'hh mm' still gives minutes.
                out += (trasHora || sigueSegundo) ? dos(t.minute(), ancho) : dos(d.month(), ancho);
                trasHora = false;
                break;
            case '/':
                out += QString(run, kSeparadorFecha);
                break;
            case ':':
                out += QString(run, kSeparadorHora);
                break;
            default:
                out += formato.mid(i, run);
                break;
        }
        i += run;
    }
    return out;
}

// Tries three shapes in order: day, month and year with '/', '.' or '-' and an optional time; then
// year-month-day with ' ' or 'T' before the time, dropping any fraction of a second; then a time
// alone.
QDateTime LeeFecha(const QString& texto) {
    static const QRegularExpression diaPrimero(
        QStringLiteral("^\\s*(\\d{1,2})[/.-](\\d{1,2})[/"
                       ".-](\\d{4}|\\d{2})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?\\s*$"));
    static const QRegularExpression iso(
        QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ "
                       "T](\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:\\.\\d+)?)?)?\\s*$"));
    static const QRegularExpression soloHora(
        QStringLiteral("^\\s*(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*$"));

    // A day 31 in month 2 fails as an invalid QDate. No time means midnight, and a bad time such
    // as 25:00 makes the whole result invalid, not only its time.
    auto arma = [](const QDate& d, const QRegularExpressionMatch& m, int desde) -> QDateTime {
        if (!d.isValid()) return {};
        if (m.captured(desde).isEmpty()) return QDateTime(d, QTime(0, 0));
        const QTime t = LeeHora(m.captured(desde), m.captured(desde + 1), m.captured(desde + 2));
        return t.isValid() ? QDateTime(d, t) : QDateTime();
    };
    if (auto m = diaPrimero.match(texto); m.hasMatch()) {
        const QDate d(AnioCompleto(m.captured(3).toInt(), static_cast<int>(m.captured(3).size())),
                      m.captured(2).toInt(), m.captured(1).toInt());
        return arma(d, m, 4);
    }
    if (auto m = iso.match(texto); m.hasMatch())
        return arma(QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()), m, 4);
    if (auto m = soloHora.match(texto); m.hasMatch()) {
        // A time alone stands on the day numbering starts from, as the runtime's dates do.
        const QTime t = LeeHora(m.captured(1), m.captured(2), m.captured(3));
        return t.isValid() ? QDateTime(QDate(1899, 12, 30), t) : QDateTime();
    }
    return {};
}

bool EsFechaGuardable(const QDate& fecha) {
    return fecha.isValid() && fecha.year() >= 1753 && fecha.year() <= 9999;
}

double HoraAMinutos(const QString& hora, const QString& horas, const QString& minutos, bool soloTexto) {
    if (soloTexto) return DivideHora(hora);
    const QDateTime leida = LeeFecha(hora);
    // A text that LeeFecha accepts counts only its hour and minute, so '08:30:59' gives 510.
    if (leida.isValid()) return leida.time().hour() * 60 + leida.time().minute();
    if (hora.trimmed().isEmpty()) {
        const double h = ValorNumerico(horas), m = ValorNumerico(minutos);
        // The result is 0 only when neither text is positive; '-1' and '30' still give -30.
        if (!(h > 0) && !(m > 0)) return 0;
        return h * 60 + m;
    }
    return DivideHora(hora);
}

QString SeparadorHora() {
    const QString separador = Cfg(QStringLiteral("SeparadorHora")).trimmed();
    return separador.isEmpty() ? QStringLiteral(":") : separador;
}

QString MinutosAHora(double minutos, int* horas, int* resto) {
    return MinutosAHoraCon(minutos, SeparadorHora(), horas, resto);
}

QString MinutosAHoraCon(double minutos, const QString& separador, int* horas, int* resto) {
    // '.' gives decimal hours through '#####.00', with a ',' point from the locale turned to '.'.
    // So 90 minutes give '1.50', and 30 minutes give '.50' because the mask forces no integer
    // digit.
    if (separador == QLatin1String(".")) {
        return gUtil().Reemplazar(FormateaNumero(minutos / 60.0, QStringLiteral("#####.00")),
                                  QStringLiteral(","), QStringLiteral("."));
    }
    // The value is rounded once before splitting, so 89.5 and 90.5 both become 90. Division
    // truncates toward zero, so -90 gives horas -1 and resto -30.
    const long long total = static_cast<long long>(std::nearbyint(minutos));  // halves to even
    if (horas) *horas = static_cast<int>(total / 60);
    if (resto) *resto = static_cast<int>(total % 60);
    return HorasYMinutos(total, separador, SignoHoras::EnCadaParte);
}

}  // namespace qz
