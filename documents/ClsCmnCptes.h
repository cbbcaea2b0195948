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
#include <QVariant>
#include <cstdint>
#include <vector>

#include "documents/AvisoOperador.h"
#include "platform/data/Ado.h"

class QObject;
class QLineEdit;

namespace qz {

class ErrorAnswer;
class MedidorTexto;
class PosteoStock;
struct CargaComprobante;
struct MovimientoStock;
struct ResultadoAsientoStock;
struct ResultadoPosteoStock;
struct SolicitudAsientoStock;
struct SolicitudPosteoStock;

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

    // ---- Column models of the line grids (ClsCmnCptesColumnas.cpp; the
    // layout in ColumnasGrillasCpte.h). Empties the grids given and lays them
    // out for the type TC: headers, widths in Obj's letters, 2 rows (5 in the
    // summary grid). Hides TxtEdit and txtEdit2, empties txtEdit3. A grid not
    // given is skipped; TxtEdit and txtEdit3 are needed with their grids
    // (error 91 before the grid is touched). Traps nothing.
    void InicializaGrids(class FlexGrid* MSFlexGrid1, class FlexGrid* MSFlexGrid2,
                         class FlexGrid* MSFlexGrid3, QLineEdit* TxtEdit, QLineEdit* txtEdit2,
                         QLineEdit* txtEdit3, const MedidorTexto& Obj, const QString& TC = QString(),
                         class FlexGrid* MSFlexGrid4 = nullptr) const;

    // ---- Bindings of the in-cell edit boxes (ClsCmnCptesEdicion.cpp). Clears
    // the box's DataField, MaxLength and Tag, then binds it to the column of
    // the grid its Name (trimmed, case ignored) edits. The properties are set
    // by name: a box without one of them raises 438. Traps nothing.
    void TextPropiedades(QObject& Texto, std::int32_t Columna) const;

    // ---- Loading a stored document into the grids (ClsCmnCptesCarga.cpp;
    // queries in CargaCptesAlmacen.h). Appends the document's task lines,
    // article lines and other concepts to the grids laid out for its type.
    // LrcsCpte, when given, receives the header recordset (open) at the end
    // of a whole load; IdRepartoRM -98 asks for negative article quantities
    // and comes back as the header's delivery run (not for a purchase type);
    // LetraDestino "A" when empty in a conversion call; NPP_Cliente and
    // NPP_IDCpte name an order invoiced over several sheets. Every
    // statement is a step answered through gUtil().ManejaError under
    // "AsignarDatosComprobante" (4 again, 5 on, else the load ends). The
    // complement goes into SQL bare: only a whole number (not for Compras).
    // WhrTareas is the caller's own SQL (" AND ..."), appended unchanged.
    void AsignarDatosComprobante(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento,
                                 class FlexGrid* MSFlexGrid1, class FlexGrid* MSFlexGrid2,
                                 class FlexGrid* MSFlexGrid3, bool Inicializar = false,
                                 ado::RecordsetPtr* LrcsCpte = nullptr, bool Compras = false,
                                 const QString& Proveedor = QString(), std::int16_t* IdRepartoRM = nullptr,
                                 bool ConvertirMoneda = false, const QString& WhrTareas = QString(),
                                 const QString& CpteDestino = QString(), QString* LetraDestino = nullptr);

    // ---- Pipe strings of series, lots and positions (ClsCmnCptesSeries.cpp).
    // Format and reading rules: documents/SeriesLotes.h. Splitters trim the
    // items; ExtraeSerieLote returns an item as written.
    // The distinct items, each after one blank ("|a|A|b|" gives " a b"); a
    // text without "|" has none.
    QString StrSerieLote(const QString& Serie_Lote) const;
    void DescomponeSerieLote(const QString& Serie_Lote, QStringList& arreglo) const;
    // Positions "A1*3" split into position "A1" and quantity "3" (not trimmed
    // after the cut), lots split alongside. An item without "*" is reported
    // ("DescomponePosicionCantidadLote"); going on keeps it whole as the
    // position with no quantity.
    void DescomponePosicionCantidadLote(const QString& Posicion_Lote, const QString& PIPELotes,
                                        QStringList& ArrPosiciones, QStringList& ArrCantidades,
                                        QStringList& ArrLote) const;
    // Distinct non-empty series, or lots when there are no series; with
    // SinConsolidar every item of that list.
    std::int32_t Cuenta_Series_Lotes(const QString& PipeSeries, const QString& PIPELotes,
                                     bool SinConsolidar = false) const;
    // The item at QuePosicion (from 1), untrimmed; "" when there is none.
    QString ExtraeSerieLote(const QString& Serie_Lote, int QuePosicion) const;
    std::int32_t Cantidad_Series_Lotes(const QString& Pipes) const;
    // "|" + the text from its second character with each "|" after character 255.
    QString InsertaCHR255(const QString& iPipe) const;
    // Position (from 1) of the item equal to QueSerieLote, trimmed, case ignored; 0 when none.
    std::int32_t Busca_Lotes_Series(const QString& PipeSeriesLotes, const QString& QueSerieLote) const;

    // ---- Grid checks, counts and totals (ClsCmnCptesGrillas.cpp,
    // ClsCmnCptesTotalizador.cpp). Line grids: header in row 0, a row is used
    // when its column 0, trimmed, is not empty. Grids, the tab control and
    // the status bar are the window's own (nullptr = no object).
    // Whether the used lines plus Agragarle fit the printed form of TC and
    // Letra (TA_CONFIG_IMP_CPTE, lowest ID; 0 lines for no limit). With
    // LineasAnteriores -1 the CantLineas passed is the limit.
    bool ValidaCantidadLineasCpte(const QString& TC, const QString& Letra, class FlexGrid* MSFlexGrid1,
                                  class FlexGrid* MSFlexGrid2, class FlexGrid* MSFlexGrid3,
                                  std::int16_t* CantLineas = nullptr,
                                  std::int16_t* CantLineasUsadas = nullptr, std::int32_t Agragarle = 0,
                                  std::int16_t LineasAnteriores = 0) const;
    // Used lines of the three grids; units of the articles summed and rounded
    // to a whole number (half to even) after every line.
    std::int32_t CuentaItems(class FlexGrid* MSFlexGrid1, class FlexGrid* MSFlexGrid2,
                             class FlexGrid* MSFlexGrid3, std::int32_t* CantTareas = nullptr,
                             std::int32_t* CantArticulos = nullptr,
                             std::int32_t* CantOtrosConceptos = nullptr,
                             std::int32_t* TotUnidades = nullptr) const;
    // The current line's detail in a status-bar panel (4 unless told).
    void MuestraDetalle(const QString& Detalle, class StatusBar* StatB, std::int32_t Columna = 4) const;
    void MuestraDetalleTareas(class FlexGrid* MSFlexGrid1, class StatusBar* StatB) const;
    // Also "Stock: " and the available stock in the panel keyed "Stock", when there is one.
    void MuestraDetalleArticulos(class FlexGrid* MSFlexGrid2, class StatusBar* StatB,
                                 std::int32_t Columna = 4) const;
    void MuestraDetalleOtrosConceptos(class FlexGrid* MSFlexGrid3, class StatusBar* StatB) const;
    // The summary grid: one block per visible tab (tasks, articles with their
    // breakdown, other concepts), then the closing row in blue.
    void TotalizadorControl(class FlexGrid* MSFlexGrid1, class FlexGrid* MSFlexGrid2,
                            class FlexGrid* MSFlexGrid3, class FlexGrid* MSFlexGrid4, class SSTab* SSTab1,
                            bool AbiertoPorRubro = false, bool AbiertoPorTipo = false) const;
    // Colours (BGR values) a row; the grid's Col is restored.
    void PintarFila(std::int32_t Fila, class FlexGrid* MsFlexGrid, std::int32_t Color = 65535) const;
    // Colours a column from FilaDesde to FilaHasta (-1: first, last row); Row restored.
    void PintarColuma(std::int32_t Columna, class FlexGrid* MsFlexGrid, std::int32_t FilaDesde = -1,
                      std::int32_t FilaHasta = -1, std::int32_t Color = 65535) const;
    // Whether a row, the header included, holds the article in column 0.
    bool ExisteEnGrid(class FlexGrid* MsFlexGrid, const QString& idArt) const;
    // Whether another line (FilaIgnorar skipped) holds the code; its row goes
    // into FilaEncontrada, which is left alone when none does.
    bool TareaRepetida(class FlexGrid* MSFlexGrid1, const QString& Tarea, std::int32_t FilaIgnorar = -1,
                       std::int32_t* FilaEncontrada = nullptr) const;
    bool ArticuloRepetido(class FlexGrid* MSFlexGrid2, const QString& Articulo, std::int32_t FilaIgnorar = -1,
                          std::int32_t* FilaEncontrada = nullptr) const;
    bool OtrosConceptosRepetidos(class FlexGrid* MSFlexGrid3, const QString& OtroConcepto,
                                 std::int32_t FilaIgnorar = -1, std::int32_t* FilaEncontrada = nullptr) const;
    // Whether the number, read as text, has a fractional part.
    bool NumeroEsFraccion(const QVariant& Numero) const;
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

    // ---- Document facts and relations (ClsCmnCptesRelaciones.cpp). None writes.
    // The stock sign of a type (ES, then the type as passed), or with LibroIVA
    // its VAT-book sign (the type as passed, then Signo); a final 0 gives +1.
    // A type not stored is reported in a box and gives 0. Traps.
    std::int16_t ObtieneSignoComprobante(const QString& TC, bool LibroIVA = false);
    // The same, a type not stored told to `avisa` instead (the engine's form).
    std::int16_t SignoComprobante(const QString& TC, bool LibroIVA, const Avisador& avisa);
    // Whether a stock movement of type "spnl" names the document as its origin.
    bool TieneSPNL(const QString& Tcp, const QString& IdCptep);
    // The largest blank-led lot plus one, as text ("1" when none). Reserves nothing.
    QString ObtieneLoteAutomatico();
    // Whether another document names this one as its origin; voided ones only on request.
    bool EstaRelacionadoAOtroComprobante(const QString& TC, const QString& SucNroLetra,
                                         const QString& Complemento = QStringLiteral("0"),
                                         bool TenerEnCuentaAnulados = false);
    // The amount of the unvoided documents that name this one (any complement) as origin.
    double ObtieneImporteCptesAsociados(const QString& TC, const QString& SucNroLetra);
    // The balance of the account's applied charges. Traps; 0 when the user leaves.
    double ImporteCargosReales(const QString& Cuenta);
    // Sets the window's properties Cliente and Matricula and shows it modally.
    void ControlDeCargosReales(QObject& FrmCtrlCargosReales, const QString& Cliente,
                               const QString& Matricula = QString());
    // Ordered minus delivered of an article of an order (never below 0); the
    // delivered quantity goes into Aplicado.
    double CantRepartoPend(const QString& TC, const QString& SucNroLetra, const QString& IdArticulo,
                           double* Aplicado = nullptr);

    // ---- Action log and document picker (ClsCmnCptesAcciones.cpp).
    // The action-log insert of a document: returned in SentenciaSQL unless
    // GeneraSentencia is False, when it runs. A complement that is not all
    // digits builds nothing (SentenciaSQL gets ""). Failures are ignored.
    void ActualizaBuchon(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento,
                         bool lEsAlta, bool lEsModificacion, bool GeneraSentencia = true,
                         QString* SentenciaSQL = nullptr, const QString& NroAsiento = QString());
    // Asks the document query dialog for a document of type TC; Respuesta is
    // "" when none was chosen. An invalid Filtro means none.
    void ConsultaComprobante(const QString& TC, QString& Respuesta, const QVariant& Filtro = QVariant(),
                             QString* IdComplemento = nullptr, QString* Proveedor = nullptr);

    // ---- Asking for series, lots and positions of a line (ClsCmnCptesPide.cpp).
    // Each question runs on a freshly loaded shared dialog, which is unloaded
    // on every way out (a failure included); with a quantity of 0 none opens.
    // Series, lots or sizes of an incoming line: the dialog's lists, trimmed;
    // both empty when cancelled or with no quantity.
    void PideSerieLote(const QString& Articulo, double Cantidad, const QString& SerieAnt,
                       const QString& LoteAnt, QString& SerieNvo, QString& LoteNvo, bool Serie = false,
                       bool Lote = false, bool Talle = false);
    // The lot/serial pairs and quantities an outgoing line takes from the stock
    // of Deposito (an empty one becomes DepositoDefault, written back), less
    // what the article's lines of Grilla already take. Shown, or accepted
    // unseen with MostrarForm False. The lists come back as the dialog left
    // them, and Cantidad as adjusted there; the earlier ones when it refused.
    void PideSerieLote_Salidas(const class GrillaTextos& Grilla, const QString& Articulo,
                               const QString& Descripcion, double& Cantidad, const QString& SeriesLoteAnt,
                               const QString& CantidadANT, QString& SeriesLoteNvo, QString& CantidadesNvo,
                               bool Lote, bool Serie, bool Talle, QString* Deposito = nullptr,
                               bool MostrarForm = true);
    // The pairs (column 21) and quantities (column 22) of every line whose
    // column 0 is the article (case ignored, untrimmed), joined into one pipe
    // string each. Traps nothing.
    void CuentaLotesEnGrilla(const class GrillaTextos& Grilla, const QString& Articulo, QString& LotesEnGrid,
                             QString& CantidadesEnGrid) const;
    // Positions (with their quantities) and lots of the line in Deposito,
    // trimmed; both empty when cancelled or with no quantity. Cantidad is
    // never written back.
    void PidePosicionLote(const QString& Articulo, const QString& IdUnidad, double Cantidad,
                          const QString& Deposito, const QString& PosicionAnt, const QString& LoteAnt,
                          QString& PosicionNVO, QString& LoteNvo, bool Posicion = true, bool Lote = false);

    // ---- Accounting entry of a stock movement (ClsCmnCptesAsientoStock.cpp).
    // The entry number in use: 0 at creation, taken by the first whole-grid
    // entry and by each row-1 entry, one more for each further whole-grid one.
    double NroAsientoStock = 0;
    // The statements (each after CR LF) that write the entry of a stock
    // movement into MV_ASIENTOS; "" when the movement makes none, a check
    // stops it, the user leaves a failure (ControlaError, no routine name) or
    // the entry number cannot be read.
    // Nothing is run but the number look-ups. `SoloRegistro` 0 values the
    // whole grid, n its row n alone. Written back: the motive (without
    // apostrophes, or the configured one), the side, for `TipoMov` 99 the key
    // of the cost-of-goods-sold entry ("CMV"), and `Secuencia` (the line after
    // the last one numbered). A thin adapter over ArmaAsientoStock: it shows
    // the check's message the result carries.
    QString GeneraAsientoStock(class FlexGrid* Grid, QString& eMotivoStock, QString& TC, QString& suc,
                               QString& Nro, QString& Letra, const QString& Fecha, bool& EsDebito,
                               const std::int16_t& TipoMov, const std::int32_t& SoloRegistro = 0,
                               std::int16_t* Secuencia = nullptr);
    // The same entry as a request and its result (SolicitudAsientoStock.h):
    // no box; a failing step goes to the request's answer, a stop's message
    // comes back in the result.
    ResultadoAsientoStock ArmaAsientoStock(const SolicitudAsientoStock& solicitud);

    // ---- Stock posting of a document (ClsCmnCptesActualizaStock.cpp, the
    // adapter; ClsCmnCptesPosteaStock.cpp, the posting).
    // The stock movements of the articles grid (one per line, lot, serial
    // number or size; transfers and production orders in two passes), after
    // the business unit, the whole-number IdComplemento (unless a purchase
    // type) and the preparation of the parameters; built whole before any is
    // written. GeneraSentenciaSQL collects into SQLTemp (CR + each statement)
    // the purchase order's reception stamp, each row, the discharge of inputs
    // with the numbering of its document, and CR + the document's entry;
    // otherwise each row runs at once with its grid row's entry (asked once
    // per row), then the discharge and its numbering, all of one posting in
    // one transaction (a savepoint inside the caller's), rolled back when it
    // ends early. Written back: IdDeposito, IdDepositoDestino, IdMotivoStock,
    // TcOrigen and ComprobanteOrigen as SQL literals (or NULL, or "ELDELGRID"
    // kept), LoteFijo (the automatic lot), SQLTemp (appended to; as it came
    // when the posting fails), HayError: True when a database error, a failed
    // accounting entry or the user leaving a failure ends it. Failures go to
    // ControlaError ("ActualizaStock") after the progress window closes: 4
    // retry, 5 the next step. A thin adapter over PosteaStock: it gathers the
    // request, writes the result back and shows its messages, in order.
    void ActualizaStock(class FlexGrid* MSFlexGrid2, QString TC, QString SucNroLetra, QString IdComplemento,
                        const QString& Fecha, QString* IdDeposito = nullptr,
                        QString* IdDepositoDestino = nullptr, QString* IdMotivoStock = nullptr,
                        QString* TcOrigen = nullptr, QString* ComprobanteOrigen = nullptr,
                        bool EsTransferencia = false, const QString& Cuenta = QStringLiteral("PorDefault"),
                        bool GeneraSentenciaSQL = false, QString* SQLTemp = nullptr, bool* HayError = nullptr,
                        const QString& IdTecnico = QStringLiteral("Null"), QString* LoteFijo = nullptr,
                        const QString& Aduana = QString(), const QString& LoteOrigen = QString(),
                        std::int16_t SignoRemota = 0, bool MuestraCartel = false,
                        const QString& IdVendedor = QString(), float SecuenciaFija = 0,
                        const QString& ArtMoneda = QStringLiteral("   1"), double ArtCotizacion = 1);
    // The same posting as a request and its result (SolicitudPosteoStock.h):
    // no box; failing steps go to the request's answers, and the result holds
    // the parameters as prepared, the statements handed over, the failure and
    // the messages for the user, in order.
    ResultadoPosteoStock PosteaStock(const SolicitudPosteoStock& solicitud);

private:
    // The article lines of a load (AsignarDatosComprobante;
    // ClsCmnCptesArticulos.cpp): the loop, the sheet limit and each row's
    // first columns and carried quantities.
    void CargaArticulosComprobante(CargaComprobante& carga);
    // The row block of one loaded line, into row Rows - 1 of `g` (the
    // articles grid).
    void CargaFilaArticulo(CargaComprobante& carga, class FlexGrid& g);

    // ---- Writing the stock posting (ClsCmnCptesEscrituraStock.cpp).
    // The movements one by one under the posting's steps (ClsCmnCptesPosteaStock.cpp);
    // run at once, each grid row's first movement written carries its entry.
    // False when the posting ended.
    bool EscribeMovimientos(PosteoStock& posteo, const std::vector<MovimientoStock>& movimientos,
                            ErrorAnswer& pasos);
    // One movement row: collected, or run at once with the entry of its grid
    // row when `conAsiento` (the row's first movement). False when a database
    // error or a failed entry ended the posting.
    bool EscribeMovimiento(PosteoStock& posteo, const MovimientoStock& movimiento, bool conAsiento);
    // After the last pass: the discharges of inputs (a transfer's second one
    // at pass 3 with the sign inverted), the progress window closed, and in
    // collected mode the whole document's entry. False when the posting ended.
    bool CierraPosteoStock(PosteoStock& posteo, std::int16_t Pasada, std::int16_t Signo);
    // The discharge of the articles' inputs into a generated stock document
    // (ClsCmnCptesDescargaInsumos.cpp), one run. False when the posting must
    // end (a database error of one of its rows, or the user leaving a failure).
    bool DescargaInsumos(PosteoStock& posteo, std::int16_t Pasada, std::int16_t Signo);
    // The entry number of one entry (see NroAsientoStock; while a posting runs
    // at once, see below), read under `pasos`. False when its reading failed
    // and no retry mended it; the number is then left as it was.
    bool NumeraAsientoStock(std::int32_t SoloRegistro, int mes, const QString& periodo,
                            const QString& tipoReg, ErrorAnswer& pasos);
    // While a posting runs at once, its first entry call reads a new number
    // whatever its grid row, and later row calls keep it.
    enum class NumeracionAsiento { Publica, PosteoNuevo, PosteoTomado };
    NumeracionAsiento numeracionAsiento_ = NumeracionAsiento::Publica;

    double piva_ = 0;
    double pivaRec_ = 0;  // read at creation as the others; no method uses it
    bool asientosXStock_ = false;
};

// The description length of a LenDescripcion text: its leading number,
// rounded half to even; 0, or a value outside the 16-bit range, gives 100.
std::int16_t LongitudDescripcion(const QString& valor);

}  // namespace qz
