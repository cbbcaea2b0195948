#pragma once
// Storage of the accounting entry of a stock movement: the motive's account,
// the ledger accounts of the articles, whether a line of the entry is stored,
// and the statements that write its lines into MV_ASIENTOS. Nothing here
// runs a statement that writes: the statements are handed back as text. The
// reads run on the connection it is given.
#include <QString>
#include <QStringList>
#include <optional>

#include "documents/AsientoStock.h"

namespace qz {

class ClsConexion;

struct MotivoAsiento {
    QString cuenta;  // trimmed
    QString descripcion;
};

// The key and fixed values every line of one entry carries.
struct CabeceraAsiento {
    QString TC, suc, Nro, Letra;
    QString fecha;  // as passed; blank gives NULL
    QString mesOperativo, numeroAsiento, periodo, tipoReg;
    QString detalle;    // the motive's description
    QString cabCuenta;  // the motive's account
    QString cabNombre;  // the motive code
    ImporteAsiento total = 0;
    std::optional<QString> tcOrigen, cpteOrigen;  // cost of goods sold only
};

// The INSERT of one line: the 24 columns (26 with the origin) in order.
QString SentenciaInsertAsiento(const ClsConexion& cn, const CabeceraAsiento& c, const LineaAsiento& linea);

// The UPDATE that adds the line's amount to the stored line of its account and side.
QString SentenciaSumaAsiento(const ClsConexion& cn, const CabeceraAsiento& c, const LineaAsiento& linea);

class AsientoStockAlmacen {
public:
    explicit AsientoStockAlmacen(ClsConexion& conexion) : conexion_(conexion) {}

    // The account and description of a stock motive (V_TA_MOTIVOSTOCK), or with
    // `costoMercaderia` of a sales motive's cost of goods sold (V_TA_Input_Ventas
    // joined to V_TA_MotivoVta). The code goes in at width 4 as a literal; no row: nullopt.
    std::optional<MotivoAsiento> LeeMotivoAsiento(bool costoMercaderia, const QString& motivo);

    // The distinct accounts (cuentacontableC, not null) of the articles, in the
    // order the database returns them. The codes go in as literals.
    QStringList CuentasDeArticulos(const QStringList& codigos);

    // The account of one article; "" when it has none or is not stored.
    QString CuentaDeArticulo(const QString& codigo);

    // Whether the entry holds a line of that account and side (row mode).
    bool ExisteLineaAsiento(const CabeceraAsiento& c, const LineaAsiento& linea);

private:
    // Reads the first row through `lee`; false when there is none.
    template <class Fn>
    bool PrimeraFila(const QString& sql, Fn&& lee);

    ClsConexion& conexion_;
};

}  // namespace qz
