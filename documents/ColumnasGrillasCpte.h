#pragma once
// The record layout of a document window's four line grids: the place of
// every column (named, for the loader, the stock posting and the edit boxes)
// and the column models InicializaGrids lays out (header, width in capital
// "X" letters, alignment). Row 0 of each grid is the header row.
#include <span>

namespace qz {

// Tasks grid (MSFlexGrid1), 24 columns.
namespace coltar {
enum : int {
    IdTarea = 0,
    Descripcion = 1,
    Cantidad = 2,  // hours, as MinutosAHora shows them
    Importe = 3,   // hourly rate
    Total = 4,
    EsExento = 5,
    ImporteSinIVA = 6,
    ObservAdic = 7,
    FechaInicio = 8,
    FechaFin = 9,
    IdTecnico = 10,
    CodigoOriginal = 11,
    FechaRealInicio = 12,
    FechaRealFin = 13,
    CuentaContable = 14,
    Prioridad = 15,
    Usuario = 16,
    FhPresentacion = 17,
    FhEmision = 18,
    NroExp = 19,
    FhEntrega = 20,
    TasaIVA = 23,
};
constexpr int kColumnas = 24;
}  // namespace coltar

// Articles grid (MSFlexGrid2), 97 columns. Columns without a name here are the
// document windows' own.
namespace colart {
enum : int {
    IdArticulo = 0,
    Descripcion = 1,
    ListaPrecio = 2,
    Espesor = 3,  // wood mode
    Ancho = 4,    // wood mode
    Unidad = 5,
    Deposito = 6,
    Cantidad = 7,
    Coeficiente = 8,  // the length (Largo) in wood mode
    UnidadEquiv = 9,
    CantidadEquiv = 10,
    PorcDto = 11,
    UnidadPrecio = 12,   // wood mode: the pricing unit
    ImporteUnidad = 13,  // wood mode: the amount per pricing unit
    Importe = 14,        // unit price
    Total = 15,
    EsExento = 16,
    PrecioSinIVA = 17,
    TotalVisible = 18,  // the line total the user sees ("TOTAL")
    PideSerie = 19,
    PideLote = 20,
    NroLote = 21,   // pipe string
    NroSerie = 22,  // pipe string
    RestoPorAplicar = 23,
    TipoArticulo = 24,
    RubroArticulo = 25,
    ListaConIVA = 26,
    PrecioConIVA = 27,
    CantidadInsumo = 28,
    ImporteDescuento = 29,
    TipoCoeficiente = 30,
    StockDisponible = 31,
    StockMinimo = 32,
    TasaIVA = 33,
    CpteOrigen = 34,
    IdCpteOrigen = 35,
    LoteOrigen = 36,
    LoteAduana = 37,
    CostoUnitario = 38,
    CuentaContable = 39,
    Impuestos = 40,
    UnidadBase = 41,
    TasaIVA2 = 45,
    Perecedero = 46,
    DescripcionTipo = 59,
    Presentacion = 60,
    PideTalle = 61,
    CantidadM3 = 62,
    CantidadBarriles = 63,
    CantidadKilos = 64,
    UnidadGuardada = 67,
    InsumosPorcentaje = 68,
    NroCpteCargado = 69,
    CantidadUnidadBase = 74,
    CodigoProveedor = 75,
    Pesable = 76,
    CodigoBarras = 77,
    PrecioLista = 79,
    IdInsert = 80,
    IdCompulsa = 81,
    PideMedidas = 83,
    LargoAnt = 84,
    Oferta = 85,
    MotivoStock = 86,
    MetrosMadera = 87,  // wood mode; elsewhere the movement's controlled-by mark
    EnComodato = 88,
    MKBaseFamilia = 89,
    CodError = 90,
    Moneda = 91,
    Cotizacion = 92,
    ITC = 93,
    PideEquivalencia = 94,
    SecuenciaOrigen = 95,
    CodigoPercepcion = 96,
};
constexpr int kColumnas = 97;
}  // namespace colart

// Other-concepts grid (MSFlexGrid3), 7 columns.
namespace coloc {
enum : int { Detalle = 0, ImporteSinIva = 1, Importe = 2, Cuenta = 3 };
constexpr int kColumnas = 7;
}  // namespace coloc

// Summary grid (MSFlexGrid4), 3 columns.
namespace colres {
enum : int { Descripcion = 0, CantidadItems = 1, Cantidad = 2 };
constexpr int kColumnas = 3;
}  // namespace colres

// A column as a model sets it: header, width in "X" letters (0 hides it) and
// whether it is aligned left.
struct ColumnaModelo {
    int Col;
    const char* Encabezado;  // UTF-8
    int AnchoX;
    bool Izquierda = false;
};

// The columns each grid's layout sets with a fixed header and width, in the
// order they are set. Columns whose header or width depends on the document
// type or the settings are set by InicializaGrids itself.
std::span<const ColumnaModelo> ModeloTareasVisibles();  // 0-4
std::span<const ColumnaModelo> ModeloTareasOcultas();   // 5-20, 23
std::span<const ColumnaModelo> ModeloOtrosConceptos();  // 0-3
std::span<const ColumnaModelo> ModeloResumen();         // 0-2
// Hidden articles columns with their header, by the step that hides them.
std::span<const ColumnaModelo> ArticulosOcultos16y17();
std::span<const ColumnaModelo> ArticulosOcultos19y20();
// Every other hidden articles column (8 "AuxCoeficiente", 23-39, 41-92 but 87
// blank, 94-96), the ones set by their own steps left out.
std::span<const ColumnaModelo> ArticulosOcultosRestantes();

}  // namespace qz
