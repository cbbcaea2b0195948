/*
 * Builds the SQL of one equipment's work-order history views, opens and closes those reads on the
 * held connection, and looks up a technician's name. Pending orders are 'OT', not cancelled and
 * not finished. Tasks and supplies come from finished 'ot' orders. A schedule is read by the id of
 * its order.
 */
#include "equipment/HistorialOTAlmacen.h"

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LecturaSQL.h"
#include "platform/services/LiteralesSQL.h"

namespace qz {

QString ConsultaOTPendientes(const QString& codigo) {
    return QStringLiteral(
               "select idcomprobante,FechaEstInicio,fechafinalizacion,comentarios,nombre from v_mv_cpte "
               "where tc='OT' and anulada=0 and finalizada=0 and codigomant = ") +
           CodigoSQL(codigo, kAnchoCodigoMaestro);
}

// Filters only on the equipment and the finished flag, with no order type or cancelled test as in
// the pending query. It adds the HS and KM columns.
QString ConsultaOTFinalizadas(const QString& codigo) {
    return QStringLiteral(
               "select idcomprobante,fechaestinicio,fechafinalizacion,comentarios,nombre, HS, KM from "
               "v_mv_cpte where codigomant = ") +
           CodigoSQL(codigo, kAnchoCodigoMaestro) + QStringLiteral(" and finalizada = 1 ");
}

// Carries idtecnico so each task row can show its technician's name through NombreTecnicoOT.
QString ConsultaTareasOT(const QString& codigo) {
    return QStringLiteral(
               "select v_Mv_diarios.fecha,v_mv_diarios.descripcion,v_mv_diarios.minutos,"
               "v_mv_diarios.observaciones,v_mv_cpte.nombre,v_mv_diarios.idcomprobante, "
               "v_mv_diarios.idtecnico from v_mv_diarios inner join v_mv_cpte on v_mv_diarios.idcomprobante "
               "= "
               "v_mv_cpte.idcomprobante where v_mv_cpte.tc='ot' and v_mv_cpte.finalizada=1 and "
               "v_mv_cpte.codigomant = ") +
           CodigoSQL(codigo, kAnchoCodigoMaestro);
}

QString ConsultaInsumosOT(const QString& codigo) {
    return QStringLiteral(
               "select v_mv_cpteinsumos.idcomprobante,v_mv_cpteinsumos.descripcion,v_mv_cpteinsumos.cantidad,"
               "v_mv_cpte.fecha from v_mv_cpteinsumos inner join v_mv_cpte on v_mv_cpteinsumos.idcomprobante "
               "= "
               "v_mv_cpte.idcomprobante where v_mv_cpteinsumos.tc = 'OT' and v_mv_cpte.finalizada=1 and "
               "v_mv_cpte.codigomant=") +
           CodigoSQL(codigo, kAnchoCodigoMaestro);
}

// The order id goes in as a text literal through TextoSQL.
QString ConsultaCronogramaOT(const QString& idComprobante) {
    return QStringLiteral("select * from v_mv_cronograma where idcomprobante = ") + TextoSQL(idComprobante);
}

ado::RecordsetPtr HistorialOTAlmacen::AbreConsultaOT(const QString& sql) {
    return AbreLectura(conexion_, sql);
}

void HistorialOTAlmacen::CierraConsultaOT(ado::RecordsetPtr& rs) {
    conexion_.CerrarRecordset(rs);
}

// An invalid or null id returns an empty name without running a query. Otherwise the Nombre column
// of V_TA_TECNICOS is read where IdTecnico matches the id's text.
QString HistorialOTAlmacen::NombreTecnicoOT(const QVariant& idTecnico) {
    if (!idTecnico.isValid() || idTecnico.isNull()) return {};
    return conexion_.ObtieneDescripcion(QStringLiteral("V_TA_TECNICOS"), idTecnico.toString(),
                                        QStringLiteral("Nombre"), QStringLiteral("IdTecnico"), 8);
}

}  // namespace qz
