/*
 * Implements the read-only stock queries of ExistenciasAlmacen by joining fixed SQL fragments with
 * the literal makers and reading the result on the stored connection. The list readers (by
 * position, without position, series and lots) go through Recorre, which opens a forward-only,
 * read-only recordset, hands each row to a lambda and then closes it. The single-value balances go
 * through Suma, which reads one named field of the first row only. SaldoDeLote and SaldoFiltrado
 * share the STK_SERIES_Y_LOTES sum prefix and append AND clauses after the article's WHERE.
 */
#include "documents/ExistenciasAlmacen.h"

#include <functional>

#include "platform/data/Ado.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LecturaSQL.h"
#include "platform/services/LiteralesSQL.h"

namespace qz {
namespace {

// Runs `fila` on every row of the query, read forward only.
void Recorre(ClsConexion& conexion, const QString& sql, const std::function<void(ado::Recordset&)>& fila) {
    ado::RecordsetPtr rs;
    conexion.AbrirRecordsetSQL(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
    // EOF is tested before each row, so an empty result never calls `fila`.
    for (; !rs->EOF_(); rs->MoveNext()) fila(*rs);
    conexion.CerrarRecordset(rs);
}

// The shared prefix of the lot balances. DelArticulo supplies the WHERE, so it must be appended
// first, and every later filter starts with AND.
const QString kSaldoLotes = QStringLiteral(" SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES ");

// Opens the WHERE clause. The article is trimmed and made a code literal of width 25.
QString DelArticulo(const QString& articulo) {
    return QStringLiteral(" WHERE IDARTICULO = ") + CodigoSQL(articulo.trimmed(), 25);
}

// The warehouse is not trimmed here, unlike the article. The trailing blank keeps the next clause
// apart.
QString DelDeposito(const QString& deposito) {
    return QStringLiteral(" AND IdDeposito = ") + CodigoSQL(deposito, 4) + QStringLiteral(" ");
}

// Builds an AND clause on any column. For example, Igual("NroLote", " L1 ", 25) compares NroLote
// with the width-25 literal of "L1".
QString Igual(const char* columna, const QString& codigo, int ancho) {
    return QStringLiteral(" AND ") + QLatin1String(columna) + QStringLiteral(" = ") +
           CodigoSQL(codigo.trimmed(), ancho) + QStringLiteral(" ");
}

// Chooses among four queries. A warehouse that is not blank after trimming reads that warehouse's
// row; a blank one sums over all warehouses. With udKg the query reads CantidadUd from
// STK_STOCK_UDKG and ignores the unit; otherwise it reads STOCK from STK_SALDOS_UNIDADES for that
// unit's EQUIVALENCIA. The blank test trims, but the literal is built from the text as given.
QString SentenciaStock(const QString& deposito, const QString& articulo, const QString& unidad, bool udKg) {
    const QString codigo = CodigoSQL(articulo, 25), enDeposito = CodigoSQL(deposito, 4);
    if (!deposito.trimmed().isEmpty()) {
        if (udKg)
            return QStringLiteral(
                       "SELECT CantidadUd AS STOCK FROM STK_STOCK_UDKG with(nolock) WHERE IDARTICULO = ") +
                   codigo + QStringLiteral(" AND IDDEPOSITO = ") + enDeposito;
        return QStringLiteral(
                   "SELECT STOCK AS STOCK FROM STK_SALDOS_UNIDADES with(nolock) WHERE IDARTICULO = ") +
               codigo + QStringLiteral(" AND EQUIVALENCIA = ") + CodigoSQL(unidad, 4) +
               QStringLiteral(" AND IDDEPOSITO = ") + enDeposito;
    }
    // Without a warehouse: the total over all warehouses, in either mode.
    if (udKg)
        return QStringLiteral(
                   "SELECT SUM(CantidadUd) AS STOCK FROM STK_STOCK_UDKG with(nolock) WHERE IDARTICULO = ") +
               codigo;
    return QStringLiteral(
               "SELECT SUM(STOCK) AS STOCK  FROM STK_SALDOS_UNIDADES with(nolock) WHERE IDARTICULO = ") +
           codigo + QStringLiteral(" AND EQUIVALENCIA = ") + CodigoSQL(unidad, 4) + QStringLiteral(" ");
}

}  // namespace

std::vector<SaldoPosicion> ExistenciasAlmacen::SaldosPorPosicion(const QString& deposito,
                                                                 const QString& articulo, bool conLote) {
    // With conLote the nrolote column joins the select list, so that field is read only then. Rows
    // whose saldo is not above 0 are dropped by the query itself.
    const QString sql =
        QStringLiteral("SELECT AC_SALDOSLAYOUT.idposicion,") +
        (conLote ? QStringLiteral("AC_SALDOSLAYOUT.nrolote,") : QString()) +
        QStringLiteral(
            "AC_SALDOSLAYOUT.idunidadbase, isnull(AC_SALDOSLAYOUT.saldo,0) as disponible FROM "
            "AC_SALDOSLAYOUT, "
            "ma_posiciones WHERE  ac_saldoslayout.iddeposito=ma_posiciones.iddeposito and "
            "ac_saldoslayout.idposicion=ma_posiciones.idposicion and  ac_saldoslayout.IDDEPOSITO=") +
        CodigoSQL(deposito, 4) + QStringLiteral(" and ac_saldoslayout.idarticulo=") +
        CodigoSQL(articulo, 25) +
        QStringLiteral(
            " and ac_saldoslayout.saldo > 0 order by "
            "ac_saldoslayout.nrolote,ma_posiciones.ordeningreso,ac_saldoslayout.idposicion  ");
    std::vector<SaldoPosicion> saldos;
    Recorre(conexion_, sql, [&](ado::Recordset& rs) {
        // The initializer follows SaldoPosicion's order: position, lot, base unit, available.
        saldos.push_back({TextoDeCampo(rs, "idposicion"), conLote ? TextoDeCampo(rs, "nrolote") : QString(),
                          TextoDeCampo(rs, "idunidadbase"), NumeroDeCampo(rs, "disponible")});
    });
    return saldos;
}

std::optional<double> ExistenciasAlmacen::SaldoSinPosicion(const QString& deposito, const QString& articulo) {
    const QString sql =
        QStringLiteral("SELECT (ISNULL(SALDO,0)) AS SALDO FROM AC_SALDOSLAYOUT WHERE IDDEPOSITO=") +
        CodigoSQL(deposito, 4) + QStringLiteral(" AND IDARTICULO=") + CodigoSQL(articulo, 25) +
        QStringLiteral(" and idposicion is null");
    // Stays empty when the query returns no row. If several rows come back, only the first one's
    // SALDO is kept.
    std::optional<double> saldo;
    Recorre(conexion_, sql, [&](ado::Recordset& rs) {
        if (!saldo) saldo = NumeroDeCampo(rs, "SALDO");
    });
    return saldo;
}

std::vector<SaldoSerieLote> ExistenciasAlmacen::SeriesYLotes(const QString& deposito,
                                                             const QString& articulo) {
    // Here the warehouse goes in through TextoSQL rather than as a width-4 code, so it is compared
    // as typed.
    const QString sql = QStringLiteral("SELECT * FROM STK_SERIES_Y_LOTES WHERE IdArticulo = ") +
                        CodigoSQL(articulo, 25) + QStringLiteral(" AND CANTIDAD > 0  AND IDDEPOSITO = ") +
                        TextoSQL(deposito) + QStringLiteral(" ORDER BY NROLOTE, NROSERIE ");
    std::vector<SaldoSerieLote> filas;
    Recorre(conexion_, sql, [&](ado::Recordset& rs) {
        filas.push_back(
            {TextoDeCampo(rs, "NroLote"), TextoDeCampo(rs, "NroSerie"), NumeroDeCampo(rs, "Cantidad")});
    });
    return filas;
}

std::vector<SaldoSerieLote> ExistenciasAlmacen::LotesConStock(const QString& articulo,
                                                              const QString& depositoLiteral) {
    // depositoLiteral is trimmed and passed to FormatoCodigo without further quoting. Rows with a
    // null lot are excluded.
    const QString sql = QStringLiteral("SELECT * FROM STK_SERIES_Y_LOTES WHERE IdArticulo = ") +
                        CodigoSQL(articulo, 25) + QStringLiteral(" AND CANTIDAD > 0  AND IDDEPOSITO = ") +
                        gUtil().FormatoCodigo(depositoLiteral.trimmed(), 4) +
                        QStringLiteral(" and not nrolote is null ORDER BY NROLOTE");
    std::vector<SaldoSerieLote> lotes;
    ado::RecordsetPtr rs = AbreLectura(conexion_, sql);
    // The rs test makes a recordset that AbreLectura did not open yield an empty list. Cantidad is
    // read as text and converted with TextoADoble.
    for (; rs && !rs->EOF_(); rs->MoveNext())
        lotes.push_back(
            {TextoDeCampo(*rs, "NroLote"), QString(), gUtil().TextoADoble(TextoDeCampo(*rs, "Cantidad"))});
    conexion_.CerrarRecordset(rs);
    return lotes;
}

double ExistenciasAlmacen::Suma(const QString& sql, const char* campo) {
    ado::RecordsetPtr rs = AbreLectura(conexion_, sql);
    double suma = 0;
    // Only the first row is read. A recordset that was not opened, or one with no rows, leaves the
    // sum at 0.
    if (rs && !rs->EOF_()) suma = gUtil().TextoADoble(TextoDeCampo(*rs, campo));
    conexion_.CerrarRecordset(rs);
    return suma;
}

double ExistenciasAlmacen::StockEnUnidad(const QString& deposito, const QString& articulo,
                                         const QString& unidad, bool udKg) {
    return Suma(SentenciaStock(deposito, articulo, unidad, udKg), "Stock");
}

double ExistenciasAlmacen::SaldoDeLote(const QString& articulo, const QString& deposito,
                                       const QString& lote) {
    // An empty lot (not trimmed) matches the rows whose NroLote is '' or Null. Any other lot is
    // trimmed and compared at width 25.
    const QString delLote = lote.isEmpty() ? QStringLiteral(" AND (NroLote = '' OR NROLOTE IS NULL)")
                                           : Igual("NroLote", lote, 25);
    return Suma(kSaldoLotes + DelArticulo(articulo) + DelDeposito(deposito) + delLote, "SaldoStock");
}

double ExistenciasAlmacen::SaldoFiltrado(const QString& articulo, const FiltroSaldo& filtro) {
    // Each given filter adds its AND clause. sinLote and sinSerie add IS NULL tests even when a
    // lot or serial number is also given, and then both tests apply together.
    QString sql = kSaldoLotes + DelArticulo(articulo);
    if (filtro.deposito) sql += DelDeposito(*filtro.deposito);
    if (filtro.lote) sql += Igual("NroLote", *filtro.lote, 25);
    if (filtro.serie) sql += Igual("NroSerie", *filtro.serie, 25);
    if (filtro.posicion) sql += Igual("IdPosicion", *filtro.posicion, 15);
    if (filtro.sinLote) sql += QStringLiteral(" AND NroLote is NULL ");
    if (filtro.sinSerie) sql += QStringLiteral(" AND NroSerie is NULL ");
    return Suma(sql, "SaldoStock");
}

}  // namespace qz
