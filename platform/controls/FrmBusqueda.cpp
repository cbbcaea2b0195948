/*
 * A search dialog that lists rows held in a QStandardItemModel and shows them through a
 * QSortFilterProxyModel, so the text typed in TxtFiltro narrows rows already loaded. CargaFilas
 * fills the model and stores each row's key on its first cell under a private role. SetFiltro
 * applies the filter, and after each load or filter change the first visible row becomes the
 * current one. The event filter lets the arrow keys move through the list from the filter box and
 * makes Enter accept from either widget. ClaveElegida reads the key back from the current row, and
 * Elige chains load, modal show and read.
 */
#include "platform/controls/FrmBusqueda.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/controls/BotonesDialogo.h"
#include "platform/controls/QtDialogService.h"

namespace qz {
namespace {
// The key sits under its own role, so it is not shown in the table, and the proxy, which filters
// on display text, never matches against it.
constexpr int kRolClave = Qt::UserRole + 1;
}

FrmBusqueda::FrmBusqueda(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmBusqueda"));
    setWindowTitle(QStringLiteral("Búsqueda"));
    resize(640, 420);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Buscar:"), this));
    TxtFiltro = new QLineEdit(this);
    TxtFiltro->setObjectName(QStringLiteral("TxtFiltro"));
    // Arrow and Enter presses typed in the box reach eventFilter before the line edit handles
    // them.
    TxtFiltro->installEventFilter(this);
    layout->addWidget(TxtFiltro);

    modelo_ = new QStandardItemModel(this);
    filtro_ = new QSortFilterProxyModel(this);
    filtro_->setSourceModel(modelo_);
    // A key column of -1 lets a row pass when any of its columns holds the text.
    filtro_->setFilterKeyColumn(-1);
    filtro_->setFilterCaseSensitivity(Qt::CaseInsensitive);

    LvwResultados = new QTableView(this);
    LvwResultados->setObjectName(QStringLiteral("LvwResultados"));
    LvwResultados->setModel(filtro_);
    LvwResultados->setSelectionBehavior(QAbstractItemView::SelectRows);
    LvwResultados->setSelectionMode(QAbstractItemView::SingleSelection);
    LvwResultados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LvwResultados->verticalHeader()->hide();
    LvwResultados->horizontalHeader()->setStretchLastSection(true);
    // The table is filtered too, so Enter on a focused row accepts instead of only moving the
    // view.
    LvwResultados->installEventFilter(this);
    layout->addWidget(LvwResultados, 1);

    layout->addWidget(BotonesAceptarCancelar(*this));

    connect(LvwResultados, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    // Typing refilters on each change; the guard in SetFiltro keeps it from writing the same text
    // back.
    connect(TxtFiltro, &QLineEdit::textChanged, this, &FrmBusqueda::SetFiltro);
}

void FrmBusqueda::CargaFilas(const QStringList& columnas, const std::vector<QStringList>& filas,
                             const QStringList& claves) {
    // clear() drops the header labels as well, so they are set again after it.
    modelo_->clear();
    modelo_->setHorizontalHeaderLabels(columnas);
    for (size_t i = 0; i < filas.size(); ++i) {
        QList<QStandardItem*> items;
        for (const QString& texto : filas[i]) items << new QStandardItem(texto);
        // A row with no texts still gets one cell, so it has somewhere to hold its key and still
        // appears.
        if (items.isEmpty()) items << new QStandardItem();
        // Keys pair with rows by position; rows beyond the key list get an empty key. With 3 rows
        // and 2 keys, choosing the third returns "".
        items.front()->setData(
            i < static_cast<size_t>(claves.size()) ? claves[static_cast<int>(i)] : QString(), kRolClave);
        modelo_->appendRow(items);
    }
    LvwResultados->resizeColumnsToContents();
    // Preselecting the first row lets Enter pick it at once; an empty load leaves nothing current.
    EligeFila(FilasVisibles() > 0 ? 0 : -1);
}

void FrmBusqueda::SetFiltro(const QString& texto) {
    if (TxtFiltro->text() != texto) TxtFiltro->setText(texto);  // comes back here through textChanged
    // The filter uses the trimmed text while the box keeps what was typed, so " ana " still
    // matches "Mariana".
    filtro_->setFilterFixedString(texto.trimmed());
    // Filtering can remove the current row, so the first remaining row is chosen again.
    EligeFila(FilasVisibles() > 0 ? 0 : -1);
}

QString FrmBusqueda::Filtro() const {
    return TxtFiltro->text();
}

int FrmBusqueda::FilasVisibles() const {
    // Counts rows that pass the filter, not rows loaded.
    return filtro_->rowCount();
}

QString FrmBusqueda::TextoCelda(int filaVisible, int columna) const {
    // The row number is a position in the filtered order; an index outside it yields an empty
    // string.
    return filtro_->index(filaVisible, columna).data().toString();
}

void FrmBusqueda::EligeFila(int filaVisible) {
    // A value of -1 or any out-of-range row clears both the current index and the selection, so
    // ClaveElegida then returns "".
    if (filaVisible < 0 || filaVisible >= FilasVisibles()) {
        LvwResultados->setCurrentIndex(QModelIndex());
        LvwResultados->clearSelection();
        return;
    }
    LvwResultados->setCurrentIndex(filtro_->index(filaVisible, 0));
    LvwResultados->selectRow(filaVisible);
}

QString FrmBusqueda::ClaveElegida() const {
    const QModelIndex actual = LvwResultados->currentIndex();
    if (!actual.isValid()) return {};
    // The key is always read from column 0 of the current proxy row, whichever cell is current.
    return filtro_->index(actual.row(), 0).data(kRolClave).toString();
}

bool FrmBusqueda::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are handled here; every other event takes the base path.
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int tecla = static_cast<QKeyEvent*>(event)->key();
    // From the filter box the arrows walk the list, as the user expects.
    if (watched == TxtFiltro && (tecla == Qt::Key_Down || tecla == Qt::Key_Up)) {
        const int actual = LvwResultados->currentIndex().row();
        // The move is clamped to the list. With no current row (-1), Down gives 0. Up at row 0
        // stays at 0. On an empty list the clamp gives 0, which EligeFila rejects and clears.
        EligeFila(std::clamp(actual + (tecla == Qt::Key_Down ? 1 : -1), 0, std::max(0, FilasVisibles() - 1)));
        return true;
    }
    // Returning true keeps the line edit or table from acting on the same Enter.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QString FrmBusqueda::Elige(const SolicitudBusqueda& busqueda) {
    FrmBusqueda dialogo;
    dialogo.CargaFilas(busqueda.Columnas, busqueda.Filas, busqueda.Claves);
    // Cancelling yields "" even when a row was current.
    return ShowModal(dialogo) == QDialog::Accepted ? dialogo.ClaveElegida() : QString();
}

}  // namespace qz
