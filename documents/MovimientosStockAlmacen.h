#pragma once
// Storage the stock posting reads or stamps before it builds its movements:
// the side of a document type, the reception date of an origin purchase
// order and the last sequence stored for a document, on the connection it is
// given.
#include <QString>

namespace qz {

class ClsConexion;

// The UPDATE that stamps the purchase order (its type and number already
// literals) with the date of the document receiving it, only while it has
// none. A blank date stamps NULL.
QString SentenciaRecepcionOC(const QString& tcOrigen, const QString& comprobanteOrigen, const QString& fecha);

class MovimientosStockAlmacen {
public:
    explicit MovimientosStockAlmacen(ClsConexion& conexion) : conexion_(conexion) {}

    // Whether the type's SISTEMA (V_TA_CPTE) reads "COMPRAS", any case.
    bool EsTipoDeCompras(const QString& TC);
    // Runs SentenciaRecepcionOC's UPDATE.
    void MarcaRecepcionOC(const QString& tcOrigen, const QString& comprobanteOrigen, const QString& fecha);
    // The largest Secuencia of the document's movements (V_MV_STOCK); 0 when none.
    double MaximaSecuenciaStock(const QString& TC, const QString& SucNroLetra);
    // The supplier account (CUENTAPROVEEDOR), the cost (Costo) and the
    // description of an article (its code at width 25), as text; "" when it
    // has none or is not stored.
    QString CuentaProveedorArticulo(const QString& codigo);
    QString CostoArticulo(const QString& codigo);
    QString DescripcionArticulo(const QString& codigo);

private:
    ClsConexion& conexion_;
};

}  // namespace qz
