// The equipment form's controls, page by page, and their layout.
#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "equipment/frmMa_Equipos.h"
#include "grids/QzDbGrid.h"
#include "platform/controls/CampoVariasLineas.h"
#include "platform/controls/ControlVb.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/ListView.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/RichTextBox.h"
#include "platform/controls/SSTab.h"
#include "platform/controls/UtilVek.h"
#include "startup/FormularioBase.h"

namespace qz {
namespace {

// The field boxes: bound column, lookup, maximum length, caption and the
// group the record part's clear empties (1: a column of the row, not the code).
// The reset's whole-form clear empties every field box, the filters of pages
// 2, 6 and 7 included; neither clear touches a check box or an option button
// (the task-list options, the report choices, chkValores, the warranty).
struct DefinicionCampo {
    // Column the box is bound to. NuevoCampo copies it into the box's DataField as Latin-1, so it
    // must stay plain ASCII.
    const char* dataField;
    // Lookup name. A blank tag means the box has no lookup: CONSULTAR stays disabled on it and its
    // right button keeps the edit menu. Names are matched without regard to case, so "Fecha",
    // "FECHA" and "fecha" all open the date picker. Any other non-blank tag goes to the general
    // lookup by that name.
    const char* tag;
    // Maximum text length; NuevoCampo sets it only when it is above 0, so 0 leaves the box's own
    // limit. The dates take 10 characters, as in 31/12/2024, and the coded fields take 4.
    int maximo;
    // UTF-8 caption, read through the box's Index by Fila, RotuloCampo and the report ranges. An
    // "&" marks the Alt key.
    const char* rotulo;
    // 1 for a column of the equipment row, 0 for the code and for the filter boxes of the history,
    // reports and data-sheet pages. NuevoCampo copies it into the box's Grupo.
    int grupo;
};
// A box's position in this table is its Index, and other code counts on fixed positions. Position
// 0 is the code box that FocoEnCodigo selects, 6 is the comments box that keeps the focus on
// Enter, and 7, 9 and 11 are the starts of the report ranges. The page builders create each of the
// 39 entries exactly once, so inserting or reordering entries shifts all of these.
const DefinicionCampo kCampos[39] = {
    {"Codigo", "V_MA_MANTENIMIENTOS", 0, "Código:", 0},
    {"Matricula", "", 0, "Matrícula:", 1},
    {"Modelo", "", 0, "Modelo:", 1},
    {"Serie", "", 0, "Serie:", 1},
    {"Descripcion", "", 0, "Descripción:", 1},
    {"Ubicacion", "", 0, "Ubicación:", 1},
    {"Caracteristicas", "", 0, "Caracteristicas/Comentarios", 1},
    {"HisDesde", "Fecha", 0, "Fecha desde:", 0},
    {"HisHasta", "Fecha", 0, "hasta", 0},
    {"TareasDesde", "Fecha", 0, "Fecha desde:", 0},
    {"TareasHasta", "Fecha", 0, "hasta", 0},
    {"InsumosDesde", "Fecha", 0, "Fecha desde:", 0},
    {"InsumosHasta", "Fecha", 0, "hasta", 0},
    {"FHCOMPRA", "FECHA", 0, "Fecha Alta:", 1},
    {"CANTIDAD", "", 0, "Cantidad:", 1},
    {"IdTipo", "V_ta_tipoarticulo", 4, "Marca:", 1},
    {"MesesGarantia", "", 0, "Meses de Garantia", 1},
    {"CUENTA", "VT_CLIENTES", 0, "Cliente:", 1},
    {"IdFamilia", "V_ta_familias", 4, "Familia :", 1},
    {"HsActuales", "", 0, "Horas Ultimo Mantenimiento           o Actuales segun informe cliente", 1},
    {"HsSemanales", "", 0, "Horas de uso semanal", 1},
    {"HsMantenimiento", "", 0, "Horas para Mantenimiento", 1},
    {"FhUltimoMantenimiento", "FECHA", 10, "Ultima visita por Mantenimiento", 1},
    {"FhProximoMantenimiento", "FECHA", 10, "Proxima visita", 1},
    {"FhProximoMantenimientoEsp", "FECHA", 10, "Proxima visita por Mantenimiento completo", 1},
    {"FhUltimoMantenimientoEsp", "FECHA", 10, "Ultima visita por Mantenimiento completo", 1},
    {"HsMantenimientoEsp", "", 0, "Horas para Mantenimiento completo", 1},
    {"Repeticiones", "", 0, "Finalizar después de:", 1},
    {"Fecha_Inicio", "Fecha", 0, "Inicio:", 1},
    {"Cada", "", 0, "&Cada", 1},
    {"KMUltimoMantenimiento", "", 0, "KM ultimo Mantenimiento", 1},
    {"KMMantenimiento", "", 0, "KM para Mantenimiento", 1},
    {"TOP", "", 0, "Top", 0},
    {"FechaDesde", "fecha", 10, "Fecha Desde", 0},
    {"FechaHasta", "fecha", 10, "Fecha Hasta", 0},
    {"CUENTA2", "VT_CLIENTES", 0, "  Ingrese el codigo de Cliente:", 0},
    {"Zona", "Zona", 0, "Zona:", 1},
    {"Aceite", "V_TA_TIPOACEITES", 4, "Tipo Aceite:", 1},
    {"IdMantenimiento", "MA_PROGRAMACION_MANTENIMIENTO", 0, "Prog. Mantenimiento:", 1},
};

// Positions of the two boxes that NuevoCampo builds as multi-line boxes instead of plain ones.
constexpr int kUbicacion = 5;
constexpr int kCaracteristicas = 6;

// Tab captions in page order. CreaControles fills the pages by these positions, and setTab(7) and
// setTab(0) select pages by the same numbers.
const char* const kPaginas[9] = {"Datos Generales", "Mas Datos", "Seguimiento", "Historial OT",
                                 "Tareas",          "Insumos",   "Reportes",    "Planilla de Datos",
                                 "Configuración"};

// The label is owned by its parent widget, which deletes it, so the caller keeps no pointer. The
// UTF-8 read keeps accented captions such as "Código:" intact.
QLabel* Rotulo(const char* texto, QWidget& padre) {
    return new QLabel(QString::fromUtf8(texto), &padre);
}

// A caption and its box on one line of a grid layout, the box spanning `ancho` columns.
void Fila(QGridLayout& g, int fila, int col, CampoTexto& campo, int ancho = 1) {
    // The caption is found through campo.Index. The box must therefore come from NuevoCampo, which
    // sets Index and always gives the box a parent for the label to share.
    QLabel* rotulo = Rotulo(kCampos[campo.Index].rotulo, *campo.parentWidget());
    // A caption's "&" marks its Alt key, which a label shows as such only with its box as buddy.
    rotulo->setBuddy(&campo);
    // Caption in column `col`, box from `col + 1`. For example, Fila(g, 1, 2, ...) puts the
    // caption in column 2 and the box in column 3.
    g.addWidget(rotulo, fila, col);
    g.addWidget(&campo, fila, col + 1, 1, ancho);
}

}  // namespace

// Builds a field's name for messages. For example, "&Cada" becomes "Cada". The long "Horas Ultimo
// Mantenimiento ... o Actuales" caption has its run of blanks cut to one blank. "Familia :" has
// its ':' chopped, leaving "Familia ", which the final trim turns into "Familia".
QString frmMa_Equipos::RotuloCampo(int indice) {
    // As the user reads it: no access-key mark, the blanks that place a caption's lines as one.
    QString rotulo = QString::fromUtf8(kCampos[indice].rotulo).remove(QLatin1Char('&')).simplified();
    // The colon is cut only at the very end, after simplified() has removed trailing blanks.
    if (rotulo.endsWith(QLatin1Char(':'))) rotulo.chop(1);
    return rotulo.trimmed();
}

// Every field box is built here from its table entry and registered in TxtFields. TxtFields must
// therefore exist before any page builder runs.
CampoTexto& frmMa_Equipos::NuevoCampo(int indice, QWidget& padre) {
    const DefinicionCampo& d = kCampos[indice];
    // The location and the characteristics take several lines.
    auto* campo = indice == kUbicacion         ? new CampoVariasLineas(&padre, 2)
                  : indice == kCaracteristicas ? new CampoVariasLineas(&padre, 3)
                                               : new CampoTexto(&padre);
    // Index is set before Add, and before Fila or RotuloCampo read the caption table through it.
    campo->Index = indice;
    campo->DataField = QString::fromLatin1(d.dataField);
    // The tag is copied now because ConectaCampos reads it to block the edit menu. ConectaCampos
    // only sees the boxes already registered, so it has to run after CreaControles.
    campo->Tag = QString::fromLatin1(d.tag);
    campo->Grupo = d.grupo;
    if (d.maximo > 0) campo->SetMaxLength(d.maximo);
    // Registration lets the array report the box's focus, key and mouse events with its index.
    TxtFields->Add(*campo);
    return *campo;
}

// Builds the shared controls first: the command bar, both tab sets, the status bar, the image
// lists and the field array. The page builders then fill the nine pages and the outer layout is
// set.
void frmMa_Equipos::CreaControles() {
    UtilVek1 = new UtilVek(this, QStringLiteral("UtilVek1"));
    SSTab1 = Nombrado(new SSTab(this), "SSTab1");
    sbStatusBar = CreaBarraEstado(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    // Both image lists exist before the pages are built, because the file list and the two task
    // lists take their small icons from them.
    ImageList1 = new ImageList(this);
    ImageList3 = new ImageList(this);
    TxtFields = new ArregloCampos(QStringLiteral("TxtFields"), this);
    // All nine pages are added to the tab control first, so each builder only has to fill the page
    // it is given.
    std::array<QWidget*, 9> paginas{};
    for (int i = 0; i < 9; ++i) {
        paginas[i] = new QWidget(SSTab1);
        SSTab1->addTab(paginas[i], QString::fromUtf8(kPaginas[i]));
    }
    CreaPaginaDatos(*paginas[0]);
    CreaPaginaMasDatos(*paginas[1]);
    CreaPaginaSeguimiento(*paginas[2]);
    // The history builder receives three pages: the work orders, the tasks grid and the supplies
    // grid.
    CreaPaginasHistorial(*paginas[3], *paginas[4], *paginas[5]);
    CreaPaginaReportes(*paginas[6]);
    CreaPaginaPlanilla(*paginas[7]);
    CreaPaginaConfiguracion(*paginas[8]);
    // The tab control is designed with page 7 in front.
    SSTab1->setTab(7);

    // Command bar at the top, the tab control taking all spare height with 6-pixel side margins,
    // and the status bar at the bottom.
    auto* forma = new QVBoxLayout(this);
    forma->setContentsMargins(0, 0, 0, 0);
    forma->setSpacing(4);
    forma->addWidget(UtilVek1);
    auto* cuerpo = new QVBoxLayout;
    cuerpo->setContentsMargins(6, 0, 6, 0);
    cuerpo->addWidget(SSTab1, 1);
    forma->addLayout(cuerpo, 1);
    forma->addWidget(sbStatusBar);
    resize(980, 640);
}

// Fills "Datos Generales": the identifying boxes and coded fields on the left, client and purchase
// data with the check boxes and photo on the right, then the comments box beside the values grid.
void frmMa_Equipos::CreaPaginaDatos(QWidget& pagina) {
    FrmDatos = Nombrado(new QGroupBox(&pagina), "FrmDatos");
    auto* g = new QGridLayout(FrmDatos);
    Fila(*g, 0, 0, NuevoCampo(0, *FrmDatos));
    // Rows 1 to 5 hold Matrícula to Ubicación, each box spanning columns 1 and 2.
    for (int i = 1; i <= 5; ++i) Fila(*g, i, 0, NuevoCampo(i, *FrmDatos), 2);
    // Pairs of field position and description label. Each coded box sits in column 1 with its
    // lblDesc label in column 2. Marca goes to lblDesc[0], Familia to [1], Tipo Aceite to [2] and
    // Prog. Mantenimiento to [3], on rows 6 to 9.
    const std::array<std::pair<int, int>, 4> codificados{{{15, 0}, {18, 1}, {37, 2}, {38, 3}}};
    int fila = 6;
    for (const auto& [indice, etiqueta] : codificados) {
        Fila(*g, fila, 0, NuevoCampo(indice, *FrmDatos));
        lblDesc[etiqueta] = new QLabel(FrmDatos);
        lblDesc[etiqueta]->setObjectName(QStringLiteral("lblDesc%1").arg(etiqueta));
        g->addWidget(lblDesc[etiqueta], fila++, 2);
    }
    // Zona goes on row 10 with no description label; fila ends at 11.
    Fila(*g, fila++, 0, NuevoCampo(36, *FrmDatos));

    Frame8 = Nombrado(new QGroupBox(FrmDatos), "Frame8");
    auto* g8 = new QGridLayout(Frame8);
    Fila(*g8, 0, 0, NuevoCampo(17, *Frame8));
    LblCuenta = Nombrado(new QLabel(Frame8), "LblCuenta");
    g8->addWidget(LblCuenta, 0, 2, 1, 3);
    // Fecha Alta fills columns 0–1 and Cantidad columns 2–3 of the same frame row.
    Fila(*g8, 1, 0, NuevoCampo(13, *Frame8));
    Fila(*g8, 1, 2, NuevoCampo(14, *Frame8));
    Fila(*g8, 2, 0, NuevoCampo(16, *Frame8));
    // The client frame covers rows 0–3 of columns 3–4, beside the identifying boxes.
    g->addWidget(Frame8, 0, 3, 4, 2);

    ChkGarantia = Nombrado(new QCheckBox(QStringLiteral("&Producto en Garantia"), FrmDatos), "ChkGarantia");
    ChkMantSuspendido =
        Nombrado(new QCheckBox(QStringLiteral("Mantenimiento Suspendido"), FrmDatos), "ChkMantSuspendido");
    chkValores =
        Nombrado(new QCheckBox(QStringLiteral("Mantener valores al Grabar"), FrmDatos), "chkValores");
    g->addWidget(ChkGarantia, 4, 3);
    g->addWidget(ChkMantSuspendido, 4, 4);
    g->addWidget(chkValores, 5, 3);

    FrmFoto = Nombrado(new QGroupBox(FrmDatos), "FrmFoto");
    auto* vf = new QVBoxLayout(FrmFoto);
    Toolbar1 = Nombrado(new QToolBar(FrmFoto), "Toolbar1");
    Picture1 = new PictureBox(FrmFoto, QStringLiteral("Picture1"));
    vf->addWidget(Toolbar1);
    vf->addWidget(Picture1, 1);
    // Row span fila − 6 = 11 − 6 = 5, so the photo covers rows 6 to 10, level with the coded boxes
    // and Zona.
    g->addWidget(FrmFoto, 6, 3, fila - 6, 2);

    // The comments box and the values grid share the lower part, half each.
    CampoTexto& comentarios = NuevoCampo(6, *FrmDatos);
    // The caption goes on row 11 across three columns, and fila moves to 12.
    g->addWidget(Rotulo(kCampos[6].rotulo, *FrmDatos), fila++, 0, 1, 3);
    MSFlexGrid1 = new FlexGrid(FrmDatos, QStringLiteral("MSFlexGrid1"));
    // Built directly rather than through NuevoCampo, so it is not in TxtFields and none of the
    // field-box events reach it. It stays hidden inside the grid.
    TxtEdit = new CampoTexto(MSFlexGrid1, QStringLiteral("TxtEdit"));
    TxtEdit->hide();
    g->addWidget(&comentarios, fila, 0, 1, 3, Qt::AlignTop);
    g->addWidget(MSFlexGrid1, fila, 3, 1, 2);
    // Only row 12 stretches, so extra height goes to the comments box and the values grid. Columns
    // 2 and 4 take the extra width.
    g->setRowStretch(fila, 1);
    g->setColumnStretch(2, 1);
    g->setColumnStretch(4, 1);
    auto* v = new QVBoxLayout(&pagina);
    v->addWidget(FrmDatos);
}

// Fills "Mas Datos": an inner tab set for the hour, kilometre and time-lapse schedules, the visit
// dates with their buttons, and the related-documents list.
void frmMa_Equipos::CreaPaginaMasDatos(QWidget& pagina) {
    auto* g = new QGridLayout(&pagina);
    SSTab2 = Nombrado(new SSTab(&pagina), "SSTab2");
    auto* horas = new QWidget(SSTab2);
    auto* gh = new QGridLayout(horas);
    // Each call places the next box below the last row used.
    for (int i : {19, 20, 21, 26}) Fila(*gh, gh->rowCount(), 0, NuevoCampo(i, *horas));
    // Last complete visit first, then the next one: display order, not table order.
    for (int i : {25, 24}) Fila(*gh, gh->rowCount(), 0, NuevoCampo(i, *horas));
    CmdCalcularVisita = Nombrado(new QPushButton(QStringLiteral("Calcular"), horas), "CmdCalcularVisita");
    gh->addWidget(CmdCalcularVisita, gh->rowCount(), 1);
    auto* km = new QWidget(SSTab2);
    auto* gk = new QGridLayout(km);
    Fila(*gk, 0, 0, NuevoCampo(30, *km));
    Fila(*gk, 1, 0, NuevoCampo(31, *km));
    gk->setRowStretch(2, 1);
    auto* lapso = new QWidget(SSTab2);
    auto* vl = new QHBoxLayout(lapso);
    frmFrecuencia = Nombrado(new QGroupBox(QStringLiteral(" Frecuencia "), lapso), "frmFrecuencia");
    auto* gfr = new QGridLayout(frmFrecuencia);
    Fila(*gfr, 0, 0, NuevoCampo(29, *frmFrecuencia));
    Frame9 = Nombrado(new QGroupBox(QStringLiteral(" Intervalo de Repetición "), lapso), "Frame9");
    auto* g9 = new QGridLayout(Frame9);
    Fila(*g9, 0, 0, NuevoCampo(28, *Frame9));
    Fila(*g9, 1, 0, NuevoCampo(27, *Frame9));
    // Campo finds the box by its bound column, so this must follow the NuevoCampo call for
    // "Fecha_Inicio".
    Campo(QStringLiteral("Fecha_Inicio")).setEnabled(false);
    vl->addWidget(frmFrecuencia);
    vl->addWidget(Frame9);
    SSTab2->addTab(horas, QStringLiteral("Mantenimiento Por Horas"));
    SSTab2->addTab(km, QStringLiteral("Mantenimiento Por Kilometros"));
    SSTab2->addTab(lapso, QStringLiteral("Mantenimiento Por lapso de tiempo"));
    g->addWidget(SSTab2, 0, 0, 1, 4);
    Fila(*g, 1, 0, NuevoCampo(22, pagina));
    Fila(*g, 2, 0, NuevoCampo(23, pagina));
    // Kept hidden and outside the layout.
    MSFlexGrid7 = new FlexGrid(&pagina, QStringLiteral("MSFlexGrid7"));
    MSFlexGrid7->hide();
    g->addWidget(Rotulo("Completa Datos ", pagina), 1, 2);
    CmdObtener = Nombrado(new QPushButton(QStringLiteral("Completa Cliente"), &pagina), "CmdObtener");
    CmdObtenerCmdObtener =
        Nombrado(new QPushButton(QStringLiteral("Obtener Ultima visita"), &pagina), "CmdObtenerCmdObtener");
    g->addWidget(CmdObtener, 2, 2);
    g->addWidget(CmdObtenerCmdObtener, 2, 3);
    g->addWidget(Rotulo("Documentos relacionados:", pagina), 3, 0);
    TbarDoc = Nombrado(new QToolBar(&pagina), "TbarDoc");
    g->addWidget(TbarDoc, 3, 1);
    LvwArchivos = Nombrado(new ListView(&pagina), "LvwArchivos");
    // Its one column is sized before the window has its width: it fills the list instead.
    LvwArchivos->header()->setStretchLastSection(true);
    // Depends on ImageList1, which CreaControles created before this page.
    LvwArchivos->setSmallIcons(ImageList1);
    g->addWidget(LvwArchivos, 4, 0, 1, 4);
    g->setRowStretch(4, 1);
}

// Fills "Seguimiento": the news list across the top, then the work list on the left beside the
// read-only remark box, with the task toolbar, list options and filters under that box.
void frmMa_Equipos::CreaPaginaSeguimiento(QWidget& pagina) {
    auto* g = new QGridLayout(&pagina);
    g->addWidget(Rotulo(" Agenda de Novedades", pagina), 0, 0);
    Toolbar3 = Nombrado(new QToolBar(&pagina), "Toolbar3");
    g->addWidget(Toolbar3, 0, 1);
    LvwNov = Nombrado(new ListView(&pagina), "LvwNov");
    LvwNov->setSmallIcons(ImageList3);
    g->addWidget(LvwNov, 1, 0, 1, 2);
    auto* label21 = Nombrado(Rotulo("Tareas realizadas", pagina), "Label21");
    g->addWidget(label21, 2, 0, 1, 2);
    LvwDiario = Nombrado(new ListView(&pagina), "LvwDiario");
    LvwDiario->setSmallIcons(ImageList3);
    // Spans rows 3 and 4, so the list runs down past the remark box and the options frame.
    g->addWidget(LvwDiario, 3, 0, 2, 1);
    rtxtFields = Nombrado(new RichTextBox(&pagina), "rtxtFields");
    // It shows a row's remark; nothing stores what would be typed there.
    rtxtFields->setReadOnly(true);
    g->addWidget(rtxtFields, 3, 1);
    // The bar above the list options: side by side its buttons would not fit.
    auto* h = new QVBoxLayout;
    TbarToolsTareas = Nombrado(new QToolBar(&pagina), "TbarToolsTareas");
    h->addWidget(TbarToolsTareas);
    Frame11 = Nombrado(new QGroupBox(&pagina), "Frame11");
    auto* g11 = new QGridLayout(Frame11);
    auto* lineaOpciones = new QHBoxLayout;
    const char* const opciones[3] = {"&Pendientes", "&Finalizadas", "&Tareas Realizadas"};
    for (int i = 0; i < 3; ++i) {
        OptTareas[i] = new QRadioButton(QString::fromLatin1(opciones[i]), Frame11);
        OptTareas[i]->setObjectName(QStringLiteral("OptTareas%1").arg(i));
        lineaOpciones->addWidget(OptTareas[i]);
    }
    OptTareas[2]->setChecked(true);  // the work entries at the form's load
    lineaOpciones->addStretch(1);
    g11->addLayout(lineaOpciones, 0, 0, 1, 6);
    // Fecha Desde takes columns 0–1, Fecha Hasta 2–3 and TOP 4–5 of the frame's second row.
    Fila(*g11, 1, 0, NuevoCampo(33, *Frame11));
    Fila(*g11, 1, 2, NuevoCampo(34, *Frame11));
    Fila(*g11, 1, 4, NuevoCampo(32, *Frame11));
    g11->setColumnStretch(1, 1);  // the two dates share the room; the count stays short
    g11->setColumnStretch(3, 1);
    // Six digits of the form's font plus 12 pixels of room.
    Campo(QStringLiteral("TOP"))
        .setMaximumWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("000000")) + 12);
    Campo(QStringLiteral("TOP")).setToolTip(QStringLiteral("Cantidad de registros a mostrar por pantalla"));
    h->addWidget(Frame11);
    g->addLayout(h, 4, 1);
    g->setRowStretch(1, 1);
    g->setRowStretch(3, 1);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
}

// Page 3: the finished orders under their heading bar (the total at its right
// end), the pending ones under theirs, and the Periodicidad button floating
// over the pending grid (placed by the grid's cell changes, so outside the layout).
void frmMa_Equipos::CreaPaginasHistorial(QWidget& historial, QWidget& tareas, QWidget& insumos) {
    // One stylesheet shared by both grid heading bars; ColorDesdeVb turns the VB colour value into
    // a QColor.
    const QString cian = QStringLiteral("background-color: %1;").arg(ColorDesdeVb(0xFFFF80).name());
    Label19 =
        Nombrado(new QLabel(QStringLiteral("  Ordenes de Trabajo Finalizadas              <<<clic con el "
                                           "boton derecho sobre la OT para mas opciones >>>"),
                            &historial),
                 "Label19");
    Label19->setStyleSheet(cian);
    LblTotal = Nombrado(new QLabel(QStringLiteral("Tot. Casos:   0"), &historial), "LblTotal");
    // Blanks at both ends: the count does not touch the page's edge.
    LblTotal->setStyleSheet(
        QStringLiteral("background-color: %1; color: %2; font-weight: bold; padding: 0px 6px;")
            .arg(ColorDesdeVb(0x000000).name(), ColorDesdeVb(0x00FF00).name()));
    MSFlexGrid3 = new FlexGrid(&historial, QStringLiteral("MSFlexGrid3"));
    Label18 = Nombrado(new QLabel(&historial), "Label18");
    Label18->setStyleSheet(cian);
    MSFlexGrid2 = new FlexGrid(&historial, QStringLiteral("MSFlexGrid2"));
    cmdPeriodicidad =
        Nombrado(new QPushButton(QStringLiteral("Periodicidad"), &historial), "cmdPeriodicidad");
    // The fixed size is given in twips and converted separately for width and height.
    cmdPeriodicidad->setFixedSize(TwipsAPixelesX(1335, *cmdPeriodicidad),
                                  TwipsAPixelesY(255, *cmdPeriodicidad));
    cmdPeriodicidad->hide();
    MSFlexGrid4 = new FlexGrid(&tareas, QStringLiteral("MSFlexGrid4"));
    MSFlexGrid5 = new FlexGrid(&insumos, QStringLiteral("MSFlexGrid5"));
    // Columns per grid: pending orders 5, finished orders 7, tasks 7, supplies 4.
    const std::array<std::pair<FlexGrid*, int>, 4> disenos{
        {{MSFlexGrid2, 5}, {MSFlexGrid3, 7}, {MSFlexGrid4, 7}, {MSFlexGrid5, 4}}};
    for (const auto& [grilla, columnas] : disenos) {
        grilla->SetCols(columnas);
        // Each grid starts with one fixed heading row, one empty data row and no fixed columns.
        grilla->SetRows(2);
        grilla->SetFixedRows(1);
        grilla->SetFixedCols(0);
    }

    auto* v = new QVBoxLayout(&historial);
    v->setSpacing(0);
    auto* barra = new QHBoxLayout;
    barra->setSpacing(0);
    // The heading takes all spare width, which pushes the total to the bar's right end.
    barra->addWidget(Label19, 1);
    barra->addWidget(LblTotal);
    v->addLayout(barra);
    v->addWidget(MSFlexGrid3, 1);
    v->addWidget(Label18);
    v->addWidget(MSFlexGrid2, 1);
    (new QVBoxLayout(&tareas))->addWidget(MSFlexGrid4);
    (new QVBoxLayout(&insumos))->addWidget(MSFlexGrid5);
}

// Page 6: five inner frames stacked in Frame1, one check box each, the three
// lower ones with their date range ("Fecha desde:", box, "hasta", box); the
// output options below, "Por Pantalla" (selected) at the left.
void frmMa_Equipos::CreaPaginaReportes(QWidget& pagina) {
    // Fills "Reportes": one frame per report with its check box and, for three of them, a date
    // range, then the screen-or-printer choice.
    auto* v = new QVBoxLayout(&pagina);
    Frame1 = Nombrado(new QGroupBox(QStringLiteral(" Impresión de Reportes "), &pagina), "Frame1");
    auto* marcos = new QVBoxLayout(Frame1);
    // Holds pointers to the members, so the loop below both creates each control and stores it on
    // the form.
    struct Parte {
        QGroupBox** marco;
        const char* nombreMarco;
        QCheckBox** casilla;
        const char* texto;
        const char* nombre;
        int desde;  // index of the "desde" box; 0: no range
    };
    const std::array<Parte, 5> partes{{
        {&Frame2, "Frame2", &chkFicha, "&Ficha de Mantenimiento", "chkFicha", 0},
        {&Frame3, "Frame3", &chkCrono, "&Cronograma de Mantenimiento", "chkCrono", 0},
        {&Frame4, "Frame4", &chkHistorial, "&Historial", "chkHistorial", 7},
        {&Frame5, "Frame5", &chkTareas, "&Tareas", "chkTareas", 9},
        {&Frame6, "Frame6", &chkInsumos, "&Insumos", "chkInsumos", 11},
    }};
    // Counts the date ranges built so far: 0 for Historial, 1 for Tareas, 2 for Insumos.
    int rango = 0;
    for (const Parte& p : partes) {
        auto* marco = Nombrado(new QGroupBox(Frame1), p.nombreMarco);
        *p.marco = marco;
        auto* h = new QHBoxLayout(marco);
        *p.casilla = Nombrado(new QCheckBox(QString::fromLatin1(p.texto), marco), p.nombre);
        (*p.casilla)
            ->setMinimumWidth(
                QFontMetrics(font()).horizontalAdvance(QStringLiteral("Cronograma de Mantenimiento")) + 40);
        h->addWidget(*p.casilla);
        if (p.desde > 0) {
            for (int i = 0; i < 2; ++i) {
                // Boxes p.desde and p.desde + 1. For Tareas that is 9 (TareasDesde) and 10
                // (TareasHasta).
                CampoTexto& campo = NuevoCampo(p.desde + i, *marco);
                QLabel* rotulo = Rotulo(kCampos[p.desde + i].rotulo, *marco);
                // Label names follow rango + 1 + 3·i: Historial gets Label1 and Label4, Tareas
                // Label2 and Label5, Insumos Label3 and Label6.
                rotulo->setObjectName(QStringLiteral("Label%1").arg(rango + 1 + 3 * i));
                rotulo->setBuddy(&campo);
                // LabelFechas holds the "desde" captions at 0–2 and the "hasta" captions at 3–5,
                // in report order.
                LabelFechas[static_cast<size_t>(rango + 3 * i)] = rotulo;
                h->addWidget(rotulo);
                h->addWidget(&campo);
            }
            // Only parts that have a range advance the count. The first two parts leave it at 0.
            ++rango;
        }
        h->addStretch(1);
        marcos->addWidget(marco);
    }
    Frame7 = Nombrado(new QGroupBox(QStringLiteral(" Salida del Reporte "), &pagina), "Frame7");
    auto* h = new QHBoxLayout(Frame7);
    optPantalla = Nombrado(new QRadioButton(QStringLiteral("Por Pantalla"), Frame7), "optPantalla");
    optImpresora = Nombrado(new QRadioButton(QStringLiteral("Por Impresora"), Frame7), "optImpresora");
    // REPORTE prints the maintenance sheet only when optImpresora is checked; otherwise it runs
    // the equipment history report.
    optPantalla->setChecked(true);
    h->addWidget(optPantalla);
    h->addWidget(optImpresora);
    h->addStretch(1);
    v->addWidget(Frame1);
    v->addWidget(Frame7);
    v->addStretch(1);
}

// Fills "Planilla de Datos": the client code and its name with the search button on top, and the
// data grid taking the rest of the page.
void frmMa_Equipos::CreaPaginaPlanilla(QWidget& pagina) {
    auto* g = new QGridLayout(&pagina);
    Fila(*g, 0, 0, NuevoCampo(35, pagina));
    LblCuenta2 = Nombrado(new QLabel(&pagina), "LblCuenta2");
    g->addWidget(LblCuenta2, 0, 2);
    CmdBuscar = Nombrado(new QPushButton(QStringLiteral("Buscar Equipos >>>"), &pagina), "CmdBuscar");
    g->addWidget(CmdBuscar, 0, 3);
    QzDbGrid1 = new QzDbGrid(&pagina, QStringLiteral("QzDbGrid1"));
    g->addWidget(QzDbGrid1, 1, 0, 1, 4);
    g->setRowStretch(1, 1);
    // Column 2, the client's name, takes the spare width, so the button stays at the right edge.
    g->setColumnStretch(2, 1);
}

// Fills "Configuración": the table, field and rule designer, and below it the data-sheet query
// with its test and save buttons and messages.
void frmMa_Equipos::CreaPaginaConfiguracion(QWidget& pagina) {
    auto* v = new QVBoxLayout(&pagina);
    Frame12 = Nombrado(new QGroupBox(&pagina), "Frame12");
    // The designer above the data sheet's query: side by side they would not fit a 1280-pixel screen.
    auto* h = new QVBoxLayout(Frame12);
    Frame13 = Nombrado(new QGroupBox(QStringLiteral(" Lista de Tablas "), Frame12), "Frame13");
    Frame14 = Nombrado(new QGroupBox(QStringLiteral(" Lista de Campos "), Frame12), "Frame14");
    frmValida = Nombrado(new QGroupBox(QStringLiteral(" Regla de Validación "), Frame12), "frmValida");
    LblHelp = Nombrado(new QLabel(Frame12), "LblHelp");
    LblHelp->setWordWrap(true);
    // A second command bar, separate from UtilVek1, for the designer inside Frame12.
    UtilVek2 = new UtilVek(Frame12, QStringLiteral("UtilVek2"));
    auto* designer = new QVBoxLayout;
    designer->addWidget(UtilVek2);
    auto* listas = new QHBoxLayout;
    listas->addWidget(Frame13);
    listas->addWidget(Frame14);
    listas->addWidget(frmValida);
    designer->addLayout(listas, 1);
    designer->addWidget(LblHelp);
    h->addLayout(designer, 1);
    auto* consulta = new QVBoxLayout;
    consulta->addWidget(Rotulo("Sentencia SQL a ejecutar en la Planilla de Datos", *Frame12));
    TxtConsultaSQL = Nombrado(new QPlainTextEdit(Frame12), "TxtConsultaSQL");
    consulta->addWidget(TxtConsultaSQL, 1);
    auto* botones = new QHBoxLayout;
    CmdProbar = Nombrado(new QPushButton(QStringLiteral("Probar Sentencia"), Frame12), "CmdProbar");
    CmdGuardarSQL = Nombrado(new QPushButton(QStringLiteral("Guardar"), Frame12), "CmdGuardarSQL");
    LblDescGuardado = Nombrado(new QLabel(QStringLiteral("Guardado..."), Frame12), "LblDescGuardado");
    // The saved notice starts hidden.
    LblDescGuardado->hide();
    LblDescError = Nombrado(new QLabel(Frame12), "LblDescError");
    LblErrorSql = Nombrado(new QLabel(Frame12), "LblErrorSql");
    LblErrorSql->setWordWrap(true);  // a long server message must not widen the window
    // The buttons and the two status labels form one row, pushed left by the stretch; the server's
    // error text gets its own wrapped line below.
    for (QWidget* w :
         std::initializer_list<QWidget*>{CmdProbar, CmdGuardarSQL, LblDescGuardado, LblDescError})
        botones->addWidget(w);
    botones->addStretch(1);
    consulta->addLayout(botones);
    consulta->addWidget(LblErrorSql);
    h->addLayout(consulta, 1);
    v->addWidget(Frame12);
}

}  // namespace qz
