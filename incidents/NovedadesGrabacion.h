#pragma once
// What the incident save and its follow-up entry take of the form, without
// widgets: the entry's values, the priority's caption, the date and time, and
// the equipment's counters compared with those stored. The statements are
// built by incidents/NovedadesAlmacen.
#include <QString>
#include <QStringList>

namespace qz {

// What the save takes of the form.
struct DatosNovedad {
    QString Fecha, Hora;  // FECHAHORA = Fecha + " " + Hora as "hh:mm:ss"
    QString IdTarea;      // at width 4
    QString Cuenta;       // unchanged
    QString Detalle;
    QString Inicio, Fin, Tiempo;  // the stopwatch's texts
    int Prioridad = 2;            // 1-3 the options, 4 none of them
    QString Para;                 // the assignee, trimmed
    QString CodigoEstado;         // trimmed, at width 4
    QString Numero;
    QString CodigoMant;  // trimmed, at width 25
};

// The caption of a priority in the memo's subject: "Alta", "Intermedia", "Baja", "Finalizada".
QString CaptionPrioridad(int prioridad);

// "date hh:mm:ss": a blank hour is 00:00:00; an hour that is no time is kept as typed.
QString FechaHoraNovedad(const QString& fecha, const QString& hora);

// The equipment's counters as the form holds them.
struct ContadoresNovedad {
    QString HsActuales, HsSemanales, HsMantenimiento, FhUltimoMantenimiento, FhProximoMantenimiento,
        FhProximoMantenimientoEsp, FhUltimoMantenimientoEsp, HsMantenimientoEsp;
};
// The stored counters as the save writes them.
struct ContadoresEquipo;
ContadoresNovedad ContadoresDe(const ContadoresEquipo& e);
// The counters whose values differ between two sets, by their DataFields,
// whatever their texts' form: hours as numbers (blank is 0), dates as dates
// (blank is none).
QStringList ContadoresDistintos(const ContadoresNovedad& a, const ContadoresNovedad& b);
// Whether two texts of the counter `columna` (its DataField, any case) hold
// one value, compared so.
bool MismoValorContador(const QString& columna, const QString& a, const QString& b);
// Whether two sets of counters hold the same values, compared so.
bool MismosContadores(const ContadoresNovedad& a, const ContadoresNovedad& b);

// What the incident window's saves left in one equipment's counters.
struct ContadoresDejados {
    // As stored right after the last save that wrote them, read back then.
    ContadoresNovedad valores;
    // The counters, by their DataFields, whose value a save took from the
    // user: typed in the window (even over the value it showed), or handed to
    // it typed and so not what the row held. A later save keeps each as the
    // user gave it unless the user types it over again.
    QStringList delUsuario;
};

}  // namespace qz
