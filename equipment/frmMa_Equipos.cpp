/*
 * Builds and drives the equipment maintenance window. The constructor creates the controls, the
 * field designer and the key preview, then wires the signal groups. Form_Load opens the session,
 * resets the record through Inicializa, and loads the task list, the complements' lists and the
 * stored data-sheet query. Page changes load their page lazily through the follow-up and
 * complements objects, both replaceable through SetSeguimiento and SetComplementos. Closing passes
 * through closeEvent, which asks about unsaved changes, and then Form_Unload, which tears the
 * session down once.
 */
#include "equipment/frmMa_Equipos.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>

#include "equipment/ComplementosEquipo.h"
#include "equipment/DisenoCampos.h"
#include "equipment/EquiposAlmacen.h"
#include "equipment/EquiposLogica.h"
#include "equipment/SeguimientoFormulario.h"
#include "grids/QzDbGrid.h"
#include "platform/controls/ClsControles.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/ListView.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSTab.h"
#include "platform/controls/UtilVek.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsConsultas.h"
#include "platform/services/ClsImagen.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/ErrorAnswer.h"
#include "printing/PrintRichText.h"
#include "startup/AccesoLog.h"
#include "startup/Configuracion.h"
#include "startup/FormularioBase.h"
#include "startup/Globales.h"

namespace qz {

frmMa_Equipos::frmMa_Equipos(QWidget* parent)
    : QWidget(parent),
      seguimiento_(std::make_unique<SeguimientoFormulario>(*this)),
      complementos_(std::make_unique<ComplementosEquipo>()) {
    setObjectName(QStringLiteral("frmMa_Equipos"));
    setWindowTitle(QStringLiteral("Mantenimientos"));
    // Controls come first, because the designer, the key preview and every Conecta group below use
    // them.
    CreaControles();
    // The user-field designer fills page 8 (its lists load through the complements).
    Disenador = new DisenoCampos(*this);
    vistaPrevia_ = new VistaPreviaTeclas(*this);
    Conecta();
    ConectaPerifericos();
    ConectaValores();
    ConectaPlan();
    ConectaHistorialOT();
    ConectaMenusOT();
    ConectaImpresionTareas();
    ConectaReportes();
    ConectaNovedades();
}

frmMa_Equipos::~frmMa_Equipos() = default;

void frmMa_Equipos::Conecta() {
    connect(vistaPrevia_, &VistaPreviaTeclas::KeyDown, this,
            [this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); });
    connect(TxtFields, &ArregloCampos::KeyDown, this,
            [this](int i, int& KeyCode, int Shift) { TxtFields_KeyDown(i, KeyCode, Shift); });
    connect(SSTab1, &SSTab::Click, this, [this](int previa) { SSTab1_Click(previa); });
    connect(UtilVek1, &UtilVek::Click, this, [this](const QString& b) { UtilVek1_Click(b); });
    ConectaCampos();
}

void frmMa_Equipos::SetSeguimiento(std::unique_ptr<SeguimientoEquipo> s) {
    seguimiento_ = std::move(s);
}

void frmMa_Equipos::SetComplementos(std::unique_ptr<ComplementosEquipo> c) {
    complementos_ = std::move(c);
}

CampoTexto& frmMa_Equipos::Campo(const QString& dataField) const {
    return (*TxtFields)(gControles().IndiceCampo(dataField, *TxtFields));
}

// ---- start-up

ResultadoSesion frmMa_Equipos::Form_Load() {
    QString cadenaConexion;
    const ResultadoSesion sesion = IniciaSesion(false, QString(), cadenaConexion, 3);
    // Only a missing connection stops the load; any other result continues and is returned to the
    // caller.
    if (sesion == ResultadoSesion::SinConexion) return sesion;
    ActualizaBarraEstado(*sbStatusBar, QString());
    gConsultas().ConexionConsultas = gConexion().CadenaConexion();
    AlCargarFormulario(*this);
    ConfiguraFormulario(*this);
    AlTerminarProceso(0);
    ImpresionRtf = std::make_unique<PrintRichText>();
    Inicializa();
    CampoTexto& top = Campo(QStringLiteral("TOP"));
    top.SetText(TopInicial(top.Text()));
    seguimiento_->InicializaListTareas();
    seguimiento_->CargarListTareas(false);
    CampoTexto& codigo = (*TxtFields)(0);
    codigo.SetSelStart(0);
    // Selects the whole trimmed code, so typing replaces it.
    codigo.SetSelLength(static_cast<int>(codigo.Text().trimmed().size()));
    const QString parametro = gParametroAdicional.trimmed();
    if (!parametro.isEmpty()) {
        codigo.SetText(parametro);
        // Reaches the code box once the window is up: its Enter fetches the equipment.
        QCoreApplication::postEvent(
            &codigo, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
    }
    complementos_->CargaTiposDato();
    complementos_->CargaListaTablas();
    complementos_->CargaListaCampos();
    CampoNuevo = false;
    // The query box takes the text stored under this user's key, passed through ConsultaPlanilla.
    TxtConsultaSQL->setPlainText(ConsultaPlanilla(Cfg(ClaveConsultaPlanilla(gUsuario))));
    return sesion;
}

// ---- reset and record set

void frmMa_Equipos::Inicializa() {
    SSTab1->setTab(7);
    EsNuevo = false;
    EsBaja = false;
    EsModificacion = false;
    // Cleared so that a warning already given for a value is given again on the next record.
    avisoHecho_.clear();
    codigoMostrado_.clear();
    NombreTabla = kTablaEquipos;
    AbrirRecordset(NombreTabla);
    // With chkValores ticked, the typed values stay so the next equipment can start from them;
    // only the code below is renewed.
    if (!chkValores->isChecked()) {
        gControles().LimpiarControles(*this);
        gControles().PreparaCampos(*TxtFields, NombreTabla, gConexion().CadenaConexion());
        Picture1->Cls();
        InicializaDetalle();
    }
    // The code box always receives the store's free code, whether values were kept or not.
    Campo(QStringLiteral("Codigo"))
        .SetText(QString::number(EquiposAlmacen(gConexion()).CodigoLibre(NombreTabla)));
    DetalleOn(false);
    seguimiento_->InicializaGridsOT();
    EstadoSuspendido = 0;
    LvwArchivos->ClearItems();
    LvwArchivos->ClearColumnHeaders();
    LvwArchivos->AddColumnHeader(QString(), QStringLiteral("Archivos Relacionados"),
                                 PixelesATwipsX(LvwArchivos->width(), *LvwArchivos) - 60);
    ChkMantSuspendido->setChecked(false);
    // The record's customer name goes with its box: InicializaDetalle empties
    // both, and kept values keep both. The data sheet's name is emptied.
    LblCuenta2->clear();
    Campo(QStringLiteral("CUENTA2")).setEnabled(true);
    // Marked last, once every box holds its reset value.
    cambios_.Marca();
}

void frmMa_Equipos::AbrirRecordset(const QString& TablaActiva) {
    // Failures are reported through ManejaError under "AbrirRecordset".
    RunStep([&] { EquiposAlmacen(gConexion()).AbreRegistros(TablaActiva, RsEquipos); },
            [](const VbError& e) { return gUtil().ManejaError(e, 0, QStringLiteral("AbrirRecordset")); });
}

// ---- page change, keys, commands, close

void frmMa_Equipos::SSTab1_Click(int) {
    // Only pages 1, 2, 7 and 8 react; each step is wrapped separately, so a failed load still lets
    // the focus move.
    switch (SSTab1->Tab()) {
        case 1:
            // The focus goes to a control of the page in front.
            PasaPorAlto([this] { PideFoco(*SSTab2); });
            break;
        case 2:
            PasaPorAlto([this] { seguimiento_->CargarNov(); });
            PasaPorAlto([this] { PideFoco(*LvwNov); });
            break;
        case 7:
            PasaPorAlto([this] { Campo(QStringLiteral("CUENTA2")).setEnabled(true); });
            PasaPorAlto([this] { Campo(QStringLiteral("CUENTA2")).SetFocus(); });
            PasaPorAlto([this] { complementos_->CargaTabCuentas(); });
            break;
        case 8:
            PasaPorAlto([this] { complementos_->CargaConfiguracion(); });
            break;
        default:
            break;
    }
}

void frmMa_Equipos::Form_KeyDown(int& KeyCode, int) {
    // Every key the preview catches goes to the command bar's key handling.
    UtilVek1->ProcesaTecla(KeyCode);
}

void frmMa_Equipos::closeEvent(QCloseEvent* e) {
    // Typed changes are dropped only when the user says so, as at CANCELAR
    // of the daily entry; No keeps the window.
    if (!cerrada_ && !cambios_.PermiteCerrar()) {
        e->ignore();
        return;
    }
    e->accept();
    Form_Unload();
}

QStringList frmMa_Equipos::Instantanea() const {
    // Collects, in a fixed order, the group-1 boxes, both check boxes as 0/1, a hash of the
    // picture bytes, the related files and each value cell below the header. The fixed order lets
    // two snapshots line up entry by entry.
    QStringList s;
    for (const CampoTexto* caja : TxtFields->Elementos())
        if (caja->Grupo == 1) s << caja->Text();
    s << QString::number(ChkMantSuspendido->isChecked()) << QString::number(ChkGarantia->isChecked())
      << QString::number(qHash(Picture1->Picture().Datos));
    s << ArchivosRelacionados();
    for (int fila = 1; fila < MSFlexGrid1->Rows(); ++fila) s << MSFlexGrid1->TextMatrix(fila, 1);
    return s;
}

void frmMa_Equipos::Form_Unload() {
    // The close is never cancelled and runs once, whichever way it came.
    if (cerrada_) return;
    // Set before any step, so a close that re-enters during them returns at once.
    cerrada_ = true;
    // Each step is wrapped on its own, so one that fails does not skip the rest.
    PasaPorAlto([] { AlTerminarProceso(0); });
    PasaPorAlto([this] { RsEquipos.reset(); });
    PasaPorAlto([] { CierraSesion(gConexion()); });
    PasaPorAlto([this] { hide(); });
    // Closed during a load (its progress window lets events run), the form
    // goes when the load is over: the load still runs on it.
    if (cargasEnCurso_ == 0) PasaPorAlto([this] { deleteLater(); });
    // Called after the deletion is requested; deleteLater only takes effect later in the event
    // loop, so the form is still alive here.
    PasosSesion().FinDelProceso(0);
}

}  // namespace qz
