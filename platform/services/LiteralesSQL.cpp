/*
 * Builds the SQL literal text for a value. The connection-taking forms delegate to that
 * connection's FormatoSQL, with codes first padded by FormatoCodigo, and the short forms repeat
 * them on gConexion(). The exact variants choose by engine: on the embedded one they write texts
 * holding NUL as hex bytes cast to text, blobs as X'..', and tiny doubles as exact divisions;
 * elsewhere they fall back to the plain makers. No state is kept between calls.
 */
#include "platform/services/LiteralesSQL.h"

#include <algorithm>
#include <cmath>

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"

namespace qz {

QString TextoSQL(const ClsConexion& cn, const QString& texto) {
    return cn.FormatoSQL(texto);
}

QString TextoONuloSQL(const ClsConexion& cn, const QString& texto) {
    // Only the trimmed text decides NULL, but a text that is not blank is quoted with its blanks
    // kept.
    return texto.trimmed().isEmpty() ? QStringLiteral("NULL") : TextoSQL(cn, texto);
}

QString NumeroSQL(const ClsConexion& cn, const QVariant& numero) {
    return cn.FormatoSQL(numero, QStringLiteral("@"));
}

QString CodigoSQL(const ClsConexion& cn, const QString& codigo, int ancho) {
    return TextoSQL(cn, gUtil().FormatoCodigo(codigo, ancho));
}

QString FechaSQL(const ClsConexion& cn, const QDate& fecha) {
    return cn.FormatoSQL(fecha);
}

QString FechaSQL(const ClsConexion& cn, const QDateTime& fecha) {
    return cn.FormatoSQL(fecha);
}

QString TextoSQL(const QString& texto) {
    return TextoSQL(gConexion(), texto);
}

QString TextoONuloSQL(const QString& texto) {
    return TextoONuloSQL(gConexion(), texto);
}

QString NumeroSQL(const QVariant& numero) {
    return NumeroSQL(gConexion(), numero);
}

namespace {
// d as its 53-bit significand divided by 2^62 at a time: each quotient is
// d times a power of two, held exactly, so the last one is d itself.
QString ExactoEnPotenciasDeDos(double d) {
    int exponente = 0;
    const double fraccion = std::frexp(d, &exponente);
    // frexp leaves a fraction in [0.5, 1), so scaling it by 2^53 gives the whole significand as an
    // integer that fits a long long.
    QString texto = QString::number(static_cast<long long>(std::ldexp(fraccion, 53))) + QStringLiteral(".0");
    // Example: d = 2^-300 gives fraction 0.5 and exponent -299, so the significand is 2^52 and e
    // starts at -352. The text is then divided by 2^62 five times and by 2^42 once. Capping each
    // step at 62 keeps 1ULL << paso within 64 bits.
    for (int e = exponente - 53; e < 0;) {
        const int paso = std::min(-e, 62);
        texto =
            QLatin1Char('(') + texto + QLatin1Char('/') + QString::number(1ULL << paso) + QLatin1Char(')');
        e += paso;
    }
    return texto;
}
}  // namespace

QString TextoExactoSQL(const QString& texto) {
    // Only a text that holds NUL on the embedded engine takes the byte form; everything else goes
    // through TextoSQL.
    if (!texto.contains(QChar(0)) || !gConexion().EsEmbebida()) return TextoSQL(texto);
    return TextoExactoSQL(texto.toUtf8());
}

QString TextoExactoSQL(const QByteArray& bytes) {
    if (!gConexion().EsEmbebida()) return TextoSQL(QString::fromUtf8(bytes));
    // The hex bytes are cast to TEXT so the engine compares the result as a text rather than as a
    // blob.
    return QStringLiteral("CAST(X'") + QString::fromLatin1(bytes.toHex()) + QStringLiteral("' AS TEXT)");
}

QString BlobSQL(const QByteArray& bytes) {
    const QString hex = QString::fromLatin1(bytes.toHex());
    if (gConexion().EsEmbebida()) return QStringLiteral("X'") + hex + QLatin1Char('\'');
    if (gConexion().EsOracle()) return QStringLiteral("HEXTORAW('") + hex + QStringLiteral("')");
    return QStringLiteral("0x") + hex;
}

QString NumeroExactoSQL(const QVariant& numero) {
    switch (numero.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
            // UInt widens losslessly to long long. ULongLong is printed on its own so that values
            // above the long long range keep their digits.
            return QString::number(numero.toLongLong());
        case QMetaType::ULongLong:
            return QString::number(numero.toULongLong());
        case QMetaType::Double: {
            const double d = numero.toDouble();
            if (std::isinf(d) && gConexion().EsEmbebida())
                return d > 0 ? QStringLiteral("9e999") : QStringLiteral("-9e999");
            if (!std::isfinite(d)) break;
            // Seventeen significant digits read back to the same double. Only nonzero magnitudes
            // below 1e-290 on the embedded engine take the power-of-two form.
            if (d == 0 || std::fabs(d) >= 1e-290 || !gConexion().EsEmbebida())
                return QString::number(d, 'g', 17);
            return ExactoEnPotenciasDeDos(d);
        }
        default:
            break;
    }
    // NaN, infinities off the embedded engine and every other type end here.
    return NumeroSQL(numero);
}

QString CodigoSQL(const QString& codigo, int ancho) {
    return CodigoSQL(gConexion(), codigo, ancho);
}

QString FechaSQL(const QDate& fecha) {
    return FechaSQL(gConexion(), fecha);
}

QString FechaSQL(const QDateTime& fecha) {
    return FechaSQL(gConexion(), fecha);
}

}  // namespace qz
