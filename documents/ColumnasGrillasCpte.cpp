/*
 * Holds the fixed column models of a document window's four line grids and hands each out as a
 * span over static storage. Tasks, other concepts and summary are plain constant arrays. The
 * hidden articles columns come in three groups. Two are small arrays. The third is built once from
 * a header table indexed from column 23, with column 8 put first and the columns that their own
 * steps set left out.
 */
#include "documents/ColumnasGrillasCpte.h"

#include <array>
#include <vector>

namespace qz {

namespace {

// Only the description is aligned left. Widths count capital "X" letters.
constexpr ColumnaModelo kTareasVisibles[] = {
    {coltar::IdTarea, "Código", 7},    {coltar::Descripcion, "Descripción", 37, true},
    {coltar::Cantidad, "Cantidad", 7}, {coltar::Importe, "Importe", 11},
    {coltar::Total, "Total", 11},
};

// Every hidden task column has width 0. Columns 21 and 22 are not listed here.
constexpr ColumnaModelo kTareasOcultas[] = {
    {5, "AuxEsExento", 0},        {6, "ImporteSinIVA", 0},       {7, "AuxObservAdic", 0},
    {8, "AuxFechaInicio", 0},     {9, "AuxFechaFin", 0},         {10, "AuxIdTecnico", 0},
    {11, "CodigoOriginal", 0},    {12, "AuxFechaREALInicio", 0}, {13, "AuxFechaREALFin", 0},
    {14, "AuxCuentaContable", 0}, {15, "Prioridad", 0},          {16, "Usuario", 0},
    {17, "AuxFhPresentacion", 0}, {18, "AuxFhEmision", 0},       {19, "AuxNroExp", 0},
    {20, "AuxFhEntrega", 0},      {23, "AuxTasaIVA", 0},
};

constexpr ColumnaModelo kOtrosConceptos[] = {
    {coloc::Detalle, "Detalle", 49, true},
    {coloc::ImporteSinIva, "Importe S/Iva", 11},
    {coloc::Importe, "Importe", 11},
    {coloc::Cuenta, "Cuenta", 0},
};

constexpr ColumnaModelo kResumen[] = {
    {colres::Descripcion, "Descripcion", 50, true},
    {colres::CantidadItems, "Cantidad ITEM'S", 15},
    {colres::Cantidad, "Cantidad", 10},
};

// Columns 16 and 17, hidden together by one step.
constexpr ColumnaModelo kArticulos16y17[] = {{16, "AuxEsExento", 0}, {17, "AuxPrecioSinIVA", 0}};
// Columns 19 and 20, hidden together by another step.
constexpr ColumnaModelo kArticulos19y20[] = {{19, "AuxPideSerie", 0}, {20, "AuxPidelote", 0}};

// Headers of the hidden articles columns from 23 on; "" for a blank header.
// 40 and 93 are set by their own steps (nullptr).
constexpr const char* kEncabezadosDesde23[] = {
    "AuxRestoPorAplicar",  // 23
    "AuxTipoArticulo",
    "AuxRubroArticulo",
    "AuxListaConIVA",
    "AuxPrecioConIVA",
    "AuxCantidadInsumo",
    "AuxImporteDescuentoArticulo",
    "AuxTipoCoeficiente",
    "AuxStockDisponible",
    "AuxStockMinimo",
    "AuxTasaIVA",
    "AuxCpteOrigen",
    "AuxIdCpteOrigen",
    "Lote_Origen",
    "Lote_Aduana",
    "",       // 24-38
    "",       // 39
    nullptr,  // 40
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",  // 41-60
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",  // 61-80
    "",
    "",  // 81-82
    "PideMedidas",
    "LargoAnt",
    "",
    "",  // 83-86
    "",  // 87 (wood mode sets it)
    "EnComodato",
    "MKBaseFamilia",
    "CodError",
    "Moneda",
    "Cotizacion",  // 88-92
    nullptr,       // 93
    "",
    "AuxSecuenciaOrigen",
    "AuxCodigoPercepcion",  // 94-96
};
// The articles grid has 97 columns, so the table must hold exactly 97 - 23 = 74 entries, one per
// column from 23 through 96. Adding or removing an entry breaks the build until the index comments
// and the column count agree again.
static_assert(std::size(kEncabezadosDesde23) == colart::kColumnas - 23);

// Index i stands for column 23 + i. For example, index 0 is column 23 "AuxRestoPorAplicar" and
// index 17 is column 40, which is skipped because it is nullptr. Blank "" entries are kept, giving
// a hidden column with an empty header.
std::vector<ColumnaModelo> ArmaRestantes() {
    // Column 8 "AuxCoeficiente" goes first, before the columns from 23 on.
    std::vector<ColumnaModelo> r{{colart::Coeficiente, "AuxCoeficiente", 0}};
    for (int i = 0; i < static_cast<int>(std::size(kEncabezadosDesde23)); ++i)
        if (kEncabezadosDesde23[i]) r.push_back({23 + i, kEncabezadosDesde23[i], 0});
    return r;
}

}  // namespace

// Each array converts to a span over storage that lasts for the whole program, so callers may keep
// the span.
std::span<const ColumnaModelo> ModeloTareasVisibles() {
    return kTareasVisibles;
}
std::span<const ColumnaModelo> ModeloTareasOcultas() {
    return kTareasOcultas;
}
std::span<const ColumnaModelo> ModeloOtrosConceptos() {
    return kOtrosConceptos;
}
std::span<const ColumnaModelo> ModeloResumen() {
    return kResumen;
}
std::span<const ColumnaModelo> ArticulosOcultos16y17() {
    return kArticulos16y17;
}
std::span<const ColumnaModelo> ArticulosOcultos19y20() {
    return kArticulos19y20;
}
std::span<const ColumnaModelo> ArticulosOcultosRestantes() {
    // The static local is built on the first call only; C++ makes that first initialization happen
    // once even with threads. It lives until the program ends, so the returned span stays valid.
    static const std::vector<ColumnaModelo> restantes = ArmaRestantes();
    return restantes;
}

}  // namespace qz
