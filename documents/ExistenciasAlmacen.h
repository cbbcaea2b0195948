#pragma once
// Storage of the stock on hand by lot, serial number and position, as the
// lots and positions dialogs read it: AC_SALDOSLAYOUT (by position, over
// MA_POSICIONES) and STK_SERIES_Y_LOTES; and the balances the document engine
// checks (by unit in STK_SALDOS_UNIDADES, in the kilogram-unit mode in
// STK_STOCK_UDKG, by lot, serial number and position). Read only; every value
// goes in through the literal makers, on the connection it is given.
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

// The filters of a balance by lot, serial number and position: each one given
// is compared (codes at width 4, 25, 25 and 15); `sinLote` and `sinSerie` keep
// only the rows without one.
struct FiltroSaldo {
    std::optional<QString> deposito, lote, serie, posicion;
    bool sinLote = false;
    bool sinSerie = false;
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

    // The article's lots with stock in the warehouse, lowest lot first (serial
    // number left blank). `depositoLiteral` is already a quoted literal: it is
    // brought to width 4 as it stands.
    std::vector<SaldoSerieLote> LotesConStock(const QString& articulo, const QString& depositoLiteral);
    // The article's stock in the unit and warehouse, or over all warehouses
    // when it is blank; in the kilogram-unit mode (`udKg`) the base-unit
    // stock, the unit aside. 0 when there is no row or the sum is Null.
    double StockEnUnidad(const QString& deposito, const QString& articulo, const QString& unidad, bool udKg);
    // The article's stock of one lot in the warehouse; a blank lot sums the
    // rows without lot. 0 when none.
    double SaldoDeLote(const QString& articulo, const QString& deposito, const QString& lote);
    // The article's stock by lot, serial number and position, as filtered; 0 when none.
    double SaldoFiltrado(const QString& articulo, const FiltroSaldo& filtro);

private:
    double Suma(const QString& sql, const char* campo);

    ClsConexion& conexion_;
};

}  // namespace qz
