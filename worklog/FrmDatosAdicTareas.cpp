/*
 * A modal dialog for a task's additional data: estimated start and end dates, the responsible
 * technician, priorities and a rich-text description. The caller fills the public fields, and
 * Form_Load copies them into the controls. CmdAceptar_Click copies the edited values back before
 * accept(). A field box is checked when a navigation key leaves it: TxtFields_KeyDown runs
 * CampoValida and swallows the key on error. F5 or Consultar opens the look-up that the focused
 * box's Tag picks, and F2 accepts.
 */
#include "worklog/FrmDatosAdicTareas.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/controls/CampoTexto.h"
#include "platform/controls/ClsControles.h"
#include "platform/controls/ControlVb.h"
#include "platform/controls/RichTextBox.h"
#include "platform/controls/Toolbar.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/Textos.h"
#include "startup/FormularioBase.h"
#include "startup/TablasCodigo.h"
#include "worklog/ConsultasValidacion.h"
#include "worklog/DatosAdicTareasLogica.h"

namespace qz {
namespace {

const QString kAviso = QStringLiteral("Aviso al operador...");
constexpr int vbKeyF2 = 113;
constexpr int vbKeyF5 = 116;

// Each row of the field table holds the bound column and the Tag that picks the look-up (FECHA for
// the date picker, a table name for a code list, empty for none). It also holds the maximum
// length, where 0 leaves the box's default, and the label.
struct CampoAdicional {
    const char* columna;
    const char* tag;
    int largo;
    const char* etiqueta;
};
// The row order is each box's Index and grid row: 0 end date, 1 start date, 2 technician, 3 hours,
// 4 km. LblResponsable is placed on row 2 to sit beside the technician box.
const CampoAdicional kCamposAdicionales[] = {
    {"FechaEstFin", "FECHA", 10, "Finalizacion"},
    {"FechaEstInicio", "FECHA", 10, "Fecha estimada de Inicio"},
    {"IdTecnico", "v_ta_tecnicos", 10, "Responsable"},
    {"Hs", "", 0, "Hs. Actuales:"},
    {"km", "", 0, "Km. Actuales:"},
};

}  // namespace

FrmDatosAdicTareas::FrmDatosAdicTareas(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmDatosAdicTareas"));
    // A window without a caption, as the task grid opens it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    CreaControles();
}

void FrmDatosAdicTareas::CreaControles() {
    auto* principal = new QVBoxLayout(this);
    lblTarea = new QLabel(this);
    lblTarea->setObjectName(QStringLiteral("lblTarea"));
    QFont titulo = lblTarea->font();
    titulo.setBold(true);
    lblTarea->setFont(titulo);
    principal->addWidget(lblTarea);

    auto* grilla = new QGridLayout;
    TxtFields = new ArregloCampos(QStringLiteral("TxtFields"), this);
    int fila = 0;
    for (const CampoAdicional& d : kCamposAdicionales) {
        auto* caja = new CampoTexto(this);
        // Index is the box's position in TxtFields, and the array's handlers receive it back.
        caja->Index = fila;
        caja->DataField = QString::fromLatin1(d.columna);
        caja->Tag = QString::fromLatin1(d.tag);
        if (d.largo > 0) caja->SetMaxLength(d.largo);
        TxtFields->Add(*caja);
        grilla->addWidget(new QLabel(QString::fromUtf8(d.etiqueta), this), fila, 0);
        grilla->addWidget(caja, fila, 1);
        ++fila;
    }
    LblResponsable = new QLabel(QStringLiteral("..."), this);
    LblResponsable->setObjectName(QStringLiteral("LblResponsable"));
    grilla->addWidget(LblResponsable, 2, 2);

    auto* prioridades = new QVBoxLayout;
    chkPri_Alta = new QCheckBox(QStringLiteral("Alta"), this);
    chkPri_Intermedia = new QCheckBox(QStringLiteral("Intermedia"), this);
    chkPri_Baja = new QCheckBox(QStringLiteral("Baja"), this);
    chkPri_Finalizada = new QCheckBox(QStringLiteral("En Curso"), this);
    for (QCheckBox* c : {chkPri_Alta, chkPri_Intermedia, chkPri_Baja, chkPri_Finalizada})
        prioridades->addWidget(c);
    // The priority column spans all five field rows.
    grilla->addLayout(prioridades, 0, 3, 5, 1);
    principal->addLayout(grilla);

    CreaBarra();
    principal->addWidget(tbToolBar);
    TxtRtf = new RichTextBox(this);
    TxtRtf->setObjectName(QStringLiteral("TxtRtf"));
    principal->addWidget(TxtRtf, 1);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    CmdConsultar = new QPushButton(QStringLiteral("&Consultar"), this);
    CmdConsultar->setObjectName(QStringLiteral("CmdConsultar"));
    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    botones->addWidget(CmdConsultar);
    botones->addWidget(CmdAceptar);
    principal->addLayout(botones);
    // The filter lets eventFilter see the button's focus-in, since QPushButton has no focus signal
    // of its own.
    CmdConsultar->installEventFilter(this);
    resize(QSize(620, 460).expandedTo(sizeHint()));  // the whole editing bar in view

    // The dialog sees every key first, also those typed in a field box (which keeps its own keys).
    connect(new VistaPreviaTeclas(*this), &VistaPreviaTeclas::KeyDown, this,
            [this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); });
    connect(CmdAceptar, &QPushButton::clicked, this, &FrmDatosAdicTareas::CmdAceptar_Click);
    connect(CmdConsultar, &QPushButton::clicked, this, &FrmDatosAdicTareas::CmdConsultar_Click);
    connect(TxtFields, &ArregloCampos::GotFocus, this, &FrmDatosAdicTareas::TxtFields_GotFocus);
    connect(TxtFields, &ArregloCampos::LostFocus, this, &FrmDatosAdicTareas::TxtFields_LostFocus);
    connect(TxtFields, &ArregloCampos::KeyDown, this, &FrmDatosAdicTareas::TxtFields_KeyDown);
    connect(TxtFields, &ArregloCampos::KeyPress, this, &FrmDatosAdicTareas::TxtFields_KeyPress);
}

// The box is found by its bound column, so callers do not depend on the table's row order.
CampoTexto& FrmDatosAdicTareas::Campo(const QString& columna) const {
    return (*TxtFields)(gControles().IndiceCampo(columna, *TxtFields));
}

void FrmDatosAdicTareas::Form_Load() {
    PasaPorAlto([&] { AlCargarFormulario(*this); });
    PasaPorAlto([&] { lblTarea->setText(CodigoTarea + QStringLiteral(" - ") + Descripcion); });
    PasaPorAlto([&] {
        TxtRtf->setTextRTF(gUtil().ExtraeToken(DatosAdicionales, QStringLiteral("'")));
        // The cursor is put at the end so that typing appends to the loaded text.
        TxtRtf->moveCursor(QTextCursor::End);
    });
    PasaPorAlto([&] { Campo(QStringLiteral("FechaEstInicio")).SetText(FechaEstInicio); });
    PasaPorAlto([&] { Campo(QStringLiteral("FechaEstFin")).SetText(FechaEstFin); });
    PasaPorAlto([&] { Campo(QStringLiteral("IdTecnico")).SetText(IdTecnico); });
    // The name beside the code it opens with, as the box's check shows it; an
    // unknown code keeps "..." and is reported only when the box is checked.
    PasaPorAlto([&] {
        const std::optional<QString> nombre = IdTecnico.isEmpty() ? std::nullopt : NombreTecnico(IdTecnico);
        if (nombre) LblResponsable->setText(*nombre);
    });
    // Every request runs in turn; the last one keeps the focus.
    if (PideDescripcionAdic) PasaPorAlto([&] { TxtRtf->setFocus(); });
    // Qt's own focus request: it also holds for a dialog not shown yet.
    if (PideHs && !PideDescripcionAdic) PasaPorAlto([&] { Campo(QStringLiteral("hs")).setFocus(); });
    // Later requests override earlier ones. With PideDescripcionAdic and PideKm set but not
    // PideHs, the description takes focus first and km then keeps it.
    if (PideKm && !PideHs) PasaPorAlto([&] { Campo(QStringLiteral("km")).setFocus(); });
}

bool FrmDatosAdicTareas::eventFilter(QObject* watched, QEvent* event) {
    // This keeps CampoActual on the box that last had focus when focus moves to the button, so the
    // look-up acts on that box.
    if (watched == CmdConsultar && event->type() == QEvent::FocusIn) CmdConsultar_GotFocus();
    return QDialog::eventFilter(watched, event);
}

void FrmDatosAdicTareas::Form_KeyDown(int KeyCode, int) {
    // Both keys are tested separately, and any other key does nothing here.
    if (KeyCode == vbKeyF5) CmdConsultar_Click();
    if (KeyCode == vbKeyF2) CmdAceptar_Click();
}

void FrmDatosAdicTareas::CmdAceptar_Click() {
    const QString inicio = Campo(QStringLiteral("FechaEstInicio")).Text();
    // An empty or blank start keeps the date the dialog opened with. The end date is kept only
    // when wholly empty, so a text of spaces replaces it.
    if (!inicio.trimmed().isEmpty()) FechaEstInicio = inicio;
    const QString fin = Campo(QStringLiteral("FechaEstFin")).Text();
    if (!fin.isEmpty()) FechaEstFin = fin;
    // The technician is copied unconditionally, so clearing the box clears it.
    IdTecnico = Campo(QStringLiteral("IdTecnico")).Text();
    DatosAdicionales = TxtRtf->TextRTF();
    accept();  // hides the dialog and ends its modal show
}

void FrmDatosAdicTareas::CmdConsultar_GotFocus() {
    CampoActual = &(*TxtFields)(IndiceActual);
}

void FrmDatosAdicTareas::CmdConsultar_Click() {
    // CampoActual is set first because F5 reaches here without focus ever moving to the button.
    CmdConsultar_GotFocus();
    Consultar();
}

void FrmDatosAdicTareas::Consultar() {
    if (!CampoActual) return;
    const QString tag = CampoActual->Tag;
    // Boxes with an empty Tag, such as hours and km, have no look-up.
    if (tag.isEmpty()) return;
    const bool esFecha = EsIgual(tag, "FECHA");
    QString valor;
    if (esFecha) {
        // A FECHA box uses the date picker. Any other tag names a code table searched by
        // ObtieneCamposConsulta, and the chosen value arrives in valor.
        valor = gUtil().PideFecha();
    } else {
        QString descripcion, extra;
        ObtieneCamposConsulta(tag, descripcion, valor, extra, true, QString());
    }
    // A cancelled or empty choice leaves the box untouched.
    if (valor.trimmed().isEmpty()) return;
    CampoActual->SetText(esFecha ? valor : valor.trimmed());
    // This simulates Enter, so the chosen value is validated and navigation moves on as if the
    // user had typed it.
    int tecla = vbKeyReturn;
    TxtFields_KeyDown(CampoActual->Index, tecla, 0);
}

void FrmDatosAdicTareas::CampoValida(CampoTexto& Texto) {
    lHayError = false;
    const QString columna = Texto.DataField;
    // Columns other than these three have no check and always pass.
    if (EsIgual(columna, "IDTECNICO")) {
        ValidaTecnico(Texto);
    } else if (EsIgual(columna, "FECHAESTINICIO")) {
        // The start is checked against the movement's start date. The end is checked against the
        // start as currently typed, so a start of day 10 refuses an end of day 9.
        ValidaFecha(Texto, FechaInicioComprobante,
                    QStringLiteral("La fecha estimada de Inicio no puede ser menor a la del movimiento"));
    } else if (EsIgual(columna, "FECHAESTFIN")) {
        ValidaFecha(Texto, Campo(QStringLiteral("FechaEstInicio")).Text(),
                    QStringLiteral("La fecha estimada de fin no puede ser menor a la del inicio"));
    }
}

void FrmDatosAdicTareas::ValidaTecnico(CampoTexto& Texto) {
    const QString codigo = Texto.Text();
    // An empty code resets the name to "..." and passes without a look-up.
    if (codigo.isEmpty()) {
        LblResponsable->setText(QStringLiteral("..."));
        return;
    }
    RunStep(
        [&] {
            const std::optional<QString> nombre = NombreTecnico(codigo);
            // For an unknown code the error flag is set, so the key that was leaving the box is
            // swallowed and focus stays in it.
            if (!nombre) {
                lHayError = true;
                MsgBox(QStringLiteral("El Técnico informado no Existe!!!"), vbCritical | vbOKOnly, kAviso);
                return;
            }
            LblResponsable->setText(*nombre);
        },
        [](const VbError& e) { return gConexion().ControlaError(e, 18, QStringLiteral("CAMPO_VALIDA")); });
}

void FrmDatosAdicTareas::ValidaFecha(CampoTexto& Texto, const QString& referencia, const QString& mensaje) {
    ResultadoFecha resultado = ResultadoFecha::Aceptada;
    const StepResult paso = RunStep(
        [&] { resultado = ComparaFechaEstimada(Texto.Text(), referencia); },
        [](const VbError& e) { return gConexion().ControlaError(e, 18, QStringLiteral("CAMPO_VALIDA")); });
    // Ignoring a failed comparison goes on with its refusal.
    if (paso == StepResult::Ignored) resultado = ResultadoFecha::Anterior;
    // Leave ends quietly, with no message and no error flag, so the key goes on.
    if (paso == StepResult::Leave || resultado == ResultadoFecha::Aceptada) return;
    lHayError = true;
    // A text that is not a date gets the generic message, and a date that is too early gets the
    // field's own message.
    MsgBox(resultado == ResultadoFecha::NoEsFecha ? QStringLiteral("La Fecha Ingresada no es válida!!!")
                                                  : mensaje,
           vbCritical | vbOKOnly, kAviso);
}

void FrmDatosAdicTareas::TxtFields_GotFocus(int Index) {
    IndiceActual = static_cast<short>(Index);
}

void FrmDatosAdicTareas::TxtFields_LostFocus(int Index) {
    CampoTexto& caja = (*TxtFields)(Index);
    // Leaving a box restores a white background and black text.
    caja.SetBackColor(0xFFFFFF);
    caja.SetForeColor(0);
}

void FrmDatosAdicTareas::TxtFields_KeyDown(int Index, int& KeyCode, int) {
    CampoTexto& caja = (*TxtFields)(Index);
    CampoActual = &caja;
    // Only navigation keys trigger validation, and other keys pass through unchecked.
    if (!gControles().EsTeclaNavegacion(KeyCode)) return;
    CampoValida(caja);
    // Setting the key code to 0 swallows the key and keeps focus in the failing box.
    if (lHayError)
        KeyCode = 0;
    else
        gControles().NavegaTecla(KeyCode, &caja);
}

void FrmDatosAdicTareas::TxtFields_KeyPress(int Index, int& KeyAscii) {
    // The filter can change KeyAscii in place, and the box then uses the changed value.
    gControles().FiltraTecla((*TxtFields)(Index), KeyAscii);
}

}  // namespace qz
