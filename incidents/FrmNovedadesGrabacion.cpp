// The incident window's save: the checks, then in one transaction the entry
// and the assignee's memo, the equipment's counters and the follow-up entry
// with its calendar reminder; and the new entry the window is left on.
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "incidents/FrmNovedades.h"
#include "incidents/NovedadesAlmacen.h"
#include "incidents/NovedadesGrabacion.h"
#include "incidents/NovedadesValidacion.h"
#include "incidents/Rt_Agenda.h"
#include "platform/controls/CampoTexto.h"
#include "platform/data/Ado.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/Textos.h"
#include "startup/AjustesGlobales.h"
#include "startup/ErrorLog.h"
#include "startup/Formatos.h"
#include "startup/Globales.h"
#include "startup/SentenciasSQL.h"
#include "startup/ValorColumna.h"

namespace qz {
namespace {

// The counters' boxes, in the order of ContadoresNovedad's use.
const char* const kCajasContadores[] = {"HsActuales",
                                        "HsMantenimiento",
                                        "HsSemanales",
                                        "FhProximoMantenimiento",
                                        "FhUltimoMantenimiento",
                                        "FhProximoMantenimientoEsp",
                                        "FhUltimoMantenimientoEsp",
                                        "HsMantenimientoEsp"};

QString* Contador(ContadoresNovedad& c, int i) {
    QString* const campos[] = {&c.HsActuales,
                               &c.HsMantenimiento,
                               &c.HsSemanales,
                               &c.FhProximoMantenimiento,
                               &c.FhUltimoMantenimiento,
                               &c.FhProximoMantenimientoEsp,
                               &c.FhUltimoMantenimientoEsp,
                               &c.HsMantenimientoEsp};
    return campos[i];
}

// Errors the connection still holds after a script (a failed commit or
// roll-back): the first one's description, and the collection emptied.
std::optional<QString> ErrorDeConexion() {
    const ado::ConnectionPtr c = gConexion().Conexion();
    if (!c || c->errors().Count() == 0) return std::nullopt;
    const QString texto = c->errors().Item(0).Description;
    c->errors().Clear();
    return texto;
}

ado::Connection& ConexionAbierta() {
    const ado::ConnectionPtr c = gConexion().Conexion();
    if (!c) throw ObjectClosedError(QStringLiteral("FrmNovedades"));
    return *c;
}

// A part of the save in a savepoint of its transaction: a failure undoes the
// part alone before the user answers, so that passing it over (5) keeps the
// rest and a retry (4) runs it afresh.
template <class Fn>
StepResult EnPuntoDeGuardado(Fn&& parte, const ErrorReporter& reporta) {
    return RunStep(
        [&] {
            ado::TransactionGuard punto(ConexionAbierta());
            parte();
            punto.Commit();
        },
        reporta);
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

ContadoresNovedad FrmNovedades::ContadoresDeLasCajas() const {
    ContadoresNovedad c;
    for (int i = 0; i < 8; ++i) *Contador(c, i) = CampoSinCarga(kCajasContadores[i]).Text();
    return c;
}

void FrmNovedades::DaContadoresAMiembros(const ContadoresNovedad& c) {
    HsActuales = c.HsActuales;
    HsMantenimiento = c.HsMantenimiento;
    HsSemanales = c.HsSemanales;
    FhProximoMantenimiento = c.FhProximoMantenimiento;
    FhUltimoMantenimiento = c.FhUltimoMantenimiento;
    FhProximoMantenimientoEsp = c.FhProximoMantenimientoEsp;
    FhUltimoMantenimientoEsp = c.FhUltimoMantenimientoEsp;
    HsMantenimientoEsp = c.HsMantenimientoEsp;
}

// The counters' boxes as the window shows them now: what a save compares the
// stored row with (the opener may have written them over the stored values).
void FrmNovedades::TomaContadoresMostrados() {
    equipoMostrado_ = CodigoMant.trimmed();
    contadoresMostrados_.reset();
    if (!equipoMostrado_.isEmpty())
        contadoresMostrados_ = std::make_unique<ContadoresNovedad>(ContadoresDeLasCajas());
}

// Of the counters the opener wrote in, what it read: a value typed over one
// before the window opened is the user's, never another station's change.
void FrmNovedades::TomaContadoresLeidos() {
    if (!contadoresMostrados_) return;
    for (int i = 0; i < 8; ++i) {
        const auto leido = LeidosDelArchivo.constFind(QString::fromLatin1(kCajasContadores[i]));
        if (leido != LeidosDelArchivo.constEnd()) *Contador(*contadoresMostrados_, i) = *leido;
    }
}

bool FrmNovedades::Rechaza(const QString& mensaje, int estilo, const QString& titulo, const char* campo) {
    MsgBox(mensaje, estilo, titulo);
    if (campo) PasaPorAlto([&] { CampoSinCarga(campo).SetFocus(); });
    return false;
}

// What is refused before anything is written.
bool FrmNovedades::GrabacionAdmitida() {
    if (ObligatorioMantenimiento && CampoSinCarga("CodigoMant").Text().trimmed().isEmpty()) {
        lHayError = true;
        return Rechaza(QStringLiteral("Debe informar el Codigo de Mantenimiento"), vbOKOnly, AppTitle());
    }
    if (!CajasAceptadas()) return false;
    if (ObligatorioMantenimiento) CodigoMant = CampoSinCarga("CodigoMant").Text().trimmed();
    // A blank date would be stored as the first day of 1900 on a server.
    if (CampoSinCarga("Fecha").Text().trimmed().isEmpty())
        return Rechaza(QStringLiteral("Debe ingresar una fecha!!!"), vbCritical | vbOKOnly,
                       QStringLiteral("Atención"), "Fecha");
    if (CampoSinCarga("Detalle").Text().trimmed().isEmpty())
        return Rechaza(QStringLiteral("Debe completar el Detalle."), vbInformation | vbOKOnly,
                       QStringLiteral("Aviso al Usuario"));
    return ValoresGrabables() && LargosGrabables();
}

// Every number, date and time box the save writes holds what its column
// takes: otherwise the box is named, nothing is written and it gets the focus.
bool FrmNovedades::ValoresGrabables() {
    const std::optional<CajaRechazada> mala = CajaNoGrabable(
        [this](const QString& campo) { return CampoSinCarga(campo.toLatin1().constData()).Text(); },
        !CodigoMant.isEmpty());
    if (!mala) return true;
    lHayError = true;
    return Rechaza(mala->Mensaje, vbCritical | vbOKOnly, QStringLiteral("Atención"),
                   mala->DataField.toLatin1().constData());
}

// The assignee's name goes into the entry and the memo: one longer than their
// columns (a server's user table may hold longer names) is refused by name
// before anything is written, and the list gets the focus.
bool FrmNovedades::LargosGrabables() {
    const std::optional<QString> mensaje =
        TextoQueNoCabe(QStringLiteral("Asignado a"), c_.cboUsuarios->currentText().trimmed(),
                       NovedadesAlmacen(gConexion()).AnchoAsignado());
    if (!mensaje) return true;
    lHayError = true;
    MsgBox(*mensaje, vbCritical | vbOKOnly, QStringLiteral("Atención"));
    PasaPorAlto([this] { c_.cboUsuarios->setFocus(); });
    return false;
}

bool FrmNovedades::HayAgenda() {
    return !CampoSinCarga("ConceptoNuevo").Text().trimmed().isEmpty() &&
           !CampoSinCarga("FechaNueva").Text().trimmed().isEmpty();
}

// Runs the statements as one batch of the save's transaction; the refusal's
// text when they were not stored. A refused script is kept for the error log:
// written inside the transaction, its row would go with the undone save.
std::optional<QString> FrmNovedades::EjecutaScript(const QStringList& sentencias, bool muestraMensaje) {
    long nativo = 0;
    QString script, texto;
    GActualizarDatoScript(sentencias, lHayError, nativo, false, false, script, texto, muestraMensaje);
    if (lHayError) {
        fallidos_.push_back({script, nativo, texto});
        return texto.trimmed();
    }
    if (std::optional<QString> error = ErrorDeConexion()) {
        if (muestraMensaje) MsgBox(*error, vbCritical | vbOKOnly, QStringLiteral("Atención"));
        return error;
    }
    return std::nullopt;
}

void FrmNovedades::GrabaFallidosEnLog() {
    for (const ScriptFallido& f : fallidos_) {
        QString proceso = NombreEjecutable();
        GrabaAuxErr(f.script, proceso, f.nativo, f.texto);
    }
    fallidos_.clear();
}

void FrmNovedades::GrabarNovedad() {
    Controles();
    if (!GrabacionAdmitida()) return;
    fallidos_.clear();
    std::unique_ptr<ContadoresNovedad> contadores;
    const bool grabada = GrabaEntera(contadores);
    GrabaFallidosEnLog();
    // Not stored: the entry stays on the form as typed.
    if (!grabada) return;
    // The opener takes back the counters that were stored, and learns whose they are.
    if (contadores) {
        DaContadoresAMiembros(*contadores);
        equipoContadores_ = CodigoMant.trimmed();
        AnotaContadoresGrabados(ContadoresDelUsuario(*contadores));
    }
    Id = QStringLiteral("0");
    novedadLeida_.reset();
    InicializaNovedad();
    // The next entry starts from the equipment's counters as stored now, so
    // that saving it does not write the emptied boxes over them, and with its
    // customer, as the window opened: the equipment's check compares the two.
    PasaPorAlto([this] {
        if (CodigoMant.trimmed().isEmpty()) return;
        CampoSinCarga("CodigoMant").SetText(CodigoMant);
        MuestraContadoresEquipo(true);
    });
    TomaContadoresMostrados();
    // The fresh entry, with the equipment's counters, is nothing typed yet.
    MarcaSinCambios();
}

// One save takes effect whole: the entry with its memo, the equipment's
// counters and the follow-up with its reminder in one transaction, so that a
// killed program leaves all or nothing. The counters and the follow-up each
// have a savepoint: when one fails and the user passes it over (5), the entry
// is stored without it; any answer but 4 and 5 stores nothing.
bool FrmNovedades::GrabaEntera(std::unique_ptr<ContadoresNovedad>& contadores) {
    const ErrorReporter reporta = Reportero("GrabarNovedad");
    std::optional<ado::TransactionGuard> transaccion;
    if (RunStep([&] { transaccion.emplace(ConexionAbierta()); }, reporta) != StepResult::Done) return false;
    // Passing over a changed row would write over it: every answer but 4 ends the save.
    bool equipoCambiado = false;
    if (RunStep([&] { VerificaSinCambios(equipoCambiado); }, reporta) != StepResult::Done) {
        if (equipoCambiado) {
            transaccion.reset();
            MuestraContadoresGuardados();
        }
        return false;
    }
    QStringList sentencias;
    const StepResult armado = RunStep(
        [&] {
            const DatosNovedad d = DatosDelFormulario();
            NovedadesAlmacen almacen(gConexion());
            sentencias = {QString(), almacen.SentenciaNovedad(d, almacen.ExisteNovedad(Id), Id)};
            const QString destinatario = c_.cboUsuarios->currentText();
            if (!destinatario.trimmed().isEmpty())
                sentencias << SentenciaMemo(gConexion(), gUsuario, destinatario, d.Prioridad, d.Detalle);
        },
        reporta);
    if (armado != StepResult::Done || EjecutaScript(sentencias, true)) return false;
    if (!CodigoMant.isEmpty()) {
        const ContadoresNovedad c = ContadoresDeLasCajas();
        const StepResult r = EnPuntoDeGuardado(
            [&] { NovedadesAlmacen(gConexion()).GrabaContadoresEquipo(c, CodigoMant); }, reporta);
        if (r == StepResult::Leave) return false;
        if (r == StepResult::Done) contadores = std::make_unique<ContadoresNovedad>(c);
    }
    if (HayAgenda() &&
        EnPuntoDeGuardado([this] { AgendarNovedad(); }, Reportero("AgendarNovedad")) == StepResult::Leave)
        return false;
    // A commit that failed stores nothing, whatever the answer but a retry
    // that succeeds; one the server stored before its session was lost is a
    // save done, told so (Aceptar alone) and gone on with as stored.
    bool grabadaSinConexion = false;
    const StepResult commit = RunStep([&] { transaccion->Commit(); },
                                      [&](const VbError& e) {
                                          grabadaSinConexion = EsGrabadaSinConexion(e);
                                          return reporta(e);
                                      });
    return commit == StepResult::Done || grabadaSinConexion;
}

// The counters the save just stored (`grabados`) took from the user: a box
// typed over since the window last put a value there, even the value it
// showed, or one not holding what the row held, which the save found still
// to be what the window showed (a value handed typed by the opener, or
// written by "Calcular Vst"). Saved for an equipment the window did not
// show, every counter: it read none of them.
QStringList FrmNovedades::ContadoresDelUsuario(const ContadoresNovedad& grabados) const {
    const bool mostrado = contadoresMostrados_ && EsIgual(CodigoMant.trimmed(), equipoMostrado_);
    QStringList delUsuario;
    for (const char* caja : kCajasContadores)
        if (!mostrado || CampoSinCarga(caja).isModified()) delUsuario << QString::fromLatin1(caja);
    if (mostrado)
        for (const QString& distinto : ContadoresDistintos(*contadoresMostrados_, grabados))
            if (!delUsuario.contains(distinto)) delUsuario << distinto;
    return delUsuario;
}

// Read at once after the commit: a later change is not the window's. What
// earlier saves took from the user stays the user's: this one stored it as
// the window showed it.
void FrmNovedades::AnotaContadoresGrabados(QStringList delUsuario) {
    const QString equipo = CodigoMant.trimmed();
    for (const auto& [codigo, dejados] : grabados_)
        if (EsIgual(codigo, equipo))
            for (const QString& contador : dejados.delUsuario)
                if (!delUsuario.contains(contador)) delUsuario << contador;
    std::erase_if(grabados_, [&](const auto& g) { return EsIgual(g.first, equipo); });
    std::optional<ContadoresEquipo> leidos;
    PasaPorAlto([&] { leidos = NovedadesAlmacen(gConexion()).LeeContadoresEquipo(equipo); });
    if (leidos) grabados_.emplace_back(equipo, ContadoresDejados{ContadoresDe(*leidos), delUsuario});
}

std::optional<ContadoresDejados> FrmNovedades::ContadoresGrabados(const QString& codigo) const {
    for (const auto& [equipo, contadores] : grabados_)
        if (EsIgual(equipo, codigo.trimmed())) return contadores;
    return std::nullopt;
}

// The counters as stored now, for the user to start again from, except those
// the user typed over: they stay on screen, still compared with the value the
// window read, so that a save never writes them over a newer one the user has
// not seen; the equipment called up again (LlamaEquipoDeNuevo) shows that one.
void FrmNovedades::MuestraContadoresGuardados() {
    ContadoresNovedad tipeados = ContadoresDeLasCajas();
    ContadoresNovedad vistos = contadoresMostrados_ ? *contadoresMostrados_ : tipeados;
    PasaPorAlto([this] { MuestraContadoresEquipo(false); });
    TomaContadoresMostrados();
    for (int i = 0; i < 8; ++i) {
        if (*Contador(tipeados, i) == *Contador(vistos, i)) continue;
        CampoSinCarga(kCajasContadores[i]).SetText(*Contador(tipeados, i));
        if (contadoresMostrados_) *Contador(*contadoresMostrados_, i) = *Contador(vistos, i);
    }
}

// Enter on the equipment the entry already has calls it up again: when its
// stored counters are no longer those the window read, they show as stored
// (what was typed over them goes) and the next save compares with them.
void FrmNovedades::LlamaEquipoDeNuevo() {
    const QString equipo = CodigoMant.trimmed();
    if (!contadoresMostrados_ || equipo.isEmpty() || !EsIgual(equipo, equipoMostrado_)) return;
    const std::optional<ContadoresEquipo> ahora = NovedadesAlmacen(gConexion()).LeeContadoresEquipo(equipo);
    if (!ahora || MismosContadores(ContadoresDe(*ahora), *contadoresMostrados_)) return;
    MuestraContadoresEquipo(false);
    TomaContadoresMostrados();
}

// The stored rows the window showed still hold what it showed; otherwise
// another station changed them meanwhile and the record set's refusal is raised.
void FrmNovedades::VerificaSinCambios(bool& equipoCambiado) {
    if (novedadLeida_) {
        const std::optional<NovedadLeida> ahora = NovedadesAlmacen(gConexion()).LeeNovedad(Id);
        if (!ahora || !(*ahora == *novedadLeida_)) throw RowChangedError(QStringLiteral("ADODB.Recordset"));
    }
    const QString equipo = CodigoMant.trimmed();
    if (!contadoresMostrados_ || equipo.isEmpty() || !EsIgual(equipo, equipoMostrado_)) return;
    const std::optional<ContadoresEquipo> ahora = NovedadesAlmacen(gConexion()).LeeContadoresEquipo(equipo);
    if (ahora && !MismosContadores(ContadoresDe(*ahora), *contadoresMostrados_)) {
        equipoCambiado = true;
        throw RowChangedError(QStringLiteral("ADODB.Recordset"));
    }
}

// The follow-up entry and its reminder, inside the save's transaction. A
// refusal is raised, for the save's error dialog to decide.
void FrmNovedades::AgendarNovedad() {
    if (!HayAgenda()) return;
    DatosNovedad d = DatosDelFormulario();
    const QString detalle = d.Detalle;
    const QString numero = UltimoEvento();
    // Numbers count per business unit: a number taken there is never overwritten.
    if (NovedadesAlmacen(gConexion()).ExisteNumeroNovedad(numero, gUNegocio)) {
        // A follow-up not stored is an error: logged like those with the stop icon.
        const QString aviso =
            QStringLiteral("Ya existe la novedad número %1: no se agendó el seguimiento.").arg(numero);
        const QString titulo = QStringLiteral("Aviso al Usuario");
        LogErrorAnswer(titulo, aviso, MsgBox(aviso, vbInformation | vbOKOnly, titulo));
        return;
    }
    d.Fecha = CampoSinCarga("FechaNueva").Text().trimmed();
    d.Hora = CampoSinCarga("HoraNueva").Text();
    d.Detalle = CampoSinCarga("ConceptoNuevo").Text();
    d.Numero = numero;
    QStringList sentencias{QString()};
    sentencias << NovedadesAlmacen(gConexion()).SentenciaNovedad(d, false, QString());
    const QString destinatario = c_.cboUsuarios->currentText();
    if (!destinatario.trimmed().isEmpty())
        sentencias << SentenciaMemo(gConexion(), gUsuario, destinatario, d.Prioridad, detalle);
    if (const std::optional<QString> error = EjecutaScript(sentencias, false))
        throw VbError(kErrStatementRefused, *error, QStringLiteral("AgendarNovedad"));
    InsertaEventoAgenda(d.Detalle, d.Detalle, FechaHoraNovedad(d.Fecha, d.Hora), QStringLiteral("NVDD"),
                        numero, CodigoMant.trimmed(), CampoSinCarga("Cuenta").Text().trimmed());
}

}  // namespace qz
