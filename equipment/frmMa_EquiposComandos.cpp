// The equipment form's command bar: the eight command words.
#include <QRadioButton>

#include "equipment/EquiposAlmacen.h"
#include "equipment/SeguimientoEquipo.h"
#include "equipment/frmMa_Equipos.h"
#include "grids/frmPlanillaDatos.h"
#include "platform/controls/SSTab.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Textos.h"

namespace qz {

void frmMa_Equipos::UtilVek1_Click(const QString& Boton) {
    if (EsIgual(Boton, "NUEVO")) {
        Inicializa();
        EsBaja = false;
        EsModificacion = false;
        EsNuevo = true;
        FocoEnCodigo();
    } else if (EsIgual(Boton, "BORRAR")) {
        ComandoBorrar();
    } else if (EsIgual(Boton, "GRABAR")) {
        ComandoGrabar();
    } else if (EsIgual(Boton, "PLANILLA")) {
        frmPlanillaDatos::Muestra(QStringLiteral("Codigo"), ConsultaTablaCompleta(NombreTabla), this);
    } else if (EsIgual(Boton, "CONSULTAR")) {
        ConsultarCampoEquipo();
    } else if (EsIgual(Boton, "REPORTE")) {
        if (optImpresora->isChecked())
            ImprimeFichaMantenimiento();
        else
            seguimiento_->ReporteHistorialEquipo();
    } else if (EsIgual(Boton, "CERRAR")) {
        close();
    } else if (EsIgual(Boton, "CANCELAR")) {
        Inicializa();
        FocoEnCodigo();
        Grabando = false;
    }
}

void frmMa_Equipos::ComandoBorrar() {
    // Only a stored equipment on show can be deleted; the shape row of a new one is never touched.
    if (!EsModificacion) return;
    if (MsgBox(QStringLiteral("Confirma la baja de este registro?"),
               vbYesNo | vbExclamation | vbDefaultButton2, QString::fromUtf8("Atención!")) != vbYes)
        return;
    MarcaBaja();
    GrabaEquipo();
    if (HayError) {
        // Nothing deleted: the equipment stays on show as stored, and BORRAR asks again.
        EsBaja = false;
        EsModificacion = true;
        return;
    }
    Inicializa();
    FocoEnCodigo();
}

void frmMa_Equipos::ComandoGrabar() {
    // A value still open in the grid's box goes into its cell first, or the save would miss it.
    CierraEditorValores();
    Grabando = true;
    if (Datosvalidos()) {
        GrabaEquipo();
        if (!HayError) {
            Inicializa();
            FocoEnCodigo();
            SSTab1->setTab(0);
        }
    }
    Grabando = false;
}

void frmMa_Equipos::FocoEnCodigo() {
    CampoTexto& codigo = (*TxtFields)(0);
    // The reset leaves another page in front: the code box is still the one that
    // takes the focus, at once or as soon as its page is shown.
    if (codigo.isEnabled()) codigo.setFocus(Qt::OtherFocusReason);
    codigo.SetSelStart(0);
    codigo.SetSelLength(static_cast<int>(codigo.Text().size()));
}

}  // namespace qz
