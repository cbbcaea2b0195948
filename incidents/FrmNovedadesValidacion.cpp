// The incident window's field checks and look-ups: what NovedadesValidacion
// decides is shown here (labels, caption, boxes, refusal, alert).
#include <QLabel>

#include "incidents/FrmNovedades.h"
#include "incidents/NovedadesValidacion.h"
#include "incidents/Tooltip.h"
#include "platform/controls/CampoTexto.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsConsultas.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/Textos.h"

namespace qz {

void FrmNovedades::ValidaCampoNovedad(CampoTexto& Campo) {
    lHayError = false;
    const StepResult r = RunStep(
        [&] {
            const ContextoNovedad contexto{ObligatorioMantenimiento, CampoSinCarga("CodigoMant").Text(),
                                           CampoSinCarga("Cuenta").Text()};
            const ResultadoCampoNovedad res =
                qz::ValidaCampoNovedad(gConexion(), Campo.DataField, Campo.Text(), contexto);
            if (res.Etiqueta) {
                QLabel* etiqueta = EsIgual(Campo.DataField, "Cuenta")    ? c_.LblCuenta
                                   : EsIgual(Campo.DataField, "IdTarea") ? c_.lblTarea
                                                                         : c_.lblEstado;
                etiqueta->setText(*res.Etiqueta);
            }
            if (res.Titulo) setWindowTitle(*res.Titulo);
            if (res.Texto) Campo.SetText(*res.Texto);
            if (res.CodigoMant) CampoSinCarga("CodigoMant").SetText(*res.CodigoMant);
            if (res.Rechazado) {
                lHayError = true;
                PasaPorAlto([&] { MsgBox(res.Mensaje, vbCritical | vbOKOnly, QStringLiteral("Atención")); });
                PasaPorAlto([&] { Campo.SetFocus(); });
                return;
            }
            if (res.Alerta) MuestraAlertaCuenta(*res.Alerta);
        },
        Reportero("ValidaCampoNovedad"));
    // A check that could not run refuses the box.
    if (r != StepResult::Done) lHayError = true;
}

void FrmNovedades::ConsultarCampoNovedad() {
    if (!CampoActual) return;
    CampoTexto& caja = *CampoActual;
    const QString tag = caja.Tag.trimmed();
    if (tag.isEmpty()) return;
    // A look-up left without a choice (Escape, closed) keeps the box as it was, unchecked.
    bool dejada = false;
    const StepResult r = RunStep(
        [&] {
            const BusquedaNovedad b = BusquedaPorTag(tag, CampoSinCarga("Cuenta").Text());
            QString valor;
            if (b.tipo == BusquedaNovedad::Tipo::Fecha) {
                valor = gUtil().PideFecha();
            } else if (b.tipo == BusquedaNovedad::Tipo::Lista) {
                gConsultas().CampoClave = b.Clave;
                gConsultas().MostrarBusqueda(b.Origen, nullptr, QString(), QString(), b.Condicion, QString(),
                                             0);
                valor = gConsultas().ValorElegido();
                if (b.Recorta) valor = valor.trimmed();
            } else {
                return;
            }
            dejada = valor.trimmed().isEmpty();
            if (!dejada) caja.SetText(valor);
        },
        Reportero("ConsultarCampoNovedad"));
    if (r == StepResult::Leave || dejada) return;
    int tecla = vbKeyReturn;
    TxtFields_KeyDown(caja.Index, tecla, 0);
}

}  // namespace qz
