// The incident window's start and keys: Load, the new-entry state, the user
// and status lists, the status choice, the window's keys, the command
// toolbar and the field boxes' focus, Enter and key filter.
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "incidents/FrmNovedades.h"
#include "incidents/NovedadesAlmacen.h"
#include "platform/controls/ClsControles.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/Toolbar.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/Textos.h"
#include "startup/AjustesGlobales.h"
#include "startup/Formatos.h"
#include "startup/FormularioBase.h"
#include "startup/IniciaSesion.h"

namespace qz {
namespace {

constexpr int vbKeyF2 = 113;
constexpr int vbKeyF5 = 116;

const char* const kContadores[] = {"HsActuales", "HsMantenimiento", "HsSemanales", "FhProximoMantenimiento",
                                   "FhUltimoMantenimiento"};

}  // namespace

std::function<int(const VbError&)> FrmNovedades::Reportero(const char* rutina) {
    return [rutina](const VbError& e) { return gUtil().ManejaError(e, 18, QString::fromLatin1(rutina)); };
}

QString FrmNovedades::UltimoEvento() {
    return NovedadesAlmacen(gConexion()).SiguienteNumeroNovedad(gUNegocio);
}

void FrmNovedades::Form_Load() {
    if (cargado_) return;
    cargado_ = true;
    // The opener's counters are those of the equipment it named.
    equipoContadores_ = CodigoMant.trimmed();
    ErrorAnswer pasos(Reportero("Form_Load"));
    pasos.Step([] {
        if (gConexion().Conectado()) return;
        QString cadenaConexion;
        IniciaSesion(false, QString(), cadenaConexion, 0);
    });
    // Without a connection the session has told the process to end.
    if (!gConexion().Conectado()) return;
    pasos.Step([this] { AlCargarFormulario(*this); });
    pasos.Step([this] { CargaUsuarios(); });
    pasos.Step([this] { InicializaNovedad(); });
    pasos.Step([this] { CargaEstados(); });
    pasos.Step([this] {
        if (Id.compare(QLatin1String("0"), Qt::CaseInsensitive) != 0) LeerNovedad();
    });
    pasos.Step([this] { AplicaBloqueMantenimiento(); });
    TomaContadoresMostrados();
    c_.Timer1->start();
}

void FrmNovedades::AplicaBloqueMantenimiento() {
    auto caja = [this](int i) -> CampoTexto& { return (*c_.TxtFields)(i); };
    if (CodigoMant.trimmed().isEmpty() && !ObligatorioMantenimiento) {
        AjustaDetalle(false);
        for (int i = 10; i <= 14; ++i) caja(i).setEnabled(false);
        return;
    }
    AjustaDetalle(true);
    for (int i = 10; i <= 17; ++i) caja(i).setEnabled(true);
    const QVariant* miembros[] = {&HsActuales, &HsMantenimiento, &HsSemanales, &FhProximoMantenimiento,
                                  &FhUltimoMantenimiento};
    for (int i = 0; i < 5; ++i) CampoSinCarga(kContadores[i]).SetText(gUtil().ValorATexto(*miembros[i]));
    CampoSinCarga("CodigoMant").SetText(CodigoMant);
    CampoSinCarga("FhUltimoMantenimiento").setEnabled(true);
    MuestraContadoresEquipo(true);
}

bool FrmNovedades::MuestraContadoresEquipo(bool conCuenta) {
    const std::optional<ContadoresEquipo> e = NovedadesAlmacen(gConexion()).LeeContadoresEquipo(CodigoMant);
    if (!e) return false;
    const std::pair<const char*, QString> valores[] = {
        {"HsActuales", e->HsActuales},
        {"HsMantenimiento", e->HsMantenimiento},
        {"HsSemanales", e->HsSemanales},
        {"FhProximoMantenimiento", e->FhProximoMantenimiento},
        {"FhUltimoMantenimiento", e->FhUltimoMantenimiento},
        {"HsMantenimientoEsp", e->HsMantenimientoEsp},
        {"FhProximoMantenimientoEsp", e->FhProximoMantenimientoEsp},
        {"FhUltimoMantenimientoEsp", e->FhUltimoMantenimientoEsp},
    };
    for (const auto& [campo, valor] : valores) CampoSinCarga(campo).SetText(valor);
    if (conCuenta) CampoSinCarga("Cuenta").SetText(e->Cuenta);
    return true;
}

void FrmNovedades::InicializaNovedad() {
    PasaPorAlto([this] { gControles().LimpiarControles(*this, std::nullopt, QStringLiteral("TxtFields")); });
    // The stopwatch at rest; "Play" and "Guardar" too, so that after an F2
    // while it ran the stopwatch can be started again.
    PasaPorAlto([this] {
        HabilitaReloj(true, false, false, true);
        lTimerActivo = false;
        lTimerPausa = false;
        for (QLabel* l : {c_.lblTimer, c_.lblInicio, c_.lblFin}) l->setText(QStringLiteral("00:00:00"));
    });
    PasaPorAlto([this] { setWindowTitle(QStringLiteral("Novedades")); });
    PasaPorAlto([this] { c_.cboUsuarios->setCurrentIndex(0); });
    PasaPorAlto([this] {
        for (QLabel* l : {c_.LblCuenta, c_.lblTarea, c_.lblEstado}) l->setText(QStringLiteral("..."));
    });
    PasaPorAlto([this] {
        const QDateTime ahora = Now();
        CampoSinCarga("Fecha").SetText(FormateaFecha(ahora, QStringLiteral("dd/mm/yyyy")));
        CampoSinCarga("Hora").SetText(FormateaFecha(ahora, QStringLiteral("hh:mm:ss")));
    });
    // Refused while the window is not visible yet.
    PasaPorAlto([this] { CampoSinCarga("Fecha").SetFocus(); });
    // A failure leaves the number box as it was; a connection closed (a save
    // told stored as its session was lost) has no number to give, and its
    // box has said so.
    if (gConexion().Conectado())
        RunStep([this] { CampoSinCarga("Numero").SetText(UltimoEvento()); }, Reportero("UltimoEvento"));
    PasaPorAlto([this] {
        if (ObligatorioMantenimiento) CampoSinCarga("FhUltimoMantenimiento").setEnabled(true);
    });
    MarcaSinCambios();
}

void FrmNovedades::CargaUsuarios() {
    ErrorAnswer pasos(Reportero("CargaUsuarios"));
    pasos.Step([this] {
        c_.cboUsuarios->clear();
        c_.cboUsuarios->addItem(QString());
    });
    QStringList usuarios;
    pasos.Step([&] { usuarios = NovedadesAlmacen(gConexion()).UsuariosNovedades(); });
    for (const QString& u : usuarios) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        c_.cboUsuarios->addItem(u);
    }
}

void FrmNovedades::CargaEstados() {
    FlexGrid& g = *c_.MSFlexGrid1;
    PasaPorAlto([&] {
        g.Clear();
        g.SetFixedRows(0);
        g.SetFixedCols(0);
        g.SetCols(1);
        g.SetRows(1);
        g.SetColWidth(0, g.Width());
    });
    std::vector<EstadoNovedad> estados;
    PasaPorAlto([&] { estados = NovedadesAlmacen(gConexion()).EstadosNovedades(); });
    QFont negrita = g.font();
    negrita.setBold(true);
    for (const EstadoNovedad& e : estados) {
        PasaPorAlto([&] {
            const int fila = g.Rows() - 1;
            g.SetTextMatrix(fila, 0, e.Codigo + QStringLiteral(" - ") + e.Descripcion);
            g.SetRow(fila);
            g.SetCol(0);
            if (e.Color) g.SetCellBackColor(*e.Color);
            g.SetCellForeColor(0);
            g.setFont(negrita);
            g.AddItem(QString());
        });
    }
    // The spare row goes; an empty table leaves no row at all.
    PasaPorAlto([&] {
        if (estados.empty())
            g.SetRows(0);
        else
            g.RemoveItem(g.Rows() - 1);
    });
    PasaPorAlto([this] { AnchoEstados(); });
}

// Every status shows whole: the grid and its column widen to the longest
// text in bold, and the window with them where this machine's fonts need it.
void FrmNovedades::AnchoEstados() {
    FlexGrid& g = *c_.MSFlexGrid1;
    const QFontMetrics fm(g.font());
    int texto = 0;
    for (int r = 0; r < g.Rows(); ++r) texto = std::max(texto, fm.horizontalAdvance(g.TextMatrix(r, 0)));
    const int celda = texto + 8;  // the cell's margins and grid lines
    const int barra = g.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &g);
    const int ancho = celda + 2 * g.frameWidth() + barra;
    if (ancho > g.width()) {
        // The window grows by what the list grows: the detail beside it keeps its width.
        setFixedSize(width() + ancho - g.width(), height());
        g.setFixedWidth(ancho);
    }
    g.SetColWidth(0, std::max(g.ColWidth(0), PixelesATwipsX(celda, g)));
}

void FrmNovedades::MSFlexGrid1_Click() {
    PasaPorAlto([this] {
        FlexGrid& g = *c_.MSFlexGrid1;
        const QString texto = g.Rows() > 0 ? g.TextMatrix(g.Row(), 0) : QString();
        const qsizetype corte = texto.indexOf(QStringLiteral(" - "), 0, Qt::CaseInsensitive);
        const QString codigo = corte < 0 ? texto : texto.left(corte);
        const QString descripcion = corte < 0 ? QString() : texto.mid(corte + 3);
        CampoSinCarga("CodigoEstado").SetText(codigo.trimmed());
        c_.lblEstado->setText(descripcion.trimmed());
    });
}

void FrmNovedades::Form_KeyDown(int& KeyCode, int) {
    switch (KeyCode) {
        case vbKeyF2:
            KeyCode = 0;
            GrabarNovedad();
            break;
        case vbKeyF5:
            KeyCode = 0;
            ConsultarCampoNovedad();
            break;
        case vbKeyEscape:
            KeyCode = 0;
            Descarga();
            break;
        case vbKeyReturn:
            // Enter presses the focused button, as Space does.
            if (focusWidget() == c_.CmdCalcularVisita) {
                KeyCode = 0;
                c_.CmdCalcularVisita->click();
            }
            break;
        default:
            break;
    }
}

void FrmNovedades::TBar_ButtonClick(const QString& Key) {
    if (EsIgual(Key, "Consultar"))
        ConsultarCampoNovedad();
    else if (EsIgual(Key, "Guardar"))
        GrabarNovedad();
    else if (EsIgual(Key, "Salir"))
        Descarga();
}

// A typed entry is dropped only when the user says so.
void FrmNovedades::Descarga() {
    if (!cambios_.PermiteCerrar()) return;
    reject();
}

// What the user can change of the entry: the boxes, the assignee and the priority.
QStringList FrmNovedades::Instantanea() const {
    QStringList s;
    for (const CampoTexto* caja : c_.TxtFields->Elementos()) s << caja->Text();
    s << QString::number(c_.cboUsuarios->currentIndex()) << QString::number(Prioridad());
    return s;
}

void FrmNovedades::TxtFields_GotFocus(int Index) {
    PasaPorAlto([&] {
        CampoTexto& caja = (*c_.TxtFields)(Index);
        CampoActual = &caja;
        Boton(*c_.TBar, QStringLiteral("Consultar"))->setEnabled(!caja.Tag.isEmpty());
        caja.selectAll();
    });
}

void FrmNovedades::TxtFields_KeyDown(int Index, int& KeyCode, int) {
    if (KeyCode != vbKeyReturn) return;
    CampoTexto& caja = (*c_.TxtFields)(Index);
    if (EsIgual(caja.DataField, "Detalle")) return;  // a line break
    const StepResult r = RunStep(
        [&] {
            ValidaCampoNovedad(caja);
            if (lHayError) return;
            // The user's Enter, not the save's check of the box: the save never drops what is typed.
            if (EsIgual(caja.DataField, "CodigoMant")) LlamaEquipoDeNuevo();
            gControles().NavegaTecla(KeyCode, &caja);
        },
        Reportero("TxtFields_KeyDown"));
    if (r != StepResult::Done) lHayError = true;
    KeyCode = 0;  // Enter is the box's: it never presses a button of the window
}

void FrmNovedades::TxtFields_KeyPress(int Index, int& KeyAscii) {
    CampoTexto& caja = (*c_.TxtFields)(Index);
    if (EsIgual(caja.DataField, "Detalle")) return;
    gControles().FiltraTecla(caja, KeyAscii);
}

}  // namespace qz
