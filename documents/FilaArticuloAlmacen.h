#pragma once
// What one loaded article row reads besides its line: the description of the
// article's type, the article's measure flag (wood mode) and the query that
// tells whether the line's sales price list includes VAT. The look-ups run on
// the connection it is given.
#include <QString>

namespace qz {

class ClsConexion;

// Whether the sales list `idLista` (brought to 4 characters) includes VAT for
// the article, as stored; both go in as quoted literals.
QString SentenciaListaConIVA(const ClsConexion& cn, const QString& idArticulo, const QString& idLista);

class FilaArticuloAlmacen {
public:
    explicit FilaArticuloAlmacen(ClsConexion& conexion) : conexion_(conexion) {}

    // The description of a type of article; "" when there is no such type.
    QString DescripcionTipoArticulo(const QString& idTipo);
    // The article's PIDEMEDIDAS as text; "" when the article is absent.
    QString MarcaPideMedidas(const QString& idArticulo);

private:
    ClsConexion& conexion_;
};

}  // namespace qz
