/*
 * Builds the SQL text the document picker runs for a type, its pending mode, a search condition
 * and the caller's filter, and runs the single look-ups that listed rows and the document engine
 * ask for. TextoConsultaCptes is the entry point. It tests the type and pending flag in a fixed
 * order and hands most cases to helpers. Each helper appends the type literal, the condition from
 * CondicionBusqueda and, when it is not blank, the filter. ComprobantesAlmacen works through one
 * connection. Each of its look-ups opens a recordset, reads it and closes it before returning.
 */
#include "documents/ComprobantesAlmacen.h"

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LecturaSQL.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/Textos.h"
#include "startup/Configuracion.h"

namespace qz {
namespace {

// A filter made only of spaces counts as none.
bool EnBlanco(const QString& f) {
    return f.trimmed().isEmpty();
}

// " AND " + F, or nothing for a blank F (the queries that leave it out).
QString YFiltro(const QString& f) {
    // "ANULADA = 0" becomes " AND ANULADA = 0", while "   " becomes an empty string.
    return EnBlanco(f) ? QString() : QStringLiteral(" AND ") + f;
}

// Each head ends in "TC = ": the type's literal follows.
const QString kOrden = QStringLiteral(" ORDER BY IDCOMPROBANTE DESC");
const QString kCabezaRemitosContado = QStringLiteral(
    " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe, '' AS OBSERVACIONES "
    "FROM V_RemitosPendientes with(nolock) WHERE TC = ");
const QString kCabezaRemitos = QStringLiteral(
    " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe, OBSERVACIONES  "
    "FROM V_MV_CPTE with(nolock) WHERE COMPLEMENTARIO = 0 AND TC = ");
const QString kCabezaOTPendientes = QStringLiteral(
    " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, IDCOMPlemento , ID,FECHA, Importe "
    "FROM V_OT_Pendientes with(nolock) WHERE TC = ");
const QString kListaPedidos =
    QStringLiteral(" SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe");
const QString kColumnasPedido = QStringLiteral(", IdPalm, Observaciones");
const QString kListaPresupuestos = QStringLiteral(
    " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe, comentarios FROM ");

// `tc` is the type's literal.
QString RemitosPendientes(const EstadoConsulta& e, const QString& tc, const QString& cond,
                          const LectorSwitch& activo) {
    const QString& f = e.Filtro;
    // With a filter, the cash switch alone selects the pending cash view. Without a filter,
    // EntregaParcialRemito must also be off.
    const bool contado = activo(QStringLiteral("UsaRemitoContado"));
    if (!EnBlanco(f)) {
        if (contado)  // cash delivery notes still pending, filtered
            return kCabezaRemitosContado + tc + " " + cond + " AND " + f + kOrden;
        // delivery notes still open, filtered
        return kCabezaRemitos + tc + cond + " AND " + f +
               "  AND FINALIZADA = 0 AND BLOQUEADA = 0 ORDER BY IDCOMPROBANTE DESC";
    }
    // Trace with no filter, UsaRemitoContado on and EntregaParcialRemito on: this test fails and
    // the query falls through to the open notes of V_MV_CPTE.
    if (contado && !activo(QStringLiteral("EntregaParcialRemito")))
        return kCabezaRemitosContado + tc + cond + kOrden;  // cash delivery notes still pending
    // Notes that are finalized or blocked are left out.
    return kCabezaRemitos + tc + cond +
           " AND FINALIZADA = 0 AND BLOQUEADA = 0 ORDER BY IDCOMPROBANTE DESC";  // delivery notes still open
}

// Both branches list orders that are neither finalized nor cancelled. Only the filter and the
// spacing differ.
QString Pedidos(const EstadoConsulta& e, const QString& tc, const QString& cond) {
    if (!EnBlanco(e.Filtro))  // open orders, filtered
        return kListaPedidos + ", FechaPreparacion" + kColumnasPedido +
               " FROM V_MV_CPTE  with(nolock)  WHERE TC = " + tc + cond + " AND " + e.Filtro +
               " AND FINALIZADA = 0 and anulada = 0" + kOrden;
    return kListaPedidos + ",FechaPreparacion" + kColumnasPedido +
           " FROM V_MV_CPTE with(nolock) WHERE TC = " + tc + cond + " AND FINALIZADA = 0 and anulada = 0" +
           kOrden;  // open orders
}

// The filtered branch reads V_MV_CPTE and limits it to unfinished quotes itself. The unfiltered
// branch reads V_PR_PENDIENTES and adds no such limit. Both require APROBADO = 1.
QString Presupuestos(const EstadoConsulta& e, const QString& tc, const QString& cond) {
    if (!EnBlanco(e.Filtro))  // approved quotes still open, filtered
        return kListaPresupuestos + "V_MV_CPTE with(nolock) WHERE TC = " + tc + cond +
               " AND APROBADO = 1 AND " + e.Filtro + " AND FINALIZADA = 0" + kOrden;
    return kListaPresupuestos + "V_PR_PENDIENTES with(nolock)  WHERE TC = " + tc + cond +
           " AND APROBADO = 1" + kOrden;  // approved quotes still pending
}

// "where" in any case, inside words too, for the types that take the
// caller's condition after their own.
void QuitaWhere(QString& filtro) {
    // Every occurrence is removed, in any case and inside words too. For example, "WHERE CUENTA =
    // 1" becomes " CUENTA = 1", and "nowhere" becomes "no".
    if (filtro.contains(QLatin1String("where"), Qt::CaseInsensitive))
        filtro.replace(QLatin1String("where"), QString(), Qt::CaseInsensitive);
}

QString OtrosTipos(const EstadoConsulta& e, const QString& tc, const QString& cond) {
    // The delivery-note test reads e.TC, not the literal. Delivery notes always add COMPLEMENTARIO
    // = 0, and without a filter they also add BLOQUEADA = 0.
    const bool remito = EsIgual(e.TC, "RM");
    if (!EnBlanco(e.Filtro))
        return QStringLiteral("SELECT * FROM V_MV_CPTE  with(nolock)  WHERE ") +
               (remito ? QStringLiteral("COMPLEMENTARIO = 0 AND ") : QString()) + "TC = " + tc + cond +
               " AND " + e.Filtro +
               " ORDER BY  IDCOMPROBANTE DESC, IDCOMPLEMENTO ASC  ";  // any other type, filtered
    return QStringLiteral("SELECT * FROM V_MV_CPTE  with(nolock)  WHERE ") +
           (remito ? QStringLiteral("COMPLEMENTARIO = 0 AND BLOQUEADA = 0 AND ") : QStringLiteral("  ")) +
           "TC = " + tc + cond + " ORDER BY IDCOMPROBANTE DESC, IDCOMPLEMENTO ASC";  // any other type
}

// The purchase documents and the entry types, which take no pending mode.
std::optional<QString> SinPendientes(EstadoConsulta& e, const QString& tc, const QString& cond) {
    // Returns nullopt for any type it does not handle, so TextoConsultaCptes goes on with its
    // remaining checks.
    const QString& f = e.Filtro;
    // Third-party documents ignore the type literal, the search condition and the filter.
    if (EsIgual(e.TC, "T3"))  // third-party documents
        return QStringLiteral(
            "SELECT * FROM V_MV_CPTETERCEROS  with(nolock)  ORDER BY ID,IDCOMPROBANTE, IDCOMPLEMENTO");
    if (EsUno(e.TC, {"NCPE", "NDPR"})) {
        // Entry types read MV_ASIENTOS and do not take the search condition.
        const QString cabeza = QStringLiteral("SELECT * FROM MV_ASIENTOS  with(nolock)  WHERE TC = ") + tc;
        if (!EnBlanco(f))  // entries of the type, filtered
            return cabeza + " AND " + f + " ORDER BY SUCURSAL, NUMERO, LETRA DESC ";
        // entries of the type, each entry's first line
        return cabeza + " AND SECUENCIA = 1 ORDER BY SUCURSAL, NUMERO, LETRA DESC";
    }
    // Purchase types read C_MV_CPTE whatever the pending flag. Pending "RMC" is caught by
    // TextoConsultaCptes before it reaches this point.
    if (EsUno(e.TC, {"FCC", "NCC", "NCCP", "NDC", "RMC"})) {
        const QString cabeza =
            QStringLiteral("SELECT * FROM C_MV_CPTE  with(nolock)  WHERE TC = ") + tc + cond;
        if (!EnBlanco(f)) return cabeza + " AND " + f + kOrden + " ";  // purchase documents, filtered
        return cabeza + kOrden;                                        // purchase documents
    }
    return std::nullopt;
}

QString OrdenesYPendientes(EstadoConsulta& e, const QString& tc, const QString& cond) {
    // The cleaning changes the caller's EstadoConsulta, so the filter stays stripped after the
    // call returns.
    QuitaWhere(e.Filtro);
    const QString& f = e.Filtro;
    // The joining " AND " is added only when there is a filter to follow it.
    const QString j = EnBlanco(f) ? QString() : QStringLiteral(" AND ");
    // Purchase orders must be approved, not finished and not cancelled. The filter follows the
    // search condition.
    if (EsIgual(e.TC, "OC"))  // approved purchase orders still open
        return " SELECT FECHA, CUENTA , NOMBRE, ANULADA, APROBADO, TC,IDCOMPROBANTE, ID,Importe, "
               "comentarios, "
               "Garantia FROM C_MV_CPTE  with(nolock) WHERE TC = " +
               tc + cond + " AND (APROBADO = 1) AND (FINALIZADO = 0) AND (ANULADA = 0)" + j + f + kOrden;
    // Here the filter comes before the search condition. For example, "TC = tc  AND x AND NOMBRE
    // LIKE ...  AND FINALIZADA = 0".
    return " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe FROM V_MV_CPTE "
           "with(nolock) WHERE TC = " +
           tc + " " + j + f + " " + cond + "  AND FINALIZADA = 0" +
           kOrden;  // documents of the type still open
}

}  // namespace

// Both boxes are tested, and the number box's condition replaces the name box's, so at most one
// condition results. For example, name "Perez" with number "0012" gives "AND IDCOMPROBANTE LIKE"
// with "%0012%".
QString CondicionBusqueda(const QString& nombre, const QString& numero) {
    const auto buscada = [](const QString& texto, const QString& inicial) {
        // An empty box, or one that still matches its initial text by EsIgual, adds nothing.
        return !texto.isEmpty() && !EsIgual(texto, inicial);
    };
    QString cond;
    if (buscada(nombre, kBuscarNombre))
        cond = QStringLiteral("AND NOMBRE LIKE ") + TextoSQL("%" + nombre.trimmed() + "%") + " ";
    if (buscada(numero, kBuscarNumero))
        cond = QStringLiteral("AND IDCOMPROBANTE LIKE ") + TextoSQL("%" + numero.trimmed() + "%") + " ";
    return cond;
}

bool SwitchCfg(const QString& clave) {
    // Reads the key through Cfg and compares it with "SI" by EsIgual.
    return EsIgual(Cfg(clave), "SI");
}

// The order of checks matters. Pending "RMC" must be tested before SinPendientes, which would
// otherwise send it to C_MV_CPTE, and pending "RM" is the only path that calls `activo`.
QString TextoConsultaCptes(EstadoConsulta& e, const QString& cond, const LectorSwitch& activo) {
    // The type becomes a literal through CodigoSQL at width 4.
    const QString tc = CodigoSQL(e.TC.trimmed(), 4);
    const QString& f = e.Filtro;
    const bool p = e.Pendiente;
    if (p && EsIgual(e.TC, "RMC"))  // purchase delivery notes still pending
        return " SELECT CUENTA , ANULADA, Nombre, TC,IDCOMPROBANTE, ID,FECHA, Importe FROM "
               "C_RemitosPendientes "
               "with(nolock) WHERE TC = " +
               tc + " " + cond + YFiltro(f) + kOrden;
    if (p && EsIgual(e.TC, "RM")) return RemitosPendientes(e, tc, cond, activo);
    if (std::optional<QString> sql = SinPendientes(e, tc, cond)) return *sql;
    if (p && EsIgual(e.TC, "OT"))  // work orders still pending
        return " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, IDCOMPlemento,ID,FECHA, "
               "Importe "
               "FROM V_OT_Pendientes with(nolock) WHERE TC = " +
               tc + cond + YFiltro(f) + kOrden;
    // Work orders that are not pending still read V_OT_Pendientes, through the same head as
    // pending ones.
    if (EsIgual(e.TC, "OT")) {
        if (!EnBlanco(f))
            return kCabezaOTPendientes + tc + cond + " AND " + f + kOrden;  // work orders, filtered
        return kCabezaOTPendientes + tc + cond + " " + kOrden;              // work orders
    }
    if (p && EsIgual(e.TC, "NP")) return Pedidos(e, tc, cond);
    if (p && EsIgual(e.TC, "PR")) return Presupuestos(e, tc, cond);
    // "OC" and "FP" take this path whatever the pending flag, and it strips "where" from e.Filtro.
    if (EsUno(e.TC, {"OC", "FP"})) return OrdenesYPendientes(e, tc, cond);
    // Anything left, including "RM", "NP" and "PR" when not pending, goes to V_MV_CPTE.
    return OtrosTipos(e, tc, cond);
}

// Each recordset opened here should be given back to CierraLista on the same connection.
void ComprobantesAlmacen::AbreLista(const QString& consulta, ado::RecordsetPtr& rs) {
    conexion_.AbrirRecordsetSQL(consulta, rs, nullptr, 0, 1, -1, true);
}

void ComprobantesAlmacen::CierraLista(ado::RecordsetPtr& rs) {
    conexion_.CerrarRecordset(rs);
}

QString ComprobantesAlmacen::NombreProveedor(const QString& cuenta) {
    return conexion_.ObtieneDescripcion(QStringLiteral("VT_PROVEEDORES"), cuenta,
                                        QStringLiteral("RAZON_SOCIAL"), QStringLiteral("Codigo"), 8,
                                        QString(), true, false);
}

// Only receipts of type "IR" whose origin type is "OC" and whose origin number equals the quoted
// idComprobante qualify.
QString ComprobantesAlmacen::RecepcionDeOrden(const QString& idComprobante) {
    return conexion_.ObtieneDescripcion(
        QStringLiteral("v_mv_stock"), QStringLiteral("OC"), QStringLiteral("idcomprobante"),
        QStringLiteral("TC_origen"), 8,
        " TC = 'IR' AND TC_ORIGEN = 'OC' AND IDCOMPROBANTE_ORIGEN =" + TextoSQL(idComprobante), true, false);
}

// For example, TC "FC", number " 0001-12 " and article "A1" give TC quoted, "0001-12" trimmed and
// quoted, and "A1" trimmed and sent through CodigoSQL at width 25.
QString FiltroArticuloDeComprobante(const QString& TC, const QString& SucNroLetra, const QString& articulo) {
    return QStringLiteral("(TC = ") + TextoSQL(TC) + QStringLiteral(") AND IDCOMPROBANTE = ") +
           TextoSQL(SucNroLetra.trimmed()) + QStringLiteral(" AND IDARTICULO = ") +
           CodigoSQL(articulo.trimmed(), 25);
}

// Only the first row is read. Its value passes through text before TextoADoble.
double CantidadDeArticulo(ClsConexion& cn, const QString& sql) {
    ado::RecordsetPtr rs = AbreLectura(cn, sql);
    double cantidad = 0;
    if (rs && !rs->BOF() && !rs->Fields(QStringLiteral("Cantidad")).IsNull())
        cantidad = gUtil().TextoADoble(gUtil().ValorATexto(rs->Fields(QStringLiteral("Cantidad")).Value()));
    // The close runs on every path, including when no row came back.
    cn.CerrarRecordset(rs);
    return cantidad;
}

namespace {

// The documents made from one, by its type and number.
QString DelOrigen(const QString& TC, const QString& SucNroLetra) {
    // Callers append their own extra conditions to this base query.
    return QStringLiteral("SELECT * FROM V_MV_CPTE  with(nolock)  WHERE TCORIGEN = ") +
           CodigoSQL(TC.trimmed(), 4) + QStringLiteral(" AND COMPROBANTEORIGEN = ") +
           TextoSQL(SucNroLetra.trimmed());
}

// The field's value goes through text into TextoAMoneda.
double ImporteDeCampo(ado::Recordset& rs, const QString& campo) {
    return gUtil().TextoAMoneda(gUtil().ValorATexto(rs.Fields(campo).Value()));
}

}  // namespace

// The complement narrows the match to one origin complement. The result is true as soon as one row
// exists.
bool ComprobantesAlmacen::TieneRelacionado(const QString& TC, const QString& SucNroLetra,
                                           const QString& complemento, bool conAnulados) {
    QString sql = DelOrigen(TC, SucNroLetra) + QStringLiteral(" AND COMPLEMENTOORIGEN = ") +
                  TextoSQL(complemento) + QStringLiteral(" ");
    if (!conAnulados) sql += QStringLiteral(" AND ANULADA = 0");
    ado::RecordsetPtr rs = AbreLectura(conexion_, sql);
    // A non-null recordset not at BOF means at least one related document exists.
    const bool hay = rs && !rs->BOF();
    conexion_.CerrarRecordset(rs);
    return hay;
}

// Adds the Importe of every uncancelled document made from this one. The total is 0 when there is
// none.
double ComprobantesAlmacen::ImporteRelacionados(const QString& TC, const QString& SucNroLetra) {
    ado::RecordsetPtr rs =
        AbreLectura(conexion_, DelOrigen(TC, SucNroLetra) + QStringLiteral(" AND ANULADA = 0"));
    double total = 0;
    for (; rs && !rs->EOF_(); rs->MoveNext()) total += ImporteDeCampo(*rs, QStringLiteral("Importe"));
    conexion_.CerrarRecordset(rs);
    return total;
}

// The SUM query yields a single row, which is read only when the recordset is not at EOF.
double ComprobantesAlmacen::ImporteCargosAplicados(const QString& cuenta) {
    ado::RecordsetPtr rs = AbreLectura(
        conexion_, QStringLiteral("SELECT SUM (SALDO) AS IMPORTE FROM V_MV_CargosAplicados WHERE CUENTA = ") +
                       TextoSQL(cuenta.trimmed()));
    const double importe = rs && !rs->EOF_() ? ImporteDeCampo(*rs, QStringLiteral("Importe")) : 0;
    conexion_.CerrarRecordset(rs);
    return importe;
}

// The article, document type and number select the rows, and only the first row's Cantidad is
// returned.
double ComprobantesAlmacen::CantidadPedida(const QString& TC, const QString& SucNroLetra,
                                           const QString& articulo) {
    return CantidadDeArticulo(
        conexion_, QStringLiteral("SELECT * FROM VT_V_MV_CPTEINSUMOS_CONS2  with(nolock)  WHERE ") +
                       FiltroArticuloDeComprobante(TC, SucNroLetra, articulo));
}

}  // namespace qz
