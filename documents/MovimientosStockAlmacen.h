#pragma once
// Storage the stock posting reads or stamps before it builds its movements:
// the side of a document type, the reception date of an origin purchase
// order, the last sequence stored for a document, the key of a generated
// stock document and the last automatic lot; the text of one movement row;
// and what the stock movements (V_MV_STOCK) tell about a document. On the
// connection it is given.
#include <QString>
#include <optional>

#include "platform/data/Ado.h"
#include "startup/SentenciasSQL.h"

namespace qz {

class ClsConexion;

// The UPDATE that stamps the purchase order (its type and number already
// literals) with the date of the document receiving it, only while it has
// none. A blank date stamps NULL.
QString SentenciaRecepcionOC(const ClsConexion& cn, const QString& tcOrigen, const QString& comprobanteOrigen,
                             const QString& fecha);

// The INSERT of one movement row into V_MV_STOCK from its columns and
// literal values, in the order given.
QString SentenciaMovimientoStock(const ListaCamposValores& campos);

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

    // Whether the type's movements hold the key `idComprobante` (both as quoted texts).
    bool ComprobanteStockUsado(const QString& TC, const QString& idComprobante);
    // The largest key of the type's movements of the branch (its first four
    // characters) and letter (its thirteenth); nothing when none.
    std::optional<QString> UltimoComprobanteStock(const QString& TC, const QString& sucursal,
                                                  const QString& letra);
    // Whether a "SPNL" movement was generated from the document.
    bool TieneMovimientoSPNL(const QString& TC, const QString& idComprobante);
    // The largest automatic lot (one that opens with a blank), trimmed; nothing when none.
    std::optional<QString> MayorLoteAutomatico();
    // What the document's movements delivered of the article (VT_V_MV_Stock_Cons); 0 when none.
    double CantidadEntregada(const QString& TC, const QString& SucNroLetra, const QString& articulo);

private:
    ClsConexion& conexion_;
};

}  // namespace qz
