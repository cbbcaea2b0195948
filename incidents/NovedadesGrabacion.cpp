/*
 * Turns the incident form's texts into what the save stores and compares: the priority's caption,
 * the entry's date-and-time text, and the equipment's counters. ContadoresDe copies a stored
 * equipment row into the form's counter set, leaving out its account. ContadoresDistintos compares
 * two sets field by field through MismoValorContador, which reads each text as a number or a date,
 * so only differing values are reported, not differing spellings.
 */
#include "incidents/NovedadesGrabacion.h"

#include "incidents/NovedadesAlmacen.h"
#include "platform/services/Textos.h"
#include "startup/Formatos.h"

namespace qz {
namespace {

QString Hora(const QString& hora) {
    // A blank hour becomes midnight; a readable one is rewritten as hh:mm:ss, and an unreadable
    // one is returned untrimmed, exactly as typed.
    if (hora.trimmed().isEmpty()) return QStringLiteral("00:00:00");
    const QDateTime t = LeeFecha(hora.trimmed());
    return t.isValid() ? FormateaFecha(t, QStringLiteral("hh:mm:ss")) : hora;
}

// A counter's value in one form: the number, the date and time, or the text
// itself when it reads as neither.
QString ValorHoras(const QString& texto) {
    // Blank counts as zero, so "" and "0" compare equal; numbers print with up to 15 significant
    // digits, so two spellings LeeNumero reads as one value give one text.
    if (texto.trimmed().isEmpty()) return QStringLiteral("0");
    const std::optional<double> n = LeeNumero(texto);
    return n ? QString::number(*n, 'g', 15) : texto.trimmed();
}

QString ValorFecha(const QString& texto) {
    // Blank gives an empty string, which only another blank matches; a readable date is put in ISO
    // form, so two spellings of one date compare equal.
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
        // Any value other than 1, 2 or 3, including 4 for a final status, is captioned Finalizada.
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

bool MismoValorContador(const QString& columna, const QString& a, const QString& b) {
    static const QStringList horas = {QStringLiteral("HsActuales"), QStringLiteral("HsSemanales"),
                                      QStringLiteral("HsMantenimiento"),
                                      QStringLiteral("HsMantenimientoEsp")};
    // Only the four hour columns compare as numbers; every other name, known or not, compares as a
    // date.
    if (horas.contains(columna, Qt::CaseInsensitive)) return ValorHoras(a) == ValorHoras(b);
    return ValorFecha(a) == ValorFecha(b);
}

QStringList ContadoresDistintos(const ContadoresNovedad& a, const ContadoresNovedad& b) {
    struct Par {
        const char* nombre;
        const QString* x;
        const QString* y;
    };
    const Par pares[] = {
        {"HsActuales", &a.HsActuales, &b.HsActuales},
        {"HsSemanales", &a.HsSemanales, &b.HsSemanales},
        {"HsMantenimiento", &a.HsMantenimiento, &b.HsMantenimiento},
        {"HsMantenimientoEsp", &a.HsMantenimientoEsp, &b.HsMantenimientoEsp},
        {"FhUltimoMantenimiento", &a.FhUltimoMantenimiento, &b.FhUltimoMantenimiento},
        {"FhProximoMantenimiento", &a.FhProximoMantenimiento, &b.FhProximoMantenimiento},
        {"FhProximoMantenimientoEsp", &a.FhProximoMantenimientoEsp, &b.FhProximoMantenimientoEsp},
        {"FhUltimoMantenimientoEsp", &a.FhUltimoMantenimientoEsp, &b.FhUltimoMantenimientoEsp},
    };
    QStringList distintos;
    for (const Par& p : pares) {
        const QString nombre = QString::fromLatin1(p.nombre);
        if (!MismoValorContador(nombre, *p.x, *p.y)) distintos << nombre;
    }
    return distintos;
}

bool MismosContadores(const ContadoresNovedad& a, const ContadoresNovedad& b) {
    return ContadoresDistintos(a, b).isEmpty();
}

}  // namespace qz
