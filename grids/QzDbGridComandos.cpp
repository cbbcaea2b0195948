// The commands of the grid's bars: the page buttons and the paging keys, the
// page-size box, the ordering images, the mode menus and the buttons of the
// filter bar. The search (QzDbGridBusqueda.cpp), the column chooser
// (QzDbGridColumnas.cpp) and the spreadsheet export have their own modules.
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include "grids/ExportaPlanilla.h"
#include "grids/QzDbGrid.h"
#include "platform/controls/ControlVb.h"
#include "platform/controls/FlexGrid.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "startup/Formatos.h"

namespace qz {
namespace {

constexpr int kTeclaEnter = 13;
constexpr int kTeclaRePag = 33;
constexpr int kTeclaAvPag = 34;
constexpr int kTeclaArriba = 38;
constexpr int kTeclaAbajo = 40;

}  // namespace

// ---- Page buttons -------------------------------------------------------------------------------

void QzDbGrid::cmdPrimero_Click() {
    const auto comando = Comando();
    if (modelo_.PaginaActual() < 2) return;
    modelo_.SetPaginaActual(1);
    MuestraPaginaActual();
}

void QzDbGrid::cmdAnterior_Click() {
    const auto comando = Comando();
    if (modelo_.PaginaActual() < 2) return;
    modelo_.SetPaginaActual(modelo_.PaginaActual() - 1);
    // From past the end it lands on the last page.
    if (modelo_.PaginaActual() >= modelo_.UltimaPagina())
        HastaLaUltima([this] { MuestraPaginaActual(); });
    else
        MuestraPaginaActual();
}

void QzDbGrid::cmdSiguiente_Click() {
    if (!EsperaConteo()) return;
    const auto comando = Comando();
    if (modelo_.PaginaActual() >= modelo_.UltimaPagina()) return;
    modelo_.SetPaginaActual(modelo_.PaginaActual() + 1);
    MuestraPaginaActual();
}

void QzDbGrid::cmdUltimo_Click() {
    if (!EsperaConteo()) return;
    const auto comando = Comando();
    if (modelo_.PaginaActual() >= modelo_.UltimaPagina()) return;
    modelo_.SetPaginaActual(modelo_.UltimaPagina());
    HastaLaUltima([this] { MuestraPaginaActual(); });
}

void QzDbGrid::HastaLaUltima(const std::function<void()>& accion) {
    ultimaPedida_ = true;
    accion();
    ultimaPedida_ = false;
}

// Keyboard paging of the inner grid: Page Down and Page Up step a page; on the
// last row the first Down only arms the move and the second moves, and the
// same for Up on the first row. A counter is cleared only by the opposite
// arrow or by its own move.
void QzDbGrid::TeclasPaginado(int KeyCode) {
    if (Ocupado()) return;
    const FlexGrid& g = *MSFlexGrid1;
    switch (KeyCode) {
        case kTeclaAvPag:
            cmdSiguiente_Click();
            break;
        case kTeclaRePag:
            cmdAnterior_Click();
            break;
        case kTeclaAbajo:
            pulsacionesInicio_ = 0;
            if (g.Rows() != g.Row() + 1) break;
            if (pulsacionesFinal_ == 1) {
                cmdSiguiente_Click();
                pulsacionesFinal_ = 0;
            } else {
                ++pulsacionesFinal_;
            }
            break;
        case kTeclaArriba:
            pulsacionesFinal_ = 0;
            if (g.Row() != 1) break;
            if (pulsacionesInicio_ == 1) {
                cmdAnterior_Click();
                pulsacionesInicio_ = 0;
            } else {
                ++pulsacionesInicio_;
            }
            break;
        default:
            break;
    }
}

// ---- Page size and cancel -----------------------------------------------------------------------

// An entry of the list: its size, counted again from the known row count.
void QzDbGrid::CboRegistros_Click() {
    const auto comando = Comando();
    PasaPorAlto([&] { CambiaTamano(static_cast<long>(ValorNumerico(CboRegistros->currentText()))); });
    cancelarCarga_ = false;
    PasaPorAlto([&] { CargarPaginas(); });
}

// Enter in the box: the typed size, within 1 to 2000, counted from the known rows.
void QzDbGrid::CboRegistros_KeyDown(int& KeyCode, int&) {
    if (KeyCode != kTeclaEnter) return;
    const auto comando = Comando();
    const QString titulo = QStringLiteral("Aviso al Usuario");
    PasaPorAlto([&] {
        const QString texto = CboRegistros->currentText();
        const double v = ValorNumerico(texto);
        if (v < 1) {
            MsgBox(QStringLiteral("El tamaño de la página en registos no puede ser menor a 1 por página."),
                   vbInformation, titulo);
            CambiaTamano(1);
        } else if (v > 2000) {
            MsgBox(
                QStringLiteral("El tamaño de la página en registros no puede superar los 2000 por página."),
                vbInformation, titulo);
            CambiaTamano(2000);
        } else {
            // A text that is no number ("12a") leaves the size as it was.
            bool ok = false;
            const double numero = texto.trimmed().toDouble(&ok);
            if (!ok) throw VbError(13, QStringLiteral("No coinciden los tipos"));
            CambiaTamano(EnteroPar<std::int32_t>(numero));
        }
    });
    cancelarCarga_ = false;
    PasaPorAlto([&] { CargarPaginas(); });
    PasaPorAlto([&] { MSFlexGrid1->SetFocus(); });
}

// Only digits are typed; Backspace and every other character are discarded.
void QzDbGrid::CboRegistros_KeyPress(int& KeyAscii) {
    if (!QStringLiteral("0123456789").contains(QChar(KeyAscii))) KeyAscii = 0;
}

void QzDbGrid::txtBuscar_KeyDown(int& KeyCode, int&) {
    if (KeyCode == kTeclaEnter) BuscarTexto();
}

// The boxes' keys: first the key-down, then the character it types. A
// discarded character does not reach the box, so Enter in the page-size box
// loads once: the box never sees the Enter that would choose a listed entry.
bool QzDbGrid::eventFilter(QObject* watched, QEvent* event) {
    const bool seVa = event->type() == QEvent::DeferredDelete || event->type() == QEvent::Hide;
    if (seVa && Vigilado(watched) && SeVaDuranteRecorrido(watched, *event)) return true;
    const bool caja = watched == CboRegistros || watched == txtBuscar;
    if (!caja || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto& tecla = *static_cast<QKeyEvent*>(event);
    int KeyCode = CodigoTeclaDe(tecla);
    int Shift = ShiftDe(tecla);
    int KeyAscii = CodigoCaracterDe(tecla);
    if (watched == txtBuscar) {
        if (KeyCode != 0 && !Ocupado()) txtBuscar_KeyDown(KeyCode, Shift);
        return KeyCode == kTeclaEnter;  // the host window does not see it
    }
    if (KeyCode != 0 && !Ocupado()) CboRegistros_KeyDown(KeyCode, Shift);
    if (KeyAscii == 0) return false;
    CboRegistros_KeyPress(KeyAscii);
    return KeyAscii == 0;
}

void QzDbGrid::CmdCancel_Click() {
    cancelarCarga_ = true;
}

// ---- Ordering -----------------------------------------------------------------------------------

void QzDbGrid::ImgOrdenAsc_Click() {
    const auto comando = Comando();
    SetOrdenSent(1);
    OrdenaPorLaCelda();
}

void QzDbGrid::ImgOrdenDesc_Click() {
    const auto comando = Comando();
    SetOrdenSent(2);
    OrdenaPorLaCelda();
}

void QzDbGrid::ImgOrdenN_Click() {
    const auto comando = Comando();
    SetOrdenSent(0);
    OrdenaPorLaCelda();
}

void QzDbGrid::OrdenaPorLaCelda() {
    if (enRecorrido_ > 0) {
        Pospone([this] { OrdenaPorLaCelda(); });
        return;
    }
    columnaDejada_.reset();
    CargaGrilla();
}

void QzDbGrid::AnotaCeldaSinOrden() {
    const FlexGrid& g = *MSFlexGrid1;
    if (modelo_.OrdenaPorColumna() && modelo_.ColumnaOrden() >= g.Cols())
        columnaDejada_ = g.Col();
    else
        columnaDejada_.reset();
}

// ---- Bars ---------------------------------------------------------------------------------------

void QzDbGrid::Toolbar1_ButtonClick(const QString& key) {
    auto es = [&](const char* k) { return key.compare(QLatin1String(k), Qt::CaseInsensitive) == 0; };
    if (es("BUSCAR")) {
        BuscarTexto();
    } else if (es("ACTUALIZAR")) {
        const auto comando = Comando();
        modelo_.QuitaFiltro();
        modelo_.OlvidaConteo();
        cancelarCarga_ = false;
        CargarPaginas();
    } else if (es("AJUSTACOL")) {
        AjustarColumnas();
        emit ColumnasAjustadas();
    } else if (es("Excel")) {
        ExportarGrilla(*MSFlexGrid1, true, QString(), QString(), -1, -1, -1);
    }
}

namespace {
// A menu item becomes the marked mode; the marked item changes nothing.
bool MarcaModo(QMenu& menu, int index) {
    const QList<QAction*> items = menu.actions();
    if (index < 1 || index > items.size()) return false;
    QAction* item = items.at(index - 1);
    if (item->text().contains(QStringLiteral("»"))) return false;
    item->setText(QStringLiteral("» ") + item->text().trimmed());
    QAction* otro = items.at(index == 1 ? 1 : 0);
    otro->setText(otro->text().replace(QStringLiteral("» "), QStringLiteral("  "), Qt::CaseInsensitive));
    return true;
}
}  // namespace

void QzDbGrid::Toolbar1_ButtonMenuClick(int index) {
    if (MarcaModo(*menuBuscar, index)) modelo_.SetFind(index);
}

void QzDbGrid::Toolbar2_ButtonMenuClick(int index) {
    if (MarcaModo(*menuOrden, index)) modelo_.SetOrder(index);
}

}  // namespace qz
