#pragma once
// The values of one loaded article row worked out without widgets or SQL:
// the master flags, the on-loan mark, the unit test of the coefficient, the
// visible line total, the VAT-inclusive price-list replacement and the wood
// mode's merge of a new row into an earlier equal one.
#include <QString>
#include <QVariant>
#include <cstdint>

namespace qz {

// The truth of a field value as the program reads a yes/no: a Boolean, a
// number (not 0 is true) or a text of one of these ("Verdadero"/"True",
// "Falso"/"False", a number). Null raises 94; any other text raises 13.
bool VerdadCampo(const QVariant& valor);

// Serial number, lot and perishable flags: "0" for an empty text, else
// "-1" or "0" by the value.
QString MarcaTextoVacio(const QVariant& valor);
// Size, equivalence and weighed flags: "0" for Null, else "-1" or "0" by the value.
QString MarcaNuloEsNo(const QVariant& valor);

// The on-loan cell from the header's EnComodato text: "1" for "1", else "0".
QString MarcaEnComodato(const QString& texto);

// Whether the line's base unit differs from its unit, ignoring case. A Null
// in either counts as equal (the comparison with Null is never true).
bool UnidadesDifieren(const QVariant& unidadBase, const QVariant& unidad);

// The product of two texts as numbers: an empty or non-numeric factor raises 13.
double ProductoTextos(const QString& a, const QString& b);

// The visible line total: (total + taxes x quantity) as text, then plus fuel
// tax x quantity as a number. Total, taxes and fuel tax are money values,
// the quantity a plain number.
QString TotalVisibleFila(const QString& total, const QString& impuestos, const QString& cantidad,
                         const QString& itc);

// A line priced from a list that includes VAT, stored without a split between
// its prices with and without VAT, shows the VAT-inclusive total. A Null among
// the fields makes the test false.
bool UsaTotalConIVA(bool listaConIVA, const QVariant& importeSinIVA, const QVariant& importe,
                    const QVariant& totalFinal, const QVariant& total);

// The measure flag of an article (PIDEMEDIDAS as looked up, trimmed): an
// empty one counts as "FALSO"; only a no-word reads as no.
bool PideMedidasArticulo(const QString& marca);

// The articles grid as the merge uses it.
class GrillaFila {
public:
    virtual ~GrillaFila() = default;
    virtual std::int32_t Rows() const = 0;
    virtual void SetRows(std::int32_t filas) = 0;
    virtual QString TextMatrix(std::int32_t fila, int columna) const = 0;
    virtual void SetTextMatrix(std::int32_t fila, int columna, const QString& texto) = 0;
};

template <class G>
class GrillaFilaDe final : public GrillaFila {
public:
    explicit GrillaFilaDe(G& g) : g_(g) {}
    std::int32_t Rows() const override { return static_cast<std::int32_t>(g_.Rows()); }
    void SetRows(std::int32_t filas) override { g_.SetRows(filas); }
    QString TextMatrix(std::int32_t f, int c) const override { return g_.TextMatrix(f, c); }
    void SetTextMatrix(std::int32_t f, int c, const QString& t) override { g_.SetTextMatrix(f, c, t); }

private:
    G& g_;
};

// The first data row (1 .. Rows-2) equal to the last one: same article and
// unit, thickness, width and amount per unit (trimmed, ignoring case); an
// article "*" never matches. -1 when none.
std::int32_t FilaIgualMadera(const GrillaFila& g);

// Merges the last row into row `destino`: lengths, prices, cost, taxes and
// fuel tax averaged by quantity, quantities and totals summed; then the last
// row is removed. Quantities that add up to 0 raise 11 before any cell changes.
void FusionaFilaMadera(GrillaFila& g, std::int32_t destino);

}  // namespace qz
