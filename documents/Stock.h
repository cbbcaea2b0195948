#pragma once
// The stock routines the document engine shares: the number of a generated
// stock document, the lots that cover a quantity to take out, the inputs of an
// article, an article's base unit, quantities between the units of an article,
// the stock of an article in a unit, and the fixed-unit quantities of a
// document line. They read through the stock and article stores on
// gConexion and write nothing to it.
// Article codes are compared at width 25, units and warehouses at width 4.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/data/Ado.h"

namespace qz {
class FlexGrid;
}

namespace qz::stock {

// An equivalence of an article from one unit to another known beforehand (a
// load of many lines reads them at once): the row its query would give
// (nullptr: none), or empty to send the query.
using EquivalenciaLeida = std::function<std::optional<ado::RecordsetPtr>(
    const QString& IdArticulo, const QString& De, const QString& A)>;

// A text of exactly N characters: a longer value is cut, a shorter one padded with blanks.
template <int N>
class TextoFijo {
public:
    TextoFijo(const QString& texto = QString()) : texto_(texto.leftJustified(N, QLatin1Char(' '), true)) {}
    operator const QString&() const { return texto_; }
    const QString& Texto() const { return texto_; }
    bool operator==(const TextoFijo&) const = default;

private:
    QString texto_;
};

// An element of the lists of inputs and of lot shares: an input's article
// code and unit, or a lot number and a blank unit, with the quantity.
struct RegistroInsumo {
    TextoFijo<25> Codigo;
    TextoFijo<4> Unidad;
    double Cantidad = 0;
    bool operator==(const RegistroInsumo&) const = default;
};

// The IdComprobante (branch, number, letter) of a new stock document of the
// type: the number the type's book gives, or, when the type's movements
// already hold that key, one more than the largest stored number of the
// branch and letter ("00000001" when none). Branch and letter come back as
// given. Traps under "AsignarNumeroComprobante".
QString AsignarNumeroComprobante(const QString& TC, const QString& Sucursal, const QString& Letra);

// Takes `Cantidad` out of the article's lots with stock in the warehouse,
// lowest lot first: one element per lot used (the lot and what is taken from
// it), then, when the lots do not cover it, one element without lot for the
// rest. Without lots the list holds the whole quantity without lot twice and
// the result is False (the caller then leaves the list alone). `IdDeposito`
// is an SQL literal (TextoSQL): it stands in the statement as given. The
// warehouse "ELDELGRID" returns False at once, the list untouched.
// Traps under "ArticuloTieneLotes".
bool ArticuloTieneLotes(QString IdArticulo, const QString& IdDeposito, std::vector<RegistroInsumo>& Lotes,
                        double Cantidad);

// Whether the article has inputs. Unless `SoloVerifica`, the list receives
// one element per input followed by one empty element; otherwise it is left
// with one empty element. Traps under "IdArticuloTieneInsumos".
bool IdArticuloTieneInsumos(QString IdArticulo, std::vector<RegistroInsumo>& Insumos, bool SoloVerifica);

// The article's base unit, trimmed. An article that is not stored fails (3021).
QString ObtieneUnidadArticulo(const QString& IdArticulo);

// Whether the article has an equivalence between `Unidad` (its base unit when
// empty, written back) and `OtraUnidad`: a row from Unidad to OtraUnidad gives
// the operator "/", one the other way "*", with its coefficient. An article
// without base unit sets `SinUnidad`. Without an equivalence the operator
// keeps what it held. Traps under "IdArticuloTieneEquivalencias".
bool IdArticuloTieneEquivalencias(const QString& IdArticulo, const QString& OtraUnidad, QString& Operador,
                                  QString& Unidad, double& Coeficiente, bool& SinUnidad,
                                  const EquivalenciaLeida& leida = {});

// A quantity of `UdBase` in `UdDestino`: a row from UdBase to UdDestino
// multiplies by its coefficient, one the other way divides; 0 without
// equivalence. A coefficient of 0 to divide by raises 11. Traps nothing.
double CantidadEnUdEquiv(const QString& IdArticulo, const QString& UdBase, double Cantidad,
                         const QString& UdDestino, const EquivalenciaLeida& leida = {});

// The same row read the other way: a row from UdOrigen to UdDestino divides,
// one from UdDestino to UdOrigen multiplies; the quantity unchanged without
// equivalence. A coefficient of 0 to divide by raises 11. Traps nothing.
double CantidadEnUdDestino(const QString& IdArticulo, const QString& UdOrigen, double Cantidad,
                           const QString& UdDestino);

// The stock of the article in the unit and warehouse (all warehouses when it
// is blank); in the kilogram-unit mode (gUsaStockUdKg) the base-unit stock of
// the warehouse (or of all). A blank article leaves `Stock` as it was.
// Traps under "ControlStock".
void ControlStock(const QString& IdDeposito, const QString& IdArticulo, const QString& IdUnidad,
                  double& Stock);

// Fills columns 63, 62 and 64 of the current row of a document's articles
// grid with the line's quantity in the configured BL, m3 and KG units.
// Traps nothing.
void RecalculaUnidadesFila(FlexGrid& grilla);
// The same with the equivalences known beforehand where `leida` tells them.
void RecalculaUnidadesFilaConEquivalencias(FlexGrid& grilla, const EquivalenciaLeida& leida);

}  // namespace qz::stock
