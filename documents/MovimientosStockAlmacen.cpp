#include "documents/MovimientosStockAlmacen.h"

#include "platform/data/Ado.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"

namespace qz {

bool MovimientosStockAlmacen::EsTipoDeCompras(const QString& TC) {
    const QString sistema =
        conexion_.ObtieneDescripcion(QStringLiteral("V_TA_CPTE"), TC, QStringLiteral("SISTEMA"),
                                     QStringLiteral("Codigo"), ado::adVarWChar);
    return sistema.compare(QLatin1String("COMPRAS"), Qt::CaseInsensitive) == 0;
}

QString SentenciaRecepcionOC(const QString& tcOrigen, const QString& comprobanteOrigen,
                             const QString& fecha) {
    const QString valor = fecha.trimmed().isEmpty() ? QStringLiteral("NULL") : TextoSQL(fecha);
    return QStringLiteral("UPDATE c_mv_cpte SET FechaRecepcion = ") + valor + QStringLiteral(" WHERE TC = ") +
           tcOrigen + QStringLiteral(" AND IDCOMPROBANTE = ") + comprobanteOrigen +
           QStringLiteral(" AND FechaRecepcion IS NULL");
}

void MovimientosStockAlmacen::MarcaRecepcionOC(const QString& tcOrigen, const QString& comprobanteOrigen,
                                               const QString& fecha) {
    conexion_.EjecutarSQL(SentenciaRecepcionOC(tcOrigen, comprobanteOrigen, fecha));
}

double MovimientosStockAlmacen::MaximaSecuenciaStock(const QString& TC, const QString& SucNroLetra) {
    ClsConexion& cn = conexion_;
    ado::RecordsetPtr rs;
    cn.AbrirRecordsetSQL(
        QStringLiteral("SELECT MAX(SECUENCIA) AS MAX_SECUENCIA FROM V_MV_STOCK WHERE TC = ") +
            CodigoSQL(TC.trimmed(), 4) + QStringLiteral(" AND IDCOMPROBANTE = ") + TextoSQL(SucNroLetra),
        rs, cn.Conexion(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    double maximo = 0;
    if (rs && !rs->EOF_()) maximo = gUtil().TextoADoble(gUtil().ValorATexto(rs->Fields(0).Value()));
    cn.CerrarRecordset(rs);
    return maximo;
}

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

}  // namespace qz
