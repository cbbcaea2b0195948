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
                                           CampoSinCarga("Cuenta").Text(), !CodigoMant.trimmed().isEmpty(),
                                           CuentaLeidaSinGrabar()};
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
            if (res.CodigoMant) {
                CampoSinCarga("CodigoMant").SetText(*res.CodigoMant);
                TomaEquipo(*res.CodigoMant);
            }
            if (res.Rechazado) {
                lHayError = true;
                PasaPorAlto([&] { MsgBox(res.Mensaje, vbCritical | vbOKOnly, QStringLiteral("Atención")); });
                PasaPorAlto([&] { Campo.SetFocus(); });
                return;
            }
            aceptadas_[Campo.DataField.toLower()] = Campo.Text();
            if (EsIgual(Campo.DataField, "CodigoMant")) TomaEquipo(Campo.Text());
            if (res.Alerta) MuestraAlertaCuenta(*res.Alerta);
        },
        Reportero("ValidaCampoNovedad"));
    // A check that could not run refuses the box.
    if (r != StepResult::Done) lHayError = true;
}

// An equipment accepted in its box is the entry's equipment: its counters
// show as stored, and they are what the save compares and writes.
void FrmNovedades::TomaEquipo(const QString& codigo) {
    const QString equipo = codigo.trimmed();
    if (equipo.isEmpty() || EsIgual(equipo, CodigoMant.trimmed())) return;
    CodigoMant = equipo;
    AplicaBloqueMantenimiento();
    TomaContadoresMostrados();
    aceptadas_[QStringLiteral("codigomant")] = CampoSinCarga("CodigoMant").Text();
}

// Of the account the opener wrote into its box, what it had read, when the
// two differ: the user changed it on the opener's form without saving it.
void FrmNovedades::TomaCuentaSinGrabar() {
    cuentaSinGrabar_.reset();
    const auto leida = LeidosDelArchivo.constFind(QStringLiteral("Cuenta"));
    if (leida == LeidosDelArchivo.constEnd()) return;
    const QString mostrada = CampoSinCarga("Cuenta").Text();
    if (!EsIgual(mostrada.trimmed(), leida->trimmed()))
        cuentaSinGrabar_ = CuentaSinGrabar{mostrada, *leida, CampoSinCarga("CodigoMant").Text().trimmed()};
}

std::optional<QString> FrmNovedades::CuentaLeidaSinGrabar() const {
    if (!cuentaSinGrabar_ || CampoSinCarga("Cuenta").Text() != cuentaSinGrabar_->mostrada ||
        !EsIgual(CampoSinCarga("CodigoMant").Text().trimmed(), cuentaSinGrabar_->equipo))
        return std::nullopt;
    return cuentaSinGrabar_->leida;
}

// What the code boxes show as accepted: the caller's or the program's values,
// or what the user last confirmed with Enter.
void FrmNovedades::MarcaSinCambios() {
    cambios_.Marca();
    TomaAceptadas();
}

void FrmNovedades::TomaAceptadas() {
    aceptadas_.clear();
    for (const char* campo : kCajasCodigo)
        aceptadas_[QString::fromLatin1(campo).toLower()] = CampoSinCarga(campo).Text();
}

// F2 checks each code box the user changed since it was accepted as its Enter
// would, and the equipment always (its check compares it with the account). A
// refusal ends the save with the check's message; a check that changed what
// the window shows (the account's main code, the equipment and its counters)
// ends it too, naming the box, so that nothing is stored the user has not seen.
bool FrmNovedades::CajasAceptadas() {
    for (const char* campo : kCajasCodigo) {
        CampoTexto& caja = CampoSinCarga(campo);
        const bool equipo = EsIgual(campo, "CodigoMant");
        if (!equipo && aceptadas_.value(QString::fromLatin1(campo).toLower()) == caja.Text()) continue;
        const auto estado = [&] {
            return QStringList{caja.Text(), CodigoMant, CampoSinCarga("CodigoMant").Text()};
        };
        const QStringList antes = estado();
        ValidaCampoNovedad(caja);
        if (lHayError) return false;
        if (estado() == antes) continue;
        lHayError = true;
        return Rechaza(
            QStringLiteral("El campo \"%1\" cambió al validarlo: revise lo que muestra la ventana y "
                           "vuelva a grabar; no se grabó nada.")
                .arg(NombreCajaNovedad(QString::fromLatin1(campo))),
            vbExclamation | vbOKOnly, QStringLiteral("Atención"), campo);
    }
    return true;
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
