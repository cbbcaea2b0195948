/*
 * A modal search window for picking a document. The caller sets TC and Filtro, calls Muestra, then
 * reads NroComprobante, IdComplemento or Proveedor. Muestra resets the controls and runs
 * ConsultaCptes, which clears the list, lays out the columns for the document type and adds one
 * item per recordset row, letting the event loop run after each row. A run counter and a guarded
 * pointer let a newer search, or the window's deletion, end an older fill. Acepta maps the chosen
 * item's columns onto the result fields by TC; "OC" gathers every checked item. One shared
 * instance is kept, built by Instancia and freed by Libera or the destructor.
 */
#include "documents/FrmConsComprobantes.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "documents/ColumnasConsulta.h"
#include "documents/ImagenesConsulta.h"
#include "platform/controls/ControlVb.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/ListView.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Textos.h"
#include "startup/FormularioBase.h"

namespace qz {
namespace {

// The destructor clears this pointer when it deletes the shared window, so a deletion made
// elsewhere leaves no stale pointer behind.
FrmConsComprobantes* gInstancia = nullptr;

// Each box starts with its prompt text, which Form_Load puts back on every load.
QLineEdit* Caja(QWidget* padre, const char* nombre, const QString& texto, const QString& ayuda) {
    auto* c = new QLineEdit(texto, padre);
    c->setObjectName(QLatin1String(nombre));
    c->setToolTip(ayuda);
    return c;
}

// No button of the window is its default: Enter acts only where the handlers say.
QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

}  // namespace

FrmConsComprobantes::FrmConsComprobantes(ClsConexion& conexion, QWidget* parent)
    : QDialog(parent), conexion_(conexion), almacen_(conexion) {
    setObjectName(QStringLiteral("FrmConsComprobantes"));
    setWindowTitle(QStringLiteral("Consulta de Comprobantes"));
    // A fixed-size dialog with a title and a close button only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    CreaControles();
}

FrmConsComprobantes::~FrmConsComprobantes() {
    if (gInstancia == this) gInstancia = nullptr;
}

FrmConsComprobantes& FrmConsComprobantes::Instancia() {
    if (!gInstancia) gInstancia = new FrmConsComprobantes(gConexion());
    return *gInstancia;
}

void FrmConsComprobantes::Libera() {
    delete gInstancia;
    gInstancia = nullptr;
}

void FrmConsComprobantes::CreaControles() {
    // The sizes are given in twips and turned into pixels for the window's screen.
    setFixedSize(TwipsAPixelesX(9090, *this), TwipsAPixelesY(4995, *this));
    ImageList1 = new ImageList(this);
    CargaImagenesConsulta(*ImageList1);
    ListView1 = new ListView(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setIcons(ImageList1);
    ListView1->setSmallIcons(ImageList1);
    ListView1->setColumnHeaderIcons(ImageList1);
    ColocaTwips(*ListView1, 0, 480, 9015, 4095);
    CmdAceptar = Boton(this, "CmdAceptar", QStringLiteral("&Aceptar"));
    ColocaTwips(*CmdAceptar, 2198, 4680, 2055, 255);
    CmdCancelar = Boton(this, "CmdCancelar", QStringLiteral("&Cancelar"));
    ColocaTwips(*CmdCancelar, 4838, 4680, 2055, 255);
    TxtNombre = Caja(this, "TxtNombre", kBuscarNombre, QStringLiteral("Ingrese parte del nombre buscado"));
    ColocaTwips(*TxtNombre, 120, 120, 3615, 285);
    TxtNumero = Caja(this, "TxtNumero", kBuscarNumero, QStringLiteral("Ingrese parte del numero buscado"));
    ColocaTwips(*TxtNumero, 3840, 120, 3495, 285);
    CmdBuscar = Boton(this, "CmdBuscar", QStringLiteral("&Buscar"));
    ColocaTwips(*CmdBuscar, 7440, 120, 1575, 255);
    // Tab goes from the list to Aceptar, Cancelar, the name box, the number box and Buscar.
    setTabOrder(ListView1, CmdAceptar);
    setTabOrder(CmdAceptar, CmdCancelar);
    setTabOrder(CmdCancelar, TxtNombre);
    setTabOrder(TxtNombre, TxtNumero);
    setTabOrder(TxtNumero, CmdBuscar);
    ListView1->setFocus();

    connect(CmdBuscar, &QPushButton::clicked, this, &FrmConsComprobantes::CmdBuscar_Click);
    connect(CmdAceptar, &QPushButton::clicked, this, &FrmConsComprobantes::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmConsComprobantes::CmdCancelar_Click);
    connect(ListView1, &ListView::DblClick, this, &FrmConsComprobantes::ListView1_DblClick);
    connect(ListView1, &ListView::KeyDown, this, &FrmConsComprobantes::ListView1_KeyDown);
    connect(ListView1, &ListView::ColumnClick, this, &FrmConsComprobantes::ListView1_ColumnClick);
    // One filter serves both boxes; eventFilter treats any watched object other than TxtNombre as
    // TxtNumero.
    TxtNombre->installEventFilter(this);
    TxtNumero->installEventFilter(this);
}

int FrmConsComprobantes::Muestra() {
    // Every showing runs the query again with the current TC and Filtro before the modal loop
    // starts.
    Form_Load();
    return Dialogs().ShowModal(*this);
}

// ---- Window -------------------------------------------------------------------------------

// The controls come back as designed on every load; the public members stay.
void FrmConsComprobantes::Form_Load() {
    cargado_ = true;
    ListView1->setSorted(false);
    ListView1->setSortKey(0);
    ListView1->setSortOrder(ListView::lvwAscending);
    TxtNombre->setText(kBuscarNombre);
    TxtNumero->setText(kBuscarNumero);
    ListView1->setFocus();
    ConsultaCptes();
}

void FrmConsComprobantes::Form_Unload() {
    cargado_ = false;
    ListView1->ClearItems();
    // The items were freed, so the pointer to the last added one is cleared too.
    itmx_ = nullptr;
    hide();
}

// Aceptar, Cancelar and Escape, through reject, all end here, so the list is emptied and the
// window hidden before the dialog's result is set.
void FrmConsComprobantes::done(int r) {
    Form_Unload();
    QDialog::done(r);
}

// Enter clicks only the button that has the focus (the window has no default
// button); Escape goes on to the dialog's own reject, which leaves as Cancelar does.
void FrmConsComprobantes::keyPressEvent(QKeyEvent* e) {
    const int tecla = CodigoTeclaDe(*e);
    if (tecla == vbKeyReturn) {
        // With the focus on anything else, Enter is swallowed; the list acts on Enter through its
        // own KeyDown signal.
        if (auto* b = qobject_cast<QPushButton*>(focusWidget())) b->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool FrmConsComprobantes::eventFilter(QObject* watched, QEvent* event) {
    // Focus that comes back with the window's reactivation is left to the box, so a selection the
    // user made there stays.
    if (event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
        // The box's own focus handling first: it would select everything after us.
        watched->event(event);
        watched == TxtNombre ? TxtNombre_GotFocus() : TxtNumero_GotFocus();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        // The handlers see the character code, so Enter moves the focus from the name box to the
        // number box, and from there to Buscar.
        int tecla = CodigoCaracterDe(*static_cast<QKeyEvent*>(event));
        watched == TxtNombre ? TxtNombre_KeyPress(tecla) : TxtNumero_KeyPress(tecla);
        // Enter only moves the focus on: passed to the window it would click Buscar at once.
        if (tecla == vbKeyReturn) return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Handlers -----------------------------------------------------------------------------

void FrmConsComprobantes::CmdBuscar_Click() {
    ConsultaCptes();
}

void FrmConsComprobantes::CmdAceptar_Click() {
    // The window closes as accepted however the step ends, since done follows unconditionally.
    RunStep([this] { Acepta(); }, [this](const VbError& e) { return conexion_.ControlaError(e); });
    done(QDialog::Accepted);
}

void FrmConsComprobantes::CmdCancelar_Click() {
    done(QDialog::Rejected);
}

void FrmConsComprobantes::ListView1_DblClick() {
    CmdAceptar_Click();
}

void FrmConsComprobantes::ListView1_KeyDown(int& KeyCode, int) {
    if (KeyCode == vbKeyReturn) CmdAceptar_Click();
}

// Every click sorts by the clicked column and turns the previous direction round.
void FrmConsComprobantes::ListView1_ColumnClick(int index) {
    ListView1->setSorted(true);
    // Column indices start at 1 and sort keys at 0.
    ListView1->setSortKey(index - 1);
    // Form_Load leaves the order ascending, so the first click after a load sorts descending.
    ListView1->setSortOrder(ListView1->SortOrder() == ListView::lvwAscending ? ListView::lvwDescending
                                                                             : ListView::lvwAscending);
}

void FrmConsComprobantes::TxtNombre_GotFocus() {
    // Only up to the trimmed length is selected: for "abc  " the first 3 characters are.
    TxtNombre->setSelection(0, static_cast<int>(TxtNombre->text().trimmed().size()));
}

void FrmConsComprobantes::TxtNumero_GotFocus() {
    TxtNumero->setSelection(0, static_cast<int>(TxtNumero->text().trimmed().size()));
}

void FrmConsComprobantes::TxtNombre_KeyPress(int& KeyAscii) {
    if (KeyAscii == vbKeyReturn) TxtNumero->setFocus();
}

void FrmConsComprobantes::TxtNumero_KeyPress(int& KeyAscii) {
    if (KeyAscii == vbKeyReturn) CmdBuscar->setFocus();
}

// ---- Accept -------------------------------------------------------------------------------

void FrmConsComprobantes::Acepta() {
    ListItem* elegido = ListView1->SelectedItem();
    // With no selection, only NroComprobante is cleared; the other result fields keep their
    // values.
    if (!elegido) {
        NroComprobante.clear();
        return;
    }
    const auto columna = [](const ListItem& item, int n) {
        // Column 1 is the item's text; column n beyond it is sub-item n - 1.
        return n == 1 ? item.Text() : item.SubItems(n - 1);
    };
    if (EsUno(TC, {"OT", "NP", "FC", "RM", "ND", "NC", "NCFP", "OP", "FP", "GF"})) {
        NroComprobante = columna(*elegido, 2);
        IdComplemento = columna(*elegido, 3);
    } else if (EsUno(TC, {"FCC", "NCC", "NCPE", "NDPR", "NCCP", "NDC", "RMC"})) {
        NroComprobante = columna(*elegido, 2);
        Proveedor = columna(*elegido, 3);
    } else if (EsIgual(TC, "PR")) {
        NroComprobante = columna(*elegido, 2);
        IdComplemento = QStringLiteral("0");
    } else if (EsIgual(TC, "T3")) {
        NroComprobante = columna(*elegido, 1);
        IdComplemento = QStringLiteral("0");
    } else if (EsIgual(TC, "OC")) {
        NroComprobante.clear();
        IdComplemento = QStringLiteral("0");
        bool marcado = false;
        // For "OC", the column 3 numbers of every checked item are joined with commas, for example
        // "12,15"; with none checked, the selected item's number is used.
        for (int i = 1; i <= ListView1->ItemCount(); ++i) {
            const ListItem& item = *ListView1->Item(i);
            if (!item.Checked()) continue;
            if (!NroComprobante.isEmpty()) NroComprobante += QLatin1Char(',');
            NroComprobante += columna(item, 3);
            marcado = true;
        }
        if (!marcado) NroComprobante = columna(*elegido, 3);
    } else {
        NroComprobante = columna(*elegido, 2);
    }
}

// ---- Images and columns -------------------------------------------------------------------

std::int16_t FrmConsComprobantes::ObtieneIndiceImagen(const QString& tc) const {
    // Images are numbered from 1 and matched by trimmed tag. An unknown type falls back to
    // "Generico", and to -1 when that tag is absent too, which ends the recursion.
    for (int i = 1; i <= ImageList1->Count(); ++i)
        if (EsIgual(ImageList1->Tag(i).trimmed(), tc.trimmed())) return static_cast<std::int16_t>(i);
    return EsIgual(tc, "Generico") ? std::int16_t{-1} : ObtieneIndiceImagen(QStringLiteral("Generico"));
}

void FrmConsComprobantes::Encolumnar() {
    ErrorAnswer pasos(
        [this](const VbError& e) { return conexion_.ControlaError(e, 18, QStringLiteral("Encolumnar")); });
    pasos.Step([this] { ListView1->ClearColumnHeaders(); });
    QString tc;
    pasos.Step([&] { tc = TC; });
    // Layout 6 is used when NumeroDisposicion fails.
    int numero = 6;
    pasos.Step([&] { numero = NumeroDisposicion(tc); });
    for (const ColumnaConsulta& c : ColumnasDisposicion(numero)) {
        double ancho = 0;
        pasos.Step(
            [&] { ancho = PixelesATwipsX(fontMetrics().horizontalAdvance(QString(c.Equis, 'X')), *this); });
        pasos.Step([&] { ListView1->AddColumnHeader(QString(), c.Texto, ancho); });
    }
}

int FrmConsComprobantes::ReportaConsulta(const VbError& e) {
    // An invalid-property-value error is ignored so the fill goes on; every other error goes to
    // ControlaError.
    return e.Number == kErrInvalidPropertyValue ? vbIgnore : conexion_.ControlaError(e);
}

// ---- The query ----------------------------------------------------------------------------

void FrmConsComprobantes::ConsultaCptes() {
    // Each run takes a new number, and the guarded pointer notices if the window is deleted while
    // events run.
    const std::uint64_t corrida = ++corrida_;
    const QPointer<FrmConsComprobantes> vivo(this);
    ErrorAnswer pasos([this](const VbError& error) { return ReportaConsulta(error); });
    EstadoConsulta e{TC, Filtro, false};
    QString cond, sql;
    pasos.Step([this] {
        itmx_ = nullptr;
        ListView1->ClearItems();
        ListView1->setMultiSelect(false);
        ListView1->setCheckboxes(false);
    });
    pasos.Step([&] {
        // Resolving the filter word may change TC and the pending flag, which the later steps
        // read.
        ResuelvePalabraFiltro(e);
        TC = e.TC;
        pendiente_ = e.Pendiente;
    });
    pasos.Step([this] {
        if (EsIgual(TC, "OC")) ListView1->setCheckboxes(true);
    });
    pasos.Step([this] { Encolumnar(); });
    pasos.Step([this] { AlCargarFormulario(*this); });
    pasos.Step([this] { ConfiguraFormulario(*this); });
    if (!vivo || !Vigente(corrida)) return;  // the set-up let the event loop run
    pasos.Step([&] { cond = CondicionBusqueda(conexion_, TxtNombre->text(), TxtNumero->text()); });
    pasos.Step([&] {
        e = EstadoConsulta{TC, Filtro, pendiente_};
        sql = TextoConsultaCptes(conexion_, e, cond);
        // The filter is written back as the query text builder left it.
        Filtro = e.Filtro;
    });
    // A failed step that ends the run stops here; any other outcome than Done means no recordset
    // was opened, and the loop is skipped.
    if (!pasos.Step([&] { almacen_.AbreLista(sql, rs_); })) return;
    const bool abierto = pasos.Last() == StepResult::Done;
    while (abierto) {
        bool fin = true;
        if (!pasos.Step([&] { fin = rs_->EOF_(); })) return;
        if (fin) break;
        if (!LlenaFila(pasos)) return;
        if (!pasos.Step([&] { rs_->MoveNext(); })) return;
        // Letting events run here is what allows Buscar or closing the window in the middle of a
        // fill.
        QCoreApplication::processEvents();
        // A new search or the unloading ends this fill.
        if (!vivo || !Vigente(corrida)) return;
    }
    pasos.Step([this] {
        // Rows arrive with their first text only: a sorted list sorts them again.
        if (ListView1->Sorted()) ListView1->setSorted(true);
        // Items held back while the rows came in are shown, and the recordset is closed.
        ListView1->MuestraPendientes();
        almacen_.CierraLista(rs_);
    });
}

bool FrmConsComprobantes::LlenaFila(ErrorAnswer& pasos) {
    ado::Recordset& rs = *rs_;
    const EstadoConsulta e{TC, Filtro, pendiente_};
    int indice = 0;
    bool omite = false;
    pasos.Step([&] { indice = ObtieneIndiceImagen(EtiquetaIcono(TC, rs)); });
    pasos.Step([&] {
        // A pending order row gets the "Aprobado" icon, and is left out entirely when
        // SinPreparacion says so.
        if (!EsPedidoPendiente(e, rs)) return;
        omite = SinPreparacion(rs);
        indice = ObtieneIndiceImagen(QStringLiteral("Aprobado"));
    });
    // A row that is left out adds no item; the result still tells whether the fill may continue.
    if (omite) return !pasos.Left();
    pasos.Step([&] {
        // The pointer is cleared first, so a failed AddItem leaves it null and the column loop
        // below is skipped.
        itmx_ = nullptr;
        itmx_ = ListView1->AddItem(QString(), QString(), indice, indice);
    });
    for (int c = 1; c <= 6 && itmx_; ++c)
        pasos.Step([&] {
            const std::optional<QString> texto = TextoColumna(TC, c, rs, almacen_);
            // A column with no text for this type leaves its cell empty.
            if (!texto) return;
            if (c == 1)
                itmx_->setText(*texto);
            else
                itmx_->setSubItems(c - 1, *texto);
        });
    // False when an error answer left the fill; ConsultaCptes then stops without closing the
    // recordset.
    return !pasos.Left();
}

}  // namespace qz
