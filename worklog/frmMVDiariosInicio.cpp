// The daily task entry's start, modes and close: Load, the first activation
// with the start parameter, Inicializa, DetalleOn, the form recordset, the
// finish check box and the close routine.
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>

#include "platform/controls/ClsControles.h"
#include "platform/controls/RichTextBox.h"
#include "platform/controls/SSTab.h"
#include "platform/controls/UtilVek.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "startup/Formatos.h"
#include "startup/FormularioBase.h"
#include "startup/Globales.h"
#include "startup/IniciaSesion.h"
#include "worklog/DiariosAlmacen.h"
#include "worklog/ParametroDiarios.h"
#include "worklog/frmMVDiarios.h"

namespace qz {
namespace {

frmMVDiarios* gInstancia = nullptr;

QString Hoy() {
    return FormateaFecha(QDateTime(Today(), QTime(0, 0)), QStringLiteral("dd/mm/yyyy"));
}

ErrorReporter ReporteroForma(const char* rutina) {
    return [rutina](const VbError& e) { return gUtil().ManejaError(e, 18, QString::fromLatin1(rutina)); };
}

}  // namespace

frmMVDiarios& frmMVDiarios::Instancia() {
    if (!gInstancia) NuevaInstancia().Form_Load();
    return *gInstancia;
}

frmMVDiarios& frmMVDiarios::NuevaInstancia() {
    if (!gInstancia) {
        gInstancia = new frmMVDiarios;
        gInstancia->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return *gInstancia;
}

void frmMVDiarios::OlvidaInstancia() {
    if (gInstancia == this) gInstancia = nullptr;
}

bool frmMVDiarios::HayInstancia() {
    return gInstancia != nullptr;
}

ResultadoSesion frmMVDiarios::Form_Load() {
    ErrorAnswer pasos(ReporteroForma("Form_Load"));
    QString cadenaConexion;
    ResultadoSesion sesion = ResultadoSesion::Interrumpida;
    pasos.Step([&] { sesion = IniciaSesion(false, QString(), cadenaConexion, 0); });
    pasos.Step([this] { AlCargarFormulario(*this); });
    pasos.Step([this] { ConfiguraFormulario(*this); });
    pasos.Step([] { PunteroNormal(); });
    pasos.Step([this] { Inicializa(); });
    pasos.Step([this] {
        CampoTexto& caja = (*TxtFields)(0);
        caja.SetSelStart(0);
        caja.SetSelLength(static_cast<int>(caja.Text().trimmed().size()));
    });
    pasos.Step([this] { SSTab1->setTabEnabled(1, false); });
    // The window opens with the focus on the first box of the tab order, the order's branch.
    pasos.Step([this] { Campo("SUCURSAL").setFocus(); });
    return gConexion().Conectado() ? sesion : ResultadoSesion::SinConexion;
}

bool frmMVDiarios::event(QEvent* e) {
    const bool hecho = QWidget::event(e);
    // The first activation comes with the first showing, before the caller of
    // show() goes on: a window manager activates the window only later, after
    // an opener may have written its own order into the boxes.
    if (e->type() == QEvent::WindowActivate || (e->type() == QEvent::Show && !e->spontaneous()))
        Form_Activate();
    return hecho;
}

void frmMVDiarios::Form_Activate() {
    // The process's start parameter is this program's own only when no other
    // window opened this one: the equipment master's is an equipment code.
    if (e_.YaActivado || llamadainterna || gParametroAdicional.isEmpty()) return;
    e_.YaActivado = true;
    AplicaParametro();
}

void frmMVDiarios::AplicaParametro() {
    // Each step that fails is passed over silently and the next one runs.
    PasaPorAlto([this] { e_.EntradaNueva(); });
    ParametroDiarios p;
    PasaPorAlto([&] {
        p = CortaParametro(gParametroAdicional);
        e_.ParamSucursal = p.Sucursal;
        e_.ParamNumero = p.Numero;
        e_.ParamLetra = p.Letra;
        e_.ParamIdComplemento = p.IdComplemento;
        e_.ParamIdTecnico = p.IdTecnico;
        e_.IdTareaActual = p.IdTarea;
    });
    PasaPorAlto([&] { Campo("SUCURSAL").SetText(p.Sucursal); });
    PasaPorAlto([&] { Campo("NUMERO").SetText(p.Numero); });
    PasaPorAlto([&] { Campo("LETRA").SetText(p.Letra); });
    PasaPorAlto([&] { Campo("IDCOMPLEMENTO").SetText(p.IdComplemento); });
    PasaPorAlto([&] { Campo("IDTecnico").SetText(p.IdTecnico.trimmed()); });
    PasaPorAlto([&] { Campo("IdTarea").SetText(p.IdTarea.trimmed()); });
    PasaPorAlto([this] {
        int KeyCode = vbKeyReturn;
        TxtFields_KeyDown(Campo("LETRA").Index, KeyCode, 0);
    });
    PasaPorAlto([this] {
        UtilVek1->setNuevoenabled(true);
        HabilitaBorrar();
    });
    PasaPorAlto([this] { Campo("IDTecnico").SetFocus(); });
    if (!p.IdTarea.trimmed().isEmpty()) CargaTareaParametro(p);
    // What the parameter filled in is the starting point, not the user's typing.
    cambios_.Marca();
}

void frmMVDiarios::CargaTareaParametro(const ParametroDiarios& p) {
    PasaPorAlto([&] { Campo("IdTarea").SetText(p.IdTarea); });
    PasaPorAlto([&] {
        const std::optional<TareaOrden> tarea = BuscaTareaOrden(p);
        if (!tarea) {
            for (const char* c : {"Descripcion", "TiempoEstimado", "Observaciones"})
                Campo(c).SetText(QString());
            rtxtFields->setTextRTF(QString());
            return;
        }
        e_.EsNuevo = false;
        e_.RegistroCargado = true;
        Campo("Descripcion").SetText(tarea->Descripcion);
        Campo("TiempoEstimado").SetText(MinutosAHora(tarea->Horas.toDouble()));
        Campo("Observaciones").SetText(tarea->DescripcionAdicional);
        rtxtFields->setTextRTF(tarea->DescripcionAdicional);
        Campo("FechaRealFin").SetText(tarea->FechaRealFin);
        if (!tarea->FechaRealFin.isEmpty()) Chkfinalizada->setChecked(true);
        HabilitaBorrar();
    });
}

void frmMVDiarios::Inicializa(bool conBase) {
    e_.Limpia();
    e_.NombreTabla = QStringLiteral("V_MV_DIARIOS");
    if (conBase) AbrirRecordset(e_.NombreTabla);
    gControles().LimpiarControles(*this, std::nullopt, QStringLiteral("TXTFIELDS"));
    // The remarks shown are a box of the form too: an empty form shows none.
    rtxtFields->setTextRTF(QString());
    // The finish box is empty now: a tick left from the last entry would say otherwise.
    Chkfinalizada->setChecked(false);
    InicializaGrids();
    if (conBase) gControles().PreparaCampos(*TxtFields, e_.NombreTabla, gConexion().CadenaConexion());
    Campo("FECHA").SetText(Hoy());
    if (conBase) {
        const QVariant maximo =
            gConexion().ObtieneMaximo(QStringLiteral("V_MV_DIARIOS"), QStringLiteral("IDDiario"), 3);
        Campo("IDDiario").SetText(QString::number(maximo.toLongLong() + 1));
    }
    lbldesc[0]->setText(QString());
    lbldesc[1]->setText(QString());
    DetalleOn(false);
    LblMant->setText(QString());
    cambios_.Marca();
}

void frmMVDiarios::DetalleOn(bool Off) {
    e_.Detalle = Off;
    for (CampoTexto* caja : TxtFields->Elementos()) caja->setEnabled(Off);
    if (!Off) (*TxtFields)(0).setEnabled(true);
    const InterruptoresModo s = InterruptoresDe(Off, e_.RegistroCargado);
    UtilVek1->setCancelarenabled(s.cancelar);
    UtilVek1->setNuevoenabled(s.nuevo);
    UtilVek1->setCerrarenabled(s.cerrar);
    UtilVek1->setGrabarenabled(s.grabar);
    UtilVek1->setBorrarenabled(s.borrar);
    Campo("CUENTA").setEnabled(false);
    Campo("MATRICULA").setEnabled(false);
    for (const char* c : {"SUCURSAL", "NUMERO", "LETRA", "IDCOMPLEMENTO"})
        Campo(c).setEnabled(!e_.RegistroCargado);
    Toolbar1->setEnabled(Off);
}

void frmMVDiarios::HabilitaBorrar() {
    UtilVek1->setBorrarenabled(InterruptoresDe(e_.Detalle, e_.RegistroCargado).borrar);
}

void frmMVDiarios::AbrirRecordset(const QString& TablaActiva) {
    RunStep([&] { DiariosAlmacen(gConexion()).AbreTabla(TablaActiva, RsTablaActiva); },
            [](const VbError& e) {
                const int r = gUtil().ManejaError(e, 18, QStringLiteral("Abrir Recordset"));
                return r == vbRetry ? vbRetry : 0;
            });
}

void frmMVDiarios::Chkfinalizada_Click() {
    CampoTexto& fin = Campo("FechaRealFin");
    if (!Chkfinalizada->isChecked())
        fin.SetText(QString());
    else if (fin.Text().trimmed().isEmpty())
        fin.SetText(Hoy());
}

void frmMVDiarios::Form_KeyDown(int& KeyCode, int Shift) {
    // The remarks take no tab characters: Tab and Ctrl+Tab move on, with Shift back.
    if (KeyCode == vbKeyTab && focusWidget() == rtxtFields) {
        int tecla = (Shift & vbShiftMask) ? vbKeyUp : vbKeyTab;
        gControles().NavegaTecla(tecla, rtxtFields);
        KeyCode = 0;
        return;
    }
    UtilVek1->ProcesaTecla(KeyCode);
}

void frmMVDiarios::closeEvent(QCloseEvent* e) {
    e->ignore();  // the close routine hides the window itself
    // Typed changes are dropped only when the user says so, as at CANCELAR.
    if (!cerrando_ && cambios_.PermiteCerrar()) Form_Unload();
}

QStringList frmMVDiarios::Instantanea() const {
    QStringList s;
    for (const CampoTexto* caja : TxtFields->Elementos()) s << caja->Text();
    s << rtxtFields->Text() << QString::number(Chkfinalizada->isChecked())
      << QString::number(OptComun->isChecked()) << QString::number(OptCompleto->isChecked());
    return s;
}

void frmMVDiarios::Form_Unload() {
    cerrando_ = true;
    PunteroNormal();
    RsTablaActiva.reset();
    hide();
    if (gInstancia == this) {
        gInstancia = nullptr;
        deleteLater();
    }
    // The first form of the process takes the process with it.
    if (!llamadainterna) PasosSesion().FinDelProceso(0);
}

}  // namespace qz
