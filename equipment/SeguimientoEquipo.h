#pragma once
// What the equipment form asks of its follow-up, work-order, tasks, supplies
// and reports pages; the form installs its own pages (SeguimientoFormulario.h).
// The seam stays for the tests of the record and field pages, whose loads must
// not open the task list's progress window or move the focus.
#include <QString>

namespace qz {

class SeguimientoEquipo {
public:
    virtual ~SeguimientoEquipo() = default;

    virtual void CargaOTPendientes() {}
    virtual void CargaOTFinalizadas() {}
    virtual void CargaTareasOT() {}
    virtual void CargaInsumosOT() {}
    virtual void CargarListTareas(bool /*Restaurar*/) {}
    virtual void CargarNov() {}
    virtual void NuevaNov() {}
    virtual void ModificaNov() {}
    virtual void Imprimir() {}
    virtual void ImprimirTarea() {}
    virtual void InicializaListTareas() {}
    virtual void InicializaListNov() {}
    virtual void InicializaGridsOT() {}
    virtual void HabilitaOpcionesReporte(bool /*Habilitar*/) {}
    virtual void Recargar() {}
    // ---- The reports of the command bar's REPORTE
    virtual void ReporteHistorialEquipo() {}
    // The remarks of the task-list line with that identifier in rtxtFields;
    // with Agregar they go after what the box shows.
    virtual void MuestraObservacionesTarea(const QString& /*Id*/, bool /*Agregar*/) {}
};

}  // namespace qz
