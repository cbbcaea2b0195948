// The commands of the grid's bars: the page buttons, the page-size list, the
// ordering images, the mode menus and the buttons of the filter bar. The
// search, the keyboard paging, the column chooser with its stored choice and
// the spreadsheet export come with their own modules; their entry points are
// here.
#include <QAction>
#include <QComboBox>
#include <QMenu>

#include "grids/ExportaPlanilla.h"
#include "grids/QzDbGrid.h"
#include "platform/ErrorAnswer.h"
#include "startup/Formatos.h"

namespace qz {

// ---- Page buttons -------------------------------------------------------------------------------

void QzDbGrid::cmdPrimero_Click() {
    if (paginaActual_ < 2) return;
    paginaActual_ = 1;
    MuestraPaginaActual();
}

void QzDbGrid::cmdAnterior_Click() {
    if (paginaActual_ < 2) return;
    --paginaActual_;
    MuestraPaginaActual();
}

void QzDbGrid::cmdSiguiente_Click() {
    if (paginaActual_ >= ultimaPagina_) return;
    ++paginaActual_;
    MuestraPaginaActual();
}

void QzDbGrid::cmdUltimo_Click() {
    if (paginaActual_ >= ultimaPagina_) return;
    paginaActual_ = ultimaPagina_;
    MuestraPaginaActual();
}

// Keyboard paging of the inner grid (Page Down, Page Up, a second Down on the
// last row, a second Up on the first): not taken yet.
void QzDbGrid::TeclasPaginado(int) {}

// ---- Page size and cancel -----------------------------------------------------------------------

// An entry of the list: its size, counted again from the known row count.
void QzDbGrid::CboRegistros_Click() {
    RunStep([&] { SetPagesize(static_cast<long>(ValorNumerico(CboRegistros->currentText()))); },
            GoOnSilently);
    cancelarCarga_ = false;
    RunStep([&] { CargarPaginas(); }, GoOnSilently);
}

void QzDbGrid::CmdCancel_Click() {
    cancelarCarga_ = true;
}

// ---- Ordering -----------------------------------------------------------------------------------

void QzDbGrid::ImgOrdenAsc_Click() {
    SetOrdenSent(1);
    CargarGrid();
}

void QzDbGrid::ImgOrdenDesc_Click() {
    SetOrdenSent(2);
    CargarGrid();
}

void QzDbGrid::ImgOrdenN_Click() {
    SetOrdenSent(0);
    CargarGrid();
}

// ---- Bars ---------------------------------------------------------------------------------------

void QzDbGrid::Toolbar1_ButtonClick(const QString& key) {
    auto es = [&](const char* k) { return key.compare(QLatin1String(k), Qt::CaseInsensitive) == 0; };
    if (es("BUSCAR")) {
        BuscarTexto();
    } else if (es("ACTUALIZAR")) {
        filtroBusqueda_.clear();
        totalRegistros_ = 0;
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
    if (MarcaModo(*menuBuscar, index)) find_ = index;
}

void QzDbGrid::Toolbar2_ButtonMenuClick(int index) {
    if (MarcaModo(*menuOrden, index)) order_ = index;
}

// The search of the filter bar (current page or all pages).
void QzDbGrid::BuscarTexto() {}

// ---- Column chooser and the user's stored choice ---------------------------------------------------

void QzDbGrid::cmdColumnas_Click() {}
void QzDbGrid::LeerCampos() {}
void QzDbGrid::GrabaCampos() {}

}  // namespace qz
