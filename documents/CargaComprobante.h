#pragma once
// What one load of a stored document keeps while it runs
// (ClsCmnCptes::AsignarDatosComprobante): the call, the settings read, the
// open queries and the error answers. The article lines' load works on it.
#include <QString>
#include <cstdint>
#include <functional>

#include "platform/controls/FlexGrid.h"
#include "platform/data/Ado.h"
#include "platform/services/ErrorAnswer.h"

namespace qz {

struct CargaComprobante {
    explicit CargaComprobante(ErrorReporter reporte) : Pasos(std::move(reporte)) {}

    // The call.
    QString TC, SucNroLetra, IdComplemento;
    FlexGrid* MSFlexGrid1 = nullptr;
    FlexGrid* MSFlexGrid2 = nullptr;
    FlexGrid* MSFlexGrid3 = nullptr;
    bool Compras = false;
    QString Proveedor;
    std::int16_t* IdRepartoRM = nullptr;  // never null during the load
    bool ConvertirMoneda = false;
    QString WhrTareas, CpteDestino;
    QString* LetraDestino = nullptr;  // never null during the load

    // Settings and values worked out at the start.
    bool DescargaStockRemitos = false;
    bool EntregaParcialRemito = true;
    bool FacturaNPPreparadas = false;
    bool OrdenaPorCodigo = false;
    std::int16_t CantLineas = 9999;
    QString Prefijo, Condicion;
    bool EsCompras = false;
    bool Conversion = false;

    // The queries (the header stays open for the caller).
    ado::RecordsetPtr Cabecera, Tareas, Articulos, OtrosConceptos;

    // Every statement of the load is a step: 4 runs it again, 5 goes on with
    // the next one, any other answer ends the load.
    ErrorAnswer Pasos;
    bool Paso(const std::function<void()>& sentencia) { return Pasos.Step(sentencia); }
    // A test: its value, or the yes-branch when its failure was ignored
    // (false, too, when the load ended).
    bool Si(const std::function<bool()>& prueba) {
        bool valor = false;
        if (!Pasos.Step([&] { valor = prueba(); })) return false;
        return Pasos.Last() == StepResult::Ignored ? true : valor;
    }
    bool Termino() const { return Pasos.Left(); }
};

}  // namespace qz
