// The window of the lots and series dialog: its controls, its events and the
// host side of the in-cell editor.
#include "documents/FrmCargaLotesySeries.h"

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
#include "startup/Configuracion.h"
#include "startup/FormularioBase.h"

namespace qz {

namespace {
// F2's key code is taken as the one after F1's, as the VB key codes run on through the function
// keys.
constexpr int kTeclaF2 = vbKeyF1 + 1;

}  // namespace

FrmCargaLotesySeries::FrmCargaLotesySeries(ClsConexion& conexion, QWidget* parent)
    : QDialog(parent), existencias_(conexion) {
    setObjectName(QStringLiteral("FrmCargaLotesySeries"));
    setWindowTitle(QStringLiteral("Numeros de Serie"));
    CreaControles();
    // The editor binds to the grid and the text box, so it can only be built after CreaControles
    // has created them.
    editor_ = new EditorCelda(*this, *MSFlexGrid1, *TxtEdit);
    // The key preview hands each KeyDown to Form_KeyDown, so F2 accepts from whichever control has
    // the focus.
    vistaPrevia_ = new VistaPreviaTeclas(*this);
    connect(vistaPrevia_, &VistaPreviaTeclas::KeyDown, this,
            [this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); });
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(Toolbar1, &Toolbar::ButtonClick, this, [this](int Index) { Toolbar1_ButtonClick(Index); });
}

FrmCargaLotesySeries::~FrmCargaLotesySeries() = default;

FrmCargaLotesySeries& FrmCargaLotesySeries::Instancia() {
    auto& instancia = InstanciaCompartida<FrmCargaLotesySeries>();
    if (!instancia) instancia = new FrmCargaLotesySeries(gConexion());
    return *instancia;
}

void FrmCargaLotesySeries::Descarga() {
    delete InstanciaCompartida<FrmCargaLotesySeries>().data();
}

void FrmCargaLotesySeries::CreaControles() {
    resize(620, 360);
    ImageList1 = new ImageList(this);
    // The images are added in button order, so image 1 goes with button 1 (fill) and image 2 with
    // button 2 (blank), the indices Toolbar1_ButtonClick tells apart.
    ImageList1->Add(style()->standardIcon(QStyle::SP_ArrowDown));
    ImageList1->Add(style()->standardIcon(QStyle::SP_DialogResetButton));
    Toolbar1 = new Toolbar(this, QStringLiteral("Toolbar1"));
    Toolbar1->SetImageList(ImageList1);
    Toolbar1->AddButton(QStringLiteral("Llenar las demas celdas con el valor de las seleccionadas"), 1);
    Toolbar1->AddButton(QStringLiteral("Blanquear las Celdas a partir de la celda seleccionada"), 2);
    Toolbar1->setGeometry(0, 0, 620, 30);
    lblArticulo = new QLabel(QStringLiteral("Artículo-Descripción"), this);
    lblArticulo->setGeometry(10, 34, 600, 20);
    MSFlexGrid1 = new FlexGrid(this, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setGeometry(10, 58, 600, 250);
    // A two-by-two grid with one fixed row and one fixed column is only the start; InicializaGrid
    // sets the rows and columns for the mode.
    MSFlexGrid1->SetRows(2);
    MSFlexGrid1->SetCols(2);
    MSFlexGrid1->SetFixedRows(1);
    MSFlexGrid1->SetFixedCols(1);
    TxtEdit = new CampoTexto(this, QStringLiteral("TxtEdit"));
    TxtEdit->setGeometry(0, 0, 100, 22);
    // The text box stays hidden until the cell editor places it over a cell.
    TxtEdit->SetVisible(false);
    CmdAceptar = new QPushButton(QStringLiteral("F2 &Aceptar"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdAceptar->setGeometry(400, 320, 100, 28);
    CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    CmdCancelar->setGeometry(510, 320, 100, 28);
    // Enter belongs to the cell editor: no button is the default.
    for (QPushButton* b : {CmdAceptar, CmdCancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

void FrmCargaLotesySeries::Carga() {
    // The flag makes the configuration read happen once per window object, however many CargaDatos
    // calls follow.
    if (cargado_) return;
    cargado_ = true;
    Form_Load();
}

void FrmCargaLotesySeries::Form_Load() {
    AlCargarFormulario(*this);
    ConfiguraFormulario(*this);
    // Only the value "SI", in any case, turns the flag on; AceptaEntrada then requires a '*' in
    // every serial number given.
    lFormatoSerieAsterisco =
        Cfg(QStringLiteral("ART_FormatoSerieAsterisco")).compare(QLatin1String("SI"), Qt::CaseInsensitive) ==
        0;
}

void FrmCargaLotesySeries::Form_KeyDown(int& KeyCode, int) {
    // F2 accepts even while a cell is open; CmdAceptar_Click checks and stores that cell before
    // anything else.
    if (KeyCode == kTeclaF2) CmdAceptar_Click();
}

void FrmCargaLotesySeries::keyPressEvent(QKeyEvent* e) {
    // Escape is accepted and not passed on, so QDialog's own reject never runs and the window
    // stays open.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void FrmCargaLotesySeries::CmdCancelar_Click() {
    // Hiding keeps the instance and its public variables, so the caller can still read them until
    // Descarga.
    hide();
}

PerfilEditorCelda FrmCargaLotesySeries::Perfil() const {
    // The profile is rebuilt on each call from the mode flags and the current column count, so it
    // follows what InicializaGrid set.
    return PerfilLotesySeries(EsConsultaDeSerieLote, EsSerie, EsSerieYLote, MSFlexGrid1->Cols());
}

void FrmCargaLotesySeries::Text_Propiedades(CampoTexto& Texto, int Col) {
    editor_->TextPropiedades(Texto, Col);
}

void FrmCargaLotesySeries::EditKeyCode(FlexGrid& MsFlexGrid, CampoTexto& Edt, int& KeyCode, int Shift) {
    editor_->EditKeyCode(MsFlexGrid, Edt, KeyCode, Shift);
}

void FrmCargaLotesySeries::MsflexGridEdt(FlexGrid& MsFlexGrid, CampoTexto& Edt, int& KeyAscii) {
    editor_->MsflexGridEdt(MsFlexGrid, Edt, KeyAscii);
}

ClsCmnCptes& FrmCargaLotesySeries::CmnCptes() {
    // The helper object is made on first use and lives as long as the window.
    if (!lCmnCptes) lCmnCptes = std::make_unique<ClsCmnCptes>();
    return *lCmnCptes;
}

double FrmCargaLotesySeries::AnchoX(int n) const {
    // For n = 25 this measures 25 letters "X" in the window's font and turns that pixel width into
    // twips.
    return PixelesATwipsX(fontMetrics().horizontalAdvance(QString(n, QLatin1Char('X'))), *this);
}

}  // namespace qz
