#pragma once
// The statements of the incident save and of its follow-up entry, built from
// the form's texts without widgets: the entry (INSERT, or UPDATE by ID), the
// memo to the assignee and the update of the equipment's counters. Values
// reach SQL only as literals, apostrophes kept.
#include <QString>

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

// The entry's statement: UPDATE " WHERE ID = " + id when `existe`, else the
// INSERT. PRIORIDAD is 4 when the status is a final one.
QString SentenciaNovedad(const DatosNovedad& d, bool existe, const QString& id);

// The memo call, a line break first: sender, recipient (not trimmed), the
// subject with the priority's caption, and the detail (over 255 characters:
// its first 240 and " ...").
QString SentenciaMemo(const QString& remitente, const QString& destinatario, int prioridad,
                      const QString& detalle);

// The equipment's counters as the form holds them.
struct ContadoresNovedad {
    QString HsActuales, HsSemanales, HsMantenimiento, FhUltimoMantenimiento, FhProximoMantenimiento,
        FhProximoMantenimientoEsp, FhUltimoMantenimientoEsp, HsMantenimientoEsp;
};
// "UPDATE V_MA_MANTENIMIENTOS SET ..." of the equipment: blank hours 0,
// blank dates NULL; an hour that is no number raises error 13.
QString SentenciaEquipoNovedad(const ContadoresNovedad& c, const QString& codigoMant);

// The stored counters as the save writes them.
struct ContadoresEquipo;
ContadoresNovedad ContadoresDe(const ContadoresEquipo& e);
// Whether two sets of counters hold the same values, whatever their texts'
// form: hours as numbers (blank is 0), dates as dates (blank is none).
bool MismosContadores(const ContadoresNovedad& a, const ContadoresNovedad& b);

}  // namespace qz
