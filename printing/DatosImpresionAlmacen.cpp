/*
 * Opens the record sets a print reads: documents, their observations, tasks, daily entries and
 * supplies, plus an order's pending supplies and ticket rows. Each public reader appends its own
 * filters and ORDER BY to a condition, usually built by CondicionDocumento, then goes through
 * Abre. Abre closes the record set first, then opens it forward-only and read-only on the store's
 * connection. Outside values are quoted with TextoSQL or CodigoSQL.
 */
#include "printing/DatosImpresionAlmacen.h"

#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"

namespace qz {
namespace {

QString DeLaTarea(const ClsConexion& cn, const QString& idTarea) {
    // The text starts with " and", so it must follow a condition that already has its WHERE
    // clause.
    return QStringLiteral(" and idtarea = ") + TextoSQL(cn, idTarea);
}

QString DelTicket(const ClsConexion& cn, const QString& tc, const QString& id) {
    // This key quotes the type with TextoSQL as given, whereas CondicionDocumento formats it to
    // width 4 with CodigoSQL.
    return QStringLiteral(" WHERE TC = ") + TextoSQL(cn, tc) + QStringLiteral(" AND IDCOMPROBANTE = ") +
           TextoSQL(cn, id);
}

}  // namespace

QString CondicionDocumento(const ClsConexion& cn, const QString& tc, const QString& comprobante,
                           const QString& complemento) {
    // The number is trimmed before quoting; the type goes through CodigoSQL at width 4.
    return QStringLiteral(" WHERE TC = ") + CodigoSQL(cn, tc, 4) + QStringLiteral(" AND IDCOMPROBANTE = ") +
           TextoSQL(cn, comprobante.trimmed()) + QStringLiteral(" AND IDCOMPLEMENTO = ") + complemento;
}

void DatosImpresionAlmacen::Abre(const QString& sql, ado::RecordsetPtr& rs, int f1, int f2) {
    // A failed opening leaves no rows rather than the previous document's.
    conexion_.CerrarRecordset(rs);
    // The two trailing values are passed through as given: 1 and 1 by default, -1 and 1 for the
    // ticket reads.
    conexion_.AbrirRecordsetSQL(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, f1, f2);
}

void DatosImpresionAlmacen::AbreComprobantes(const QString& condicion, ado::RecordsetPtr& rs) {
    Abre(QStringLiteral("SELECT * FROM V_MV_CPTE ") + condicion, rs);
}

void DatosImpresionAlmacen::AbreEncabezado(const QString& condicion, ado::RecordsetPtr& rs) {
    // The kind filter is joined with AND, so `condicion` must already hold a WHERE clause. There
    // is no ORDER BY, so the rows come in the store's order.
    Abre(QStringLiteral("SELECT * FROM V_MV_CPTE_Observ ") + condicion +
             QStringLiteral(" AND Tipo_Obs = 'EN' "),
         rs);
}

void DatosImpresionAlmacen::AbrePieDePagina(const QString& condicion, ado::RecordsetPtr& rs) {
    Abre(QStringLiteral("SELECT * FROM V_MV_CPTE_Observ ") + condicion +
             QStringLiteral(" AND (Tipo_Obs = 'PP')"),
         rs);
}

void DatosImpresionAlmacen::AbreOtrosConceptos(const QString& condicion, ado::RecordsetPtr& rs) {
    // Only the "OC" observations are sorted, by ID.
    Abre(QStringLiteral("SELECT * FROM V_MV_CPTE_Observ ") + condicion +
             QStringLiteral(" AND Tipo_Obs = 'OC'  ORDER BY ID"),
         rs);
}

void DatosImpresionAlmacen::AbreTareas(const QString& condicion, const QString& idTarea,
                                       ado::RecordsetPtr& rs) {
    // An empty or all-blank task id adds no filter, so every task is read. Otherwise the id is
    // quoted as given, untrimmed.
    const QString deLaTarea = idTarea.trimmed().isEmpty() ? QString() : DeLaTarea(conexion_, idTarea);
    Abre(QStringLiteral("SELECT * FROM V_MV_CPTETAREAS  ") + condicion + deLaTarea +
             QStringLiteral(" ORDER BY ID "),
         rs);
}

void DatosImpresionAlmacen::AbreDiariosTarea(const QString& condicion, const QString& idTarea,
                                             ado::RecordsetPtr& rs) {
    // Unlike AbreTareas, the task filter is always added, even for a blank id.
    Abre(QStringLiteral("SELECT * FROM V_MV_DIARIOS ") + condicion + DeLaTarea(conexion_, idTarea) +
             QStringLiteral(" ORDER BY ID "),
         rs);
}

void DatosImpresionAlmacen::AbreInsumos(const QString& condicion, ado::RecordsetPtr& rs) {
    Abre(QStringLiteral("SELECT * FROM V_MV_CPTEINSUMOS ") + condicion + QStringLiteral(" ORDER BY ID"), rs);
}

void DatosImpresionAlmacen::AbreInsumosPedido(const QString& pedido, ado::RecordsetPtr& rs) {
    // This query builds its own WHERE clause with the type fixed to 'NP' and no complement filter,
    // so every complement of the order is read.
    Abre(QStringLiteral("SELECT * FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE =") +
             TextoSQL(conexion_, pedido) + QStringLiteral("  ORDER BY ID"),
         rs);
}

bool DatosImpresionAlmacen::InsumoPendienteDelPedido(const QString& pedido, const QString& articulo) {
    ado::RecordsetPtr rs;
    // Only whether a row was found is kept; the record set BuscarRegistro fills is closed before
    // returning.
    const bool hay = conexion_.BuscarRegistro(
        QStringLiteral("VT_V_MV_Insumos_NPPendiente"), QStringLiteral("NP"), QStringLiteral("TC"), &rs, 8,
        QStringLiteral(" TC = 'NP' AND IDCOMPROBANTE = ") + TextoSQL(conexion_, pedido) +
            QStringLiteral(" AND IDARTICULO = ") + TextoSQL(conexion_, articulo),
        true);
    conexion_.CerrarRecordset(rs);
    return hay;
}

void DatosImpresionAlmacen::AbreCabeceraTicket(const QString& tc, const QString& id, ado::RecordsetPtr& rs) {
    // WITH(NOLOCK) is the SQL Server hint that reads without waiting on other transactions' locks.
    Abre(QStringLiteral("SELECT * FROM V_MV_CPTE WITH(NOLOCK)") + DelTicket(conexion_, tc, id), rs, -1, 1);
}

void DatosImpresionAlmacen::AbreLineasTicket(const QString& tc, const QString& id, ado::RecordsetPtr& rs) {
    // The left outer join keeps lines whose article has no row in V_MA_ARTICULOS; for those lines
    // Pesable and talledefault come back null.
    Abre(QStringLiteral(
             "SELECT V_MV_CpteInsumos.IDARTICULO,V_MV_CpteInsumos.DESCRIPCION,V_MV_CpteInsumos.CANTIDAD,"
             "V_MV_CpteInsumos.Cantidadpreparada,V_MV_CpteInsumos.CANTIDADAFACTURAR, "
             "V_MV_CpteInsumos.IMPORTE_S_IVA, V_MV_CpteInsumos.IMPORTE, v_ma_articulos.Pesable, "
             "v_ma_articulos.talledefault FROM V_MV_CPTEINSUMOS LEFT OUTER JOIN dbo.V_MA_ARTICULOS ON "
             "dbo.V_MV_CpteInsumos.IDARTICULO = dbo.V_MA_ARTICULOS.IDARTICULO") +
             DelTicket(conexion_, tc, id) + QStringLiteral(" ORDER BY V_MV_CpteInsumos.ID"),
         rs, -1, 1);
}

}  // namespace qz
