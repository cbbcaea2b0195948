#pragma once
// The calendar's reminders: one row of CalendarEvents per follow-up entry, a
// zero-length appointment with its reminder 15 minutes before.
#include <QString>

namespace qz {

// Writes the reminder at once through the incident store, in the caller's
// transaction when there is one (the follow-up's, so that an entry never stays
// without its reminder). The date and time are read as the program reads typed
// dates (day first); a text that is none raises error 13. A refusal is raised
// to the caller.
void InsertaEventoAgenda(const QString& Asunto, const QString& Cuerpo, const QString& FechaHoraEvento,
                         const QString& TipoComprobante, const QString& NumeroComprobante,
                         const QString& CodigoMantenimiento, const QString& CuentaEvento);

}  // namespace qz
