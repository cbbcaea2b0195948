// The checks, counts, colours and status-bar details of a document window's
// line grids.
#include <QVariant>
#include <cmath>

#include "documents/ClsCmnCptes.h"
#include "documents/GrillasCpte.h"
#include "documents/TiposComprobanteAlmacen.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/StatusBar.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/Textos.h"
#include "startup/Formatos.h"

namespace qz {

namespace {

// Builds a reporter that passes each failed step to the connection's ControlaError, with 18 and
// the routine's name; what that call returns becomes the step's answer.
ErrorReporter ReporteroDelMotor(const QString& rutina) {
    return [rutina](const VbError& e) { return gConexion().ControlaError(e, 18, rutina); };
}

// Compares trimmed column 0 of the rows from 1 onwards with the trimmed code, ignoring case. The
// first match outside FilaIgnorar wins. For example, with the code in rows 2 and 3 and FilaIgnorar
// 2, it returns true and sets *FilaEncontrada to 3.
bool RepetidoEnGrilla(FlexGrid* grilla, const QString& codigo, std::int32_t FilaIgnorar,
                      std::int32_t* FilaEncontrada) {
    RequiereGrilla(grilla);
    const QString buscado = codigo.trimmed();
    for (int r = 1; r < grilla->Rows(); ++r) {
        if (r == FilaIgnorar) continue;
        if (EsIgual(grilla->TextMatrix(r, 0).trimmed(), buscado)) {
            if (FilaEncontrada) *FilaEncontrada = r;
            return true;
        }
    }
    return false;
}

}  // namespace

// With LineasAnteriores at -1 the form's line count is not read; the value already in *CantLineas
// is used instead, and a null CantLineas then means 0. A count of 0 accepts any number of lines.
// Otherwise the used rows of the grids that are given are added up. For example, 20 lines with 18
// used and Agragarle 3 gives 21 > 20, so the result is false.
bool ClsCmnCptes::ValidaCantidadLineasCpte(const QString& TC, const QString& Letra, FlexGrid* MSFlexGrid1,
                                           FlexGrid* MSFlexGrid2, FlexGrid* MSFlexGrid3,
                                           std::int16_t* CantLineas, std::int16_t* CantLineasUsadas,
                                           std::int32_t Agragarle, std::int16_t LineasAnteriores) const {
    std::int16_t lineasPropias = 0, usadasPropias = 0;
    // A null out-pointer sends its count into a local, so callers can skip either result.
    std::int16_t& lineas = CantLineas ? *CantLineas : lineasPropias;
    std::int16_t& usadas = CantLineasUsadas ? *CantLineasUsadas : usadasPropias;
    ErrorAnswer respuesta(ReporteroDelMotor(QStringLiteral("ValidaCantidadLineasCpte")));
    // A failed read answers false and leaves *CantLineas as it was.
    if (LineasAnteriores != -1 && !respuesta.Step([&] {
            lineas = TiposComprobanteAlmacen(gConexion()).LineasDelFormulario(TC, Letra);
        }))
        return false;
    if (lineas == 0) return true;
    usadas = 0;
    for (FlexGrid* grilla : {MSFlexGrid1, MSFlexGrid2, MSFlexGrid3}) {
        if (!grilla) continue;
        if (!respuesta.Step([&] { usadas = EnteroPar<std::int16_t>(usadas + FilasUsadas(*grilla)); }))
            return false;
    }
    // The sum is widened to 64 bits, so a large Agragarle cannot wrap past the limit.
    return static_cast<std::int64_t>(usadas) + Agragarle <= lineas;
}

std::int32_t ClsCmnCptes::CuentaItems(FlexGrid* MSFlexGrid1, FlexGrid* MSFlexGrid2, FlexGrid* MSFlexGrid3,
                                      std::int32_t* CantTareas, std::int32_t* CantArticulos,
                                      std::int32_t* CantOtrosConceptos, std::int32_t* TotUnidades) const {
    // These hold the counts whose out-pointers are null.
    std::int32_t propios[4] = {0, 0, 0, 0};
    std::int32_t& tareas = CantTareas ? *CantTareas : propios[0];
    std::int32_t& articulos = CantArticulos ? *CantArticulos : propios[1];
    std::int32_t& otros = CantOtrosConceptos ? *CantOtrosConceptos : propios[2];
    std::int32_t& unidades = TotUnidades ? *TotUnidades : propios[3];
    // All counts start at zero. A failed step returns 0 and leaves the partial counts already made
    // in the outputs.
    tareas = articulos = otros = unidades = 0;
    ErrorAnswer respuesta(ReporteroDelMotor(QStringLiteral("CuentaItems&")));
    if (MSFlexGrid1 && !respuesta.Step([&] { tareas = FilasUsadas(*MSFlexGrid1); })) return 0;
    if (MSFlexGrid2) {
        // Articles are counted row by row, not with FilasUsadas, because each used row also adds
        // its column-7 quantity to the unit total.
        for (int r = 1; r < MSFlexGrid2->Rows(); ++r) {
            const bool seguir = respuesta.Step([&] {
                if (!FilaUsada(*MSFlexGrid2, r)) return;
                ++articulos;
                const double cantidad = gUtil().TextoAMoneda(MSFlexGrid2->TextMatrix(r, 7).trimmed());
                unidades = EnteroPar<std::int32_t>(unidades + cantidad);
            });
            if (!seguir) return 0;
        }
    }
    if (MSFlexGrid3 && !respuesta.Step([&] { otros = FilasUsadas(*MSFlexGrid3); })) return 0;
    // The total counts rows only; unidades is reported separately and is not part of it.
    return tareas + articulos + otros;
}

void ClsCmnCptes::MuestraDetalle(const QString& Detalle, StatusBar* StatB, std::int32_t Columna) const {
    // A null bar is an object-not-set error, not a silent skip.
    if (!StatB) throw ObjectNotSetError(QStringLiteral("MuestraDetalle"));
    StatB->Panels(Columna).SetText(Detalle);
}

void ClsCmnCptes::MuestraDetalleTareas(FlexGrid* MSFlexGrid1, StatusBar* StatB) const {
    RequiereGrilla(MSFlexGrid1);
    const int r = MSFlexGrid1->Row();
    MuestraDetalle(MSFlexGrid1->TextMatrix(r, 0).trimmed() + QStringLiteral(" - ") +
                       MSFlexGrid1->TextMatrix(r, 1).trimmed(),
                   StatB);
}

void ClsCmnCptes::MuestraDetalleOtrosConceptos(FlexGrid* MSFlexGrid3, StatusBar* StatB) const {
    RequiereGrilla(MSFlexGrid3);
    MuestraDetalle(MSFlexGrid3->TextMatrix(MSFlexGrid3->Row(), 0).trimmed(), StatB);
}

// The two parts run apart, so a failure in the detail still lets the stock panel update, and the
// reverse.
void ClsCmnCptes::MuestraDetalleArticulos(FlexGrid* MSFlexGrid2, StatusBar* StatB,
                                          std::int32_t Columna) const {
    // Every failure is passed over (a missing panel, a bar without "Stock").
    PasaPorAlto([&] {
        RequiereGrilla(MSFlexGrid2);
        const int r = MSFlexGrid2->Row();
        MuestraDetalle(MSFlexGrid2->TextMatrix(r, 0).trimmed() + QStringLiteral(" - ") +
                           MSFlexGrid2->TextMatrix(r, 1).trimmed(),
                       StatB, Columna);
    });
    PasaPorAlto([&] {
        RequiereGrilla(MSFlexGrid2);
        if (!StatB) throw ObjectNotSetError(QStringLiteral("MuestraDetalleArticulos"));
        // Panels are 1-based; only the first one keyed "Stock" (case ignored) is written, with
        // column 31 of the current row.
        for (int p = 1; p <= StatB->PanelCount(); ++p) {
            if (!EsIgual(StatB->Panels(p).Key(), "Stock")) continue;
            const double stock = gUtil().TextoADoble(MSFlexGrid2->TextMatrix(MSFlexGrid2->Row(), 31));
            StatB->Panels(p).SetText(QStringLiteral("Stock: ") + gUtil().ValorATexto(stock));
            return;
        }
    });
}

// CellBackColor acts on the current cell, so each cell of the row is made current in turn.
// Afterwards the column is put back, but the current row stays at Fila.
void ClsCmnCptes::PintarFila(std::int32_t Fila, FlexGrid* MsFlexGrid, std::int32_t Color) const {
    RequiereGrilla(MsFlexGrid);
    const int col = MsFlexGrid->Col();
    for (int c = 0; c < MsFlexGrid->Cols(); ++c) {
        MsFlexGrid->SetCol(c);
        MsFlexGrid->SetRow(Fila);
        MsFlexGrid->SetCellBackColor(Color);
    }
    MsFlexGrid->SetCol(col);
}

// A bound of -1 means the first or the last row. For example, with -1 and -1 and Rows 10, rows 0
// to 9 are painted.
void ClsCmnCptes::PintarColuma(std::int32_t Columna, FlexGrid* MsFlexGrid, std::int32_t FilaDesde,
                               std::int32_t FilaHasta, std::int32_t Color) const {
    // Every failure is passed over, cell by cell.
    if (!MsFlexGrid) return;
    // The starting row is restored at the end; if reading it fails, row 0 is used. The current
    // column is left at Columna.
    int fila = 0;
    PasaPorAlto([&] { fila = MsFlexGrid->Row(); });
    const int desde = FilaDesde == -1 ? 0 : FilaDesde;
    const int hasta = FilaHasta == -1 ? MsFlexGrid->Rows() - 1 : FilaHasta;
    for (int r = desde; r <= hasta; ++r) {
        PasaPorAlto([&] { MsFlexGrid->SetCol(Columna); });
        PasaPorAlto([&] { MsFlexGrid->SetRow(r); });
        PasaPorAlto([&] { MsFlexGrid->SetCellBackColor(Color); });
    }
    PasaPorAlto([&] { MsFlexGrid->SetRow(fila); });
}

// Unlike the repeat checks, the search starts at row 0 and has no row to ignore.
bool ClsCmnCptes::ExisteEnGrid(FlexGrid* MsFlexGrid, const QString& idArt) const {
    RequiereGrilla(MsFlexGrid);
    const QString buscado = idArt.trimmed();
    for (int r = 0; r < MsFlexGrid->Rows(); ++r)
        if (EsIgual(MsFlexGrid->TextMatrix(r, 0).trimmed(), buscado)) return true;
    return false;
}

bool ClsCmnCptes::TareaRepetida(FlexGrid* MSFlexGrid1, const QString& Tarea, std::int32_t FilaIgnorar,
                                std::int32_t* FilaEncontrada) const {
    return RepetidoEnGrilla(MSFlexGrid1, Tarea, FilaIgnorar, FilaEncontrada);
}

bool ClsCmnCptes::ArticuloRepetido(FlexGrid* MSFlexGrid2, const QString& Articulo, std::int32_t FilaIgnorar,
                                   std::int32_t* FilaEncontrada) const {
    return RepetidoEnGrilla(MSFlexGrid2, Articulo, FilaIgnorar, FilaEncontrada);
}

bool ClsCmnCptes::OtrosConceptosRepetidos(FlexGrid* MSFlexGrid3, const QString& OtroConcepto,
                                          std::int32_t FilaIgnorar, std::int32_t* FilaEncontrada) const {
    return RepetidoEnGrilla(MSFlexGrid3, OtroConcepto, FilaIgnorar, FilaEncontrada);
}

bool ClsCmnCptes::NumeroEsFraccion(const QVariant& Numero) const {
    // Compared with its nearest whole number in any width: a double beyond
    // the 64-bit range has no fractional part.
    const double valor = gUtil().TextoADoble(Numero.toString());
    // For example, "2.5" gives 2.5 against 2, so the result is true; "3" compares equal, so the
    // result is false.
    return valor != std::nearbyint(valor);
}

}  // namespace qz
