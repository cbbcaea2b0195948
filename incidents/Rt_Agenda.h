#pragma once
// The calendar's reminders: one row of CalendarEvents per follow-up entry, a
// zero-length appointment with its reminder 15 minutes before.
#include <QString>

namespace qz {

// The INSERT of the reminder; the date and time are read as the program reads
// typed dates (day first) and a text that is none raises error 13.
QString SentenciaEventoAgenda(const QString& Asunto, const QString& Cuerpo, const QString& FechaHoraEvento,
                              const QString& TipoComprobante, const QString& NumeroComprobante,
                              const QString& CodigoMantenimiento, const QString& CuentaEvento);

// Writes the reminder at once, outside any transaction. A refusal is shown
// (OK, the application's title) and is not raised.
void InsertaEventoAgenda(const QString& Asunto, const QString& Cuerpo, const QString& FechaHoraEvento,
                         const QString& TipoComprobante, const QString& NumeroComprobante,
                         const QString& CodigoMantenimiento, const QString& CuentaEvento);

}  // namespace qz
