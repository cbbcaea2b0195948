/*
 * Builds the SQL text of the maintenance sheet's reads and opens and closes those reads on the
 * connection the store holds. Each statement joins fixed SQL with the equipment code through
 * CodigoSQL at the master-code width, and with accounts and typed dates through TextoSQL. The
 * section statements keep only 'ot' work orders of one equipment and one account. History, tasks
 * and supplies each add the optional date range from CondicionFechasFicha, each on its own date
 * column.
 */
#include "equipment/FichaMantenimientoAlmacen.h"

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"

namespace qz {

QString SentenciaEquipoFicha(const QString& codigo) {
    return QStringLiteral("select * from v_ma_mantenimientos where codigo= ") +
           CodigoSQL(codigo, kAnchoCodigoMaestro);
}

// Only this statement trims the code before CodigoSQL. The group by gives one row per account,
// however many orders name it. The inner join drops orders whose equipment code has no row in the
// maintenance view.
QString SentenciaCuentasFicha(const QString& codigo) {
    return QStringLiteral(
               "select v_mv_cpte.cuenta from v_mv_cpte inner join v_ma_mantenimientos on "
               "v_mv_cpte.codigomant = v_ma_mantenimientos.codigo where v_mv_cpte.codigomant=") +
           CodigoSQL(codigo.trimmed(), kAnchoCodigoMaestro) + QStringLiteral(" group by v_mv_cpte.cuenta");
}

// The inner join on the province table leaves out a customer whose province code has no row there,
// so that account reads no customer at all.
QString SentenciaClienteFicha(const QString& cuenta) {
    return QStringLiteral(
               "select vt_clientes.razon_social,vt_clientes.calle,vt_clientes.numero,vt_clientes.cpostal,"
               "vt_clientes.localidad,vt_clientes.telefono,vt_clientes.numero_documento,"
               "ta_estados.descripcion as provincia from vt_clientes inner join ta_estados on "
               "vt_clientes.provincia = ta_estados.codigo where vt_clientes.codigo = ") +
           TextoSQL(cuenta);
}

// Each clause starts with " and ", so it can only follow an existing where clause. Blank desde and
// hasta give "", which means no date filter. A desde of " X " alone gives " and <columna> >= " +
// TextoSQL("X").
QString CondicionFechasFicha(const QString& columna, const QString& desde, const QString& hasta) {
    QString condicion;
    if (!desde.trimmed().isEmpty())
        condicion += QStringLiteral(" and ") + columna + QStringLiteral(" >= ") + TextoSQL(desde.trimmed());
    if (!hasta.trimmed().isEmpty())
        condicion += QStringLiteral(" and ") + columna + QStringLiteral(" <= ") + TextoSQL(hasta.trimmed());
    return condicion;
}

// Covers only unfinished, uncancelled orders, with no date filter. The comments column comes from
// the order, not from the schedule row.
QString SentenciaCronogramaFicha(const QString& codigo, const QString& cuenta) {
    return QStringLiteral(
               "select v_mv_cronograma.*,v_mv_cpte.comentarios as comentarios from v_mv_cronograma "
               "inner join v_mv_cpte on v_mv_cronograma.idcomprobante=v_mv_cpte.idcomprobante where "
               "v_mv_cpte.tc='ot' and v_mv_cpte.finalizada=0 and v_mv_cronograma.codigomant=") +
           CodigoSQL(codigo, kAnchoCodigoMaestro) +
           QStringLiteral(" and  v_mv_cpte.anulada=0 and v_mv_cronograma.cuenta=") + TextoSQL(cuenta);
}

// Covers finished orders, with the date range applied to the estimated start date.
QString SentenciaHistorialFicha(const QString& codigo, const QString& cuenta, const QString& desde,
                                const QString& hasta) {
    return QStringLiteral(
               "select idcomprobante,fechaestinicio,fechafinalizacion,comentarios from v_mv_cpte where "
               "tc='ot' and finalizada=1 and codigomant=") +
           CodigoSQL(codigo, kAnchoCodigoMaestro) + QStringLiteral(" and cuenta = ") + TextoSQL(cuenta) +
           CondicionFechasFicha(QStringLiteral("fechaestinicio"), desde, hasta);
}

// Reads the diary rows of finished orders and filters them on the diary's own date, not on the
// order's date.
QString SentenciaTareasFicha(const QString& codigo, const QString& cuenta, const QString& desde,
                             const QString& hasta) {
    return QStringLiteral(
               "select v_mv_diarios.idcomprobante,v_mv_diarios.fecha,v_mv_diarios.descripcion,"
               "v_mv_diarios.minutos,v_mv_diarios.observaciones from v_mv_diarios inner join v_mv_cpte on "
               "v_mv_diarios.idcomprobante = v_mv_cpte.idcomprobante where v_mv_cpte.tc='ot' and "
               "v_mv_cpte.finalizada=1 and v_mv_cpte.codigomant = ") +
           CodigoSQL(codigo, kAnchoCodigoMaestro) + QStringLiteral(" and v_mv_cpte.cuenta = ") +
           TextoSQL(cuenta) + CondicionFechasFicha(QStringLiteral("v_mv_diarios.fecha"), desde, hasta);
}

// The order type is tested on the supplies table, but the date range uses the order's date.
QString SentenciaInsumosFicha(const QString& codigo, const QString& cuenta, const QString& desde,
                              const QString& hasta) {
    return QStringLiteral(
               "select v_mv_cpte.fecha,v_mv_cpteinsumos.idcomprobante,v_mv_cpteinsumos.descripcion,"
               "v_mv_cpteinsumos.cantidad from v_mv_cpteinsumos inner join v_mv_cpte on "
               "v_mv_cpteinsumos.idcomprobante = v_mv_cpte.idcomprobante where v_mv_cpteinsumos.tc='ot' "
               "and v_mv_cpte.finalizada=1 and v_mv_cpte.codigomant=") +
           CodigoSQL(codigo, kAnchoCodigoMaestro) + QStringLiteral("and v_mv_cpte.cuenta=") +
           TextoSQL(cuenta) + CondicionFechasFicha(QStringLiteral("v_mv_cpte.fecha"), desde, hasta);
}

// Forward-only and read-only, so the sections can only walk their rows once, from first to last.
void FichaMantenimientoAlmacen::AbreLecturaFicha(const QString& sql, ado::RecordsetPtr& rs) {
    conexion_.AbrirRecordsetSQL(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, -1);
}

void FichaMantenimientoAlmacen::CierraLecturaFicha(ado::RecordsetPtr& rs) {
    conexion_.CerrarRecordset(rs);
}

}  // namespace qz
