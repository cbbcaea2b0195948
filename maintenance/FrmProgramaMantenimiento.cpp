/*
 * Edits maintenance programmes: header boxes (code, description, table, column, value, Activo)
 * above a grid of steps. The constructor builds the controls, lays them out, attaches the in-cell
 * editor and key preview, connects the signals and empties the grid; Form_Load then opens the
 * session and caps the box lengths. A code that passes CampoValida is loaded by AsignarDatos or
 * marked new, which sets CodigoAsignado, FilasAsignadas, ProgramaCargado and ProgramaNuevo. GRABAR
 * reads those back in ActualizarDatos, confirms any replacement of another programme and sends the
 * statements through EnviaOAbandona. CampoInvalido carries each check's verdict to the key
 * handlers and to CierraEdicion.
 */
#include "maintenance/FrmProgramaMantenimiento.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "grids/ModelosEditorCelda.h"
#include "maintenance/ProgramaAlmacen.h"
#include "maintenance/ProgramaValidacion.h"
#include "platform/controls/ClsControles.h"
#include "platform/controls/UtilVek.h"
#include "platform/data/DbBackend.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsConsultas.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/Textos.h"
#include "startup/FormularioBase.h"
#include "startup/Globales.h"
#include "startup/TablasCodigo.h"

namespace qz {
namespace {

const QString kAvisoValidacion = QStringLiteral("Aviso al operador");
const QString kMsgFaltanDatos =
    QStringLiteral("Debe Ingresar el Codigo, la Tabla, el Campo y el Valor para poder continuar");
const QString kMsgSinPasos = QStringLiteral("El programa no tiene pasos para grabar: no se grabó nada");

struct ColumnaGrilla {
    const char* titulo;
    double ancho;  // twips
};
// One entry per step column, in grid order. InicializaGrid writes titles and widths from it, and
// ActualizarDatos reads the same columns back into each LineaPaso.
const ColumnaGrilla kColumnas[kColumnasPaso] = {
    {"ID", 500},       {"Hs Desde", 1000}, {"Hs Hasta", 1000},         {"Mantenimiento", 2500},
    {"Cada Hs", 1000}, {"Cada Mes", 1000}, {"Cuando se Cumpla", 1700}, {"A las", 1000}};

// The five field boxes: array index, DataField, Tag, label.
struct DefinicionCampo {
    int indice;
    const char* dataField;
    const char* tag;
    const char* etiqueta;
};
// Listed in layout order, not in index order. Desc carries Tag "Codigo", so CmdConsultar started
// from the description box runs the same search as from the code box.
const DefinicionCampo kCampos[] = {{0, "Codigo", "Codigo", "Codigo"},
                                   {4, "Desc", "Codigo", "Descripción"},
                                   {1, "Tabla", "Tablas", "Tabla"},
                                   {2, "Campo", "Campo", "Campo"},
                                   {3, "Valor", "Valor", "Valor"}};

// The reporter of CampoValida: a missing field ends the check silently.
int RespuestaValidacion(const VbError& e) {
    if (e.Number == 340) return 0;
    return gUtil().ManejaError(e, 18, QStringLiteral("CAMPO_VALIDA"));
}

// Sends a batch whole. A lock another station kept past the wait asks
// whether to send the whole batch again; false when the user gave it up, or
// when another station changed the programme meanwhile (the error box said
// so: nothing was written, nothing more to tell). Any other refusal comes
// back in `error`.
bool EnviaOAbandona(const QStringList& sentencias, QString& error, const QString& rutina,
                    ProgramaVigente* vigente = nullptr) {
    // A retry answer, when ManejaError gives one, repeats the whole step, fetching a fresh store
    // and sending the full batch again.
    const StepResult envio = RunStep(
        [&] {
            long nativo = 0;
            error = ProgramaAlmacen(gConexion()).EnviaLote(sentencias, vigente, &nativo);
            // Only a lock timeout is raised, so that ManejaError can offer the retry; any other
            // refusal stays in error, and the step still counts as done.
            if (nativo == ado::kNativeLockTimeout)
                throw VbError(kErrStatementRefused, error, QStringLiteral("FrmProgramaMantenimiento"),
                              nativo);
        },
        [&](const VbError& e) { return gUtil().ManejaError(e, 18, rutina); });
    // Done also covers a batch refused for another reason, which is why callers go on to check
    // error.
    return envio == StepResult::Done;
}

}  // namespace

FrmProgramaMantenimiento::FrmProgramaMantenimiento(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrmProgramaMantenimiento"));
    setWindowTitle(QStringLiteral("Programacion de Mantenimientos"));
    CreaControles();
    Distribuye();
    // Created after CreaControles, since the editor binds to the grid and to its edit box.
    editor_ = new EditorCelda(*this, *MSFlexGrid1, *txtEdit3);
    vistaPrevia_ = new VistaPreviaTeclas(*this);
    // Connected only once vistaPrevia_ and UtilVek1 exist, since their signals are among those
    // connected.
    Conecta();
    // The grid gets its titles and one empty line before Form_Load runs.
    InicializaGrid();
}

FrmProgramaMantenimiento::~FrmProgramaMantenimiento() {
    // The children go after this part of the form: no late event may reach it.
    for (const auto& c : conexiones_) disconnect(c);
}

void FrmProgramaMantenimiento::CreaControles() {
    UtilVek1 = new UtilVek(this, QStringLiteral("UtilVek1"));
    // This form has no data sheet and no report.
    UtilVek1->setPlanillaenabled(false);
    UtilVek1->setReporteenabled(false);
    Frame1 = new QGroupBox(QStringLiteral("Filtros Condicion"), this);
    TxtFields = new ArregloCampos(QStringLiteral("TxtFields"), this);
    // Boxes are created in kCampos order, and each keeps its own Index; TxtFields(i) and Campo()
    // find them by index and by DataField.
    for (const DefinicionCampo& d : kCampos) {
        auto* campo = new CampoTexto(this);
        campo->Index = d.indice;
        campo->DataField = QString::fromLatin1(d.dataField);
        campo->Tag = QString::fromLatin1(d.tag);
        TxtFields->Add(*campo);
    }
    // Parented to the frame, so it sits with the code and description boxes.
    ChkActivo = new QCheckBox(QStringLiteral("Activo"), Frame1);
    ChkActivo->setObjectName(QStringLiteral("ChkActivo"));
    LblAviso = new QLabel(QStringLiteral("Dar aviso al cumplirse"), this);
    Option1 = new QRadioButton(QStringLiteral("Horas"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Meses"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    MSFlexGrid1 = new FlexGrid(this, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->SetFixedRows(1);
    MSFlexGrid1->SetFixedCols(1);
    txtEdit3 = new CampoTexto(this, QStringLiteral("txtEdit3"));
    // The grid's column widths are set in twips for the suite's small font.
    QFont letraGrilla = MSFlexGrid1->font();
    letraGrilla.setPointSizeF(8);
    MSFlexGrid1->setFont(letraGrilla);
    // The edit box takes the grid's font, so text typed over a cell matches the cell.
    txtEdit3->setFont(letraGrilla);
    StatusBar1 = CreaBarraEstado(this);
}

void FrmProgramaMantenimiento::Distribuye() {
    // Finds a box's label by its index in kCampos. A width of 0 gives the box stretch 1 instead of
    // a minimum width: the description fills the frame's spare room, while the code keeps 90
    // pixels.
    auto etiquetado = [this](QBoxLayout& fila, int indice, int ancho) {
        CampoTexto& campo = (*TxtFields)(indice);
        for (const DefinicionCampo& d : kCampos)
            if (d.indice == indice) {
                // The label takes the box's current parent, so the code and description labels
                // land in Frame1 as well.
                auto* etiqueta = new QLabel(QString::fromUtf8(d.etiqueta), campo.parentWidget());
                etiqueta->setBuddy(&campo);
                fila.addWidget(etiqueta);
            }
        if (ancho > 0) campo.setMinimumWidth(ancho);
        fila.addWidget(&campo, ancho > 0 ? 0 : 1);
    };
    // The code and description sit in the frame.
    (*TxtFields)(0).setParent(Frame1);
    (*TxtFields)(4).setParent(Frame1);
    // Built after the reparenting above, which etiquetado relies on to pick Frame1 as the labels'
    // parent.
    auto* marco = new QHBoxLayout(Frame1);
    etiquetado(*marco, 0, 90);
    marco->addSpacing(12);
    etiquetado(*marco, 4, 0);
    marco->addSpacing(12);
    marco->addWidget(ChkActivo);

    auto* condicion = new QHBoxLayout;
    condicion->setContentsMargins(8, 0, 8, 0);
    etiquetado(*condicion, 1, 200);
    condicion->addSpacing(12);
    etiquetado(*condicion, 2, 140);
    condicion->addSpacing(12);
    etiquetado(*condicion, 3, 110);
    condicion->addStretch(1);
    auto* aviso = new QVBoxLayout;
    aviso->setSpacing(2);
    aviso->addWidget(LblAviso);
    auto* opciones = new QHBoxLayout;
    opciones->addWidget(Option1);
    opciones->addWidget(Option2);
    aviso->addLayout(opciones);
    condicion->addLayout(aviso);

    auto* forma = new QVBoxLayout(this);
    forma->setContentsMargins(0, 0, 0, 0);
    forma->setSpacing(6);
    forma->addWidget(UtilVek1);
    auto* cuerpo = new QVBoxLayout;
    cuerpo->setContentsMargins(8, 0, 8, 4);
    cuerpo->setSpacing(8);
    cuerpo->addWidget(Frame1);
    cuerpo->addLayout(condicion);
    cuerpo->addWidget(MSFlexGrid1, 1);
    forma->addLayout(cuerpo, 1);
    forma->addWidget(StatusBar1);

    // The box keeps its designed height: one grid line.
    txtEdit3->resize(80, TwipsAPixelesY(MSFlexGrid1->RowHeight(0), *MSFlexGrid1));
    resize(720, 460);

    // Code, description, table, column, value, grid, the option buttons, Activo.
    const std::vector<QWidget*> orden{&(*TxtFields)(0), &(*TxtFields)(4), &(*TxtFields)(1), &(*TxtFields)(2),
                                      &(*TxtFields)(3), MSFlexGrid1,      txtEdit3,         Option1,
                                      Option2,          ChkActivo};
    // Each adjacent pair is chained: ten widgets give nine setTabOrder calls.
    for (size_t i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);
}

void FrmProgramaMantenimiento::Conecta() {
    // Kept so that the destructor can undo exactly these four connections.
    conexiones_ = {
        connect(vistaPrevia_, &VistaPreviaTeclas::KeyDown, this,
                [this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); }),
        connect(TxtFields, &ArregloCampos::GotFocus, this, [this](int i) { TxtFields_GotFocus(i); }),
        connect(TxtFields, &ArregloCampos::KeyDown, this,
                [this](int i, int& KeyCode, int Shift) { TxtFields_KeyDown(i, KeyCode, Shift); }),
        connect(UtilVek1, &UtilVek::Click, this, [this](const QString& b) { UtilVek1_Click(b); }),
    };
}

PerfilEditorCelda FrmProgramaMantenimiento::Perfil() const {
    return PerfilProgramaMantenimiento();
}

CampoTexto& FrmProgramaMantenimiento::Campo(const char* dataField) const {
    // Looks up by DataField ("Codigo", "Desc", "Tabla", "Campo", "Valor"), since array order and
    // Index differ.
    return (*TxtFields)(gControles().IndiceCampo(QString::fromLatin1(dataField), *TxtFields));
}

// ---- start-up and reset

ResultadoSesion FrmProgramaMantenimiento::Form_Load() {
    QString cadenaConexion;
    const ResultadoSesion sesion = IniciaSesion(false, QString(), cadenaConexion, 3);
    // Without a connection the form is neither configured nor filled, and the caller deletes it.
    if (sesion == ResultadoSesion::SinConexion) return sesion;
    ConfiguraFormulario(*this);
    ActualizaBarraEstado(*StatusBar1, QString());
    gColorFondo = 0xFFFF00;
    // The header boxes take no more than their columns hold, as the
    // equipment's boxes do; a file whose sizes cannot be read leaves them
    // open, and GRABAR still refuses a text too long.
    PasaPorAlto([this] {
        // Each key is a box's DataField, mapped to its column's length; the whole step is skipped
        // when the sizes cannot be read.
        const QHash<QString, int> largos = LargosDeCabecera(ProgramaAlmacen(gConexion()).AnchosPrograma());
        for (auto l = largos.cbegin(); l != largos.cend(); ++l)
            Campo(l.key().toLatin1().constData()).SetMaxLength(l.value());
    });
    Inicializa();
    return sesion;
}

void FrmProgramaMantenimiento::Inicializa() {
    for (CampoTexto* campo : TxtFields->Elementos())
        if (campo->Index >= 1) campo->SetText(QString());
    ChkActivo->setChecked(false);
    InicializaGrid();
}

void FrmProgramaMantenimiento::InicializaGrid() {
    // An edit left open belongs to the lines being discarded.
    txtEdit3->SetVisible(false);
    MSFlexGrid1->Clear();
    // The header row plus one empty line to type into.
    MSFlexGrid1->SetRows(2);
    MSFlexGrid1->SetCols(kColumnasPaso);
    for (int c = 0; c < kColumnasPaso; ++c) {
        MSFlexGrid1->SetTextMatrix(0, c, QString::fromLatin1(kColumnas[c].titulo));
        MSFlexGrid1->SetColWidth(c, kColumnas[c].ancho);
    }
}

// ---- keys and focus

void FrmProgramaMantenimiento::Form_KeyDown(int& KeyCode, int) {
    // Keys previewed on the form go to the command bar, which may turn them into button clicks.
    UtilVek1->ProcesaTecla(KeyCode);
}

void FrmProgramaMantenimiento::TxtFields_GotFocus(int Index) {
    // The box remembered here is the one CmdConsultar searches for.
    PasaPorAlto([&] { ControlActual = &(*TxtFields)(Index); });
}

void FrmProgramaMantenimiento::TxtFields_KeyDown(int Index, int& KeyCode, int) {
    // Only navigation keys trigger the check; other keys reach the box untouched.
    if (!gControles().EsTeclaNavegacion(KeyCode)) return;
    CampoValida((*TxtFields)(Index));
    if (CampoInvalido)
        KeyCode = 0;  // the focus stays on the field
    else
        gControles().NavegaTecla(KeyCode, &(*TxtFields)(Index));
}

// ---- the in-cell editor

void FrmProgramaMantenimiento::MsflexGridEdt(FlexGrid& MsFlexGrid, CampoTexto& Edt, int& KeyAscii) {
    editor_->MsflexGridEdt(MsFlexGrid, Edt, KeyAscii);
}

void FrmProgramaMantenimiento::TextPropiedades(CampoTexto& Texto, int Columna) {
    editor_->TextPropiedades(Texto, Columna);
}

void FrmProgramaMantenimiento::MsflexKey(FlexGrid& MsFlexGrid, int& KeyCode) {
    editor_->MsflexKey(MsFlexGrid, KeyCode);
}

void FrmProgramaMantenimiento::EditKeyCode(FlexGrid& MsFlexGrid, CampoTexto& Edt, int& KeyCode, int Shift) {
    editor_->EditKeyCode(MsFlexGrid, Edt, KeyCode, Shift);
}

bool FrmProgramaMantenimiento::CierraEdicion() {
    // With no edit open, there is nothing to commit and saving may go on.
    if (!txtEdit3->Visible()) return true;
    CampoValida(*txtEdit3);
    // An invalid value keeps the edit open and stops the caller.
    if (CampoInvalido) return false;
    MSFlexGrid1->SetText(txtEdit3->Text());
    txtEdit3->SetVisible(false);
    return true;
}

// ---- lookups and checks

LineaHoras FrmProgramaMantenimiento::HorasDeLaLinea() const {
    // Columns 1 and 2 (Hs Desde, Hs Hasta) of the current line let VerificaCampo check one hour
    // value against the other.
    const int fila = MSFlexGrid1->Row();
    return {MSFlexGrid1->TextMatrix(fila, 1), MSFlexGrid1->TextMatrix(fila, 2)};
}

void FrmProgramaMantenimiento::CampoValida(CampoTexto& Texto) {
    // Reset first, so a check that ends early leaves the field counted as valid.
    CampoInvalido = false;
    const QString dataField = Texto.DataField.trimmed();
    Verificacion v;
    const StepResult paso = RunStep(
        [&] {
            // A column name is checked against the table currently typed; other fields need no
            // table.
            const QString tabla = EsIgual(dataField, "Campo") ? Campo("Tabla").Text() : QString();
            v = VerificaCampo(dataField, Texto.Text(), tabla, HorasDeLaLinea());
        },
        RespuestaValidacion);
    // A failed or abandoned check returns with CampoInvalido false, so navigation and saving are
    // not held back by it.
    if (paso != StepResult::Done) return;
    if (v.mensaje.isEmpty()) {
        // A code that passes loads its programme or marks it new.
        if (EsIgual(dataField, "Codigo")) RunStep([this] { AsignarDatos(); }, RespuestaValidacion);
        return;
    }
    CampoInvalido = true;
    // The focus moves to Tabla before the message, so the user lands there once it is closed.
    if (v.focoEnTabla) PasaPorAlto([this] { Campo("Tabla").SetFocus(); });
    MsgBox(v.mensaje, vbCritical | vbOKOnly, kAvisoValidacion);
}

void FrmProgramaMantenimiento::CmdConsultar() {
    // Nothing is searched until a header box has had the focus.
    if (!ControlActual) return;
    const QString tag = ControlActual->Tag;
    // A column search is listed within a table, so it needs one chosen first.
    if (EsBusquedaDeCampo(tag) && Campo("Tabla").Text().isEmpty()) {
        MsgBox(kMsgSeleccioneTabla, vbInformation | vbOKOnly, kTituloAviso);
        return;
    }
    const auto busqueda = BusquedaDeTag(tag, EsBusquedaDeCampo(tag) ? Campo("Tabla").Text() : QString());
    if (!busqueda) return;
    gConsultas().CampoClave = busqueda->campoClave;
    gConsultas().MostrarBusqueda(busqueda->sql, nullptr, QString(), QString(), QString(), QString(), false,
                                 QString());
    const QString elegido = gConsultas().ValorElegido();
    // An empty choice means the search was closed without a pick: the boxes stay as they were.
    if (elegido.isEmpty()) return;
    CampoTexto& destino = (*TxtFields)(gControles().IndiceCampo(busqueda->destino, *TxtFields));
    destino.SetText(elegido);
    // A code picked from the list is checked like a typed one, which loads its programme or marks
    // it new.
    if (EsIgual(busqueda->destino, "Codigo")) CampoValida(destino);
}

// ---- storage

void FrmProgramaMantenimiento::AsignarDatos() {
    const QString codigo = Campo("Codigo").Text();
    const std::optional<ProgramaLeido> programa = ProgramaAlmacen(gConexion()).LeePrograma(codigo);
    // Set for both outcomes, so a later save can tell whether the code on the form is still this
    // one.
    CodigoAsignado = CodigoPrograma(codigo);
    // The rows as read now; the save goes ahead only while the stored programme still matches
    // them.
    FilasAsignadas = programa ? programa->filas : QStringList();
    if (!programa) {
        ProgramaCargado = false;
        ProgramaNuevo = true;
        // A new programme clears everything but the code, grid included.
        Inicializa();
        return;
    }
    InicializaGrid();
    ProgramaCargado = true;
    ProgramaNuevo = false;
    for (const LineaPaso& paso : programa->pasos) {
        // Each step fills the last, empty row, and a new one is added after it. Three steps end
        // with five rows: the header, the steps and one empty line.
        const int fila = MSFlexGrid1->Rows() - 1;
        for (int c = 0; c < kColumnasPaso; ++c) MSFlexGrid1->SetTextMatrix(fila, c, paso[c]);
        MSFlexGrid1->SetRows(MSFlexGrid1->Rows() + 1);
    }
    const CabeceraPrograma& cabecera = programa->cabecera;
    ChkActivo->setChecked(cabecera.activo);
    Campo("Desc").SetText(cabecera.descripcion);
    Campo("Tabla").SetText(cabecera.tabla);
    Campo("Campo").SetText(cabecera.campo);
    Campo("Valor").SetText(cabecera.valor);
}

void FrmProgramaMantenimiento::ActualizarDatos() {
    // An open cell edit is committed first; an invalid value in it stops the save.
    if (!CierraEdicion()) return;
    ErrorAnswer pasos(GoOnSilently);
    bool faltan = false;
    pasos.Step([&] {
        faltan = Campo("Codigo").Text().isEmpty() || Campo("Tabla").Text().isEmpty() ||
                 Campo("Campo").Text().isEmpty() || Campo("Valor").Text().isEmpty();
    });
    if (faltan) {
        MsgBox(kMsgFaltanDatos, vbCritical | vbOKOnly, kTituloAviso);
        return;
    }
    // The code is read again here, so it may have been retyped since it was checked.
    const QString codigo = Campo("Codigo").Text();
    const Verificacion v = VerificaCampo(QStringLiteral("Codigo"), codigo, QString(), LineaHoras());
    if (!v.mensaje.isEmpty()) {
        MsgBox(v.mensaje, vbCritical | vbOKOnly, kAvisoValidacion);
        return;
    }
    // A code never validated was neither loaded nor marked new: nothing to send.
    if (!ProgramaNuevo && !ProgramaCargado) return;

    std::vector<LineaPaso> lineas;
    // Every row below the header becomes a LineaPaso, whatever it holds.
    for (int fila = 1; fila < MSFlexGrid1->Rows(); ++fila) {
        LineaPaso linea;
        for (int c = 0; c < kColumnasPaso; ++c) linea[c] = MSFlexGrid1->TextMatrix(fila, c);
        lineas.push_back(linea);
    }
    if (const QString negativo = PasoNegativo(lineas); !negativo.isEmpty()) {
        MsgBox(negativo, vbCritical | vbOKOnly, kAvisoValidacion);
        return;
    }
    const CabeceraPrograma cabecera{Campo("Desc").Text(), Campo("Tabla").Text(), Campo("Campo").Text(),
                                    Campo("Valor").Text(), ChkActivo->isChecked()};
    // TextosCaben shows its own message and moves the focus, so the return here is silent.
    if (!TextosCaben(cabecera, lineas)) return;
    QStringList sentencias;
    // The programme as the form read it: the save goes only while it is still so.
    ProgramaVigente vigente;
    try {
        // Only a loaded programme starts out replacing stored rows; ConfirmaReemplazo can switch
        // this on for another existing code.
        bool borra = ProgramaCargado;
        // Taken from the typed code, so after a retyped code, vigente names the programme that
        // will really be written.
        vigente = {CodigoPrograma(codigo), FilasAsignadas};
        if (!ConfirmaReemplazo(codigo, borra, vigente.filas)) return;
        sentencias = SentenciasGrabacion(gConexion(), codigo, cabecera, lineas, borra);
    } catch (...) {
        // A code beyond a programme number, or a programme that cannot be read:
        // nothing is sent and the user is told why.
        MsgBox(AsVbError(std::current_exception()).Description, vbOKOnly);
        return;
    }
    // An empty statement list means nothing would be written, and the user is told so.
    if (sentencias.isEmpty()) {
        MsgBox(kMsgSinPasos, vbInformation | vbOKOnly, kTituloAviso);
        return;
    }
    // Given up behind another station's lock, the form stays as it was.
    QString error;
    if (!EnviaOAbandona(sentencias, error, QStringLiteral("ActualizarDatos"), &vigente)) return;
    if (!error.isEmpty()) {
        MsgBox(error, vbOKOnly);
        return;
    }
    // vigente went to EnviaLote; its rows become the loaded programme's rows only when the saved
    // code is that programme.
    if (vigente.codigo == CodigoAsignado) FilasAsignadas = vigente.filas;
    // The code is cleared explicitly, since Inicializa keeps it.
    pasos.Step([this] { Campo("Codigo").SetText(QString()); });
    pasos.Step([this] { Inicializa(); });
    pasos.Step([this] { Campo("Codigo").SetFocus(); });
}

bool FrmProgramaMantenimiento::TextosCaben(const CabeceraPrograma& cabecera,
                                           const std::vector<LineaPaso>& lineas) {
    std::optional<TextoLargoPrograma> largo;
    PasaPorAlto([&] {
        largo = TextoLargoDelPrograma(cabecera, lineas, ProgramaAlmacen(gConexion()).AnchosPrograma());
    });
    // A failed length check lets the save go on; the server still judges the lengths.
    if (!largo) return true;
    MsgBox(largo->mensaje, vbCritical | vbOKOnly, kAvisoValidacion);
    PasaPorAlto([&] {
        // A header box takes the focus; otherwise the cell at the reported row and column does.
        if (!largo->dataField.isEmpty()) {
            Campo(largo->dataField.toLatin1().constData()).SetFocus();
            return;
        }
        MSFlexGrid1->SetRow(largo->fila);
        MSFlexGrid1->SetCol(largo->columna);
        MSFlexGrid1->SetFocus();
    });
    return false;
}

bool FrmProgramaMantenimiento::ConfirmaReemplazo(const QString& codigo, bool& borra, QStringList& filas) {
    // A code retyped without Enter is not the programme on the form: saving
    // there would put this programme's steps in place of that one's.
    const std::int32_t numero = CodigoPrograma(codigo);
    // The programme on the form is replaced without asking, under the borra and filas
    // ActualizarDatos set.
    if (numero == CodigoAsignado) return true;
    const std::optional<ProgramaLeido> otro = ProgramaAlmacen(gConexion()).LeePrograma(codigo);
    // vigente is switched to the other programme's stored rows, so the send checks the programme
    // about to be overwritten. For example, with programme 7 loaded and 9 typed without Enter, the
    // check uses 9's rows.
    filas = otro ? otro->filas : QStringList();
    // A code with no stored programme is saved as new, and borra stays as the caller set it.
    if (!otro) return true;
    if (MsgBox(QStringLiteral("El programa %1 ya existe. ¿Desea reemplazarlo?").arg(numero),
               vbExclamation | vbYesNo | vbDefaultButton2, kTituloAviso) != vbYes)
        return false;
    borra = true;
    return true;
}

// ---- command bar

void FrmProgramaMantenimiento::UtilVek1_Click(const QString& Boton) {
    // CONSULTAR and GRABAR run inside PasaPorAlto; the other buttons handle their own failures.
    if (EsIgual(Boton, "NUEVO"))
        Nuevo();
    else if (EsIgual(Boton, "BORRAR"))
        Borrar();
    else if (EsIgual(Boton, "CONSULTAR"))
        PasaPorAlto([this] { CmdConsultar(); });
    else if (EsIgual(Boton, "GRABAR"))
        PasaPorAlto([this] { ActualizarDatos(); });
    else if (EsIgual(Boton, "CERRAR"))
        close();
    else if (EsIgual(Boton, "CANCELAR"))
        Cancelar();
}

void FrmProgramaMantenimiento::Nuevo() {
    ErrorAnswer pasos(GoOnSilently);
    // The next free code is written and then checked, so the form marks it new just as with a
    // typed code.
    pasos.Step([this] { Campo("Codigo").SetText(ProgramaAlmacen(gConexion()).SiguienteCodigoPrograma()); });
    pasos.Step([this] { CampoValida(Campo("Codigo")); });
}

void FrmProgramaMantenimiento::Borrar() {
    ErrorAnswer pasos(GoOnSilently);
    QString codigo;
    bool existe = false;
    pasos.Step([&] { codigo = Campo("Codigo").Text(); });
    // A valid code is loaded onto the form by the check, so the user sees the programme before
    // confirming.
    pasos.Step([this] { CampoValida(Campo("Codigo")); });
    // The look-up's own box answers its failures, as it always has.
    pasos.Step(
        [&] { existe = ProgramaAlmacen(gConexion()).ExistePrograma(codigo, RespuestaExisteRegistro); });
    if (!existe) {
        // A code refused by its check has already been told with this same message.
        if (!CampoInvalido) MsgBox(kMsgCodigoNoExiste, vbCritical | vbOKOnly, kTituloAviso);
        return;
    }
    // Reached only when the look-up reported an existing programme; an empty code still sends
    // nothing.
    if (codigo.isEmpty()) return;
    if (MsgBox(QStringLiteral("¿Desea eliminar el registro ") + codigo + QStringLiteral(" ?"),
               vbInformation | vbYesNo | vbDefaultButton1, kTituloAviso) != vbYes)
        return;
    QString error;
    bool enviado = false;
    pasos.Step([&] {
        enviado =
            EnviaOAbandona({SentenciaBorraPrograma(gConexion(), codigo)}, error, QStringLiteral("Borrar"));
    });
    if (!enviado) return;
    if (!error.isEmpty()) {
        MsgBox(error, vbOKOnly);
        return;
    }
    pasos.Step([&] {
        // Forgetting the loaded rows means a later save of this code can no longer match a
        // programme that is gone.
        if (CodigoPrograma(codigo) == CodigoAsignado) FilasAsignadas.clear();
    });
    // The reset keeps the deleted code in its box.
    pasos.Step([this] { Inicializa(); });
}

void FrmProgramaMantenimiento::Cancelar() {
    if (MsgBox(QStringLiteral("¿Realmente desea cancelar la carga?"),
               vbInformation | vbYesNo | vbDefaultButton1, kTituloAviso) == vbYes)
        PasaPorAlto([this] { Inicializa(); });
}

}  // namespace qz
