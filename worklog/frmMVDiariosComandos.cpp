// The command bar of the daily task entry: the eight command words.
#include <QCheckBox>

#include "grids/ClsVisorConsultas.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/Textos.h"
#include "worklog/frmMVDiarios.h"

namespace qz {
namespace {

const QString kAtencion = QStringLiteral("Atención!");

// Error 5 is passed over silently; any other failure is reported and answered.
int ReporteroComandos(const VbError& e) {
    if (e.Number == 5) return vbIgnore;
    return gUtil().ManejaError(e, 18, QStringLiteral("UtilVek1_Click"));
}

bool Confirma(const QString& texto, int icono, const QString& titulo) {
    return MsgBox(texto, icono | vbYesNo | vbDefaultButton2, titulo) == vbYes;
}

}  // namespace

void frmMVDiarios::UtilVek1_Click(const QString& Boton) {
    const QString palabra = Boton.toUpper();
    ErrorAnswer pasos(ReporteroComandos);
    if (palabra == QLatin1String("NUEVO")) {
        const auto carga = cambios_.Cargando();
        pasos.Step([this] { e_.EntradaNueva(); });
        pasos.Step([this] { CargarGrillaDiarios(); });
        pasos.Step([this] { HabilitaBorrar(); });
    } else if (palabra == QLatin1String("BORRAR")) {
        Borrar();
    } else if (palabra == QLatin1String("GRABAR")) {
        Grabar();
    } else if (palabra == QLatin1String("PLANILLA")) {
        pasos.Step([this] {
            gVisorConsultas().MostrarConsulta(e_.NombreTabla, gConexion().CadenaConexion(), windowTitle(),
                                              QString());
        });
    } else if (palabra == QLatin1String("CONSULTAR")) {
        pasos.Step([this] { ConsultarCampo(); });
    } else if (palabra == QLatin1String("REPORTE")) {
        pasos.Step([this] { Imprimir(); });
    } else if (palabra == QLatin1String("CERRAR")) {
        pasos.Step([this] { Form_Unload(); });
    } else if (palabra == QLatin1String("CANCELAR")) {
        Cancelar();
    }
}

void frmMVDiarios::Borrar() {
    // Without an accepted order there is nothing to delete: no question either.
    if (!e_.Detalle) return;
    // The start parameter's task is no stored entry: the delete then takes the
    // whole order, so the whole-order questions are asked.
    if (e_.RegistroCargado && e_.IdRegistro != 0) {
        if (!Confirma(QStringLiteral("Confirma la baja de este registro?"), vbExclamation, kAtencion)) return;
    } else {
        if (!Confirma(QStringLiteral("Confirma la baja de la totalidad de los registros?"), vbExclamation,
                      kAtencion))
            return;
        if (!Confirma(QStringLiteral(
                          "¿Está seguro de eliminar todas las tareas asignadas a está orden de trabajo?"),
                      vbExclamation, QStringLiteral("ATENCIÓN")))
            return;
    }
    ErrorAnswer pasos(ReporteroComandos);
    pasos.Step([this] { e_.EsBaja = true; });
    pasos.Step([this] { GrabarDiarios(); });
    if (!e_.HayError) {
        const auto carga = cambios_.Cargando();
        // A delete told stored as its session was lost has no list to read again.
        if (gConexion().Conectado()) pasos.Step([this] { CargarGrillaDiarios(); });
        pasos.Step([this] {
            CampoTexto& tarea = Campo("IDTAREA");
            tarea.SetFocus();
            tarea.SetSelStart(0);
            tarea.SetSelLength(static_cast<int>(tarea.Text().size()));
        });
    }
    pasos.Step([this] { e_.EsBaja = false; });
    pasos.Step([this] { HabilitaBorrar(); });
}

void frmMVDiarios::Grabar() {
    ErrorAnswer pasos(ReporteroComandos);
    bool validos = false;
    pasos.Step([this] { e_.Grabando = true; });
    pasos.Step([&] { validos = Datosvalidos(); });
    if (validos) {
        pasos.Step([this] { GrabarDiarios(); });
        if (!e_.HayError) {
            // The form cleared and the order's list read again hold nothing typed.
            // A save told stored as its session was lost leaves the connection
            // closed: the form is cleared, and what needs the connection (the
            // print, the list) waits for the restart its box calls for.
            const auto carga = cambios_.Cargando();
            const bool conectado = gConexion().Conectado();
            if (conectado && ChkImprimir->isChecked()) pasos.Step([this] { Imprimir(); });
            pasos.Step([&] { Inicializa(conectado); });
            if (conectado) pasos.Step([this] { CargarGrillaDiarios(); });
            // The header is cleared: the technician's box the load aims at takes no focus now.
            pasos.Step([this] { EnfocaOrden(); });
        }
    }
    pasos.Step([this] { e_.Grabando = false; });
}

void frmMVDiarios::Cancelar() {
    if (!ConfirmaAbandono()) return;
    const auto carga = cambios_.Cargando();
    ErrorAnswer pasos(ReporteroComandos);
    pasos.Step([this] { Inicializa(); });
    pasos.Step([this] { EnfocaOrden(); });
    pasos.Step([this] { e_.Grabando = false; });
}

// A new entry begins at the order's key: its first box, whole text selected.
void frmMVDiarios::EnfocaOrden() {
    CampoTexto& sucursal = (*TxtFields)(2);
    sucursal.SetFocus();
    sucursal.SetSelStart(0);
    sucursal.SetSelLength(static_cast<int>(sucursal.Text().size()));
}

}  // namespace qz
