// The window of the positions and lots dialog: its controls, its events and
// the host side of the in-cell editor.
#include "documents/FrmLoteyPosicion.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

#include "documents/ClsCmnCptes.h"
#include "grids/ModelosEditorCelda.h"
#include "platform/controls/ControlVb.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/Toolbar.h"
#include "platform/services/ClsConexion.h"
#include "startup/FormularioBase.h"

namespace qz {

FrmLoteyPosicion::FrmLoteyPosicion(ClsConexion& conexion, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint), existencias_(conexion) {
    setObjectName(QStringLiteral("FrmLoteyPosicion"));
    setWindowTitle(QStringLiteral("Posiciones"));
    CreaControles();
    // The editor is made only after CreaControles, because it binds to the grid and the hidden
    // text field, which must already exist; the window passes itself as host so the editor can ask
    // it for the profile, the cell check and the accept button.
    editor_ = new EditorCelda(*this, *MSFlexGrid1, *TxtEdit);
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(Toolbar1, &Toolbar::ButtonClick, this, [this](int Index) { Toolbar1_ButtonClick(Index); });
}

FrmLoteyPosicion::~FrmLoteyPosicion() = default;

// The window is made on first use on the program's connection, and later calls return that same
// window until Descarga deletes it.
FrmLoteyPosicion& FrmLoteyPosicion::Instancia() {
    auto& instancia = InstanciaCompartida<FrmLoteyPosicion>();
    if (!instancia) instancia = new FrmLoteyPosicion(gConexion());
    return *instancia;
}

void FrmLoteyPosicion::Descarga() {
    // Deleting a null pointer does nothing, so calling this when no window exists is harmless.
    delete InstanciaCompartida<FrmLoteyPosicion>().data();
}

void FrmLoteyPosicion::CreaControles() {
    // Positions and sizes are given in twips, as the window was laid out.
    const auto x = [this](double t) { return TwipsAPixelesX(t, *this); };
    const auto y = [this](double t) { return TwipsAPixelesY(t, *this); };
    setFixedSize(x(6675), y(4005));
    ImageList1 = new ImageList(this);
    // The images and the buttons are added in the same order, and Toolbar1_ButtonClick acts on
    // Index 1 (copy the current quantity down), 2 (zero the rows below) and 3 (propose again).
    ImageList1->Add(style()->standardIcon(QStyle::SP_ArrowDown));
    ImageList1->Add(style()->standardIcon(QStyle::SP_DialogResetButton));
    ImageList1->Add(style()->standardIcon(QStyle::SP_BrowserReload));
    Toolbar1 = new Toolbar(this, QStringLiteral("Toolbar1"));
    Toolbar1->SetImageList(ImageList1);
    Toolbar1->AddButton(QStringLiteral("Llenar las demas celdas con el valor de las seleccionadas"), 1);
    Toolbar1->AddButton(QStringLiteral("Blanquear las Celdas a partir de la celda seleccionada"), 2);
    Toolbar1->AddButton(QStringLiteral("Proponer Automaticamente"), 3);
    Toolbar1->setGeometry(0, 0, x(6675), y(420));
    lblArticulo = new QLabel(QStringLiteral("Artículo-Descripción"), this);
    lblArticulo->setObjectName(QStringLiteral("lblArticulo"));
    QFont fuente(QStringLiteral("Times New Roman"), 9);
    fuente.setItalic(true);
    lblArticulo->setFont(fuente);
    lblArticulo->setGeometry(0, y(480), x(6615), y(255));
    MSFlexGrid1 = new FlexGrid(this, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setGeometry(0, y(720), x(6615), y(2895));
    // The single fixed row holds the titles written by InicializaGrid, so data rows start at row 1
    // and every loop over the grid begins there.
    MSFlexGrid1->SetFixedRows(1);
    TxtEdit = new CampoTexto(this, QStringLiteral("TxtEdit"));
    // TxtEdit stays hidden until the cell editor opens it over a cell.
    TxtEdit->SetVisible(false);
    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdAceptar->setGeometry(x(1080), y(3720), x(1695), y(255));
    CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    CmdCancelar->setGeometry(x(3720), y(3720), x(1695), y(255));
    // Enter belongs to the cell editor: no button is the default.
    for (QPushButton* b : {CmdAceptar, CmdCancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

// Form_Load runs only once for each window, however often CargaDatos is called; after Descarga,
// the next window loads again.
void FrmLoteyPosicion::Carga() {
    if (cargado_) return;
    cargado_ = true;
    Form_Load();
}

void FrmLoteyPosicion::Form_Load() {
    AlCargarFormulario(*this);
    ConfiguraFormulario(*this);
}

void FrmLoteyPosicion::keyPressEvent(QKeyEvent* e) {
    // Escape is consumed here and never reaches QDialog, which would otherwise reject and close
    // the window.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void FrmLoteyPosicion::CmdCancelar_Click() {
    // Cancel only hides the window, so Posiciones, Lotes and Cantidad1 are left as they were
    // before the window opened.
    hide();
}

PerfilEditorCelda FrmLoteyPosicion::Perfil() const {
    // The profile is rebuilt from EsPosicionYLote on every call, so the editor follows the mode
    // that CargaDatos last set.
    return PerfilLoteyPosicion(EsPosicionYLote);
}

QWidget* FrmLoteyPosicion::BotonAceptar() {
    return CmdAceptar;
}

void FrmLoteyPosicion::Text_Propiedades(CampoTexto& Texto, int Columna) {
    // These forwarders keep the window's public editing calls working by handing each call to the
    // shared editor.
    editor_->TextPropiedades(Texto, Columna);
}

void FrmLoteyPosicion::EditKeyCode(FlexGrid& MsFlexGrid, CampoTexto& Edt, int& KeyCode, int Shift) {
    editor_->EditKeyCode(MsFlexGrid, Edt, KeyCode, Shift);
}

void FrmLoteyPosicion::MsflexGridEdt(FlexGrid& MsFlexGrid, CampoTexto& Edt, int& KeyAscii) {
    editor_->MsflexGridEdt(MsFlexGrid, Edt, KeyAscii);
}

ClsCmnCptes& FrmLoteyPosicion::CmnCptes() {
    // ClsCmnCptes is made only when first needed, to split the earlier lots, and the window owns
    // it.
    if (!lCmnCptes) lCmnCptes = std::make_unique<ClsCmnCptes>();
    return *lCmnCptes;
}

double FrmLoteyPosicion::AnchoTexto(const QString& texto) const {
    // The text is measured in pixels with the window's font and then converted to twips, the unit
    // given to SetColWidth.
    return PixelesATwipsX(fontMetrics().horizontalAdvance(texto), *this);
}

}  // namespace qz
