/*
 * Describes the incident list's columns and formats the cells of one row, with no widgets or
 * database. ColumnasNovedades is the static column table. OrdenPosicionesNovedades lists the
 * headers whose stored places are applied, and ColumnaNovedadDe finds a header's entry. The
 * remaining functions each turn one field into cell text; Null and out-of-range values end in the
 * errors the header names.
 */
#include "equipment/NovedadesEquipoLogica.h"

#include <QDateTime>
#include <limits>

#include "platform/data/VbError.h"
#include "platform/services/ClsUtil.h"
#include "startup/Formatos.h"

namespace qz {

const std::vector<ColumnaNovedad>& ColumnasNovedades() {
    // Three columns share the layout key "De": "De" itself with place 0, and "Numero" and
    // "CodigoEstado", both with default place 6. "ID" has a default width of 0.
    static const std::vector<ColumnaNovedad> columnas = {
        {"Hora", "Hora", 1000, 1},   {"Asignado a", "Usuario", 1500, 2}, {"Cuenta", "Cuenta", 2000, 3},
        {"Tarea", "Tarea", 2000, 4}, {"Detalle", "Detalle", 3500, 5},    {"De", "De", 1500, 0},
        {"Numero", "De", 1000, 6},   {"CodigoEstado", "De", 1000, 6},    {"ID", "ID", 0, 7},
    };
    return columnas;
}

const QStringList& OrdenPosicionesNovedades() {
    // "De" is left out of this order, matching its place of 0.
    static const QStringList orden = {"Hora",    "Asignado a", "Cuenta",       "Tarea",
                                      "Detalle", "Numero",     "CodigoEstado", "ID"};
    return orden;
}

const ColumnaNovedad* ColumnaNovedadDe(const QString& encabezado) {
    for (const ColumnaNovedad& c : ColumnasNovedades())
        if (encabezado == QLatin1String(c.encabezado)) return &c;
    return nullptr;
}

std::int16_t PosicionNovedad(long valor) {
    // Example: 40000 raises the overflow error, while -5 passes unchanged.
    if (valor < std::numeric_limits<std::int16_t>::min() || valor > std::numeric_limits<std::int16_t>::max())
        throw OverflowError(QStringLiteral("PosicionNovedad"));
    return static_cast<std::int16_t>(valor);
}

QString TextoFilaNovedad(const QVariant& prioridad) {
    return QString(100, QLatin1Char(' ')) + gUtil().ValorATexto(prioridad);
}

int IconoPrioridad(const QVariant& prioridad) {
    if (EsNulo(prioridad)) throw InvalidUseOfNullError(QStringLiteral("IconoPrioridad"));
    // A non-text priority is read through its text form. Example: "3" gives 3, while 300 or -1
    // give 0.
    const double n = ValorNumerico(prioridad.toString());
    // A picture index outside the list shows none; only its size matters here.
    return n >= 0 && n <= 255 ? static_cast<int>(n) : 0;
}

QString HoraNovedad(const QVariant& fechaHora) {
    static const QString kFormato = QStringLiteral("DD/MM/YYYY HH:MM:SS");
    if (EsNulo(fechaHora)) return QString();
    // A date-time value is formatted directly; any other value is first read as text and parsed as
    // a date.
    if (fechaHora.metaType().id() == QMetaType::QDateTime)
        return FormateaFecha(fechaHora.toDateTime(), kFormato);
    const QString texto = gUtil().ValorATexto(fechaHora);
    const QDateTime leida = LeeFecha(texto);
    return leida.isValid() ? FormateaFecha(leida, kFormato) : texto;
}

QString DetalleNovedad(const QVariant& detalle) {
    // Only complete CR LF pairs change: "a\r\nb" becomes "a b".
    return gUtil().ValorATexto(detalle).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

QString EstadoNovedad(const QVariant& codigo, const QString& descripcion) {
    // The code is not trimmed, so any padding it carries stays in the cell.
    return gUtil().ValorATexto(codigo) + QLatin1Char(' ') + descripcion;
}

}  // namespace qz
