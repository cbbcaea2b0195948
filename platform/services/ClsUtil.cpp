#include "platform/services/ClsUtil.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "platform/data/Ado.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"

namespace qz {
namespace {
// The INI values are only kept out of plain sight, not secured: the key is the
// component's own and every copy of the program can read them back.
const QByteArray kIniKey = QByteArrayLiteral("QzKx400mq");
}  // namespace

ClsUtil& gUtil() {
    static ClsUtil instance;
    return instance;
}

QString ClsUtil::ValorATexto(const QVariant& value) const {
    if (!value.isValid() || value.isNull()) return {};
    switch (value.typeId()) {
        case QMetaType::QDateTime: {
            const QDateTime dt = value.toDateTime();
            return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                            : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        }
        case QMetaType::QDate:
            return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        case QMetaType::Double:
            return QString::number(value.toDouble(), 'g', 15);
        case QMetaType::Bool:
            return value.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
        case QMetaType::QByteArray:
            return QString::fromUtf8(value.toByteArray());
        default:
            return value.toString();
    }
}

double ClsUtil::TextoADoble(const QString& text, bool* ok) const {
    if (ok) *ok = true;
    QString t = text.trimmed();
    t.remove(QLatin1Char('$')).remove(QLatin1Char(' '));
    if (t.isEmpty()) return 0;
    // The last of "," and "." is the decimal separator; the other groups thousands.
    const int comma = t.lastIndexOf(QLatin1Char(',')), dot = t.lastIndexOf(QLatin1Char('.'));
    if (comma >= 0 && dot >= 0) {
        const QChar group = comma > dot ? QLatin1Char('.') : QLatin1Char(',');
        t.remove(group);
    } else if (comma != t.indexOf(QLatin1Char(',')) || dot != t.indexOf(QLatin1Char('.'))) {
        // One separator repeated between groups of three digits only groups
        // thousands: the money format writes amounts without decimals so.
        static const QRegularExpression grouped(QStringLiteral("^[+-]?\\d{1,3}([.,])\\d{3}(\\1\\d{3})+$"));
        if (const auto m = grouped.match(t); m.hasMatch()) t.remove(m.captured(1));
    }
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool leido = false;
    const double v = t.toDouble(&leido);
    if (ok) *ok = leido;
    return leido ? v : 0.0;
}

double ClsUtil::TextoAMoneda(const QString& text, bool* ok) const {
    return RedondeaMoneda(TextoADoble(text, ok));
}

double RedondeaMoneda(double valor) {
    return std::nearbyint(valor * 10000.0) / 10000.0;
}

bool ClsUtil::EstaEnLista(const QString& value, const QStringList& list) const {
    return list.contains(value, Qt::CaseInsensitive);
}

QString ClsUtil::RecortaTexto(const QString& text, int length) const {
    return text.left(std::max(0, length));
}

QString ClsUtil::AjustaAncho(const QString& text, int width) const {
    const int n = std::max(0, width);
    return text.left(n).leftJustified(n, QLatin1Char(' '));
}

QString ClsUtil::PideFecha() const {
    return Dialogs().PideFecha();
}

QString ClsUtil::QuitaCaracteres(const QString& text, const QString& c1, const QString& c2,
                                 const QString& c3) const {
    QString out = text;
    for (const QString* c : {&c1, &c2, &c3})
        if (!c->isEmpty()) out.remove(c->at(0));
    return out;
}

QString ClsUtil::ExtraeToken(const QString& text, const QString& c1, const QString& c2) const {
    return QuitaCaracteres(text, c1, c2);
}

QString ClsUtil::TextoParaSQL(const QString& text) const {
    return text;
}

QString ClsUtil::Reemplazar(const QString& text, const QString& find, const QString& replacement) const {
    if (find.isEmpty()) return text;
    QString out = text;
    return out.replace(find, replacement);
}

int ClsUtil::CantidadPalabras(const QString& text) const {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return static_cast<int>(text.split(blanks, Qt::SkipEmptyParts).size());
}

// Numeric codes are held right-aligned in their width with leading blanks
// ("1" at width 4 is "   1"), so they sort and compare as numbers of one width;
// the server sees leading blanks, so every stored numeric code is written this
// way. Any other code ("OT", a quoted list, a lot ending in its mark) is used
// as it is written and comes back unchanged.
QString ClsUtil::FormatoCodigo(const QString& code, int width) const {
    const QString c = code.trimmed();
    const bool numerico = !c.isEmpty() && std::all_of(c.cbegin(), c.cend(), [](QChar ch) {
        return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    });
    return numerico ? c.rightJustified(width, QLatin1Char(' ')) : code;
}

QString CodigoAlmacenado(const QString& codigo, int ancho) {
    return gUtil().FormatoCodigo(codigo.trimmed(), ancho);
}

QString ClsUtil::LimpiaCadenaFija(const QString& text) const {
    int n = static_cast<int>(text.size());
    while (n > 0 && (text[n - 1] == QLatin1Char(' ') || text[n - 1] == QChar(0))) --n;
    return text.left(n);
}

QString ClsUtil::NormalizaRuta(const QString& folder) const {
    const QString f = folder.trimmed();
    if (f.isEmpty() || f.endsWith(QLatin1Char('/')) || f.endsWith(QLatin1Char('\\'))) return f;
    return f + QLatin1Char('/');
}

QString ClsUtil::UneRuta(const QString& folder, const QString& file) const {
    QString name = file;
    while (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\'))) name.remove(0, 1);
    return NormalizaRuta(folder) + name;
}

QString ClsUtil::Encripta(const QString& text) const {
    QByteArray bytes = text.toUtf8();
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ kIniKey[i % kIniKey.size()] ^ (i * 7));
    return QLatin1Char('~') + QString::fromLatin1(bytes.toHex().toUpper());
}

QString ClsUtil::Desencripta(const QString& text) const {
    static const QRegularExpression hex(QStringLiteral("^~([0-9A-Fa-f]{2})*$"));
    // A value written by hand in the INI file is taken as it stands.
    if (!hex.match(text).hasMatch()) return text;
    QByteArray bytes = QByteArray::fromHex(text.mid(1).toLatin1());
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ kIniKey[i % kIniKey.size()] ^ (i * 7));
    return QString::fromUtf8(bytes);
}

int ClsUtil::ManejaError(const VbError& error, int style, const QString& routine) const {
    return ComponentErrorDialog(error, style, routine);
}

bool EsNulo(const QVariant& valor) {
    return !valor.isValid() || valor.isNull();
}

QString TextoDeCampo(const ado::Field& campo) {
    return gUtil().ValorATexto(campo.Value());
}

QString TextoDeCampo(ado::Recordset& rs, const QString& columna) {
    return TextoDeCampo(rs.Fields(columna));
}

double NumeroDeCampo(ado::Recordset& rs, const QString& columna) {
    return rs.Fields(columna).Value().toDouble();
}

}  // namespace qz
