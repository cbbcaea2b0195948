/*
 * Builds the SQL text of the document query and the values each row of the result shows in the
 * list. ResuelvePalabraFiltro must run before TextoConsultaCptes. It turns a filter word into a
 * base type and the pending flag, and TextoConsultaCptes compares against base types and reads
 * that flag. CondicionBusqueda supplies the search-box condition that TextoConsultaCptes pastes
 * in. For each row of the opened recordset, EtiquetaIcono, EsPedidoPendiente/SinPreparacion and
 * TextoColumna read fields by name. The layouts in DisposicionFila therefore rely on the chosen
 * query selecting those columns.
 */
#include "documents/ConsultaCptesSql.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/Textos.h"
#include "startup/Configuracion.h"

namespace qz {
namespace {

// True when tc matches any listed type under EsIgual; an empty list gives false.
bool EsUno(const QString& tc, std::initializer_list<const char*> tipos) {
    for (const char* t : tipos)
        if (EsIgual(tc, t)) return true;
    return false;
}

bool EnBlanco(const QString& f) {
    return f.trimmed().isEmpty();
}

// " AND " + F, or nothing for a blank F (the queries that leave it out).
QString YFiltro(const QString& f) {
    return EnBlanco(f) ? QString() : QStringLiteral(" AND ") + f;
}

// Newest document number first; most branches end with it.
const QString kOrden = QStringLiteral(" ORDER BY IDCOMPROBANTE DESC");
// Each head ends just after the opening quote of the TC literal, so the caller must append the
// type and then the closing quote.
const QString kCabezaRemitosContado = QStringLiteral(
    " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe, '' AS OBSERVACIONES "
    "FROM V_RemitosPendientes with(nolock) WHERE TC = '");
const QString kCabezaRemitos = QStringLiteral(
    " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe, OBSERVACIONES  "
    "FROM V_MV_CPTE with(nolock) WHERE COMPLEMENTARIO = 0 AND TC = '");
const QString kCabezaOTPendientes = QStringLiteral(
    " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, IDCOMPlemento , ID,FECHA, Importe "
    "FROM V_OT_Pendientes with(nolock) WHERE TC = '");
// Left open so Pedidos can add FechaPreparacion before IdPalm and Observaciones. SinPreparacion
// reads FechaPreparacion, and the pedidos layout shows the other two.
const QString kListaPedidos =
    QStringLiteral(" SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe");
const QString kColumnasPedido = QStringLiteral(", IdPalm, Observaciones");
const QString kListaPresupuestos = QStringLiteral(
    " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe, comentarios FROM ");

// The UsaRemitoContado switch chooses between the cash pending view and open rows of V_MV_CPTE.
// With a filter, that switch alone decides. Without one, EntregaParcialRemito also sends cash
// notes to V_MV_CPTE. Example: contado on, EntregaParcialRemito on, blank filter: the test at 106
// fails and the FINALIZADA = 0 AND BLOQUEADA = 0 query is returned.
QString RemitosPendientes(const EstadoConsulta& e, const QString& tc, const QString& cond,
                          const LectorSwitch& activo) {
    const QString& f = e.Filtro;
    const bool contado = activo(QStringLiteral("UsaRemitoContado"));
    if (!EnBlanco(f)) {
        if (contado)
            return kCabezaRemitosContado + tc + "' " + cond + " AND " + f +
                   kOrden;  // cash delivery notes still pending, filtered
        return kCabezaRemitos + tc + "'" + cond + " AND " + f +
               "  AND FINALIZADA = 0 AND BLOQUEADA = 0 ORDER BY IDCOMPROBANTE DESC";  // delivery notes still
                                                                                      // open, filtered
    }
    if (contado && !activo(QStringLiteral("EntregaParcialRemito")))
        return kCabezaRemitosContado + tc + "'" + cond + kOrden;  // cash delivery notes still pending
    return kCabezaRemitos + tc + "'" + cond +
           " AND FINALIZADA = 0 AND BLOQUEADA = 0 ORDER BY IDCOMPROBANTE DESC";  // delivery notes still open
}

// Both forms list only unfinished, not annulled orders. A non-blank filter goes after the caller's
// condition.
QString Pedidos(const EstadoConsulta& e, const QString& tc, const QString& cond) {
    if (!EnBlanco(e.Filtro))  // open orders, filtered
        return kListaPedidos + ", FechaPreparacion" + kColumnasPedido +
               " FROM V_MV_CPTE  with(nolock)  WHERE TC = '" + tc + "'" + cond + " AND " + e.Filtro +
               " AND FINALIZADA = 0 and anulada = 0" + kOrden;
    return kListaPedidos + ",FechaPreparacion" + kColumnasPedido +
           " FROM V_MV_CPTE with(nolock) WHERE TC = '" + tc + "'" + cond +
           " AND FINALIZADA = 0 and anulada = 0" + kOrden;  // open orders
}

// The two forms read different sources. A filtered run reads V_MV_CPTE and adds FINALIZADA = 0
// itself. An unfiltered run reads V_PR_PENDIENTES with only APROBADO = 1.
QString Presupuestos(const EstadoConsulta& e, const QString& tc, const QString& cond) {
    if (!EnBlanco(e.Filtro))  // approved quotes still open, filtered
        return kListaPresupuestos + "V_MV_CPTE with(nolock) WHERE TC = '" + tc + "'" + cond +
               " AND APROBADO = 1 AND " + e.Filtro + " AND FINALIZADA = 0" + kOrden;
    return kListaPresupuestos + "V_PR_PENDIENTES with(nolock)  WHERE TC = '" + tc + "'" + cond +
           " AND APROBADO = 1" + kOrden;  // approved quotes still pending
}

// "where" in any case, inside words too, for the types that take the
// caller's condition after their own.
void QuitaWhere(QString& filtro) {
    // String literals are not spared. Example: "Where NOMBRE = 'Somewhere'" becomes " NOMBRE =
    // 'Some'".
    if (filtro.contains(QLatin1String("where"), Qt::CaseInsensitive))
        filtro.replace(QLatin1String("where"), QString(), Qt::CaseInsensitive);
}

// Fallback for every type no earlier branch took, including non-pending RM, NP and PR. Delivery
// notes get COMPLEMENTARIO = 0 in both forms, but BLOQUEADA = 0 only when the filter is blank.
// Ordering by IDCOMPLEMENTO after IDCOMPROBANTE keeps a document's rows adjacent.
QString OtrosTipos(const EstadoConsulta& e, const QString& tc, const QString& cond) {
    // Tests e.TC, the unformatted type, not tc.
    const bool remito = EsIgual(e.TC, "RM");
    if (!EnBlanco(e.Filtro))
        return QStringLiteral("SELECT * FROM V_MV_CPTE  with(nolock)  WHERE ") +
               (remito ? QStringLiteral("COMPLEMENTARIO = 0 AND ") : QString()) + "TC = '" + tc + "'" + cond +
               " AND " + e.Filtro +
               " ORDER BY  IDCOMPROBANTE DESC, IDCOMPLEMENTO ASC  ";  // any other type, filtered
    return QStringLiteral("SELECT * FROM V_MV_CPTE  with(nolock)  WHERE ") +
           (remito ? QStringLiteral("COMPLEMENTARIO = 0 AND BLOQUEADA = 0 AND ") : QStringLiteral("  ")) +
           "TC = '" + tc + "'" + cond + " ORDER BY IDCOMPROBANTE DESC, IDCOMPLEMENTO ASC";  // any other type
}

}  // namespace

// Pendiente is cleared first, so a TC that is no filter word ends non-pending. The loop does not
// stop at a match. The rewritten TC is a base type equal to none of the words, so at most one
// entry applies. Example: "RM/PENDIENTES_COMPRAS" becomes "RMC" with Pendiente true;
// "FC/ANTICIPOS" becomes "FC" with Pendiente false.
void ResuelvePalabraFiltro(EstadoConsulta& e) {
    struct Palabra {
        const char* palabra;
        const char* tipo;
        bool pendiente;
    };
    static constexpr std::array<Palabra, 7> kPalabras{{
        {"RM/PENDIENTES", "RM", true},
        {"NP/PENDIENTES", "NP", true},
        {"OT/PENDIENTES", "OT", true},
        {"RM/PENDIENTES_COMPRAS", "RMC", true},
        {"PR/PENDIENTES", "PR", true},
        {"FC/ANTICIPOS", "FC", false},
        {"FP/PENDIENTES", "FP", false},
    }};
    e.Pendiente = false;
    for (const Palabra& p : kPalabras) {
        if (!EsIgual(e.TC, p.palabra)) continue;
        e.TC = QString::fromLatin1(p.tipo);
        e.Pendiente = p.pendiente;
    }
}

// Each match assigns cond rather than appending, so a searched number replaces a searched name.
// The emptiness test uses the untrimmed text, so a box of only blanks still adds a LIKE whose
// pattern is just the two wildcards. The result starts with "AND" without a leading space and ends
// with a space.
QString CondicionBusqueda(const QString& nombre, const QString& numero) {
    const auto buscada = [](const QString& texto, const QString& inicial) {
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
    return EsIgual(Cfg(clave), "SI");
}

// Branch order is the choice table. Pending RMC is tested before the purchase group that also
// lists RMC, and pending OT before plain OT. Pending RM, NP and PR come before OtrosTipos, which
// takes their non-pending forms. The branches compare e.TC but write tc into the SQL. tc is the
// trimmed type passed through FormatoCodigo with width 4.
QString TextoConsultaCptes(EstadoConsulta& e, const QString& cond, const LectorSwitch& activo) {
    const QString tc = gUtil().FormatoCodigo(e.TC.trimmed(), 4);
    // f aliases e.Filtro, so it sees what QuitaWhere removes below; a copy would keep the removed
    // text.
    const QString& f = e.Filtro;
    const bool p = e.Pendiente;
    if (p && EsIgual(e.TC, "RMC"))  // purchase delivery notes still pending
        return " SELECT CUENTA , ANULADA, Nombre, TC,IDCOMPROBANTE, ID,FECHA, Importe FROM "
               "C_RemitosPendientes "
               "with(nolock) WHERE TC = '" +
               tc + "' " + cond + YFiltro(f) + kOrden;
    if (p && EsIgual(e.TC, "RM")) return RemitosPendientes(e, tc, cond, activo);
    // Third-party documents ignore cond, the filter and the type: the whole view is listed.
    if (EsIgual(e.TC, "T3"))  // third-party documents
        return QStringLiteral(
            "SELECT * FROM V_MV_CPTETERCEROS  with(nolock)  ORDER BY ID,IDCOMPROBANTE, IDCOMPLEMENTO");
    // Accounting entries take the filter but never the search condition. Without a filter, only
    // SECUENCIA = 1 rows are listed, one per entry.
    if (EsUno(e.TC, {"NCPE", "NDPR"})) {
        const QString cabeza = QStringLiteral("SELECT * FROM MV_ASIENTOS  with(nolock)  WHERE TC = '") + tc;
        if (!EnBlanco(f))
            return cabeza + "' AND " + f +
                   " ORDER BY SUCURSAL, NUMERO, LETRA DESC ";  // entries of the type, filtered
        return cabeza +
               "' AND SECUENCIA = 1 ORDER BY SUCURSAL, NUMERO, LETRA DESC";  // entries of the type, each
                                                                             // entry's first line
    }
    if (EsUno(e.TC, {"FCC", "NCC", "NCCP", "NDC", "RMC"})) {
        const QString cabeza =
            QStringLiteral("SELECT * FROM C_MV_CPTE  with(nolock)  WHERE TC = '") + tc + "'" + cond;
        if (!EnBlanco(f)) return cabeza + " AND " + f + kOrden + " ";  // purchase documents, filtered
        return cabeza + kOrden;                                        // purchase documents
    }
    if (p && EsIgual(e.TC, "OT"))  // work orders still pending
        return " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, IDCOMPlemento,ID,FECHA, "
               "Importe "
               "FROM V_OT_Pendientes with(nolock) WHERE TC = '" +
               tc + "'" + cond + YFiltro(f) + kOrden;
    // Plain work orders read the same pending view as the branch above. They differ only in how a
    // blank filter is spliced in.
    if (EsIgual(e.TC, "OT")) {
        if (!EnBlanco(f))
            return kCabezaOTPendientes + tc + "'" + cond + " AND " + f + kOrden;  // work orders, filtered
        return kCabezaOTPendientes + tc + "'" + cond + " " + kOrden;              // work orders
    }
    if (p && EsIgual(e.TC, "NP")) return Pedidos(e, tc, cond);
    if (p && EsIgual(e.TC, "PR")) return Presupuestos(e, tc, cond);
    // OC and FP place the caller's filter inside their own WHERE, so the word is stripped first. j
    // is computed after stripping, so a filter that held only "where" adds no dangling AND.
    if (EsUno(e.TC, {"OC", "FP"})) {
        QuitaWhere(e.Filtro);
        const QString j = EnBlanco(f) ? QString() : QStringLiteral(" AND ");
        if (EsIgual(e.TC, "OC"))  // approved purchase orders still open
            return " SELECT FECHA, CUENTA , NOMBRE, ANULADA, APROBADO, TC,IDCOMPROBANTE, ID,Importe, "
                   "comentarios, "
                   "Garantia FROM C_MV_CPTE  with(nolock) WHERE TC = '" +
                   tc + "'" + cond + " AND (APROBADO = 1) AND (FINALIZADO = 0) AND (ANULADA = 0)" + j + f +
                   kOrden;
        // Here the filter comes before cond, the reverse of the OC form.
        return " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe FROM "
               "V_MV_CPTE "
               "with(nolock) WHERE TC = '" +
               tc + "' " + j + f + " " + cond + "  AND FINALIZADA = 0" +
               kOrden;  // documents of the type still open
    }
    return OtrosTipos(e, tc, cond);
}

// ---- One row of the list ------------------------------------------------------------------

namespace {

// A missing, invalid or null value counts as false; otherwise QVariant::toBool decides, so 0 is
// false.
bool Verdadero(ado::Recordset& rs, const char* campo) {
    const QVariant v = rs.Fields(QLatin1String(campo)).Value();
    return v.isValid() && !v.isNull() && v.toBool();
}

QString Texto(ado::Recordset& rs, const char* campo) {
    return gUtil().ValorATexto(rs.Fields(QLatin1String(campo)).Value());
}

// One ObtieneDescripcion call per row, keyed by the row's Cuenta; it fills column 4 of the
// asientos layout.
QString NombreProveedor(ado::Recordset& rs) {
    return gConexion().ObtieneDescripcion(QStringLiteral("VT_PROVEEDORES"), Texto(rs, "Cuenta"),
                                          QStringLiteral("RAZON_SOCIAL"), QStringLiteral("Codigo"), 8,
                                          QString(), true, false);
}

// The stock receipt ("IR") made from the purchase order, "" when none.
QString RecepcionDeOrden(ado::Recordset& rs) {
    return gConexion().ObtieneDescripcion(
        QStringLiteral("v_mv_stock"), QStringLiteral("OC"), QStringLiteral("idcomprobante"),
        QStringLiteral("TC_origen"), 8,
        " TC = 'IR' AND TC_ORIGEN = 'OC' AND IDCOMPROBANTE_ORIGEN =" + TextoSQL(Texto(rs, "IdComprobante")),
        true, false);
}

using Fuente = QString (*)(ado::Recordset&);
// Expands to a captureless lambda, which converts to the plain function pointer Fuente; a capture
// would prevent that conversion.
#define QZ_CAMPO(nombre) [](ado::Recordset& rs) { return Texto(rs, nombre); }

// One source per list column, in order; a null entry leaves that column empty.
struct Disposicion {
    std::array<Fuente, 6> columnas;
};

// The layouts are function-local statics, built once on first call and returned by reference. The
// tests run in order and expect a resolved base type. A filter word or any unlisted type gets
// otros. FC shares the work-order layout, and RMC the purchase layout.
const Disposicion& DisposicionFila(const QString& tc) {
    static const Fuente fecha = QZ_CAMPO("Fecha");
    static const Fuente numero = QZ_CAMPO("IdComprobante");
    static const Fuente nombre = QZ_CAMPO("Nombre");
    static const Fuente importe = QZ_CAMPO("Importe");
    static const Fuente cuenta = QZ_CAMPO("Cuenta");
    static const Disposicion terceros{{QZ_CAMPO("Id"), fecha, numero, QZ_CAMPO("IdComplemento"),
                                       QZ_CAMPO("FECHAENVIADO"), QZ_CAMPO("FECHARECIBIDO")}};
    static const Disposicion compras{{fecha, numero, cuenta, nombre, nullptr, importe}};
    // Column 2 joins Sucursal, Numero and Letra with no separator.
    static const Disposicion asientos{
        {fecha,
         [](ado::Recordset& rs) { return Texto(rs, "Sucursal") + Texto(rs, "Numero") + Texto(rs, "Letra"); },
         cuenta, NombreProveedor, QZ_CAMPO("Detalle"), importe}};
    static const Disposicion presupuestos{{fecha, numero, nombre, nullptr, QZ_CAMPO("comentarios"), importe}};
    // Column 6 runs a database lookup for every row shown.
    static const Disposicion ordenes{
        {fecha, [](ado::Recordset& rs) { return Texto(rs, "Cuenta") + " " + Texto(rs, "Nombre"); }, numero,
         importe, QZ_CAMPO("comentarios"), RecepcionDeOrden}};
    static const Disposicion trabajos{{fecha, numero, QZ_CAMPO("IdComplemento"), nombre, nullptr, importe}};
    static const Disposicion pedidos{
        {fecha, numero, QZ_CAMPO("IdPalm"), nombre, QZ_CAMPO("Observaciones"), importe}};
    static const Disposicion remitos{{fecha, numero, nullptr, nombre, QZ_CAMPO("Observaciones"), importe}};
    static const Disposicion otros{{fecha, numero, nullptr, nombre, nullptr, importe}};
    if (EsIgual(tc, "T3")) return terceros;
    if (EsUno(tc, {"FCC", "NCC", "NCCP", "NDC", "RMC"})) return compras;
    if (EsUno(tc, {"NCPE", "NDPR"})) return asientos;
    if (EsIgual(tc, "PR")) return presupuestos;
    if (EsIgual(tc, "OC")) return ordenes;
    if (EsUno(tc, {"OT", "FC"})) return trabajos;
    if (EsIgual(tc, "NP")) return pedidos;
    if (EsIgual(tc, "RM")) return remitos;
    return otros;
}
#undef QZ_CAMPO

}  // namespace

// Checks go from most to least specific. Entries and third-party rows always show their type.
// Elsewhere an annulled row shows "Anulado" before approval or guarantee is read. Example: an
// annulled OC with Garantia set gives "Anulado", not "OCG"; an approved, not annulled NP gives
// "Aprobado".
QString EtiquetaIcono(const QString& tc, ado::Recordset& rs) {
    if (EsUno(tc, {"T3", "NCPE", "NDPR"})) return tc;
    if (EsUno(tc, {"FCC", "NCC", "NCCP", "NDC", "RMC", "PR"}))
        return Verdadero(rs, "Anulada") ? QStringLiteral("Anulado") : tc;
    if (EsIgual(tc, "OC")) {
        if (Verdadero(rs, "Anulada")) return QStringLiteral("Anulado");
        return Verdadero(rs, "Garantia") ? QStringLiteral("OCG") : tc;
    }
    if (Verdadero(rs, "Anulada")) return QStringLiteral("Anulado");
    return Verdadero(rs, "APROBADO") ? QStringLiteral("Aprobado") : tc;
}

bool EsPedidoPendiente(const EstadoConsulta& e, ado::Recordset& rs) {
    // The row's type is compared as stored: trailing blanks count.
    return e.Pendiente && EsIgual(e.TC, "NP") && EsIgual(rs.Fields(QStringLiteral("TC")).Text(), "NP");
}

// Of the queries built here, only the pending-order ones from Pedidos select FechaPreparacion.
bool SinPreparacion(ado::Recordset& rs) {
    return rs.Fields(QStringLiteral("FechaPreparacion")).IsNull();
}

// columna maps to index columna - 1 through std::array::at. So 0, negatives and values above 6
// throw std::out_of_range instead of reading past the array.
std::optional<QString> TextoColumna(const QString& tc, int columna, ado::Recordset& rs) {
    const Fuente fuente = DisposicionFila(tc).columnas.at(static_cast<size_t>(columna - 1));
    if (!fuente) return std::nullopt;
    return fuente(rs);
}

}  // namespace qz
