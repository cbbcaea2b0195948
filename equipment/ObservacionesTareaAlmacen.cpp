/*
 * Fetches the observation text of one list row. The statement picks the daily-entries view or the
 * task view according to Realizadas, and joins it to its document for the account and plate.
 * LeeObservacionesTarea reads one column of the first row into the caller's string and reports
 * whether a row was found. The recordset is closed both on the normal path and when reading
 * throws.
 */
#include "equipment/ObservacionesTareaAlmacen.h"

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"

namespace qz {

QString SentenciaObservacionesTarea(bool Realizadas, const QString& Id) {
    // Id is appended without quotes, so it must be the row's numeric Id.
    if (Realizadas)
        return QStringLiteral("SELECT V_MV_Diarios.*,V_MV_CPTE.CUENTA,V_MV_CPTE.MATRICULA ") +
               QStringLiteral(" FROM V_MV_Diarios INNER JOIN V_MV_CPTE ON ") +
               QStringLiteral(
                   " V_MV_DIARIOS.TC = V_MV_CPTE.TC AND V_MV_DIARIOS.IDCOMPROBANTE = V_MV_CPTE.IDCOMPROBANTE "
                   "AND V_MV_DIARIOS.IDCOMPLEMENTO = V_MV_CPTE.IDCOMPLEMENTO ") +
               QStringLiteral("  WHERE V_MV_Diarios.ID = ") + Id;
    return QStringLiteral("SELECT V_MV_CpteTareas.*,V_MV_CPTE.CUENTA,V_MV_CPTE.MATRICULA ") +
           QStringLiteral(" FROM V_MV_CpteTareas INNER JOIN V_MV_CPTE ON ") +
           QStringLiteral(
               " V_MV_CpteTareas.TC = V_MV_CPTE.TC AND V_MV_CpteTareas.IDCOMPROBANTE = "
               "V_MV_CPTE.IDCOMPROBANTE "
               "AND V_MV_CpteTareas.IDCOMPLEMENTO = V_MV_CPTE.IDCOMPLEMENTO ") +
           QStringLiteral("  WHERE V_MV_CpteTareas.ID = ") + Id;
}

bool ObservacionesTareaAlmacen::LeeObservacionesTarea(bool Realizadas, const QString& Id,
                                                      QString& Observaciones) {
    ado::RecordsetPtr rs;
    // The recordset is opened forward-only and read-only.
    conexion_.AbrirRecordsetSQL(SentenciaObservacionesTarea(Realizadas, Id), rs, nullptr,
                                ado::adOpenForwardOnly, ado::adLockReadOnly, true, true);
    bool hallada = false;
    try {
        if (!rs->EOF_()) {
            // Daily entries keep their text in Observaciones; tasks keep it in
            // descripcionadicional.
            const QString columna =
                Realizadas ? QStringLiteral("Observaciones") : QStringLiteral("descripcionadicional");
            // When no row matches, Observaciones is left as it was, and the false return tells the
            // caller.
            Observaciones = gUtil().ValorATexto(rs->Fields(columna).Value());
            hallada = true;
        }
    } catch (...) {
        // The recordset is closed before the exception is passed on, so a failed read does not
        // leave it open.
        conexion_.CerrarRecordset(rs);
        throw;
    }
    conexion_.CerrarRecordset(rs);
    return hallada;
}

}  // namespace qz
