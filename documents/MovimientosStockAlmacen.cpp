/*
 * Reads and stamps the storage that stock posting depends on, all through the one connection the
 * object holds. Type and article facts come from single-column lookups (ObtieneDescripcion) on
 * V_TA_CPTE and V_MA_ARTICULOS. Questions about stored movements are queries on V_MV_STOCK, and
 * each method closes its recordset before it returns. Two free functions only build statement
 * text: SentenciaMovimientoStock is left for the caller to run, while MarcaRecepcionOC runs
 * SentenciaRecepcionOC at once.
 */
#include "documents/MovimientosStockAlmacen.h"

#include "documents/ComprobantesAlmacen.h"
#include "platform/data/Ado.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LecturaSQL.h"
#include "platform/services/LiteralesSQL.h"

namespace qz {

// Looks up the SISTEMA column of the V_TA_CPTE row whose Codigo is TC, so a type with no stored
// SISTEMA reads false.
bool MovimientosStockAlmacen::EsTipoDeCompras(const QString& TC) {
    const QString sistema =
        conexion_.ObtieneDescripcion(QStringLiteral("V_TA_CPTE"), TC, QStringLiteral("SISTEMA"),
                                     QStringLiteral("Codigo"), ado::adVarWChar);
    return sistema.compare(QLatin1String("COMPRAS"), Qt::CaseInsensitive) == 0;
}

QString SentenciaRecepcionOC(const ClsConexion& cn, const QString& tcOrigen, const QString& comprobanteOrigen,
                             const QString& fecha) {
    // A date of only blanks stamps NULL rather than an empty quoted text; any other date is quoted
    // by TextoSQL.
    const QString valor = fecha.trimmed().isEmpty() ? QStringLiteral("NULL") : TextoSQL(cn, fecha);
    // The type and number are pasted unquoted, so they must already be SQL literals. The
    // FechaRecepcion IS NULL guard keeps the first stamp: a second receiving document changes
    // nothing.
    return QStringLiteral("UPDATE c_mv_cpte SET FechaRecepcion = ") + valor + QStringLiteral(" WHERE TC = ") +
           tcOrigen + QStringLiteral(" AND IDCOMPROBANTE = ") + comprobanteOrigen +
           QStringLiteral(" AND FechaRecepcion IS NULL");
}

void MovimientosStockAlmacen::MarcaRecepcionOC(const QString& tcOrigen, const QString& comprobanteOrigen,
                                               const QString& fecha) {
    conexion_.EjecutarSQL(SentenciaRecepcionOC(conexion_, tcOrigen, comprobanteOrigen, fecha));
}

double MovimientosStockAlmacen::MaximaSecuenciaStock(const QString& TC, const QString& SucNroLetra) {
    ClsConexion& cn = conexion_;
    ado::RecordsetPtr rs;
    // The type is compared at width 4 through CodigoSQL, while the document key is quoted as
    // given.
    cn.AbrirRecordsetSQL(
        QStringLiteral("SELECT MAX(SECUENCIA) AS MAX_SECUENCIA FROM V_MV_STOCK WHERE TC = ") +
            CodigoSQL(conexion_, TC.trimmed(), 4) + QStringLiteral(" AND IDCOMPROBANTE = ") +
            TextoSQL(conexion_, SucNroLetra),
        rs, cn.Conexion(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    // maximo starts at 0, so an empty result returns 0. Otherwise the field goes through text into
    // TextoADoble.
    double maximo = 0;
    if (rs && !rs->EOF_()) maximo = gUtil().TextoADoble(gUtil().ValorATexto(rs->Fields(0).Value()));
    cn.CerrarRecordset(rs);
    return maximo;
}

// The three article lookups read the same V_MA_ARTICULOS row by IDARTICULO and differ only in the
// column. Callers pass the code already formatted at width 25, as Cuentas does.
QString MovimientosStockAlmacen::CuentaProveedorArticulo(const QString& codigo) {
    return conexion_.ObtieneDescripcion(QStringLiteral("V_MA_ARTICULOS"), codigo,
                                        QStringLiteral("CUENTAPROVEEDOR"), QStringLiteral("IDARTICULO"),
                                        ado::adVarWChar);
}

QString MovimientosStockAlmacen::CostoArticulo(const QString& codigo) {
    return conexion_.ObtieneDescripcion(QStringLiteral("V_MA_ARTICULOS"), codigo, QStringLiteral("Costo"),
                                        QStringLiteral("idarticulo"), ado::adVarWChar);
}

QString MovimientosStockAlmacen::DescripcionArticulo(const QString& codigo) {
    return conexion_.ObtieneDescripcion(QStringLiteral("V_MA_ARTICULOS"), codigo,
                                        QStringLiteral("DESCRIPCION"), QStringLiteral("IDARTICULO"),
                                        ado::adVarWChar);
}

// The values are appended as they stand, so each one must already be an SQL literal.
QString SentenciaMovimientoStock(const ListaCamposValores& campos) {
    QString sentencia = QStringLiteral("INSERT INTO V_MV_STOCK");
    AgregaValuesInsert(sentencia, campos);
    return sentencia;
}

// with(nolock) reads without waiting on locks. One matching row is enough to count the key as
// used.
bool MovimientosStockAlmacen::ComprobanteStockUsado(const QString& TC, const QString& idComprobante) {
    ado::RecordsetPtr rs = AbreLectura(
        conexion_, QStringLiteral("SELECT TC,IDCOMPROBANTE From V_MV_STOCK  with(nolock) WHERE TC = ") +
                       TextoSQL(conexion_, TC) + QStringLiteral(" AND IDCOMPROBANTE = ") +
                       TextoSQL(conexion_, idComprobante));
    const bool usado = rs && !rs->EOF_();
    conexion_.CerrarRecordset(rs);
    return usado;
}

// Keys are laid out with the branch in characters 1–4 and the letter in character 13. For example,
// branch "0001", number "00001234" and letter "A" give "000100001234A".
std::optional<QString> MovimientosStockAlmacen::UltimoComprobanteStock(const QString& TC,
                                                                       const QString& sucursal,
                                                                       const QString& letra) {
    ado::RecordsetPtr rs = AbreLectura(
        conexion_,
        QStringLiteral("SELECT MAX(IDCOMPROBANTE) AS ULTIMO From V_MV_STOCK  with(nolock) WHERE TC = ") +
            TextoSQL(conexion_, TC) + QStringLiteral(" AND SUBSTRING(IDCOMPROBANTE, 1, 4)= ") +
            TextoSQL(conexion_, sucursal) + QStringLiteral(" AND SUBSTRING(IDCOMPROBANTE, 13, 1)= ") +
            TextoSQL(conexion_, letra));
    // Nothing is returned when there is no row or the MAX field is NULL, as it is when no movement
    // matches.
    std::optional<QString> ultimo;
    if (rs && !rs->EOF_() && !rs->Fields(QStringLiteral("Ultimo")).IsNull())
        ultimo = rs->Fields(QStringLiteral("Ultimo")).Text();
    conexion_.CerrarRecordset(rs);
    return ultimo;
}

// The document is sought as the origin (tc_origen, idcomprobante_origen) of movements of type
// 'spnl'. Only whether a row exists matters, not the selected columns.
bool MovimientosStockAlmacen::TieneMovimientoSPNL(const QString& TC, const QString& idComprobante) {
    ado::RecordsetPtr rs =
        AbreLectura(conexion_, QStringLiteral("Select * from v_mv_stock where tc = 'spnl' and tc_origen = ") +
                                   TextoSQL(conexion_, TC) + QStringLiteral(" and idcomprobante_origen = ") +
                                   TextoSQL(conexion_, idComprobante));
    // The answer rests on BOF: an empty result stands at BOF and reads false.
    const bool hay = rs && !rs->BOF();
    conexion_.CerrarRecordset(rs);
    return hay;
}

// Automatic lots are those whose first character is a blank. Trimming drops that blank from the
// returned value.
std::optional<QString> MovimientosStockAlmacen::MayorLoteAutomatico() {
    ado::RecordsetPtr rs = AbreLectura(
        conexion_,
        QStringLiteral(
            "SELECT MAX(NroLote) AS Maximo From v_mv_stock WHERE (SUBSTRING(NroLote, 1, 1) = ' ') "));
    std::optional<QString> maximo;
    if (rs && !rs->BOF() && !rs->Fields(QStringLiteral("Maximo")).IsNull())
        maximo = rs->Fields(QStringLiteral("Maximo")).Value().toString().trimmed();
    conexion_.CerrarRecordset(rs);
    return maximo;
}

// FiltroArticuloDeComprobante supplies the filter on type, document and article, and
// CantidadDeArticulo runs the sum.
double MovimientosStockAlmacen::CantidadEntregada(const QString& TC, const QString& SucNroLetra,
                                                  const QString& articulo) {
    return CantidadDeArticulo(
        conexion_, QStringLiteral("SELECT SUM(CANTIDAD) AS CANTIDAD FROM VT_V_MV_Stock_Cons WHERE ") +
                       FiltroArticuloDeComprobante(conexion_, TC, SucNroLetra, articulo));
}

}  // namespace qz
