// Numbers and amounts in Spanish words.
#include "printing/ImporteEnLetras.h"

#include <QLocale>
#include <cmath>
#include <cstdint>

#include "platform/data/VbError.h"
#include "startup/Formatos.h"

namespace qz {
namespace {

// The rows follow the struct's field order. Especiales is indexed by the two-digit value itself,
// so only its slots 11 to 15 hold words.
const PalabrasNumeros kPalabras{
    {"", "un", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"},
    {"", "diez", "veinte", "treinta", "cuarenta", "cincuenta", "sesenta", "setenta", "ochenta", "noventa"},
    {"", "dieci", "veinti", "treinta y ", "cuarenta y ", "cincuenta y ", "sesenta y ", "setenta y ",
     "ochenta y ", "noventa y "},
    {"", "ciento", "doscientos", "trescientos", "cuatrocientos", "quinientos", "seiscientos", "setecientos",
     "ochocientos", "novecientos", "cien"},
    {"", "", "", "", "", "", "", "", "", "", "", "once", "doce", "trece", "catorce", "quince"},
};

int Digito(QChar c) {
    return c.digitValue();
}

// The words of one group of three digits, with a blank after them.
QString PalabrasGrupo(const PalabrasNumeros& p, const QString& grupo) {
    // The group always has three digits. A zero unit takes the tens word alone ("30" gives
    // "treinta"), 11 to 15 take the special words, and any other value joins DecenasY and the unit
    // ("27" gives "veinti" + "siete", "05" gives "" + "cinco").
    const int x = grupo.right(2).toInt();
    const int unidad = Digito(grupo[2]);
    QString decena, unidades;
    if (unidad == 0)
        decena = QString::fromLatin1(p.Decenas[x / 10]);
    else if (x >= 11 && x <= 15)
        decena = QString::fromLatin1(p.Especiales[x]);
    else {
        unidades = QString::fromLatin1(p.Unidades[unidad]);
        decena = QString::fromLatin1(p.DecenasY[Digito(grupo[1])]);
    }
    int h = Digito(grupo[0]);
    // Only exactly "100" uses "cien"; 101 to 199 keep "ciento". Empty parts leave double blanks
    // that NumeroEnLetras collapses.
    if (h == 1 && grupo == QLatin1String("100")) h = 10;
    return QString::fromLatin1(p.Centenas[h]) + QLatin1Char(' ') + decena + unidades + QLatin1Char(' ');
}

// The number's text in the program's locale (its group separators too); 0
// when it is none.
double LeeNumeroLocal(const QString& texto) {
    bool ok = false;
    const double v = QLocale().toDouble(texto, &ok);
    // A text that fails to parse, or parses to an infinite value, reads as 0.
    return ok && std::isfinite(v) ? v : 0.0;
}

// The decimal separator of the program's locale, as the number formatter writes it.
QChar SeparadorDecimal() {
    // The separator is found by formatting 25.5 with one decimal; any result without a comma is
    // taken as '.'.
    return FormateaNumero(25.5, QStringLiteral("#.#")).contains(QLatin1Char(',')) ? QLatin1Char(',')
                                                                                  : QLatin1Char('.');
}

std::int16_t AnchoPedido(const QVariant& ancho) {
    if (!ancho.isValid()) return 0;
    bool ok = false;
    // A text is parsed in the locale; any other variant is converted directly. Either failure
    // raises the type mismatch.
    const double v = ancho.typeId() == QMetaType::QString ? QLocale().toDouble(ancho.toString(), &ok)
                                                          : ancho.toDouble(&ok);
    if (!ok) throw TypeMismatchError(QStringLiteral("ImporteEnLetras"));
    const auto n = EnteroPar<std::int16_t>(v);
    if (n < 0) throw InvalidArgumentError(QStringLiteral("ImporteEnLetras"));
    return n;
}

}  // namespace

const PalabrasNumeros& CargaPalabrasNumeros() {
    return kPalabras;
}

QString NumeroEnLetras(const QString& numero) {
    const PalabrasNumeros& p = CargaPalabrasNumeros();
    const double leido = LeeNumeroLocal(numero);
    // The sign is read apart and the absolute value is floored: "-12,7" gives 12 and negative. A
    // value such as -0.5 floors to 0 and gives "cero", without "menos".
    const double valor = std::floor(std::fabs(leido));
    if (valor < 1) return QStringLiteral("cero");
    const bool negativo = leido < 0;
    // From 1000000 to 1999999 the text says "un millón"; from 2000000 on it says "millones".
    const bool masDeUnMillon = valor > 999999;
    const bool millones = valor > 1999999;

    // The value is zero-padded to twelve digits, or cut to its last twelve. For example, 1234567
    // becomes "000001234567", so the groups are "567", "234", "001" and "000".
    const QString texto = QString::number(valor, 'f', 0).rightJustified(12, QLatin1Char('0')).right(12);
    // grupos[0] holds the units, grupos[3] the thousands of millions.
    QString grupos[4];
    for (int g = 0; g < 4; ++g) grupos[g] = texto.mid(9 - 3 * g, 3);
    int cuantos = 4;
    while (cuantos > 0 && grupos[cuantos - 1] == QLatin1String("000")) --cuantos;

    QString r;
    // Each group is prepended, so the highest group ends up first. Tracing 1234567 gives "un
    // millón doscientos treinta y cuatro mil quinientos sesenta y siete".
    for (int g = 0; g < cuantos; ++g) {
        // From one to two million, "un millón" already says the millions group.
        if (!(g == 2 && masDeUnMillon && !millones)) r.prepend(PalabrasGrupo(p, grupos[g]));
        // " mil " goes after the units when the thousands group is non-zero, and after the
        // millions when the thousands-of-millions group is non-zero.
        if ((g == 0 || g == 2) && g + 1 < 4 && grupos[g + 1] != QLatin1String("000"))
            r.prepend(QStringLiteral(" mil "));
        if (g == 1 && masDeUnMillon)
            r.prepend(millones ? QStringLiteral(" millones ") : QStringLiteral("un millón "));
    }
    r = r.trimmed();
    while (r.contains(QLatin1String("  "))) r.replace(QLatin1String("  "), QLatin1String(" "));
    if (negativo) r.prepend(QStringLiteral("menos "));
    return r.trimmed();
}

QString ImporteEnLetras(QString importe, const QVariant& ancho, const QVariant& moneda,
                        const QVariant& centavos) {
    // The currency word gets a blank on each side; without one, a single blank joins the words.
    const QString textoMoneda = moneda.isValid()
                                    ? QLatin1Char(' ') + moneda.toString().trimmed() + QLatin1Char(' ')
                                    : QStringLiteral(" ");
    const QString textoCentavos =
        centavos.isValid() ? QLatin1Char(' ') + centavos.toString().trimmed() : QString();
    const QChar separador = SeparadorDecimal();
    const std::int16_t n = AnchoPedido(ancho);

    importe.remove(QLatin1Char(' '));
    // The separator comes from the locale, so "1.234,56" under a comma locale splits into "1.234",
    // which NumeroEnLetras reads as 1234, and "56".
    const int p = static_cast<int>(importe.indexOf(separador));
    QString letras;
    if (p < 0) {
        letras = NumeroEnLetras(importe) + textoMoneda;
    } else {
        const QString entero = importe.left(p);
        // Zeros are padded on and the result is cut to two digits: "5" gives "50" and "567" gives
        // "56".
        const QString cent = (importe.mid(p + 1) + QStringLiteral("000")).left(2);
        letras = NumeroEnLetras(entero) + textoMoneda;
        // The cents part is added only when the two digits read as at least 1, so "00" adds
        // nothing.
        if (ValorNumerico(cent) >= 1) letras += QStringLiteral("con ") + NumeroEnLetras(cent) + textoCentavos;
    }
    while (letras.endsWith(QLatin1Char(' '))) letras.chop(1);
    // leftJustified with truncation on pads the text with blanks to n characters, or cuts it to n.
    return n == 0 ? letras : letras.leftJustified(n, QLatin1Char(' '), true);
}

}  // namespace qz
