/*
 * Builds the incident window's controls, fills the box array from a table and ties every control's
 * signal to a handler of the window. The constructor creates the controls, lays them out, installs
 * the key preview and only then connects signals, since the connections need the preview and every
 * control to exist. Loading is deferred: reaching a control through Controles() or Campo(), or
 * showing the window, runs Form_Load while cargado_ is false. The first showing takes the counters
 * and the account as they stand, each showing from hidden marks the content as unchanged, and
 * Timer1 runs only while the window is visible.
 */
#include "incidents/FrmNovedades.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include "incidents/NovedadesAlmacen.h"
#include "incidents/NovedadesGrabacion.h"
#include "platform/controls/CampoVariasLineas.h"
#include "platform/controls/ClsControles.h"
#include "platform/controls/ControlVb.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/Toolbar.h"
#include "platform/services/Textos.h"

namespace qz {
namespace {

// The field boxes: index, DataField, Tag, MaxLength (0 none), enabled, tool tip.
struct DefinicionCampo {
    int indice;
    const char* dataField;
    const char* tag;
    int maxLength;
    bool habilitado;
    const char* tip;
};
// Each entry's indice becomes the box's Index and the table's order is the order of Add;
// CreaCampos later casts box 3 to CampoVariasLineas, so the multi-line entry must keep index 3.
const DefinicionCampo kCampos[] = {
    {0, "Fecha", "fecha", 10, true, ""},
    {1, "Cuenta", "Cuentas", 15, true, ""},
    {2, "IdTarea", "Tareas", 4, true, ""},
    {3, "Detalle", "", 0, true, ""},
    {4, "Hora", "", 10, true, ""},
    {5, "CodigoEstado", "V_TA_STATUS", 4, true, ""},
    {6, "Numero", "", 15, false, ""},
    {7, "FechaNueva", "fecha", 10, true, ""},
    {8, "ConceptoNuevo", "", 150, true, ""},
    {9, "HoraNueva", "FMTHORA", 5, true, ""},
    {10, "HsActuales", "", 15, false, "Hs.Actuales"},
    {11, "HsMantenimiento", "", 15, false, "Hs. para Mantenimiento"},
    {12, "HsSemanales", "", 15, false, "Hs. Semanales"},
    {13, "FhProximoMantenimiento", "FECHA", 10, true, ""},
    {14, "FhUltimoMantenimiento", "FECHA", 10, true, ""},
    {15, "CodigoMant", "Mantenimiento", 25, true, ""},
    {16, "HsMantenimientoEsp", "", 15, true, "Hs. para Mantenimiento"},
    {17, "FhUltimoMantenimientoEsp", "FECHA", 10, true, ""},
    {18, "FhProximoMantenimientoEsp", "FECHA", 10, true, ""},
};

// A toolbar button under its key: the key is the button's object name.
void AgregaBoton(Toolbar& barra, const char* clave, const char* tip, const QIcon& icono) {
    // The key goes into the object name because Boton and the ButtonClick lambdas in Conecta turn
    // a button position back into its key and dispatch on that.
    const int i = barra.AddButton(QString::fromUtf8(tip));
    QToolButton* b = barra.Button(i);
    b->setObjectName(QString::fromLatin1(clave));
    b->setIcon(icono);
}

}  // namespace

FrmNovedades::FrmNovedades(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmNovedades"));
    setWindowTitle(QStringLiteral("Novedades"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Distribuye places the members of c_, so every control must exist before it runs.
    CreaControles();
    Distribuye();
    vistaPrevia_ = new VistaPreviaTeclas(*this);
    Conecta();
}

FrmNovedades::~FrmNovedades() = default;

void FrmNovedades::CreaControles() {
    QStyle* s = style();
    c_.TBar = new Toolbar(this, QStringLiteral("TBar"));
    c_.TBar->setOrientation(Qt::Vertical);
    AgregaBoton(*c_.TBar, "Consultar", "[F5] Consultar", s->standardIcon(QStyle::SP_FileDialogContentsView));
    AgregaBoton(*c_.TBar, "Guardar", "[F2] Guardar", s->standardIcon(QStyle::SP_DialogSaveButton));
    AgregaBoton(*c_.TBar, "Salir", "[Esc] Salir", s->standardIcon(QStyle::SP_DialogCloseButton));
    c_.optPri1 = new QRadioButton(QStringLiteral("Alta"), this);
    c_.optPri2 = new QRadioButton(QStringLiteral("Intermedia"), this);
    c_.optPri3 = new QRadioButton(QStringLiteral("Baja"), this);
    c_.optPri4 = new QRadioButton(QStringLiteral("Finalizado"), this);
    c_.optPri1->setObjectName(QStringLiteral("optPri1"));
    c_.optPri2->setObjectName(QStringLiteral("optPri2"));
    c_.optPri3->setObjectName(QStringLiteral("optPri3"));
    c_.optPri4->setObjectName(QStringLiteral("optPri4"));
    // Intermedia is the default priority for a new entry; LeerNovedad checks another when a stored
    // entry has one.
    c_.optPri2->setChecked(true);
    c_.LblCuenta = new QLabel(QStringLiteral("..."), this);
    c_.lblTarea = new QLabel(QStringLiteral("..."), this);
    c_.lblEstado = new QLabel(QStringLiteral("..."), this);
    c_.lblEstado->setFrameShape(QFrame::Box);
    ColoresVb(*c_.lblEstado, 0xFFFFFF, Qt::black);
    c_.MSFlexGrid1 = new FlexGrid(this, QStringLiteral("MSFlexGrid1"));
    c_.cboUsuarios = new QComboBox(this);
    c_.cboUsuarios->setObjectName(QStringLiteral("cboUsuarios"));
    c_.CmdCalcularVisita = new QPushButton(QStringLiteral("Calcular Vst"), this);
    c_.CmdCalcularVisita->setObjectName(QStringLiteral("CmdCalcularVisita"));
    c_.CmdCalcularVisita->setToolTip(
        QStringLiteral("Calcula la Fecha estimada para el proximo mantenimiento"));
    // Enter in a box is the box's: no button of the window is pressed by it.
    c_.CmdCalcularVisita->setAutoDefault(false);
    c_.TbarAdj = new Toolbar(this, QStringLiteral("TbarAdj"));
    AgregaBoton(*c_.TbarAdj, "Adjuntar", "Adjuntar", s->standardIcon(QStyle::SP_FileIcon));
    AgregaBoton(*c_.TbarAdj, "VerAdjunto", "Ver Datos Adjuntos",
                s->standardIcon(QStyle::SP_FileDialogInfoView));
    // Attachments have no action in this system.
    for (int i = 1; i <= c_.TbarAdj->ButtonCount(); ++i) c_.TbarAdj->Button(i)->setEnabled(false);
    c_.TbarTimer = new Toolbar(this, QStringLiteral("TbarTimer"));
    AgregaBoton(*c_.TbarTimer, "Play", "Iniciar", s->standardIcon(QStyle::SP_MediaPlay));
    AgregaBoton(*c_.TbarTimer, "Stop", "Terminar", s->standardIcon(QStyle::SP_MediaStop));
    AgregaBoton(*c_.TbarTimer, "Pausa", "Pausa", s->standardIcon(QStyle::SP_MediaPause));
    c_.Timer1 = new QTimer(this);
    // One tick a second; setVisible starts and stops it, so creating it here does not set it
    // running.
    c_.Timer1->setInterval(1000);
    c_.lblTimer = new QLabel(QStringLiteral("00:00:00"), this);
    c_.lblTimer->setObjectName(QStringLiteral("lblTimer"));
    c_.lblTimer->setAlignment(Qt::AlignCenter);
    QFont negrita = c_.lblTimer->font();
    negrita.setBold(true);
    c_.lblTimer->setFont(negrita);
    ColoresVb(*c_.lblTimer, 0x404040, ColorDesdeVb(0x00FF00));
    c_.lblInicio = new QLabel(QStringLiteral("00:00:00"), this);
    c_.lblFin = new QLabel(QStringLiteral("00:00:00"), this);
    CreaCampos();
}

void FrmNovedades::CreaCampos() {
    c_.TxtFields = new ArregloCampos(QStringLiteral("TxtFields"), this);
    for (const DefinicionCampo& d : kCampos) {
        // Only box 3 is multi-line; every other entry becomes a plain CampoTexto.
        CampoTexto* campo = d.indice == 3 ? new CampoVariasLineas(this, 6) : new CampoTexto(this);
        campo->Index = d.indice;
        campo->DataField = QString::fromLatin1(d.dataField);
        campo->Tag = QString::fromLatin1(d.tag);
        // A MaxLength of 0 in the table means no limit.
        campo->SetMaxLength(d.maxLength);
        campo->setEnabled(d.habilitado);
        // An empty tip leaves the box without a tool tip.
        if (*d.tip) campo->setToolTip(QString::fromUtf8(d.tip));
        c_.TxtFields->Add(*campo);
    }
    // The cast relies on the loop above having made box 3 a CampoVariasLineas.
    auto& detalle = static_cast<CampoVariasLineas&>((*c_.TxtFields)(3));
    detalle.Editor().setLineWrapMode(QPlainTextEdit::NoWrap);
    detalle.Editor().setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (*c_.TxtFields)(8).SetBackColor(kAmarilloClaro);
    (*c_.TxtFields)(4).Tipo = TipoCampo::Hora;
    (*c_.TxtFields)(9).Tipo = TipoCampo::Hora;
}

// Finds the box's position in TxtFields by DataField through IndiceCampo and never runs Form_Load,
// so code that runs during the load can use it.
CampoTexto& FrmNovedades::CampoSinCarga(const char* dataField) const {
    return (*c_.TxtFields)(gControles().IndiceCampo(QString::fromLatin1(dataField), *c_.TxtFields));
}

CampoTexto& FrmNovedades::Campo(const char* dataField) {
    Controles();
    return CampoSinCarga(dataField);
}

// Every later call finds cargado_ set and only returns the controls.
ControlesNovedades& FrmNovedades::Controles() {
    if (!cargado_) Form_Load();
    return c_;
}

void FrmNovedades::setVisible(bool visible) {
    // Showing loads the window if no access to a control has done it yet, so Form_Load runs before
    // the first display.
    if (visible && !cargado_) Form_Load();
    // The counters as first shown, with whatever the opener wrote into them.
    if (visible && !mostrada_) {
        mostrada_ = true;
        // Taken once per instance (mostrada_) and before QDialog shows the window, so they hold
        // the loaded entry together with whatever the opener wrote into the boxes.
        TomaContadoresMostrados();
        TomaContadoresLeidos();
        TomaCuentaSinGrabar();
    }
    // What the caller put in the boxes before showing the window is no typing.
    if (visible && !isVisible()) {
        MarcaSinCambios();
    }
    QDialog::setVisible(visible);
    // The stopwatch ticks while the window is loaded (on screen).
    if (visible)
        c_.Timer1->start();
    else
        c_.Timer1->stop();
}

QToolButton* FrmNovedades::Boton(Toolbar& barra, const QString& Key) {
    // Buttons are numbered from 1 to ButtonCount, and the first one whose object name matches
    // wins.
    for (int i = 1; i <= barra.ButtonCount(); ++i)
        if (EsIgual(barra.Button(i)->objectName(), Key)) return barra.Button(i);
    return nullptr;
}

void FrmNovedades::Conecta() {
    // The lambdas pass KeyCode and KeyAscii on by reference, so each handler receives the
    // emitter's own variable.
    connect(vistaPrevia_, &VistaPreviaTeclas::KeyDown, this,
            [this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); });
    connect(c_.TxtFields, &ArregloCampos::GotFocus, this, [this](int i) { TxtFields_GotFocus(i); });
    connect(c_.TxtFields, &ArregloCampos::KeyDown, this,
            [this](int i, int& KeyCode, int Shift) { TxtFields_KeyDown(i, KeyCode, Shift); });
    connect(c_.TxtFields, &ArregloCampos::KeyPress, this,
            [this](int i, int& KeyAscii) { TxtFields_KeyPress(i, KeyAscii); });
    // Clicks arrive as button positions and are turned into keys here, so the handlers dispatch on
    // key names and not on button order.
    connect(c_.TBar, &Toolbar::ButtonClick, this,
            [this](int i) { TBar_ButtonClick(c_.TBar->Button(i)->objectName()); });
    connect(c_.MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
    connect(c_.TbarTimer, &Toolbar::ButtonClick, this,
            [this](int i) { TbarTimer_ButtonClick(c_.TbarTimer->Button(i)->objectName()); });
    connect(c_.Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(c_.CmdCalcularVisita, &QPushButton::clicked, this, [this] { CmdCalcularVisita_Click(); });
    // Enter on the status list acts as a click on it; any other key is left alone here.
    connect(c_.MSFlexGrid1, &FlexGrid::KeyDown, this, [this](int& KeyCode, int) {
        if (KeyCode == vbKeyReturn) MSFlexGrid1_Click();
    });
}

}  // namespace qz
