/*
 * Hands the reminder's seven texts, in order, to NovedadesAlmacen::GrabaEventoAgenda on the global
 * connection, so a brace list matches EventoAgenda's field order and any failure reaches the
 * caller.
 */
#include "incidents/Rt_Agenda.h"

#include "incidents/NovedadesAlmacen.h"
#include "platform/services/ClsConexion.h"

namespace qz {

void InsertaEventoAgenda(const QString& Asunto, const QString& Cuerpo, const QString& FechaHoraEvento,
                         const QString& TipoComprobante, const QString& NumeroComprobante,
                         const QString& CodigoMantenimiento, const QString& CuentaEvento) {
    NovedadesAlmacen(gConexion())
        .GrabaEventoAgenda({Asunto, Cuerpo, FechaHoraEvento, TipoComprobante, NumeroComprobante,
                            CodigoMantenimiento, CuentaEvento});
}

}  // namespace qz
