// The incident window's save: the checks, the entry and the assignee's memo
// in one transaction, the equipment's counters, the follow-up entry with its
// calendar reminder, and the new entry the window is left on.
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "incidents/FrmNovedades.h"
#include "incidents/NovedadesAlmacen.h"
#include "incidents/NovedadesGrabacion.h"
#include "incidents/Rt_Agenda.h"
#include "platform/controls/CampoTexto.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "startup/AjustesGlobales.h"
#include "startup/Formatos.h"
#include "startup/Globales.h"
#include "startup/SentenciasSQL.h"

namespace qz {
namespace {

// Errors the connection still holds after a script (a failed commit or
// roll-back): the first one's description, and the collection emptied.
std::optional<QString> ErrorDeConexion() {
    const ado::ConnectionPtr c = gConexion().Conexion();
    if (!c || c->errors().Count() == 0) return std::nullopt;
    const QString texto = c->errors().Item(0).Description;
    c->errors().Clear();
    return texto;
}

}  // namespace

int FrmNovedades::Prioridad() const {
    if (c_.optPri1->isChecked()) return 1;
    if (c_.optPri2->isChecked()) return 2;
    if (c_.optPri3->isChecked()) return 3;
    return 4;
}

DatosNovedad FrmNovedades::DatosDelFormulario() {
    DatosNovedad d;
    d.Fecha = CampoSinCarga("Fecha").Text();
    d.Hora = CampoSinCarga("Hora").Text();
    d.IdTarea = CampoSinCarga("IdTarea").Text();
    d.Cuenta = CampoSinCarga("Cuenta").Text();
    d.Detalle = CampoSinCarga("Detalle").Text();
    d.Inicio = c_.lblInicio->text();
    d.Fin = c_.lblFin->text();
    // Paused in the display's blank phase, the elapsed time is the kept text.
    d.Tiempo = lTimerPausa && c_.lblTimer->text().isEmpty() ? sTiempoTimer : c_.lblTimer->text();
    d.Prioridad = Prioridad();
    d.Para = c_.cboUsuarios->currentText().trimmed();
    d.CodigoEstado = CampoSinCarga("CodigoEstado").Text();
    d.Numero = CampoSinCarga("Numero").Text();
    d.CodigoMant = CodigoMant;
    return d;
}

bool FrmNovedades::Rechaza(const QString& mensaje, int estilo, const QString& titulo, const char* campo) {
    MsgBox(mensaje, estilo, titulo);
    if (campo) PasaPorAlto([&] { CampoSinCarga(campo).SetFocus(); });
    return false;
}

// What is refused before anything is written.
bool FrmNovedades::GrabacionAdmitida() {
    if (ObligatorioMantenimiento) {
        const QString codigo = CampoSinCarga("CodigoMant").Text().trimmed();
        if (codigo.isEmpty()) {
            lHayError = true;
            return Rechaza(QStringLiteral("Debe informar el Codigo de Mantenimiento"), vbOKOnly, AppTitle());
        }
        CodigoMant = codigo;
    }
    // A blank date would be stored as the first day of 1900 on a server.
    if (CampoSinCarga("Fecha").Text().trimmed().isEmpty())
        return Rechaza(QStringLiteral("Debe ingresar una fecha!!!"), vbCritical | vbOKOnly,
                       QStringLiteral("Atención"), "Fecha");
    if (CampoSinCarga("Detalle").Text().trimmed().isEmpty())
        return Rechaza(QStringLiteral("Debe completar el Detalle."), vbInformation | vbOKOnly,
                       QStringLiteral("Aviso al Usuario"));
    // The follow-up's date and hour must make a date and time before the entry is written.
    if (HayAgenda() && !LeeFecha(FechaHoraNovedad(CampoSinCarga("FechaNueva").Text().trimmed(),
                                                  CampoSinCarga("HoraNueva").Text()))
                            .isValid())
        return Rechaza(QStringLiteral("La fecha y hora de agenda no es válida."), vbInformation | vbOKOnly,
                       QStringLiteral("Aviso al Usuario"), "FechaNueva");
    return true;
}

bool FrmNovedades::HayAgenda() {
    return !CampoSinCarga("ConceptoNuevo").Text().trimmed().isEmpty() &&
           !CampoSinCarga("FechaNueva").Text().trimmed().isEmpty();
}

// Runs the statements as one transaction; false when they were not committed.
bool FrmNovedades::EjecutaScript(const QStringList& sentencias) {
    long nativo = 0;
    QString script, texto;
    GActualizarDatoScript(sentencias, lHayError, nativo, false, false, script, texto, true);
    if (lHayError) return false;
    if (const std::optional<QString> error = ErrorDeConexion()) {
        MsgBox(*error, vbCritical | vbOKOnly, QStringLiteral("Atención"));
        return false;
    }
    return true;
}

void FrmNovedades::GrabarNovedad() {
    Controles();
    if (!GrabacionAdmitida()) return;
    QStringList sentencias;
    // A read that fails before anything is written is told and keeps the entry on the form.
    const StepResult armado = RunStep(
        [&] {
            const DatosNovedad d = DatosDelFormulario();
            sentencias = {QString(), SentenciaNovedad(d, ExisteNovedad(Id), Id)};
            const QString destinatario = c_.cboUsuarios->currentText();
            if (!destinatario.trimmed().isEmpty())
                sentencias << SentenciaMemo(gUsuario, destinatario, d.Prioridad, d.Detalle);
        },
        Reportero("GrabarNovedad"));
    if (armado != StepResult::Done) return;
    // A script that failed keeps the entry on the form: nothing after it runs.
    if (!EjecutaScript(sentencias)) return;
    if (!CodigoMant.isEmpty()) ActualizaEquipo();
    Id = QStringLiteral("0");
    // The entry is saved: whatever the follow-up meets, the window goes on to a new
    // entry, so that the saved one is not saved again.
    RunStep([this] { AgendarNovedad(); }, Reportero("AgendarNovedad"));
    InicializaNovedad();
}

void FrmNovedades::ActualizaEquipo() {
    ContadoresNovedad c;
    const std::pair<QString*, const char*> campos[] = {
        {&c.HsActuales, "HsActuales"},
        {&c.HsMantenimiento, "HsMantenimiento"},
        {&c.HsSemanales, "HsSemanales"},
        {&c.FhProximoMantenimiento, "FhProximoMantenimiento"},
        {&c.FhUltimoMantenimiento, "FhUltimoMantenimiento"},
        {&c.FhProximoMantenimientoEsp, "FhProximoMantenimientoEsp"},
        {&c.FhUltimoMantenimientoEsp, "FhUltimoMantenimientoEsp"},
        {&c.HsMantenimientoEsp, "HsMantenimientoEsp"},
    };
    for (auto [texto, campo] : campos) *texto = CampoSinCarga(campo).Text();
    HsActuales = c.HsActuales;
    HsMantenimiento = c.HsMantenimiento;
    HsSemanales = c.HsSemanales;
    FhProximoMantenimiento = c.FhProximoMantenimiento;
    FhUltimoMantenimiento = c.FhUltimoMantenimiento;
    FhProximoMantenimientoEsp = c.FhProximoMantenimientoEsp;
    FhUltimoMantenimientoEsp = c.FhUltimoMantenimientoEsp;
    HsMantenimientoEsp = c.HsMantenimientoEsp;
    // Outside the entry's transaction: a refusal is told and the save goes on.
    try {
        gConexion().EjecutarSQL(SentenciaEquipoNovedad(c, CodigoMant));
    } catch (const VbError& e) {
        if (const ado::ConnectionPtr cn = gConexion().Conexion()) cn->errors().Clear();
        MsgBox(e.Description, vbOKOnly, AppTitle());
    }
}

void FrmNovedades::AgendarNovedad() {
    if (!HayAgenda()) return;
    DatosNovedad d = DatosDelFormulario();
    const QString detalle = d.Detalle;
    const QString numero = UltimoEvento();
    // Numbers count per business unit: a number taken there is never overwritten.
    if (ExisteNumeroNovedad(numero, gUNegocio)) {
        MsgBox(QStringLiteral("Ya existe la novedad número %1: no se agendó el seguimiento.").arg(numero),
               vbInformation | vbOKOnly, QStringLiteral("Aviso al Usuario"));
        return;
    }
    d.Fecha = CampoSinCarga("FechaNueva").Text().trimmed();
    d.Hora = CampoSinCarga("HoraNueva").Text();
    d.Detalle = CampoSinCarga("ConceptoNuevo").Text();
    d.Numero = numero;
    QStringList sentencias{QString()};
    sentencias << SentenciaNovedad(d, false, QString());
    const QString destinatario = c_.cboUsuarios->currentText();
    if (!destinatario.trimmed().isEmpty())
        sentencias << SentenciaMemo(gUsuario, destinatario, d.Prioridad, detalle);
    // A follow-up that was not written gets no reminder.
    if (!EjecutaScript(sentencias)) return;
    InsertaEventoAgenda(d.Detalle, d.Detalle, FechaHoraNovedad(d.Fecha, d.Hora), QStringLiteral("NVDD"),
                        numero, CodigoMant.trimmed(), CampoSinCarga("Cuenta").Text().trimmed());
}

}  // namespace qz
