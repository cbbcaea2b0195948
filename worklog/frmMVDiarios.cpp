/*
 * Builds the "Carga de Tareas Diarias" form: it creates the controls and the twenty field boxes
 * described by kCampos, lays them out in the header frame and the two tabs, sets the tab order and
 * wires the control events to the form's handlers. The constructor's order matters: controls come
 * before layout, and the cell editor and key preview are made once MSFlexGrid1 and TxtEdit exist,
 * before Conecta connects them. The connections are kept in conexiones_ so that the destructor can
 * cut them before the children are destroyed.
 */
#include "worklog/frmMVDiarios.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "grids/ModelosEditorCelda.h"
#include "platform/controls/ClsControles.h"
#include "platform/controls/RichTextBox.h"
#include "platform/controls/SSTab.h"
#include "platform/controls/UtilVek.h"
#include "platform/services/Textos.h"

namespace qz {
namespace {

// The field boxes: index, DataField, Tag, MaxLength (0 none), hidden, tab stop.
struct DefinicionCampo {
    int indice;
    const char* dataField;
    const char* tag;
    int maxLength;
    bool oculto;
    bool paradaTab;
};
// Each row's index equals its place in the array; boxes are reached both by index (caja(i),
// kOrdenTab) and by DataField (Campo), so changing a DataField here changes what Campo finds. Box
// 0 is hidden but stays a tab stop; box 12 is hidden and takes focus only by click.
const DefinicionCampo kCampos[] = {
    {0, "IDDiario", "V_mv_diarios", 0, true, true},
    {1, "FECHA", "fecha", 10, false, true},
    {2, "SUCURSAL", "comprobantes", 0, false, true},
    {3, "NUMERO", "comprobantes", 0, false, true},
    {4, "LETRA", "comprobantes", 1, false, true},
    {5, "CUENTA", "", 0, false, true},
    {6, "MATRICULA", "", 0, false, true},
    {7, "IDTecnico", "v_ta_tecnicos", 0, false, true},
    {8, "IDCOMPLEMENTO", "comprobantes", 0, false, true},
    {9, "IdTarea", "v_ta_tareas", 0, false, true},
    {10, "Descripcion", "", 100, false, true},
    {11, "TiempoEstimado", "", 5, false, true},
    {12, "Observaciones", "", 100, true, false},
    {13, "FechaRealFin", "FECHA", 10, false, true},
    {14, "FhPresentacion", "FECHA", 10, false, true},
    {15, "FhEmision", "FECHA", 10, false, true},
    {16, "NroExp", "", 0, false, true},
    {17, "FhEntrega", "FECHA", 10, false, true},
    {18, "km", "", 0, false, true},
    {19, "Hs", "", 0, false, true},
};
// The tab order: box indexes by their place. The task line takes Tab and Enter,
// so a keyboard user reaches it (a mouse was needed before).
const int kOrdenTab[] = {2, 3, 4, 8, 1, 5, 6, 7, 9, 10, 11, 12, 14, 15, 16, 17, 0, 13, 19, 18};

}  // namespace

frmMVDiarios::frmMVDiarios(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmMVDiarios"));
    setWindowTitle(QStringLiteral("Carga de Tareas Diarias"));
    CreaControles();
    Distribuye();
    // EditorCelda takes references to MSFlexGrid1 and TxtEdit, so it can only follow
    // CreaControles.
    editor_ = new EditorCelda(*this, *MSFlexGrid1, *TxtEdit);
    vistaPrevia_ = new VistaPreviaTeclas(*this);
    // Conecta runs last because it connects vistaPrevia_, TxtFields, UtilVek1, Chkfinalizada and
    // MSFlexGrid1, all of which must already exist.
    Conecta();
}

frmMVDiarios::~frmMVDiarios() {
    // The children go after this part of the form: no late event may reach it.
    for (const auto& c : conexiones_) disconnect(c);
    // The shared instance must not keep pointing at a form being deleted.
    OlvidaInstancia();
}

void frmMVDiarios::CreaControles() {
    UtilVek1 = new UtilVek(this, QStringLiteral("UtilVek1"));
    // Saved with the form all off; the modes set them.
    for (const QString& palabra : UtilVek::Palabras()) UtilVek1->SetHabilitado(palabra, false);
    ChkImprimir = new QCheckBox(QStringLiteral("Imprimir Al Grabar"), this);
    ChkImprimir->setObjectName(QStringLiteral("ChkImprimir"));
    Frame1 = new QGroupBox(this);
    lbldesc[0] = new QLabel(QStringLiteral("..."), Frame1);
    lbldesc[1] = new QLabel(QStringLiteral("..."), Frame1);
    LblMant = new QLabel(QStringLiteral("..."), Frame1);
    Toolbar1 = new QToolBar(Frame1);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(16, 16));
    CreaBotonesToolbar1();
    // The width is taken from sizeHint only after CreaBotonesToolbar1 has added the buttons.
    Toolbar1->setMinimumWidth(Toolbar1->sizeHint().width());  // all three buttons, no overflow menu
    SSTab1 = new SSTab(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // The tab pages are created without a parent; addTab reparents them into SSTab1.
    auto* tarea = new QWidget;
    auto* otros = new QWidget;
    SSTab1->addTab(tarea, QStringLiteral("Detalle de Tareas Realizadas"));
    SSTab1->addTab(otros, QStringLiteral("Detalle otros Conceptos"));
    rtxtFields = new RichTextBox(tarea);
    rtxtFields->setObjectName(QStringLiteral("rtxtFields"));
    MSFlexGrid1 = new FlexGrid(tarea, QStringLiteral("MSFlexGrid1"));
    TxtEdit = new CampoTexto(tarea, QStringLiteral("TxtEdit"));
    // TxtEdit and TxtEdit3 stay hidden until the cell editor shows them over a grid cell.
    TxtEdit->SetVisible(false);
    Chkfinalizada = new QCheckBox(QStringLiteral("&Tarea Finalizada"), tarea);
    Chkfinalizada->setObjectName(QStringLiteral("Chkfinalizada"));
    Frame2 = new QGroupBox(QStringLiteral("Datos Adicionales"), tarea);
    OptComun = new QRadioButton(QStringLiteral("MP Comun"), tarea);
    OptCompleto = new QRadioButton(QStringLiteral("MP Completo"), tarea);
    MSFlexGrid3 = new FlexGrid(otros, QStringLiteral("MSFlexGrid3"));
    TxtEdit3 = new CampoTexto(otros, QStringLiteral("TxtEdit3"));
    TxtEdit3->SetVisible(false);
    // The boxes are first parented to the form; Distribuye moves each into the frame or tab page
    // it is laid out in.
    CreaCampos();
}

void frmMVDiarios::CreaCampos() {
    TxtFields = new ArregloCampos(QStringLiteral("TxtFields"), this);
    for (const DefinicionCampo& d : kCampos) {
        auto* campo = new CampoTexto(this);
        campo->Index = d.indice;
        campo->DataField = QString::fromLatin1(d.dataField);
        campo->Tag = QString::fromLatin1(d.tag);
        campo->SetMaxLength(d.maxLength);
        // A box that is not a tab stop can still take focus by mouse click.
        if (!d.paradaTab) campo->setFocusPolicy(Qt::ClickFocus);
        TxtFields->Add(*campo);
        if (d.oculto) campo->SetVisible(false);
    }
    // Campo finds the box by DataField through IndiceCampo, so this line needs every box already
    // added to TxtFields.
    Campo("TiempoEstimado").Tipo = TipoCampo::Hora;
}

void frmMVDiarios::Distribuye() {
    auto caja = [this](int i) -> CampoTexto& { return (*TxtFields)(i); };
    auto etiqueta = [](const char* texto, QWidget* padre) {
        return new QLabel(QString::fromUtf8(texto), padre);
    };

    auto* cabecera = new QGridLayout(Frame1);
    // Boxes 0 to 8 move into Frame1; hidden box 0 is still placed in the grid at row 0, column 4.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8}) caja(i).setParent(Frame1);
    cabecera->addWidget(etiqueta("Orden de Trabajo Nº", Frame1), 0, 0);
    auto* clave = new QHBoxLayout;
    // The key boxes stand side by side in the order branch, number, letter, complement.
    for (int i : {2, 3, 4, 8}) clave->addWidget(&caja(i));
    cabecera->addLayout(clave, 0, 1);
    cabecera->addWidget(etiqueta("Fecha:", Frame1), 0, 2);
    cabecera->addWidget(&caja(1), 0, 3);
    cabecera->addWidget(&caja(0), 0, 4);
    cabecera->addWidget(etiqueta("Cliente:", Frame1), 1, 0);
    cabecera->addWidget(&caja(5), 1, 1);
    cabecera->addWidget(lbldesc[1], 1, 2, 1, 2);
    cabecera->addWidget(etiqueta("Matricula", Frame1), 2, 0);
    cabecera->addWidget(&caja(6), 2, 1);
    cabecera->addWidget(LblMant, 2, 2, 1, 2);
    cabecera->addWidget(etiqueta("Técnico:", Frame1), 3, 0);
    cabecera->addWidget(&caja(7), 3, 1);
    cabecera->addWidget(lbldesc[0], 3, 2);
    cabecera->addWidget(Toolbar1, 3, 3);

    QWidget* tarea = SSTab1->widget(0);
    for (int i = 9; i <= 19; ++i)
        caja(i).setParent(i >= 14 && i <= 17 ? static_cast<QWidget*>(Frame2) : tarea);
    auto* linea = new QHBoxLayout;
    linea->addWidget(&caja(9));
    linea->addWidget(&caja(10), 1);
    linea->addWidget(&caja(11));
    // Room for the longest time the box takes, "000:00", besides its frame and margins.
    caja(11).setMinimumWidth(caja(11).fontMetrics().horizontalAdvance(QStringLiteral("000:00")) + 16);
    auto* adicionales = new QGridLayout(Frame2);
    const char* textos[] = {"Fh Pres:", "Fh Emisión:", "Nro Exp:", "Fh Entrega:"};
    for (int i = 0; i < 4; ++i) {
        // lblLabels[0..3] caption boxes 14 to 17, one per grid row of Frame2.
        lblLabels[i] = etiqueta(textos[i], Frame2);
        adicionales->addWidget(lblLabels[i], i, 0);
        adicionales->addWidget(&caja(14 + i), i, 1);
    }
    auto* cuerpo = new QGridLayout(tarea);
    cuerpo->addWidget(etiqueta("Código / Descripción / Tiempo", tarea), 0, 0, 1, 2);
    cuerpo->addLayout(linea, 1, 0, 1, 2);
    cuerpo->addWidget(etiqueta("Observaciones", tarea), 2, 0);
    cuerpo->addWidget(rtxtFields, 3, 0);
    cuerpo->addWidget(Frame2, 3, 1);
    auto* fin = new QHBoxLayout;
    fin->addWidget(Chkfinalizada);
    fin->addWidget(etiqueta("Fecha de finalización:", tarea));
    fin->addWidget(&caja(13));
    fin->addWidget(OptComun);
    fin->addWidget(OptCompleto);
    cuerpo->addLayout(fin, 4, 0, 1, 2);
    // The captions' mnemonics (Alt+D) lead to their grids.
    QLabel* tituloTrabajos = etiqueta("&Detalle de Trabajos Realizados", tarea);
    tituloTrabajos->setBuddy(MSFlexGrid1);
    cuerpo->addWidget(tituloTrabajos, 5, 0, 1, 2);
    // 1800 twips are converted to pixels at this form's resolution.
    MSFlexGrid1->setMinimumHeight(TwipsAPixelesY(1800, *this));  // a few entries in view
    cuerpo->addWidget(MSFlexGrid1, 6, 0, 1, 2);
    auto* lecturas = new QHBoxLayout;
    lecturas->addWidget(etiqueta("Hs. Ult. Mantenimiento informadas en la OT:", tarea));
    lecturas->addWidget(&caja(19));
    lecturas->addWidget(etiqueta("Kilometros informados en la Orden de Trab.", tarea));
    lecturas->addWidget(&caja(18));
    cuerpo->addLayout(lecturas, 7, 0, 1, 2);
    auto* otros = new QVBoxLayout(SSTab1->widget(1));
    QLabel* tituloOtros = etiqueta("&Detalle otros Conceptos", SSTab1->widget(1));
    tituloOtros->setBuddy(MSFlexGrid3);
    otros->addWidget(tituloOtros);
    otros->addWidget(MSFlexGrid3);

    auto* barra = new QHBoxLayout;
    barra->addWidget(UtilVek1, 1);
    barra->addWidget(ChkImprimir);
    auto* forma = new QVBoxLayout(this);
    forma->setContentsMargins(4, 0, 4, 4);
    forma->addLayout(barra);
    forma->addWidget(Frame1);
    forma->addWidget(SSTab1, 1);

    // Fixed border: 9495 x 7935 twips of client area, or more where this
    // machine's fonts need it, so that no caption overlaps its box.
    setFixedSize(
        QSize(TwipsAPixelesX(9495, *this), TwipsAPixelesY(7935, *this)).expandedTo(minimumSizeHint()));
    // A valid technician sends the focus to the entries grid, from where Tab goes
    // on to the task line; the remarks follow the task's time. The finish box
    // and the kind of maintenance stand in the line of the finish date, in the
    // order they are seen.
    QList<QWidget*> orden;
    // kOrdenTab is walked in order, inserting controls that are not boxes beside certain
    // DataFields: 7 (IDTecnico) is followed by MSFlexGrid1, 11 (TiempoEstimado) by rtxtFields, and
    // 13 (FechaRealFin) is preceded by Chkfinalizada and followed by OptComun and OptCompleto,
    // giving ... 0, Chkfinalizada, 13, OptComun, OptCompleto, 19, 18.
    for (int i : kOrdenTab) {
        if (EsIgual(caja(i).DataField, "FechaRealFin")) orden << Chkfinalizada;
        orden << &caja(i);
        if (EsIgual(caja(i).DataField, "IDTecnico")) orden << MSFlexGrid1;
        if (EsIgual(caja(i).DataField, "TiempoEstimado")) orden << rtxtFields;
        if (EsIgual(caja(i).DataField, "FechaRealFin")) orden << OptComun << OptCompleto;
    }
    // Each neighbouring pair is chained, so n widgets take n − 1 setTabOrder calls, and the first
    // widget in the list gets no predecessor.
    for (qsizetype i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);
}

void frmMVDiarios::Conecta() {
    conexiones_ = {
        connect(vistaPrevia_, &VistaPreviaTeclas::KeyDown, this,
                [this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); }),
        connect(TxtFields, &ArregloCampos::GotFocus, this, [this](int i) { TxtFields_GotFocus(i); }),
        connect(TxtFields, &ArregloCampos::KeyDown, this,
                [this](int i, int& KeyCode, int Shift) { TxtFields_KeyDown(i, KeyCode, Shift); }),
        connect(TxtFields, &ArregloCampos::LostFocus, this, [this](int i) { TxtFields_LostFocus(i); }),
        connect(TxtFields, &ArregloCampos::KeyPress, this,
                [this](int i, int& KeyAscii) { TxtFields_KeyPress(i, KeyAscii); }),
        connect(TxtFields, &ArregloCampos::KeyUp, this,
                [this](int i, int& KeyCode, int Shift) { TxtFields_KeyUp(i, KeyCode, Shift); }),
        connect(TxtFields, &ArregloCampos::MouseDown, this,
                [this](int i, int Button, int Shift, double X, double Y) {
                    // The box's index is passed first, so one handler serves all twenty boxes.
                    TxtFields_MouseDown(i, Button, Shift, X, Y);
                }),
        connect(UtilVek1, &UtilVek::Click, this, [this](const QString& b) { UtilVek1_Click(b); }),
        connect(Chkfinalizada, &QCheckBox::toggled, this, [this] { Chkfinalizada_Click(); }),
        connect(MSFlexGrid1, &FlexGrid::DblClick, this, [this] { MSFlexGrid1_DblClick(); }),
    };
}

PerfilEditorCelda frmMVDiarios::Perfil() const {
    return PerfilDiarios();
}

// Each call looks the index up again by name; nothing is cached between calls.
CampoTexto& frmMVDiarios::Campo(const char* dataField) const {
    return (*TxtFields)(gControles().IndiceCampo(QString::fromLatin1(dataField), *TxtFields));
}

}  // namespace qz
