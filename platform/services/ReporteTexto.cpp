// The texts of report items: placeholders and pictures.
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "platform/services/ClsUtil.h"
#include "platform/services/HorasMinutos.h"
#include "platform/services/ReporteRender.h"

namespace qz::reporte {
namespace {

// "#,##0.00": as many decimals as characters after the point, grouped when
// the picture holds a comma. A value that is no number prints as it is.
QString FormatoNumero(const QVariant& v, const QString& picture) {
    bool ok = false;
    const double n =
        v.typeId() == QMetaType::QString ? gUtil().TextoADoble(v.toString(), &ok) : v.toDouble(&ok);
    if (!ok) return gUtil().ValorATexto(v);
    const int punto = picture.indexOf(QLatin1Char('.'));
    const int decimales = punto < 0 ? 0 : static_cast<int>(picture.size()) - punto - 1;
    QLocale locale;
    locale.setNumberOptions(picture.contains(QLatin1Char(',')) ? QLocale::DefaultNumberOptions
                                                               : QLocale::OmitGroupSeparator);
    return locale.toString(n, 'f', decimales);
}

QString FormatoFecha(const QVariant& v, const QString& picture) {
    QDateTime fecha = v.toDateTime();
    if (!fecha.isValid() && v.typeId() == QMetaType::QString)
        fecha = QDateTime::fromString(v.toString().trimmed(), Qt::ISODate);
    return fecha.isValid() ? fecha.toString(picture) : gUtil().ValorATexto(v);
}

// Whole minutes as hours and minutes, each in two digits at least ("01:30",
// "125:05"). A value that is no number prints as it is.
QString FormatoMinutos(const QVariant& v) {
    bool ok = false;
    const double n =
        v.typeId() == QMetaType::QString ? gUtil().TextoADoble(v.toString(), &ok) : v.toDouble(&ok);
    if (!ok || !std::isfinite(n) || std::abs(n) > 1e15) return gUtil().ValorATexto(v);
    const auto total = static_cast<long long>(std::llround(std::abs(n)));  // halves away from zero
    return HorasYMinutos(n < 0 ? -total : total, QStringLiteral(":"), SignoHoras::Adelante);
}

QString Valor(const Elemento& e, const Contexto& c, const QString& campo) {
    if (!c.filas) return {};
    const QVariant v = c.filas->Valor(c.fila, campo);
    if (v.isNull()) return {};
    if (e.minutos) return FormatoMinutos(v);
    if (!e.formatoNumero.isEmpty()) return FormatoNumero(v, e.formatoNumero);
    if (!e.formatoFecha.isEmpty()) return FormatoFecha(v, e.formatoFecha);
    return gUtil().ValorATexto(v);
}

QString Reemplazo(const Elemento& e, const Contexto& c, const QString& dentro) {
    const QString nombre = dentro.trimmed();
    if (nombre.startsWith(QLatin1Char('@')))
        return c.formulas ? c.formulas->value(nombre.mid(1).trimmed().toUpper()) : QString();
    if (nombre.compare(QLatin1String("Pagina"), Qt::CaseInsensitive) == 0) return QString::number(c.pagina);
    if (nombre.compare(QLatin1String("Paginas"), Qt::CaseInsensitive) == 0) return QString::number(c.paginas);
    if (nombre.contains(QLatin1Char('.'))) return Valor(e, c, nombre);
    return QLatin1Char('{') + dentro + QLatin1Char('}');
}

}  // namespace

QString TextoElemento(const Elemento& e, const Contexto& c) {
    static const QRegularExpression re(QStringLiteral("\\{([^{}]*)\\}"));
    QString r;
    qsizetype desde = 0;
    // One pass: a value that holds braces (rich text) is never read again.
    for (auto it = re.globalMatch(e.texto); it.hasNext();) {
        const auto m = it.next();
        r += e.texto.mid(desde, m.capturedStart() - desde) + Reemplazo(e, c, m.captured(1));
        desde = m.capturedEnd();
    }
    return r + e.texto.mid(desde);
}

}  // namespace qz::reporte
