/*
 * Checks a typed value against its column's ADO type before a save. RangoDeColumna gives the
 * bounds of number types, and CabeEnRango tests a parsed double against them. TipoQueNoCabe uses
 * both, plus a date check and a list of boolean words, to name the kind of value the column
 * expects. TextoQueNoCabe and FechaQueNoCabe build the full refusal messages for texts that are
 * too long and dates the server cannot store.
 */
#include "startup/ValorColumna.h"

#include <QStringList>
#include <cmath>
#include <limits>

#include "platform/data/Ado.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/Textos.h"
#include "startup/Formatos.h"

namespace qz {
namespace {

// The whole part of the largest amount of four decimals over 64 bits.
constexpr qint64 kMayorImporte = 922337203685477;

// The days a server's datetime holds, as the messages name them.
const char* const kFechasGuardables = "del 01/01/1753 al 31/12/9999";

// The bounds of the integer type itself, marked whole: quint8 gives 0 to 255.
template <class Entero>
RangoNumerico RangoEntero() {
    return {std::numeric_limits<Entero>::min(), std::numeric_limits<Entero>::max(), true};
}

}  // namespace

// Types that are not numbers give nothing, so TipoQueNoCabe goes on to its date and boolean tests.
std::optional<RangoNumerico> RangoDeColumna(int tipoAdo) {
    switch (tipoAdo) {
        case ado::adTinyInt:
            return RangoEntero<qint8>();
        case ado::adUnsignedTinyInt:
            return RangoEntero<quint8>();
        case ado::adSmallInt:
            return RangoEntero<qint16>();
        case ado::adInteger:
            return RangoEntero<qint32>();
        case ado::adBigInt:
            // Whole numbers, but no more of them than the program reads and
            // writes exactly (a 64-bit bound is past a double's digits).
            return RangoNumerico{-kMayorImporte, kMayorImporte, true};
        case ado::adSingle:
        case ado::adDouble:
        case ado::adCurrency:
        case ado::adNumeric:
            // The same bounds, but fractions are allowed.
            return RangoNumerico{-kMayorImporte, kMayorImporte, false};
        default:
            return std::nullopt;
    }
}

bool CabeEnRango(const RangoNumerico& rango, double valor) {
    // NaN and infinity fail here, before any comparison.
    if (!std::isfinite(valor)) return false;
    // A whole-number range refuses 2.5 but accepts 3.0.
    if (rango.entero && valor != std::trunc(valor)) return false;
    // Every bound is below 2^53: a double holds it exactly.
    return valor >= static_cast<double>(rango.minimo) && valor <= static_cast<double>(rango.maximo);
}

// For adTinyInt this gives "un número entero entre -128 y 127".
QString NumeroDelRango(const RangoNumerico& rango) {
    return QString::fromUtf8(rango.entero ? "un número entero entre %1 y %2" : "un número entre %1 y %2")
        .arg(rango.minimo)
        .arg(rango.maximo);
}

QString TipoQueNoCabe(int tipoAdo, const QString& valor) {
    const QString t = valor.trimmed();
    // A blank value fits a column of any type.
    if (t.isEmpty()) return QString();
    if (const std::optional<RangoNumerico> rango = RangoDeColumna(tipoAdo)) {
        const std::optional<double> numero = LeeNumero(t);
        // Unreadable text against a fractional range gives "un número", while against a whole
        // range it falls through and names the range: "abc" in an adInteger column gives "un
        // número entero entre -2147483648 y 2147483647".
        if (!numero && !rango->entero) return QString::fromUtf8("un número");
        return numero && CabeEnRango(*rango, *numero) ? QString() : NumeroDelRango(*rango);
    }
    // An unreadable date and an out-of-range date are refused with different wordings.
    if (ClsConexion::EsFecha(tipoAdo)) {
        const QDateTime fecha = LeeFecha(t);
        if (!fecha.isValid()) return QStringLiteral("una fecha");
        return EsFechaGuardable(fecha.date())
                   ? QString()
                   : QStringLiteral("una fecha ") + QLatin1String(kFechasGuardables);
    }
    if (ClsConexion::EsBooleano(tipoAdo)) {
        // The words the save reads as yes or no, and the 1 and 0 the grid shows.
        static const QStringList logicos{"1",     "0",  "-1", "TRUE", "FALSE", "VERDADERO",
                                         "FALSO", "SI", "NO", "S",    "N"};
        return logicos.contains(t, Qt::CaseInsensitive) ? QString() : QString::fromUtf8("Sí o No (1 o 0)");
    }
    // Texts and any other type accept any value here; length is checked by TextoQueNoCabe.
    return QString();
}

// Only trailing spaces are dropped, so "ab  " counts 2, while a trailing tab still counts.
qsizetype LargoEnColumna(const QString& texto) {
    qsizetype largo = texto.size();
    while (largo > 0 && texto[largo - 1] == u' ') --largo;
    return largo;
}

std::optional<QString> TextoQueNoCabe(const QString& campo, const QString& texto, long ancho) {
    const qsizetype largo = LargoEnColumna(texto);
    // A width of zero or less means the column has no size, so any text fits.
    if (ancho <= 0 || largo <= ancho) return std::nullopt;
    return QString::fromUtf8("El campo \"%1\" admite hasta %2 caracteres y tiene %3; no se grabó nada.")
        .arg(campo)
        .arg(ancho)
        .arg(largo);
}

std::optional<QString> FechaQueNoCabe(const QString& campo, const QString& texto) {
    const QDateTime fecha = LeeFecha(texto);
    // Text that is not a date is left to the date-kind check, so this returns nothing for it.
    if (!fecha.isValid() || EsFechaGuardable(fecha.date())) return std::nullopt;
    return QString::fromUtf8("El campo \"%1\" admite fechas %2 y tiene %3; no se grabó nada.")
        .arg(campo, QLatin1String(kFechasGuardables), FormateaFecha(fecha, QStringLiteral("dd/mm/yyyy")));
}

}  // namespace qz
