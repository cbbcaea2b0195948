#include "incidents/NovedadesGrabacion.h"

#include "incidents/NovedadesAlmacen.h"
#include "platform/services/Textos.h"
#include "startup/Formatos.h"

namespace qz {
namespace {

QString Hora(const QString& hora) {
    if (hora.trimmed().isEmpty()) return QStringLiteral("00:00:00");
    const QDateTime t = LeeFecha(hora.trimmed());
    return t.isValid() ? FormateaFecha(t, QStringLiteral("hh:mm:ss")) : hora;
}

// A counter's value in one form: the number, the date and time, or the text
// itself when it reads as neither.
QString ValorHoras(const QString& texto) {
    if (texto.trimmed().isEmpty()) return QStringLiteral("0");
    const std::optional<double> n = LeeNumero(texto);
    return n ? QString::number(*n, 'g', 15) : texto.trimmed();
}

QString ValorFecha(const QString& texto) {
    if (texto.trimmed().isEmpty()) return QString();
    const QDateTime f = LeeFecha(texto.trimmed());
    return f.isValid() ? f.toString(Qt::ISODate) : texto.trimmed();
}

}  // namespace

QString CaptionPrioridad(int prioridad) {
    switch (prioridad) {
        case 1:
            return QStringLiteral("Alta");
        case 2:
            return QStringLiteral("Intermedia");
        case 3:
            return QStringLiteral("Baja");
        default:
            return QStringLiteral("Finalizada");
    }
}

QString FechaHoraNovedad(const QString& fecha, const QString& hora) {
    return fecha + QStringLiteral(" ") + Hora(hora);
}

ContadoresNovedad ContadoresDe(const ContadoresEquipo& e) {
    ContadoresNovedad c;
    c.HsActuales = e.HsActuales;
    c.HsSemanales = e.HsSemanales;
    c.HsMantenimiento = e.HsMantenimiento;
    c.FhUltimoMantenimiento = e.FhUltimoMantenimiento;
    c.FhProximoMantenimiento = e.FhProximoMantenimiento;
    c.FhProximoMantenimientoEsp = e.FhProximoMantenimientoEsp;
    c.FhUltimoMantenimientoEsp = e.FhUltimoMantenimientoEsp;
    c.HsMantenimientoEsp = e.HsMantenimientoEsp;
    return c;
}

bool MismosContadores(const ContadoresNovedad& a, const ContadoresNovedad& b) {
    const std::pair<const QString*, const QString*> horas[] = {
        {&a.HsActuales, &b.HsActuales},
        {&a.HsSemanales, &b.HsSemanales},
        {&a.HsMantenimiento, &b.HsMantenimiento},
        {&a.HsMantenimientoEsp, &b.HsMantenimientoEsp},
    };
    const std::pair<const QString*, const QString*> fechas[] = {
        {&a.FhUltimoMantenimiento, &b.FhUltimoMantenimiento},
        {&a.FhProximoMantenimiento, &b.FhProximoMantenimiento},
        {&a.FhProximoMantenimientoEsp, &b.FhProximoMantenimientoEsp},
        {&a.FhUltimoMantenimientoEsp, &b.FhUltimoMantenimientoEsp},
    };
    for (const auto& [x, y] : horas)
        if (ValorHoras(*x) != ValorHoras(*y)) return false;
    for (const auto& [x, y] : fechas)
        if (ValorFecha(*x) != ValorFecha(*y)) return false;
    return true;
}

}  // namespace qz
