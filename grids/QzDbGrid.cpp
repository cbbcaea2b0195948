// The grid control: its constituent controls, properties, layout and the
// relays of the inner grid's and the edit box's events.
#include "grids/QzDbGrid.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "platform/controls/CampoTexto.h"
#include "platform/controls/ControlVb.h"
#include "platform/controls/FlexGrid.h"

namespace qz {
namespace {

// Layout code works in twips, the designed unit, so pixel sizes read from widgets are converted to
// twips along the widget's own axis before any arithmetic.
double TwX(int px, const QWidget& w) {
    return PixelesATwipsX(px, w);
}
double TwY(int px, const QWidget& w) {
    return PixelesATwipsY(px, w);
}

// Moves only vertically, keeping the current x. PonAncho likewise changes only the width and keeps
// the height. Both take twips and convert to pixels at the moment of placing.
void PonTop(QWidget& w, double top) {
    w.move(w.x(), TwipsAPixelesY(top, w));
}
void PonAncho(QWidget& w, double ancho) {
    w.resize(TwipsAPixelesX(ancho, w), w.height());
}

// An auto-raised tool button showing a standard icon of the parent's style. The object name set
// here is the button's key.
QToolButton* BotonImagen(QWidget* padre, const char* nombre, QStyle::StandardPixmap icono,
                         const QString& tip) {
    auto* b = new QToolButton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setIcon(padre->style()->standardIcon(icono));
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}

// The action's object name is its key: BotonToolbar searches for it and the triggered relay passes
// it to Toolbar1_ButtonClick. Keys are compared case-sensitively, as in "Excel" beside "BUSCAR".
QAction* BotonBarra(QToolBar* barra, const char* key, QStyle::StandardPixmap icono, const QString& tip) {
    QAction* a = barra->addAction(barra->style()->standardIcon(icono), tip);
    a->setObjectName(QLatin1String(key));
    a->setToolTip(tip);
    return a;
}

// A drop-down button's menu of two mode items, each with its text and key.
QMenu* MenuModos(QWidget* padre, QAction* boton, QToolBar* barra, const QString& t1, const QString& t2) {
    auto* menu = new QMenu(padre);
    // Order matters: the first item is mode 1 and the second mode 2, both for MarcaMenu and for
    // the relays that pass index + 1.
    QAction* i1 = menu->addAction(t1);
    i1->setObjectName(QStringLiteral("ActualPage"));
    QAction* i2 = menu->addAction(t2);
    i2->setObjectName(QStringLiteral("AllPage"));
    boton->setMenu(menu);
    // Only when the toolbar shows the action as a tool button. MenuButtonPopup lets its main part
    // trigger the action while its arrow opens the menu.
    if (auto* tb = qobject_cast<QToolButton*>(barra->widgetForAction(boton)))
        tb->setPopupMode(QToolButton::MenuButtonPopup);
    return menu;
}

}  // namespace

QzDbGrid::QzDbGrid(QWidget* parent, const QString& Name) : QWidget(parent) {
    setObjectName(Name);
    // Creation comes before the relays, since ConectaRelevos dereferences every constituent
    // control.
    CreaControles();
    ConectaRelevos();
    // The rest of a long count, once the first page is shown.
    conteo_ = new QTimer(this);
    // Single shot with a zero interval: the timeout fires at the next turn of the event loop after
    // control returns to it.
    conteo_->setSingleShot(true);
    conteo_->setInterval(0);
    connect(conteo_, &QTimer::timeout, this, &QzDbGrid::ConteoDiferido);
    // Escape stops a search or a count the user waits for (on only meanwhile).
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape acts only while focus is inside the control or one of its children.
    escape_->setContext(Qt::WidgetWithChildrenShortcut);
    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, this, &QzDbGrid::CmdCancel_Click);
    // The model's reads wait through the control's EsperaLectura. The captured pointer is the
    // owner of `modelo_`, so the model never outlives it.
    modelo_.SetEsperaLectura([this](const std::function<bool()>& lista) { return EsperaLectura(lista); });
    // Creation: page 1, no column choice, an empty page-size box, disabled
    // until the host loads it.
    modelo_.SetPaginaActual(1);
    modelo_.SetCamposSel(QString());
    // Index -1 together with empty edit text leaves the editable box blank although it lists
    // sizes.
    CboRegistros->setCurrentIndex(-1);
    CboRegistros->setEditText(QString());
    // The public names point at the same inner widgets as MSFlexGrid1 and txtEdit1.
    MsFlexGrid = MSFlexGrid1;
    TxtEdit = txtEdit1;
    setEnabled(false);
    // This is the designed size, 8275 by 5460 twips. The explicit Distribuye lays the bars out
    // now, since a widget not yet shown gets its resize event only when shown.
    resize(TwipsAPixelesX(8275, *this), TwipsAPixelesY(5460, *this));
    Distribuye();
}

// The control ends without closing the main connection: the program's other
// windows go on using it.
QzDbGrid::~QzDbGrid() = default;

// ---- Constituent controls ---------------------------------------------------------------

void QzDbGrid::CreaControles() {
    MSFlexGrid1 = new FlexGrid(this, QStringLiteral("MSFlexGrid1"));
    // These are design positions. Distribuye later re-sizes the grid and moves the bars from the
    // control's size.
    ColocaTwips(*MSFlexGrid1, 45, 465, 8175, 4125);
    txtEdit1 = new CampoTexto(this, QStringLiteral("txtEdit1"));
    txtEdit1->SetVisible(false);
    CreaBarraFiltros();
    CreaBarraComandos();
    CreaBarraEstado();
}

void QzDbGrid::CreaBarraFiltros() {
    FrmFiltros = new QFrame(this);
    FrmFiltros->setObjectName(QStringLiteral("FrmFiltros"));
    FrmFiltros->setFrameShape(QFrame::StyledPanel);
    // A top of -60 twips places the frame's upper edge slightly above the control's own top.
    ColocaTwips(*FrmFiltros, 45, -60, 8175, 540);
    Label2 = new QLabel(QStringLiteral("Buscar por:"), FrmFiltros);
    ColocaTwips(*Label2, 100, 170, 1050, 300);
    CboFiltroCampo = new QComboBox(FrmFiltros);
    CboFiltroCampo->setObjectName(QStringLiteral("CboFiltroCampo"));
    ColocaTwips(*CboFiltroCampo, 1170, 130, 1500, 330);
    txtBuscar = new QLineEdit(FrmFiltros);
    txtBuscar->setObjectName(QStringLiteral("txtBuscar"));
    ColocaTwips(*txtBuscar, 2720, 130, 1600, 330);
    Toolbar1 = new QToolBar(FrmFiltros);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(16, 16));
    Toolbar1->setMovable(false);
    // The search action is kept so that the mode menu can be attached to it.
    QAction* buscar =
        BotonBarra(Toolbar1, "BUSCAR", QStyle::SP_FileDialogContentsView, QStringLiteral("Buscar"));
    BotonBarra(Toolbar1, "ACTUALIZAR", QStyle::SP_BrowserReload, QStringLiteral("Actualizar"));
    BotonBarra(Toolbar1, "AJUSTACOL", QStyle::SP_ToolBarHorizontalExtensionButton,
               QStringLiteral("Ajustar Columnas"));
    BotonBarra(Toolbar1, "Excel", QStyle::SP_DialogSaveButton, QStringLiteral("Exportar a Excel"));
    // The item texts start with two blanks. MarcaMenu trims them and prefixes the marker to the
    // chosen item.
    menuBuscar = MenuModos(this, buscar, Toolbar1, QStringLiteral("  Buscar en Página Actual"),
                           QStringLiteral("  Buscar en todas las Páginas"));
    ColocaTwips(*Toolbar1, 4360, 90, 1950, 400);
    Label1 = new QLabel(QStringLiteral("Registros:"), FrmFiltros);
    ColocaTwips(*Label1, 6330, 170, 990, 300);
    CboRegistros = new QComboBox(FrmFiltros);
    CboRegistros->setObjectName(QStringLiteral("CboRegistros"));
    // The box is editable so any size can be typed, but NoInsert keeps typed sizes out of the
    // list.
    CboRegistros->setEditable(true);
    CboRegistros->setInsertPolicy(QComboBox::NoInsert);
    // The size typed is the size taken: no listed size completes it ("2" is not "20").
    CboRegistros->setCompleter(nullptr);
    CboRegistros->addItems(
        {"5", "10", "15", "20", "25", "30", "35", "40", "45", "50", "100", "500", "1000", "2000"});
    ColocaTwips(*CboRegistros, 7320, 130, 850, 330);
}

void QzDbGrid::CreaBarraComandos() {
    FrmComandos = new QFrame(this);
    FrmComandos->setObjectName(QStringLiteral("FrmComandos"));
    FrmComandos->setFrameShape(QFrame::StyledPanel);
    ColocaTwips(*FrmComandos, 45, 4530, 8175, 600);
    cmdPrimero =
        BotonImagen(FrmComandos, "cmdPrimero", QStyle::SP_MediaSkipBackward, QStringLiteral("Primer Página"));
    // Each paging button is 360 twips square, and consecutive buttons are spaced 380 twips apart
    // (100, 480; 2460, 2840).
    ColocaTwips(*cmdPrimero, 100, 120, 360, 360);
    cmdAnterior = BotonImagen(FrmComandos, "cmdAnterior", QStyle::SP_MediaSeekBackward,
                              QStringLiteral("Página Anterior"));
    ColocaTwips(*cmdAnterior, 480, 120, 360, 360);
    lblPagSelect = new QLabel(QStringLiteral("Página:"), FrmComandos);
    ColocaTwips(*lblPagSelect, 870, 180, 760, 300);
    cboPagSelect = new QComboBox(FrmComandos);
    cboPagSelect->setObjectName(QStringLiteral("cboPagSelect"));
    ColocaTwips(*cboPagSelect, 1650, 135, 790, 330);
    cmdSiguiente = BotonImagen(FrmComandos, "cmdSiguiente", QStyle::SP_MediaSeekForward,
                               QStringLiteral("Página Siguiente"));
    ColocaTwips(*cmdSiguiente, 2460, 120, 360, 360);
    cmdUltimo =
        BotonImagen(FrmComandos, "cmdUltimo", QStyle::SP_MediaSkipForward, QStringLiteral("Última Página"));
    ColocaTwips(*cmdUltimo, 2840, 120, 360, 360);
    lblPaginas = new QLabel(FrmComandos);
    lblPaginas->setObjectName(QStringLiteral("lblPaginas"));
    ColocaTwips(*lblPaginas, 3250, 180, 2500, 300);
    cmdColumnas = new QPushButton(QStringLiteral("Columnas"), FrmComandos);
    cmdColumnas->setObjectName(QStringLiteral("cmdColumnas"));
    ColocaTwips(*cmdColumnas, 5800, 120, 1000, 360);
    // A plain box framing the three sort buttons. It spans 6880 to 7720 twips.
    Shape1 = new QFrame(FrmComandos);
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setFrameShadow(QFrame::Plain);
    ColocaTwips(*Shape1, 6880, 120, 840, 360);
    ImgOrdenN =
        BotonImagen(FrmComandos, "ImgOrdenN", QStyle::SP_DialogResetButton, QStringLiteral("Orden Natural"));
    ImgOrdenAsc =
        BotonImagen(FrmComandos, "ImgOrdenAsc", QStyle::SP_ArrowUp, QStringLiteral("Orden Ascendente"));
    ImgOrdenDesc =
        BotonImagen(FrmComandos, "ImgOrdenDesc", QStyle::SP_ArrowDown, QStringLiteral("Orden Descendente"));
    // The three sort buttons share size and top, 270 twips apart with a width of 260. The last one
    // ends at 7450 + 260 = 7710, inside Shape1's right edge at 7720.
    for (auto [b, left] : {std::pair{ImgOrdenN, 6910.0}, {ImgOrdenAsc, 7180.0}, {ImgOrdenDesc, 7450.0}}) {
        b->setIconSize(QSize(12, 12));
        ColocaTwips(*b, left, 150, 260, 300);
    }
    Toolbar2 = new QToolBar(FrmComandos);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    Toolbar2->setIconSize(QSize(16, 16));
    Toolbar2->setMovable(false);
    QAction* orden = BotonBarra(Toolbar2, "Orden", QStyle::SP_FileDialogDetailedView,
                                QStringLiteral("Opciones de Ordenamiento"));
    menuOrden = MenuModos(this, orden, Toolbar2, QStringLiteral("  Ordemaniento Individual"),
                          QStringLiteral("  Ordenamiento Múltiple"));
    ColocaTwips(*Toolbar2, 7740, 90, 420, 420);
}

void QzDbGrid::CreaBarraEstado() {
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    PanelOrden = new QLabel(StatusBar1);
    // Stretch 1 lets the panel take the whole width of the status bar.
    StatusBar1->addWidget(PanelOrden, 1);
    // The progress bar and cancel button are children of the control, not of the status bar.
    // Distribuye places them over the bar and raises them.
    Pbar = new QProgressBar(this);
    Pbar->setObjectName(QStringLiteral("Pbar"));
    Pbar->setRange(0, 100);
    Pbar->setValue(0);
    Pbar->setTextVisible(false);
    ColocaTwips(*Pbar, 0, 0, 1800, 225);
    CmdCancel = new QPushButton(QStringLiteral("Cancelar carga..."), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    ColocaTwips(*CmdCancel, 0, 0, 1800, 255);
    // The cancel button is hidden at creation.
    CmdCancel->hide();
}

// Toolbar1 is searched before Toolbar2, and the first action whose object name equals `key` is
// returned. The result is nullptr when no action matches.
QAction* QzDbGrid::BotonToolbar(const QString& key) const {
    for (QToolBar* barra : {Toolbar1, Toolbar2})
        for (QAction* a : barra->actions())
            if (a->objectName() == key) return a;
    return nullptr;
}

// ---- Relays and handlers ------------------------------------------------------------------

void QzDbGrid::ConectaRelevos() {
    FlexGrid* g = MSFlexGrid1;
    // While a walk lets events run the host hears nothing of the inner grid:
    // what it would do there (open the row, load the grid again) waits for the walk's end.
    const auto relevo = [this](void (QzDbGrid::*senal)()) {
        return [this, senal] {
            if (enRecorrido_ == 0) emit(this->*senal)();
        };
    };
    connect(g, &FlexGrid::Click, this, relevo(&QzDbGrid::MsFlexGridClick));
    connect(g, &FlexGrid::DblClick, this, relevo(&QzDbGrid::MsFlexGridDblClick));
    connect(g, &FlexGrid::GotFocus, this, relevo(&QzDbGrid::MsFlexGridGotFocus));
    connect(g, &FlexGrid::LostFocus, this, relevo(&QzDbGrid::MsFlexGridLostFocus));
    connect(g, &FlexGrid::EnterCell, this, relevo(&QzDbGrid::MsFlexGridEnterCell));
    connect(g, &FlexGrid::LeaveCell, this, relevo(&QzDbGrid::MSFlexGridLeaveCell));
    // The user moved the current cell to another column: the next load orders by it.
    connect(g, &FlexGrid::RowColChange, this, [this] {
        if (columnaDejada_ != MSFlexGrid1->Col()) columnaDejada_.reset();
    });
    connect(g, &FlexGrid::RowColChange, this, relevo(&QzDbGrid::MSFlexGridRowColChange));
    connect(g, &FlexGrid::KeyPress, this, [this](int& KeyAscii) {
        // KeyAscii is passed by reference, so the host's handler can change the key the inner grid
        // goes on with.
        if (enRecorrido_ == 0) emit MSFlexGridKeyPress(KeyAscii);
    });
    // The host sees the key first; the paging keys act on the code it left.
    connect(g, &FlexGrid::KeyDown, this, [this](int& KeyCode, int Shift) {
        // During a walk the key reaches neither the host nor the paging keys.
        if (enRecorrido_ > 0) return;
        emit MSFlexGridKeyDown(KeyCode, Shift);
        TeclasPaginado(KeyCode);
    });
    connect(g, &FlexGrid::KeyUp, this, [this](int& KeyCode, int Shift) {
        if (enRecorrido_ == 0) emit MSFlexGridKeyUp(KeyCode, Shift);
    });
    connect(g, &FlexGrid::MouseDown, this, [this](int Button, int Shift, double X, double Y) {
        if (enRecorrido_ > 0) return;
        // The signal takes float references, so named locals are needed to bind them. The doubles
        // are narrowed to float.
        float x = static_cast<float>(X), y = static_cast<float>(Y);
        emit MSFlexGridMouseDown(Button, Shift, x, y);
    });
    // Unlike the grid's relays, the edit box's events reach the host even while a walk runs.
    CampoTexto* t = txtEdit1;
    connect(t, &CampoTexto::Change, this, &QzDbGrid::txtEditChange);
    connect(t, &CampoTexto::Click, this, &QzDbGrid::txtEditClick);
    connect(t, &CampoTexto::DblClick, this, &QzDbGrid::txtEditDblClick);
    connect(t, &CampoTexto::GotFocus, this, &QzDbGrid::txtEditGotFocus);
    connect(t, &CampoTexto::LostFocus, this, &QzDbGrid::txtEditLostFocus);
    connect(t, &CampoTexto::KeyDown, this,
            [this](int& KeyCode, int Shift) { emit txtEditKeyDown(KeyCode, Shift); });
    connect(t, &CampoTexto::KeyPress, this, [this](int& KeyAscii) { emit txtEditKeyPress(KeyAscii); });
    connect(t, &CampoTexto::MouseDown, this, [this](int Button, int Shift, double X, double Y) {
        float x = static_cast<float>(X), y = static_cast<float>(Y);
        emit txtEditMouseDown(Button, Shift, x, y);
    });

    // The user's commands; a load that lets events run does not take a second one.
    auto orden = [this](void (QzDbGrid::*manejador)()) {
        return [this, manejador] {
            // A command arriving while a load is running is dropped, not queued for later.
            if (!Ocupado()) (this->*manejador)();
        };
    };
    connect(cmdPrimero, &QToolButton::clicked, this, orden(&QzDbGrid::cmdPrimero_Click));
    connect(cmdAnterior, &QToolButton::clicked, this, orden(&QzDbGrid::cmdAnterior_Click));
    connect(cmdSiguiente, &QToolButton::clicked, this, orden(&QzDbGrid::cmdSiguiente_Click));
    connect(cmdUltimo, &QToolButton::clicked, this, orden(&QzDbGrid::cmdUltimo_Click));
    connect(ImgOrdenN, &QToolButton::clicked, this, orden(&QzDbGrid::ImgOrdenN_Click));
    connect(ImgOrdenAsc, &QToolButton::clicked, this, orden(&QzDbGrid::ImgOrdenAsc_Click));
    connect(ImgOrdenDesc, &QToolButton::clicked, this, orden(&QzDbGrid::ImgOrdenDesc_Click));
    connect(cmdColumnas, &QPushButton::clicked, this, orden(&QzDbGrid::cmdColumnas_Click));
    connect(CboRegistros, &QComboBox::activated, this, orden(&QzDbGrid::CboRegistros_Click));
    // Not wrapped in `orden`: cancelling must work precisely while a load is running.
    connect(CmdCancel, &QPushButton::clicked, this, &QzDbGrid::CmdCancel_Click);
    // The keys of these two boxes are handled in eventFilter.
    CboRegistros->installEventFilter(this);
    txtBuscar->installEventFilter(this);
    // On a dialog host, Enter in a box must not press one of these.
    cmdColumnas->setAutoDefault(false);
    CmdCancel->setAutoDefault(false);
    for (QToolBar* barra : {Toolbar1, Toolbar2})
        for (QAction* a : barra->actions())
            connect(a, &QAction::triggered, this, [this, a] {
                if (!Ocupado()) Toolbar1_ButtonClick(a->objectName());
                // While a walk the user waits for runs (a search's, a load's
                // count, a page command waiting for the count), the search
                // button stops it as the cancel button does.
                else if (escape_->isEnabled() && a->objectName() == QLatin1String("BUSCAR"))
                    CmdCancel_Click();
            });
    // Index i of each menu maps to mode i + 1. Both menus hold exactly the two items MenuModos
    // added.
    for (int i = 0; i < 2; ++i) {
        connect(menuBuscar->actions().at(i), &QAction::triggered, this,
                [this, i] { Toolbar1_ButtonMenuClick(i + 1); });
        connect(menuOrden->actions().at(i), &QAction::triggered, this,
                [this, i] { Toolbar2_ButtonMenuClick(i + 1); });
    }
    // The page list's own choices come here; the control's selections call the handler itself.
    connect(cboPagSelect, &QComboBox::currentIndexChanged, this, [this](int indice) {
        // Reselecting the entry last acted on, or clearing the list (index -1), loads nothing.
        if (indice == indicePagina_ || indice < 0) return;
        if (Ocupado()) {
            // While busy, the previous entry is put back with signals blocked, so restoring it
            // does not re-enter this slot.
            const QSignalBlocker bloqueo(cboPagSelect);
            cboPagSelect->setCurrentIndex(indicePagina_);
            return;
        }
        indicePagina_ = indice;
        // The list's last entry stands for the count's last page. With five entries, choosing
        // index 4 goes through HastaLaUltima, which runs the click once the last page is known.
        if (indice == cboPagSelect->count() - 1)
            HastaLaUltima([this] { cboPagSelect_Click(); });
        else
            cboPagSelect_Click();
    });
}

// ---- Properties ---------------------------------------------------------------------------

void QzDbGrid::SetConString(const QString& value) {
    modelo_.ConectaSiHaceFalta(value);
    Cambio(QStringLiteral("ConString"));
}

void QzDbGrid::SetSQL(const QString& value) {
    // The model receives the text with one blank appended; PropertyChanged carries the key "SQL".
    modelo_.SetSQL(value + QLatin1Char(' '));
    Cambio(QStringLiteral("SQL"));
}

void QzDbGrid::SetPrimaryKey(const QString& value) {
    modelo_.SetPrimaryKey(value);
    Cambio(QStringLiteral("PrimaryKey"));
}

// Item `item` of the menu gets the marker, the other loses it; a mode other
// than 1 or 2 has no item and fails.
void QzDbGrid::MarcaMenu(QMenu& menu, int item) {
    const QList<QAction*> items = menu.actions();
    // Both menus have two items, so only 1 and 2 pass this check. Any other value throws VbError
    // 35600 with the control's name.
    if (item < 1 || item > items.size())
        throw VbError(35600, QStringLiteral("Índice fuera de los límites"), objectName());
    // Trimming and then removing the marker keeps repeated marking from stacking markers. "»
    // Buscar en Página Actual" goes back to "Buscar en Página Actual".
    auto limpio = [](const QString& texto) {
        return texto.trimmed().replace(QStringLiteral("» "), QString());
    };
    QAction* marcado = items[item - 1];
    // Picks the other of the two items: item 1 clears item 2, and item 2 clears item 1.
    QAction* otro = items[item == 1 ? 1 : 0];
    marcado->setText(QStringLiteral("» ") + limpio(marcado->text()));
    otro->setText(limpio(otro->text()));
}

void QzDbGrid::SetFind(int value) {
    // The model takes the value before MarcaMenu checks it. An out-of-range mode is stored in the
    // model, then throws, and PropertyChanged is not raised.
    modelo_.SetFind(value);
    MarcaMenu(*menuBuscar, value);
    Cambio(QStringLiteral("Find"));
}

void QzDbGrid::SetOrder(int value) {
    modelo_.SetOrder(value);
    MarcaMenu(*menuOrden, value);
    Cambio(QStringLiteral("Order"));
}

void QzDbGrid::SetAlignCommandBar(long value) {
    alignCommandBar_ = value;
    Cambio(QStringLiteral("AlignCommandBar"));
}

void QzDbGrid::SetAlignFilterBar(long value) {
    alignFilterBar_ = value;
    Cambio(QStringLiteral("AlignFilterBar"));
}

void QzDbGrid::SetPagesize(long value) {
    modelo_.SetPagesize(value);
    // The bag key is spelled "PageSize", with a capital S, unlike the accessor.
    Cambio(QStringLiteral("PageSize"));
}

void QzDbGrid::SetAnchoColFijo(bool value) {
    anchoColFijo_ = value;
    Cambio(QStringLiteral("AnchoColFijo"));
}

void QzDbGrid::SetCamposSel(const QString& value) {
    modelo_.SetCamposSel(value);
    Cambio(QStringLiteral("CamposSel"));
}

void QzDbGrid::SetCampos(const QString& value) {
    modelo_.SetCampos(value);
    Cambio(QStringLiteral("Campos"));
}

void QzDbGrid::SetOrdinalSel(const QString& value) {
    ordinalSel_ = value;
    Cambio(QStringLiteral("OrdinalSel"));
}

void QzDbGrid::SetColumnas(bool value) {
    columnas_ = value;
    Cambio(QStringLiteral("Columnas"));
}

void QzDbGrid::SetOcultarOrdenar(bool value) {
    ocultarOrdenar_ = value;
    Cambio(QStringLiteral("OcultarOrdenar"));
}

void QzDbGrid::SetOrderBy(const QString& value) {
    modelo_.SetOrderBy(value);
    Cambio(QStringLiteral("OrderBy"));
}

void QzDbGrid::SetOrdenSent(int value) {
    modelo_.SetOrdenSent(value);
    Cambio(QStringLiteral("OrdenSent"));
}

void QzDbGrid::SetFormatDate(int value) {
    modelo_.SetFormatDate(value);
    Cambio(QStringLiteral("FormatDate"));
}

// ---- Layout -----------------------------------------------------------------------------------

void QzDbGrid::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Each resize lays out the bars and the grid again from the new size.
    Distribuye();
}

// The bars by AlignCommandBar and AlignFilterBar: 1 puts the command bar on
// top, 2 the filter bar under the grid; 0, 3 and 4 act as the default of each
// (command bar under the grid, filter bar on top); any other value leaves that bar.
void QzDbGrid::Distribuye() {
    // Nothing is laid out until the status bar exists.
    if (!StatusBar1) return;
    const int altoEstado = StatusBar1->sizeHint().height();
    // The status bar is pinned to the bottom at full width, with its preferred height.
    StatusBar1->setGeometry(0, height() - altoEstado, width(), altoEstado);
    // W, H and S are the control's width, its height and the status bar's height, all in twips.
    const double W = TwX(width(), *this), H = TwY(height(), *this), S = TwY(altoEstado, *this);
    FlexGrid& g = *MSFlexGrid1;
    auto tamanoGrilla = [&] {
        // The grid takes the height left after 1000 twips for the bars and the status bar. With H
        // = 5460 and S = 300 it is 4160 tall, and with W = 8275 it is 8175 wide. A negative size
        // keeps the grid's previous size.
        const double alto = H - 1000 - S, ancho = W - 100;
        if (alto >= 0 && ancho >= 0) g.resize(TwipsAPixelesX(ancho, *this), TwipsAPixelesY(alto, *this));
    };
    switch (alignCommandBar_) {
        // The command bar goes to the top, and the grid moves down by the bar's height.
        case 1:
            tamanoGrilla();
            PonAncho(*FrmComandos, g.Width());
            PonTop(*FrmComandos, 0);
            PonTop(g, TwY(FrmComandos->height(), *this));
            break;
        case 0:
        case 2:
        case 3:
        case 4:
            tamanoGrilla();
            // The bar's top is the grid's height plus 400 twips, counted from the control's top. A
            // grid 4160 tall puts the bar at 4560.
            PonTop(*FrmComandos, g.Height() + 400);
            PonAncho(*FrmComandos, g.Width());
            break;
        // Out-of-range values leave the bar where it stands. If both values are out of range, the
        // grid is not resized either.
        default:
            break;
    }
    switch (alignFilterBar_) {
        case 2:
            tamanoGrilla();
            // The filter bar goes under the grid, at the grid's height plus 600 twips.
            PonTop(*FrmFiltros, g.Height() + 600);
            PonAncho(*FrmFiltros, g.Width());
            break;
        case 0:
        case 1:
        case 3:
        case 4:
            tamanoGrilla();
            // The filter bar keeps its top, -60 twips by design, and only takes the grid's width.
            PonAncho(*FrmFiltros, g.Width());
            break;
        default:
            break;
    }
    // The progress bar sits 60 twips below the status bar's top, with its right edge 100 twips
    // from the control's. With W = 8275 and a width of 1800, its left edge is at 6375 twips.
    PonTop(*Pbar, TwY(StatusBar1->y(), *this) + 60);
    Pbar->move(TwipsAPixelesX(W - TwX(Pbar->width(), *this) - 100, *this), Pbar->y());
    // The cancel button is placed a progress-bar width plus 100 twips to the left of the progress
    // bar. Since both are 1800 twips wide, this leaves a 100-twip gap between them.
    CmdCancel->move(Pbar->x() - (Pbar->width() + TwipsAPixelesX(100, *this)), Pbar->y());
    // Raised so both draw above the status bar and any sibling that overlaps them.
    Pbar->raise();
    CmdCancel->raise();
}

}  // namespace qz
