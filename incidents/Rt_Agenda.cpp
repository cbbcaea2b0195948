#include "incidents/Rt_Agenda.h"

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/Formatos.h"

namespace qz {

QString SentenciaEventoAgenda(const QString& Asunto, const QString& Cuerpo, const QString& FechaHoraEvento,
                              const QString& TipoComprobante, const QString& NumeroComprobante,
                              const QString& CodigoMantenimiento, const QString& CuentaEvento) {
    const QDateTime momento = LeeFecha(FechaHoraEvento.trimmed());
    if (!momento.isValid()) throw TypeMismatchError(QStringLiteral("Rt_Agenda"));
    const QString fecha = FechaSQL(momento);
    return QStringLiteral(
               "INSERT INTO CalendarEvents (NombreAgenda, Subject, Body, StartDateTime, EndDateTime, "
               "IsReminder, "
               "ReminderMinutesBeforeStart, RecurrenceState, BusyStatus, location, ImportanceLevel, LabelID, "
               "ScheduleID, RecurrencePatternID, IsRecurrenceExceptionDeleted, IsAllDayEvent, IsMeeting, "
               "IsPrivate, RemainderSoundFile, CustomPropertiesXMLData, CustomIconsIDs, tc, IdComprobante, "
               "Mantenimiento, Cuenta) VALUES(") +
           TextoSQL(gConexion().Usuario) + QStringLiteral(", ") + TextoSQL(Asunto) + QStringLiteral(", ") +
           TextoSQL(Cuerpo) + QStringLiteral(", ") + fecha + QStringLiteral(", ") + fecha +
           QStringLiteral(", 1, 15, 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', ") +
           TextoSQL(TipoComprobante) + QStringLiteral(", ") + TextoSQL(NumeroComprobante) +
           QStringLiteral(", ") + CodigoSQL(CodigoMantenimiento.trimmed(), kAnchoCodigoMaestro) +
           QStringLiteral(", ") + TextoSQL(CuentaEvento) + QStringLiteral(");");
}

void InsertaEventoAgenda(const QString& Asunto, const QString& Cuerpo, const QString& FechaHoraEvento,
                         const QString& TipoComprobante, const QString& NumeroComprobante,
                         const QString& CodigoMantenimiento, const QString& CuentaEvento) {
    gConexion().EjecutarSQL(SentenciaEventoAgenda(Asunto, Cuerpo, FechaHoraEvento, TipoComprobante,
                                                  NumeroComprobante, CodigoMantenimiento, CuentaEvento));
}

}  // namespace qz
