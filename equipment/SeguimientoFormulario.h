/*
 * Forwards every follow-up call of SeguimientoEquipo to the same-named member of the equipment
 * form, so the form's page code runs in place of the base's empty defaults. The form builds one
 * for itself in its constructor; replacing it with a bare SeguimientoEquipo turns every call into
 * a no-op.
 */
#pragma once
// The follow-up members the equipment form installs for itself: each runs the
// form's own procedure of its page.
#include "equipment/SeguimientoEquipo.h"
#include "equipment/frmMa_Equipos.h"

namespace qz {

class SeguimientoFormulario : public SeguimientoEquipo {
public:
    // Only a reference is kept, so the form must outlive this object; the form owns it, which
    // keeps that order.
    explicit SeguimientoFormulario(frmMa_Equipos& forma) : forma_(forma) {}

    void InicializaGridsOT() override { forma_.InicializaGridsOT(); }
    void CargaOTPendientes() override { forma_.CargaOTPendientes(); }
    void CargaOTFinalizadas() override { forma_.CargaOTFinalizadas(); }
    void CargaTareasOT() override { forma_.CargaTareasOT(); }
    void CargaInsumosOT() override { forma_.CargaInsumosOT(); }
    void Recargar() override { forma_.Recargar(); }
    void Imprimir() override { forma_.Imprimir(); }
    void ImprimirTarea() override { forma_.ImprimirTarea(); }
    void MuestraObservacionesTarea(const QString& Id, bool Agregar) override {
        forma_.MuestraObservacionesTarea(Id, Agregar);
    }
    void HabilitaOpcionesReporte(bool Habilitar) override { forma_.HabilitaOpcionesReporte(Habilitar); }
    void ReporteHistorialEquipo() override { forma_.ReporteHistorialEquipo(); }
    void InicializaListTareas() override { forma_.InicializaListTareas(); }
    void CargarListTareas(bool Restaurar) override { forma_.CargarListTareas(Restaurar); }
    void CargarNov() override { forma_.CargarNov(); }
    void InicializaListNov() override { forma_.InicializaListNov(); }
    void NuevaNov() override { forma_.NuevaNov(); }
    void ModificaNov() override { forma_.ModificaNov(); }

private:
    frmMa_Equipos& forma_;
};

}  // namespace qz
