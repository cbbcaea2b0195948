#include "documents/ExistenciasAlmacen.h"

#include <functional>

#include "platform/data/Ado.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"

namespace qz {
namespace {

QString Texto(ado::Recordset& rs, const char* campo) {
    return gUtil().ValorATexto(rs.Fields(QLatin1String(campo)).Value());
}

double Numero(ado::Recordset& rs, const char* campo) {
    return rs.Fields(QLatin1String(campo)).Value().toDouble();
}

// Runs `fila` on every row of the query, read forward only.
void Recorre(ClsConexion& conexion, const QString& sql, const std::function<void(ado::Recordset&)>& fila) {
    ado::RecordsetPtr rs;
    conexion.AbrirRecordsetSQL(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
    for (; !rs->EOF_(); rs->MoveNext()) fila(*rs);
    conexion.CerrarRecordset(rs);
}

}  // namespace

std::vector<SaldoPosicion> ExistenciasAlmacen::SaldosPorPosicion(const QString& deposito,
                                                                 const QString& articulo, bool conLote) {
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
        saldos.push_back({Texto(rs, "idposicion"), conLote ? Texto(rs, "nrolote") : QString(),
                          Texto(rs, "idunidadbase"), Numero(rs, "disponible")});
    });
    return saldos;
}

std::optional<double> ExistenciasAlmacen::SaldoSinPosicion(const QString& deposito, const QString& articulo) {
    const QString sql =
        QStringLiteral("SELECT (ISNULL(SALDO,0)) AS SALDO FROM AC_SALDOSLAYOUT WHERE IDDEPOSITO=") +
        CodigoSQL(deposito, 4) + QStringLiteral(" AND IDARTICULO=") + CodigoSQL(articulo, 25) +
        QStringLiteral(" and idposicion is null");
    std::optional<double> saldo;
    Recorre(conexion_, sql, [&](ado::Recordset& rs) {
        if (!saldo) saldo = Numero(rs, "SALDO");
    });
    return saldo;
}

std::vector<SaldoSerieLote> ExistenciasAlmacen::SeriesYLotes(const QString& deposito,
                                                             const QString& articulo) {
    const QString sql = QStringLiteral("SELECT * FROM STK_SERIES_Y_LOTES WHERE IdArticulo = ") +
                        CodigoSQL(articulo, 25) + QStringLiteral(" AND CANTIDAD > 0  AND IDDEPOSITO = ") +
                        TextoSQL(deposito) + QStringLiteral(" ORDER BY NROLOTE, NROSERIE ");
    std::vector<SaldoSerieLote> filas;
    Recorre(conexion_, sql, [&](ado::Recordset& rs) {
        filas.push_back({Texto(rs, "NroLote"), Texto(rs, "NroSerie"), Numero(rs, "Cantidad")});
    });
    return filas;
}

}  // namespace qz
