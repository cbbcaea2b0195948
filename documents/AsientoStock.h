#pragma once
// The accounting entry of a stock movement, without widgets or SQL: which
// motive, side and price column a kind of movement takes, the articles of the
// grid valued at that price, and the entry's lines with their sides and
// numbers. ClsCmnCptes::GeneraAsientoStock reads the accounts and builds the
// statements around this (documents/AsientoStockAlmacen.h).
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "documents/ColumnasGrillasCpte.h"
#include "documents/GrillaTextos.h"

namespace qz {

// A currency amount in ten-thousandths: the grid's texts are read with four
// decimals and every sum and product stays exact at that scale.
using ImporteAsiento = std::int64_t;

ImporteAsiento AImporteAsiento(double valor);
// The amount in its general form, "." as decimal point and no thousands ("30", "12.5").
QString TextoImporteAsiento(ImporteAsiento importe);

// The kinds of stock movement an entry is asked for; any other number leaves
// the motive to the document type.
namespace tipomov {
enum : std::int16_t {
    PorTipo = 0,               // none of these: the document type decides
    Remito = 1,                // delivery note
    Comodato = 2,              // delivery note with a line on loan
    TransferenciaSalida = 3,   // delivery note to the distribution-centre account
    TransferenciaEntrada = 4,  // internal receipt of a delivery note
    RecepcionOC = 5,           // reception of a purchase order
    CostoMercaderia = 99,      // cost of goods sold
};
}  // namespace tipomov

// Where the motive of the entry comes from.
enum class OrigenMotivo {
    DelLlamador,  // the caller's motive stays
    Clave,        // the configured value of `clave` replaces it
    SinAsiento,   // the kind and type make no entry
    PorSigno,     // the caller's motive; the side follows the type's stock sign
};

struct EleccionMotivo {
    std::int16_t columnaPrecio = colart::CostoUnitario;
    OrigenMotivo origen = OrigenMotivo::DelLlamador;
    QString clave;
    bool esDebito = false;  // with PorSigno: decided by the caller from the sign
};

// The grid named "MSFlexGridDif" (any case) is the differences grid.
bool EsGrillaDiferencias(const QString& nombreGrilla);

// The price column, motive and side of a kind of movement (tipomov; any other
// by the type). Cost of goods sold ignores the grid.
EleccionMotivo EligeMotivoAsiento(std::int16_t tipoMov, const QString& TC, bool grillaDiferencias);

// The types whose stock movement makes no entry: step one for every kind but
// cost of goods sold, step two for every kind.
bool TipoSinAsientoDeStock(const QString& TC, std::int16_t tipoMov);

struct ArticuloAsiento {
    QString codigo;  // width 25
    ImporteAsiento importe = 0;
};

// The articles of the grid with their amounts (quantity, column 7, times the
// price column), first appearance first, codes merged ignoring case; a row
// whose code cell is empty adds nothing. `soloRegistro` 0 scans rows 1 to
// Rows - 1, each made current through `haceActual`; n reads row n alone and
// moves nothing.
std::vector<ArticuloAsiento> ArticulosAsiento(const GrillaTextos& grilla, std::int32_t soloRegistro,
                                              std::int16_t columnaPrecio,
                                              const std::function<void(std::int32_t)>& haceActual);

struct CuentaAsiento {
    QString cuenta;
    ImporteAsiento importe = 0;
};

// The amount of each account: the articles whose account (by article, as
// `cuentaDe` gives it; an empty text for none) equals it, ignoring case.
std::vector<CuentaAsiento> ImportesPorCuenta(const QStringList& cuentas,
                                             const std::vector<ArticuloAsiento>& articulos,
                                             const std::function<QString(const QString&)>& cuentaDe);

struct LineaAsiento {
    QString cuenta;
    std::int32_t secuencia = 0;
    ImporteAsiento importe = 0;
    bool debe = false;
};

struct LineasAsiento {
    std::vector<LineaAsiento> lineas;  // only the lines written
    ImporteAsiento total = 0;    // the motive line's amount (never negative), also when it is not written
    std::int32_t siguiente = 0;  // the number after the last one used
};

// The motive line first (the total of the accounts, on the motive's side),
// then one line per account on the other side; a negative account amount is
// turned and goes to the motive's side, and a negative total turns the motive
// line to the other side, so debits always equal credits. Lines at zero are
// not written, their numbers stay used.
LineasAsiento ArmaLineasAsiento(const QString& cuentaMotivo, bool esDebito, std::int32_t secuencia,
                                const std::vector<CuentaAsiento>& cuentas);

}  // namespace qz
