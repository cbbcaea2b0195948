#pragma once
// The daily task entry's form-level state, shared by all its members, and the
// command-bar switches of its two modes.
#include <QString>
#include <QStringList>
#include <optional>

namespace qz {

class CampoTexto;

struct EstadoDiarios {
    bool EsNuevo = false;          // the task fields hold a new entry
    bool EsBaja = false;           // BORRAR's save deletes
    bool RegistroCargado = false;  // the task fields hold a stored entry (or the parameter's task)
    bool Grabando = false;         // GRABAR is running
    bool Detalle = false;          // detail mode: an order is accepted
    long IdRegistro = 0;           // ID of the stored entry shown; 0 for none
    bool HayError = false;         // the form's error flag
    QString NombreTabla;
    CampoTexto* CampoActual = nullptr;
    bool TareaPideHs = false, TareaPideKm = false;
    QString TcOT, IdComprobanteOT, IdComplementoOT, CondicionOT;
    QString ParamSucursal, ParamNumero, ParamLetra, ParamIdComplemento, ParamIdTecnico;
    QString IdTareaActual;
    // The stored entry's written columns as the form showed them (FotoEntrada):
    // its save goes only while they are still so. None: not compared.
    std::optional<QStringList> EntradaMostrada;
    bool YaActivado = false;  // the start parameter has been applied; never cleared

    // The entry flags as Inicializa, NUEVO and the start parameter leave them.
    void Limpia() { EsNuevo = EsBaja = RegistroCargado = false; }
    void EntradaNueva() {
        EsNuevo = true;
        EsBaja = RegistroCargado = false;
        IdRegistro = 0;
    }
};

// The command-bar switches a mode sets (PLANILLA and REPORTE keep theirs).
// BORRAR deletes what is loaded: it is offered only while the fields hold a
// loaded entry of an accepted order, never on the empty form.
struct InterruptoresModo {
    bool nuevo, borrar, grabar, cerrar, cancelar;
};
inline InterruptoresModo InterruptoresDe(bool detalle, bool registroCargado) {
    return {detalle, detalle && registroCargado, detalle, detalle, true};
}

}  // namespace qz
