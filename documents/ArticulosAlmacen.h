#pragma once
// Storage of the articles as the document engine reads them (V_MA_ARTICULOS,
// V_MA_PRECIOS, V_MA_INSUMOS, S_TA_EQUIV): the article of a code, bar code or
// supplier code, its base unit, its lot and serial flags, its inputs and its
// unit equivalences. Read only; article codes go in at width 25 and units at
// width 4 through the literal makers, on the connection it is given.
#include <QString>
#include <vector>

#include "platform/data/Ado.h"

namespace qz {

class ClsConexion;

// The key an article is looked up by: its code, its main bar code (two
// spellings of the same query), and the further bar codes, which bring their
// own unit as a second IDUNIDAD column.
enum class ClaveArticulo { Codigo, BarraPrimero, Barra, BarraDUN, Barra1, Barra2, Barra3, Barra4 };

// One input of an article: its code and unit as stored, and the quantity.
struct InsumoArticulo {
    QString codigo;
    QString unidad;
    double cantidad = 0;
};

// Whether an article is kept by serial number and by lot.
struct SerieYLote {
    bool serie = false;
    bool lote = false;
};

class ArticulosAlmacen {
public:
    explicit ArticulosAlmacen(ClsConexion& conexion) : conexion_(conexion) {}

    // Opens into `rs` the article row (all columns, IDUNIDAD also as UDBASE)
    // whose key holds `valor` (a quoted text, brought to width 25): read only
    // and forward, or editable when not `soloLectura`. Failures reach the caller.
    void AbrePorClave(ClaveArticulo clave, const QString& valor, ado::RecordsetPtr& rs, bool soloLectura);
    // The same by the code a supplier's purchase price list `lista` (width 4)
    // gives the article: IDARTICULO, IDARTICULOPROVEEDOR and UdBase only.
    void AbrePorListaDeCompra(const QString& codigoProveedor, const QString& lista, ado::RecordsetPtr& rs,
                              bool soloLectura);
    // The article row by its code again, once found through the price list.
    void AbrePorCodigoDeLista(const QString& codigo, ado::RecordsetPtr& rs, bool soloLectura);
    // The article row by the supplier's own code for the account `cuenta`.
    void AbrePorCodigoDeProveedor(const QString& codigo, const QString& cuenta, ado::RecordsetPtr& rs,
                                  bool soloLectura);

    // The article's base unit, trimmed. An article that is not stored fails (3021).
    QString UnidadBase(const QString& articulo);
    // The article's serial and lot flags. A Null flag fails (94), as does an
    // article that is not stored.
    SerieYLote SerieYLoteDe(const QString& articulo);
    // The article's inputs (V_MA_INSUMOS), as stored; none when it has none.
    std::vector<InsumoArticulo> Insumos(const QString& articulo);
    // The equivalence row of the article from unit `de` to unit `a` (all
    // columns), opened read only; at its end when there is none.
    ado::RecordsetPtr Equivalencia(const QString& articulo, const QString& de, const QString& a);

private:
    void AbreEn(const QString& sql, ado::RecordsetPtr& rs, bool soloLectura);

    ClsConexion& conexion_;
};

}  // namespace qz
