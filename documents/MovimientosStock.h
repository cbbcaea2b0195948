#pragma once
// The movements of a document's stock posting, without widgets or SQL runs:
// the rows of the articles grid that move stock, split by lot, serial number
// or size, each with its signed quantity's start, its lot and serial and the
// first columns of its V_MV_STOCK row. ClsCmnCptes::PosteaStock prepares
// the values of the call, drives the passes and writes the finished movements
// only when the whole document was built.
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "startup/SentenciasSQL.h"

namespace qz {

class ClsCmnCptes;

// A yes/no column of the articles grid as the posting reads it.
bool MarcaCelda(const QString& celda);

// The articles grid as the posting uses it: read any cell, write back a few.
class GrillaStock {
public:
    virtual ~GrillaStock() = default;
    virtual std::int32_t Rows() const = 0;
    virtual QString TextMatrix(std::int32_t fila, int columna) const = 0;
    virtual void SetTextMatrix(std::int32_t fila, int columna, const QString& texto) = 0;
};

// Any grid with Rows, TextMatrix and SetTextMatrix, borrowed for one call.
template <class G>
class GrillaStockDe final : public GrillaStock {
public:
    explicit GrillaStockDe(G& g) : g_(g) {}
    std::int32_t Rows() const override { return static_cast<std::int32_t>(g_.Rows()); }
    QString TextMatrix(std::int32_t f, int c) const override { return g_.TextMatrix(f, c); }
    void SetTextMatrix(std::int32_t f, int c, const QString& t) override { g_.SetTextMatrix(f, c, t); }

private:
    G& g_;
};

inline const QString kDelGrid = QStringLiteral("ELDELGRID");

// Whether a parameter asks for the value of each grid row (trimmed, any case).
bool EsDelGrid(const QString& valor);

// What holds for the whole posting, as the preparation left it. Deposits are
// SQL literals (or NULL); `IdDeposito` may still be "ELDELGRID".
struct PreparacionStock {
    QString TC, SucNroLetra, Fecha;
    std::int64_t IdComplemento = 0;
    QString IdDeposito;
    QString IdDepositoDestino;
    QString DepositoDefault;  // literal: the deposit of a row that names none under "ELDELGRID"
    QString LoteFijo, Aduana, LoteOrigen;
    std::int16_t SignoRemota = 0;
    bool EsTransferencia = false;
    bool EsCompras = false;
    bool EsOP = false;
    bool OPConSPNL = false;
    bool ConfirmaUDEquiv = false;
    // For the later columns of each movement (accounts, motive, origins).
    QString IdMotivoStock, TcOrigen, ComprobanteOrigen;
    QString Cuenta, IdTecnico, IdVendedor, ArtMoneda;
    double ArtCotizacion = 1;
};

// One movement: where it comes from, what this step worked out, and the
// first columns of its row.
struct MovimientoStock {
    std::int32_t fila = 0;
    std::int16_t pasada = 1;
    std::int16_t signo = 1;
    std::int32_t numero = 1;    // within its row, from 1
    double secuencia = 0;       // its Secuencia
    double cantidadItem = 0;    // the quantity as the lots and series gave it
    double cantidadFila = 0;    // the row's quantity (column 7)
    QString nroLote, nroSerie;  // width 25, or ""
    QString motivo;             // the stock motive as its row left it, without apostrophes
    ListaCamposValores campos;  // TC ... IdUnidad, as literals
};

// Builds the movements of the passes over the grid. The sequence counter runs
// on across passes; a dropped movement gives its number back.
class ArmadorMovimientos {
public:
    ArmadorMovimientos(const ClsCmnCptes& cptes, GrillaStock& grilla, const PreparacionStock& prep,
                       double contador, std::function<void()> eventos = {});

    // Runs through `una` (the caller's error answer around one movement: it
    // returns false to stop the pass) the movements of one pass.
    using PorMovimiento = std::function<bool(const std::function<void()>& paso)>;
    void Pasada(std::int16_t pasada, std::int16_t signo, std::vector<MovimientoStock>& salida,
                const PorMovimiento& una);

    double Contador() const { return contador_; }
    // The article of an entry row flagged for lots whose every movement found no
    // quantity in column 22; "" while none did. The pass stops there.
    QString ArticuloSinCantidades() const { return sinCantidades_; }
    // Whether a movement's row was on loan (column 88 reads 1).
    bool HayComodato() const { return hayComodato_; }
    // The account of the last movement ("NULL" for none).
    QString CuentaMovimiento() const { return cuentaMovimiento_; }
    // The motive, origin type and origin document as the last movement left
    // them (with "ELDELGRID" the last row's values), as the caller sees them.
    QString Motivo() const { return motivo_; }
    QString TcOrigen() const { return tcOrigen_; }
    QString ComprobanteOrigen() const { return cpteOrigen_; }

private:
    struct Fila;
    enum class FinMovimiento { Ninguno, Hecho, Caido, Corta };
    // The row as one pass reads it; false when it moves nothing in this pass.
    bool LeeFila(std::int32_t r, std::int16_t pasada, std::int16_t signo, Fila& f) const;
    // One movement of the row: kept, dropped, or cutting the row short (an
    // order's negative quantity once its production is stored).
    FinMovimiento Movimiento(const Fila& f, std::int16_t pasada, std::int16_t signo, std::int32_t n,
                             MovimientoStock& m, bool& faltaron);
    // The movements of one row; false when the pass stops there (the caller's
    // answer, or a lot row whose every movement found no quantity).
    bool MovimientosDeFila(const Fila& f, std::int16_t pasada, std::int16_t signo,
                           std::vector<MovimientoStock>& salida, const PorMovimiento& una);
    // False when the movement is dropped.
    bool Entrada(const Fila& f, std::int32_t n, MovimientoStock& m, bool& faltaCantidad) const;
    bool Salida(const Fila& f, std::int32_t n, MovimientoStock& m);
    void Columnas(const Fila& f, std::int16_t pasada, MovimientoStock& m);
    void Primeras(const Fila& f, std::int16_t pasada, MovimientoStock& m);
    // Cantidad, CantidadUD and IdUnidadBase (MovimientosStockColumnas.cpp).
    void Cantidades(std::int32_t fila, std::int32_t cantItems, MovimientoStock& m);
    // CuentaProveedor ... EnComodato (MovimientosStockColumnas.cpp).
    void Cuentas(std::int32_t fila, const QString& articulo, MovimientoStock& m);
    QString Deposito(const Fila& f, std::int16_t pasada);
    std::int32_t CantItems(const Fila& f, std::int16_t signo) const;
    bool Otro(const Fila& f, std::int16_t signo, std::int32_t n, std::int32_t cantItems) const;

    const ClsCmnCptes& cptes_;
    GrillaStock& grilla_;
    const PreparacionStock& prep_;
    double contador_;
    std::function<void()> eventos_;
    QString depositoFila_;
    QString sinCantidades_;
    QString motivo_, tcOrigen_, cpteOrigen_, cuentaMovimiento_;
    bool hayComodato_ = false;
};

}  // namespace qz
