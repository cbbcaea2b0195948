// The field boxes of the daily task entry: focus, keys and the work-order
// check that switches the form to detail mode.
#include <QLabel>

#include "platform/controls/ClsControles.h"
#include "platform/controls/UtilVek.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/Textos.h"
#include "worklog/OrdenTrabajo.h"
#include "worklog/frmMVDiarios.h"

namespace qz {
namespace {

const QString kAvisoValidacion = QStringLiteral("Aviso al operador...");

}  // namespace

void frmMVDiarios::TxtFields_GotFocus(int Index) {
    RunStep(
        [&] {
            CampoTexto& caja = (*TxtFields)(Index);
            e_.CampoActual = &caja;
            UtilVek1->setConsultaenabled(!caja.Tag.trimmed().isEmpty());
        },
        GoOnSilently);
}

void frmMVDiarios::TxtFields_KeyDown(int Index, int& KeyCode, int) {
    if (!gControles().EsTeclaNavegacion(KeyCode)) return;
    CampoValida((*TxtFields)(Index));
    if (e_.HayError)
        KeyCode = 0;  // the focus stays on the box
    else
        gControles().NavegaTecla(KeyCode);
}

void frmMVDiarios::CampoValida(CampoTexto& Texto) {
    e_.HayError = false;
    if (EsIgual(Texto.DataField.trimmed(), "LETRA")) ValidaOrden(Texto);
}

void frmMVDiarios::ValidaOrden(CampoTexto& letra) {
    const ClaveOrden clave = ArmaClaveOrden(Campo("SUCURSAL").Text(), Campo("NUMERO").Text(),
                                            letra.Text().trimmed(), Campo("IDCOMPLEMENTO").Text());
    e_.TcOT = clave.TcOT;
    e_.IdComprobanteOT = clave.IdComprobanteOT;
    e_.IdComplementoOT = clave.IdComplementoOT;
    e_.CondicionOT = clave.CondicionOT;
    QString mensaje;
    const std::optional<OrdenTrabajo> orden = LeeOrdenTrabajo(clave);
    if (!orden) {
        Campo("MATRICULA").SetText(QString());
        Campo("CUENTA").SetText(QString());
        lbldesc[1]->setText(QStringLiteral("..."));
        mensaje = QStringLiteral("La Orden de Trabajo informada no existe!!!");
    } else if (orden->Anulada) {
        mensaje = QStringLiteral("La Orden de Trabajo informada fue anulada previamente!!!");
    } else if (orden->Finalizada) {
        mensaje = QStringLiteral("La Orden de Trabajo informada fue finalizada, no se pueden cargar datos");
    }
    if (!mensaje.isEmpty()) {
        MsgBox(mensaje, vbInformation | vbOKOnly, kAvisoValidacion);
        e_.HayError = true;
        RunStep([&] { letra.SetFocus(); }, GoOnSilently);
        return;
    }
    e_.EsNuevo = true;
    Campo("MATRICULA").SetText(orden->Matricula);
    Campo("CUENTA").SetText(orden->Cuenta);
    Campo("IDTecnico").SetText(orden->IdTecnico);
    lbldesc[1]->setText(orden->Nombre);
    if (e_.Grabando) return;
    DetalleOn(true);
    CargarGrillaDiarios();
}

bool frmMVDiarios::Datosvalidos() {
    for (CampoTexto* caja : TxtFields->Elementos()) {
        CampoValida(*caja);
        if (e_.HayError) return false;
    }
    return true;
}

void frmMVDiarios::ConsultarCampo() {}

void frmMVDiarios::Imprimir() {}

void frmMVDiarios::VerRelacion() {}

}  // namespace qz
