#pragma once
// Storage of the stock on hand by lot, serial number and position, as the
// lots and positions dialogs read it: AC_SALDOSLAYOUT (by position, over
// MA_POSICIONES) and STK_SERIES_Y_LOTES. Read only; every value goes in
// through the literal makers, on the connection it is given.
#include <QString>
#include <optional>
#include <vector>

namespace qz {

class ClsConexion;

// One position of an article with stock; texts as stored.
struct SaldoPosicion {
    QString posicion;
    QString lote;  // "" unless read with the lot
    QString unidadBase;
    double disponible = 0;  // in the base unit, 0 for a null balance
};

// One lot and serial number of an article with stock; texts as stored.
struct SaldoSerieLote {
    QString lote;
    QString serie;
    double cantidad = 0;
};

class ExistenciasAlmacen {
public:
    explicit ExistenciasAlmacen(ClsConexion& conexion) : conexion_(conexion) {}

    // The positions of the warehouse holding the article with a balance above
    // 0, by lot, the position's order of entry and the position; the lot
    // read only when asked. Codes brought to width 4 and 25.
    std::vector<SaldoPosicion> SaldosPorPosicion(const QString& deposito, const QString& articulo,
                                                 bool conLote);
    // The article's stock in the warehouse without a position (0 for a null
    // balance); nothing when it has no such row.
    std::optional<double> SaldoSinPosicion(const QString& deposito, const QString& articulo);
    // The article's lots and serial numbers with a quantity above 0 in the
    // warehouse (compared as typed), by lot and serial number.
    std::vector<SaldoSerieLote> SeriesYLotes(const QString& deposito, const QString& articulo);

private:
    ClsConexion& conexion_;
};

}  // namespace qz
