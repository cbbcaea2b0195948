/*
 * Runs the column-chooser dialog. Form_Load fills a multi-select list from the field globals
 * through CargaListaSeleccion, the up and down images reorder the current entry, and applying
 * hands the list's texts and selections to AplicaSeleccion, whose result is written to the globals
 * before the dialog accepts. The three image labels act as buttons through eventFilter, which
 * turns presses and releases into the MouseDown, MouseUp and Click handlers. Holding an arrow
 * repeats its move until the release, and Cancelar ends true for any close except through Aplicar
 * or Todas.
 */
#include "grids/FrmCampos.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

#include "platform/controls/ControlVb.h"
#include "platform/services/ErrorAnswer.h"
#include "startup/Formatos.h"

namespace qz {
namespace {

constexpr int kEsperaMovimiento = 100;  // ms between the moves of a held image

// Makes a label that shows a standard style icon at 20 by 20 pixels and stands in for a button;
// its clicks come through eventFilter.
QLabel* Imagen(QWidget* padre, const char* nombre, QStyle::StandardPixmap icono, const QString& tip) {
    auto* l = new QLabel(padre);
    l->setObjectName(QLatin1String(nombre));
    l->setPixmap(padre->style()->standardIcon(icono).pixmap(20, 20));
    l->setAlignment(Qt::AlignCenter);
    l->setToolTip(tip);
    return l;
}

// The frame shown around an image while it is held or pointed at.
QFrame* Marco(QWidget* padre, const char* nombre) {
    auto* f = new QFrame(padre);
    f->setObjectName(QLatin1String(nombre));
    f->setFrameShape(QFrame::Box);
    f->setFrameShadow(QFrame::Plain);
    f->setLineWidth(1);
    f->hide();
    return f;
}

}  // namespace

// EsperaRepeticion is the only wait Mantiene uses between moves, and it starts as a call to
// Espera.
FrmCampos::FrmCampos(QWidget* parent) : QDialog(parent), EsperaRepeticion([](int ms) { Espera(ms); }) {
    setObjectName(QStringLiteral("FrmCampos"));
    setWindowTitle(QStringLiteral("Columnas"));
    CreaControles();
}

void FrmCampos::CreaControles() {
    // Sizes and places are given in twips and converted for this dialog. Each frame sits 30 twips
    // outside its image on every side, so it outlines the image when shown.
    setFixedSize(TwipsAPixelesX(4560, *this), TwipsAPixelesY(5640, *this));
    Label1 = new QLabel(QStringLiteral("Seleccionar Columnas"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont negrita = Label1->font();
    negrita.setBold(true);
    Label1->setFont(negrita);
    ColocaTwips(*Label1, 120, 120, 3400, 300);
    Shape1 = Marco(this, "Shape1");
    ColocaTwips(*Shape1, 4020, 60, 420, 420);
    ImgCancelar = Imagen(this, "ImgCancelar", QStyle::SP_TitleBarCloseButton, QStringLiteral("Cerrar"));
    ColocaTwips(*ImgCancelar, 4050, 90, 360, 360);
    LstCampos = new QListWidget(this);
    LstCampos->setObjectName(QStringLiteral("LstCampos"));
    LstCampos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ColocaTwips(*LstCampos, 120, 480, 3700, 3900);
    shpSubir = Marco(this, "shpSubir");
    ColocaTwips(*shpSubir, 3900, 1860, 480, 480);
    ImgSubir = Imagen(this, "ImgSubir", QStyle::SP_ArrowUp, QString());
    ColocaTwips(*ImgSubir, 3930, 1890, 420, 420);
    shpBajar = Marco(this, "shpBajar");
    ColocaTwips(*shpBajar, 3900, 2460, 480, 480);
    ImgBajar = Imagen(this, "ImgBajar", QStyle::SP_ArrowDown, QString());
    ColocaTwips(*ImgBajar, 3930, 2490, 420, 420);
    Label2 = new QLabel(QStringLiteral("Control o Mayúscula para selección Múltiple"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    ColocaTwips(*Label2, 120, 4440, 4300, 300);
    cmdAplicar = new QPushButton(QStringLiteral("&Aplicar Seleccón"), this);
    cmdAplicar->setObjectName(QStringLiteral("cmdAplicar"));
    ColocaTwips(*cmdAplicar, 120, 4860, 2200, 420);
    cmdTodos = new QPushButton(QStringLiteral("&Todas"), this);
    cmdTodos->setObjectName(QStringLiteral("cmdTodos"));
    ColocaTwips(*cmdTodos, 2460, 4860, 1360, 420);
    // With autoDefault off, a focused button does not become the dialog's default, so pressing
    // Enter does not apply the selection.
    cmdAplicar->setAutoDefault(false);
    cmdTodos->setAutoDefault(false);
    connect(cmdAplicar, &QPushButton::clicked, this, &FrmCampos::cmdAplicar_Click);
    connect(cmdTodos, &QPushButton::clicked, this, &FrmCampos::cmdTodos_Click);
    // Labels send no click signals, so the three images are watched by this dialog's eventFilter.
    for (QLabel* imagen : {ImgSubir, ImgBajar, ImgCancelar}) imagen->installEventFilter(this);
}

// ---- Load -------------------------------------------------------------------------------

void FrmCampos::Form_Load() {
    // Cancelar starts false on each load; done sets it for any close other than an accept.
    Cancelar = false;
    LstCampos->clear();
    PasaPorAlto([&] {
        const ListaSeleccion lista = CargaListaSeleccion(gCampos, gCamposSel, gOrdinalSel);
        // The key column is kept for cmdAplicar_Click, which passes it back to AplicaSeleccion
        // together with the entries.
        columnaClave_ = lista.ColumnaClave;
        // The list was just cleared, so unless there are no entries, Refleja rebuilds its items
        // and makes the first one current.
        Refleja(lista.Entradas, 0);
    });
}

// Reads the list back in its shown order, each item's text with whether it is selected; the moves
// and AplicaSeleccion work on this state.
std::vector<EntradaCampo> FrmCampos::Entradas() const {
    std::vector<EntradaCampo> entradas;
    for (int i = 0; i < LstCampos->count(); ++i)
        entradas.push_back({LstCampos->item(i)->text(), LstCampos->item(i)->isSelected()});
    return entradas;
}

// The list shows the entries; the current entry moves without touching the selection.
void FrmCampos::Refleja(const std::vector<EntradaCampo>& entradas, int actual) {
    // Items are rebuilt only when the count differs. Otherwise the existing items take the new
    // texts and selections in place, as after a move, which keeps the count.
    if (LstCampos->count() != static_cast<int>(entradas.size())) {
        LstCampos->clear();
        for (const EntradaCampo& e : entradas) LstCampos->addItem(e.Texto);
    }
    for (int i = 0; i < LstCampos->count(); ++i) {
        QListWidgetItem* item = LstCampos->item(i);
        item->setText(entradas[i].Texto);
        item->setSelected(entradas[i].Elegida);
    }
    if (actual >= 0 && actual < LstCampos->count()) {
        // NoUpdate makes the row current without selecting or deselecting anything. An actual
        // outside the list, such as -1, leaves the current row as it was.
        LstCampos->setCurrentRow(actual, QItemSelectionModel::NoUpdate);
        LstCampos->scrollToItem(LstCampos->item(actual));
    }
}

// ---- Moves ------------------------------------------------------------------------------

void FrmCampos::Mueve(int (*mueve)(std::vector<EntradaCampo>&, int)) {
    // The move works on a copy of the entries and on the current row, which is -1 when there is
    // none. The list is redrawn only when the returned row differs.
    std::vector<EntradaCampo> entradas = Entradas();
    const int p = LstCampos->currentRow();
    const int nueva = mueve(entradas, p);
    if (nueva != p) Refleja(entradas, nueva);
}

void FrmCampos::ImgSubir_Click() {
    Mueve(&SubeEntrada);
}

void FrmCampos::ImgBajar_Click() {
    Mueve(&BajaEntrada);
}

// Held: one wait, then a move and a wait while the button stays down; the
// release (seen between the moves) ends it.
void FrmCampos::Mantiene(QFrame& forma, void (FrmCampos::*mueve)()) {
    // The frame marks the held arrow until Suelta hides it.
    forma.show();
    repitiendo_ = true;
    EsperaRepeticion(kEsperaMovimiento);
    // The loop runs inside the press's own event handling, so eventFilter returns from the press
    // only when the hold ends. processEvents delivers the release, whose Suelta clears
    // repitiendo_, and done clears it as well if the dialog closes meanwhile.
    while (repitiendo_) {
        QCoreApplication::processEvents();
        (this->*mueve)();
        EsperaRepeticion(kEsperaMovimiento);
    }
}

void FrmCampos::Suelta(QFrame& forma) {
    forma.hide();
    repitiendo_ = false;
}

void FrmCampos::ImgSubir_MouseDown(int Button) {
    // Only a button value of 1, as BotonRaton reports it, starts or ends a hold.
    if (Button == 1) Mantiene(*shpSubir, &FrmCampos::ImgSubir_Click);
}

void FrmCampos::ImgSubir_MouseUp(int Button) {
    if (Button == 1) Suelta(*shpSubir);
}

void FrmCampos::ImgBajar_MouseDown(int Button) {
    if (Button == 1) Mantiene(*shpBajar, &FrmCampos::ImgBajar_Click);
}

void FrmCampos::ImgBajar_MouseUp(int Button) {
    if (Button == 1) Suelta(*shpBajar);
}

// ---- Apply and close --------------------------------------------------------------------

void FrmCampos::cmdAplicar_Click() {
    Cancelar = false;
    // Relies on columnaClave_ from Form_Load, so the dialog must have loaded first.
    const ResultadoSeleccion r = AplicaSeleccion({Entradas(), columnaClave_});
    gCamposSel = r.CamposSel;
    gOrdinalSel = r.OrdinalSel;
    gCamposOrden = r.CamposOrden;
    accept();
}

void FrmCampos::cmdTodos_Click() {
    // Selects every item and applies at once, which also closes the dialog.
    LstCampos->selectAll();
    cmdAplicar_Click();
}

void FrmCampos::ImgCancelar_Click() {
    Cancelar = true;
    reject();
}

void FrmCampos::done(int r) {
    // Any close other than accept, such as Escape or the window's close, counts as a cancel.
    // Clearing repitiendo_ also ends a hold in progress.
    if (r != QDialog::Accepted) Cancelar = true;
    repitiendo_ = false;
    QDialog::done(r);
}

// The images act as buttons: pressed, released over them, pointed at.
bool FrmCampos::eventFilter(QObject* watched, QEvent* event) {
    auto* imagen = qobject_cast<QLabel*>(watched);
    // Only the image labels are handled here; other objects go to the base filter.
    if (!imagen) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::Enter:
            // Only the close image shows its frame on hover; the arrows' frames show while they
            // are held.
            if (imagen == ImgCancelar) Shape1->show();
            break;
        case QEvent::Leave:
            if (imagen == ImgCancelar) Shape1->hide();
            break;
        case QEvent::MouseButtonPress: {
            const int boton = BotonRaton(static_cast<QMouseEvent*>(event)->button());
            if (imagen == ImgSubir) ImgSubir_MouseDown(boton);
            if (imagen == ImgBajar) ImgBajar_MouseDown(boton);
            // The press is consumed, and for an arrow this return comes only after the hold ends.
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            const int boton = BotonRaton(e->button());
            if (imagen == ImgSubir) ImgSubir_MouseUp(boton);
            if (imagen == ImgBajar) ImgBajar_MouseUp(boton);
            // MouseUp runs first, so any release ends a hold. The click follows only for button 1
            // released inside the image, so moving off the image before releasing cancels it.
            // After a hold on an arrow, a release inside it moves once more as a click.
            if (boton != 1 || !imagen->rect().contains(e->position().toPoint())) return true;
            if (imagen == ImgSubir) ImgSubir_Click();
            if (imagen == ImgBajar) ImgBajar_Click();
            if (imagen == ImgCancelar) ImgCancelar_Click();
            return true;
        }
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qz
