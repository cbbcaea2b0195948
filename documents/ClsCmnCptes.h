#pragma once
// The document engine: one class carrying the operations on business
// documents that windows and dialogs call. It holds no document of its own;
// each method receives what it works on (a document key, a grid, a pipe
// string, an article and a warehouse) and works on gConexion. A caller
// creates an instance when it needs one and drops it when done.
//
// Calling conventions of the methods (kept by every method added here):
// - Optional arguments take the defaults of the engine's interface table,
//   which win where a method's own description says otherwise
//   (PideSerieLote_Salidas shows its dialog by default).
// - An optional argument the method writes back (SentenciaSQL, FilaEncontrada,
//   Aplicado, Deposito ...) is a pointer defaulting to nullptr; when it is
//   absent the method writes into a local copy of its default.
// - Grids, the tab control and the status bar are pointers to our stand-ins
//   (nullptr = no object); an argument of any type is a QVariant.
// - A text array is a QStringList the method resizes and fills: items from
//   index 0 and one trailing empty element, so that its last index is the
//   number of items, as the readers expect.
// - Type codes are trimmed and brought to width 4 (FormatoCodigo) before they
//   are compared in SQL; program-side comparisons ignore case (EsIgual).
// - Methods that trap report through gConexion().ControlaError with their
//   routine name as spelt (suffixes included): 4 repeats the failing step,
//   5 goes on, any other answer leaves with what the method holds.
// - One source file per group of methods (ClsCmnCptes<Group>.cpp).
#include <QString>
#include <cstdint>

namespace qz {

class ClsCmnCptes {
public:
    // Reads PIVA, PIVARec, AsientosXStock and LenDescripcion, in that order,
    // through Cfg. Traps nothing: a failure reaches the creator.
    ClsCmnCptes();

    // Set by the caller: the VAT-book sign of an "ND" is -1 when True.
    bool DebitoProveedor = false;
    // Length of article descriptions (LenDescripcion; 100 when it gives 0).
    std::int16_t gLenDesc = 100;
    // Account and IdComprobante of the order ("NP") last loaded for conversion.
    QString NPP_Cliente;
    QString NPP_IDCpte;

    // The VAT percentage (PIVA), for the document loading and stock posting.
    double PorcentajeIVA() const { return piva_; }
    // Whether stock movements make accounting entries (AsientosXStock "SI").
    bool AsientosXStock() const { return asientosXStock_; }

    // ---- Stock queries (ClsCmnCptesStock.cpp) ----
    // The marker of an absent filter in ObtieneStock (any case).
    static inline const QString kIgnorar = QStringLiteral("Ignorar");
    // The stock in `UdBase` (ControlStock) and, when `udEquivBuscada` is not
    // empty, the same in that unit (else 0). Traps nothing.
    void ObtieneStockxEquiv(const QString& IdDeposito, const QString& IdArticulo, const QString& UdBase,
                            const QString& udEquivBuscada, double& StockUdBase, double& StockEquiv);
    // The stock of a lot in a warehouse; an empty lot sums the rows without lot
    // ("" or Null). Traps; 0 when the user leaves.
    double ObtieneStockLOTE(const QString& IdArticulo, const QString& IdDeposito, const QString& NroLote);
    // With lot and series both "Ignorar": the stock in a unit (ControlStock),
    // an ignored warehouse becoming DepositoDefault and an ignored unit the
    // article's base unit, both written back. Otherwise the sum of the lot and
    // series balances under the filters given (neither "Ignorar" nor blank),
    // narrowed to rows without lot for articles kept by series only and to
    // rows without series for articles kept by lot only. Traps; 0 when the user leaves.
    double ObtieneStock(const QString& IdArticulo, QString* IdDeposito = nullptr,
                        const QString& NroLote = kIgnorar, const QString& NroSerie = kIgnorar,
                        const QString& IdPosicion = kIgnorar, QString* IdUnidad = nullptr);

private:
    double piva_ = 0;
    double pivaRec_ = 0;  // read at creation as the others; no method uses it
    bool asientosXStock_ = false;
};

// The description length of a LenDescripcion text: its leading number,
// rounded half to even; 0, or a value outside the 16-bit range, gives 100.
std::int16_t LongitudDescripcion(const QString& valor);

}  // namespace qz
