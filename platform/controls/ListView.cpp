/*
 * A list control built on QTreeWidget. ListItem rows expose 1-based subitems, and their colours
 * are longs computed as red + 256·green + 65536·blue. ListView keeps 1-based column headers and
 * remembers each width in twips. Items added while the view is visible or sorted wait in
 * pendientes_. A single-shot timer flushes them, as does any call that reads rows or positions, so
 * readers see the whole list. Sorting compares texts with one shared case-insensitive collator for
 * the current locale. Header clicks, item clicks, check changes, double clicks and key presses are
 * re-emitted as ColumnClick, ItemClick, ItemCheck, DblClick and KeyDown.
 */
#include "platform/controls/ListView.h"

#include <QCollator>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>

#include "platform/controls/CajaDibujo.h"
#include "platform/controls/ControlVb.h"
#include "platform/controls/ImageList.h"
#include "platform/data/VbError.h"

namespace qz {

namespace {
constexpr int kIntervaloVolcado = 100;  // ms between two batches of added items
}  // namespace

ListItem::ListItem(const QString& key) : Key(key) {
    // New rows are selectable but not editable, and they have no check box until AddItem or
    // setCheckboxes adds one.
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

QString ListItem::Text() const {
    return text(0);
}

void ListItem::setText(const QString& t) {
    QTreeWidgetItem::setText(0, t);
}

const QTreeWidget* ListItem::Vista() const {
    // vista_ still answers for an item waiting in pendientes_, which belongs to no tree yet.
    return treeWidget() ? treeWidget() : vista_;
}

QString ListItem::SubItems(int n) const {
    // Column 0 is the item text, so subitems run from 1 to columns - 1; with 3 columns,
    // SubItems(2) is valid and SubItems(3) throws.
    if (n < 1 || n >= std::max(columnCount(), Vista() ? Vista()->columnCount() : 0))
        throw InvalidPropertyValueError(QStringLiteral("SubItems"));
    return text(n);
}

void ListItem::CompruebaSubItem(int n) const {
    // Setters require an item tied to a view, pending or not, and check only against the view's
    // columns.
    if (n < 1 || !Vista() || n >= Vista()->columnCount())
        throw InvalidPropertyValueError(QStringLiteral("SubItems"));
}

long ListItem::Color(int columna) const {
    const QVariant c = data(columna, Qt::ForegroundRole);
    // A cell with no foreground set reads as 0.
    if (!c.isValid()) return 0;
    const QColor q = c.value<QBrush>().color();
    // A colour of red 255, green 128, blue 0 gives 255 + 256·128 = 33023.
    return q.red() + 256L * q.green() + 65536L * q.blue();
}

void ListItem::setColor(int columna, long color) {
    setForeground(columna, QBrush(ColorVb(color)));
}

bool ListItem::Negrita(int columna) const {
    return font(columna).bold();
}

void ListItem::setNegrita(int columna, bool bold) {
    QFont f = font(columna);
    f.setBold(bold);
    setFont(columna, f);
}

long ListItem::ForeColor() const {
    return Color(0);
}

void ListItem::setForeColor(long color) {
    setColor(0, color);
}

bool ListItem::Bold() const {
    return Negrita(0);
}

void ListItem::setBold(bool bold) {
    setNegrita(0, bold);
}

long ListItem::SubItemForeColor(int n) const {
    CompruebaSubItem(n);
    return Color(n);
}

void ListItem::setSubItemForeColor(int n, long color) {
    CompruebaSubItem(n);
    setColor(n, color);
}

bool ListItem::SubItemBold(int n) const {
    CompruebaSubItem(n);
    return Negrita(n);
}

void ListItem::setSubItemBold(int n, bool bold) {
    CompruebaSubItem(n);
    setNegrita(n, bold);
}

void ListItem::setSubItems(int n, const QString& t) {
    CompruebaSubItem(n);
    QTreeWidgetItem::setText(n, t);
}

bool ListItem::Checked() const {
    // Reading through the data role makes an item without any check state read as unchecked.
    return data(0, Qt::CheckStateRole).toInt() == Qt::Checked;
}

void ListItem::setChecked(bool checked) {
    setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

bool ListItem::Selected() const {
    // Flushing first places a pending item in the tree, where its selection state has meaning.
    if (vista_) vista_->MuestraPendientes();
    return isSelected();
}

void ListItem::setSelected(bool selected) {
    if (vista_) vista_->MuestraPendientes();
    QTreeWidgetItem::setSelected(selected);
    // Selecting also makes the row current, which SelectedItem checks first.
    if (selected && treeWidget()) treeWidget()->setCurrentItem(this);
}

int ListItem::SmallIcon() const {
    return smallIcon_;
}

void ListItem::setSmallIcon(int index) {
    smallIcon_ = index;
    // The icon is looked up in the view's small ImageList; index 0 or one outside it shows no
    // icon.
    if (vista_) vista_->AplicaIcono(*this);
}

int ListItem::Icon() const {
    return icon_;
}

void ListItem::setIcon(int index) {
    // The large-icon index is only stored; nothing here draws it.
    icon_ = index;
}

int ListItem::Index() const {
    if (vista_) vista_->MuestraPendientes();
    // Gives a 1-based position after flushing, and 0 for an item not in a tree.
    return treeWidget() ? treeWidget()->indexOfTopLevelItem(const_cast<ListItem*>(this)) + 1 : 0;
}

namespace {

// Cell texts compare as the list control compares them: by the user's
// language (an accented letter beside its plain one, Ñ after N in Spanish),
// without regard to case. Set again before each sort, in case the language
// changed since.
QCollator& Colador() {
    // One collator per thread is reused across comparisons instead of being built for each one.
    thread_local QCollator colador;
    return colador;
}

void PreparaColador() {
    const QLocale idioma;
    // The collator is rebuilt only when the locale or case setting differs from the current one.
    if (Colador().locale() == idioma && Colador().caseSensitivity() == Qt::CaseInsensitive) return;
    Colador() = QCollator(idioma);
    Colador().setCaseSensitivity(Qt::CaseInsensitive);
}

}  // namespace

bool ListItem::operator<(const QTreeWidgetItem& other) const {
    // Relies on the collator having been prepared, as Ordena does before sortItems; an item
    // outside a view compares by column 0.
    const int col = treeWidget() ? treeWidget()->sortColumn() : 0;
    return Colador().compare(text(col), other.text(col)) < 0;
}

ListView::ListView(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSortingEnabled(false);
    setColumnCount(0);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    // Without a zero minimum, the header would widen a zero-width column to its default minimum.
    header()->setMinimumSectionSize(0);  // a width of 0 hides a column, as stored layouts use
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Header sections are 0-based while ColumnClick is 1-based: the first column reports 1.
    connect(header(), &QHeaderView::sectionClicked, this, [this](int c) { emit ColumnClick(c + 1); });
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* i) { emit ItemClick(static_cast<ListItem*>(i)); });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* i, int c) {
        // Reported only for column 0 and only while checkboxes_ is set; setCheckboxes clears the
        // flag while it changes every row.
        if (c == 0 && checkboxes_) emit ItemCheck(static_cast<ListItem*>(i));
    });
    volcado_ = new QTimer(this);
    // AddItem starts the timer only when it is idle, so a burst of additions appears as one batch
    // at most 100 ms after the first.
    volcado_->setSingleShot(true);
    volcado_->setInterval(kIntervaloVolcado);
    connect(volcado_, &QTimer::timeout, this, &ListView::MuestraPendientes);
}

ListView::~ListView() {
    // Pending items are not in the tree, so the tree would not delete them; they are deleted here.
    qDeleteAll(pendientes_);
}

void ListView::MuestraPendientes() {
    volcado_->stop();
    if (pendientes_.isEmpty()) return;
    // The buffer is emptied before inserting, so the Ordena call below finds nothing pending and
    // does not recurse.
    QList<QTreeWidgetItem*> nuevas = std::exchange(pendientes_, {});
    // A list that already has rows, or is not sorting, gets the new rows appended and then sorted
    // as a whole.
    if (!OrdenActivo() || topLevelItemCount() > 0) {
        insertTopLevelItems(topLevelItemCount(), nuevas);
        Ordena();
        return;
    }
    // A sorted list filled from empty: its rows go in already in order, each
    // sort text read and keyed once, which spares the view's sort of a long list.
    PreparaColador();
    std::vector<std::pair<QCollatorSortKey, QTreeWidgetItem*>> claves;
    claves.reserve(static_cast<size_t>(nuevas.size()));
    // sortKey_ is a 0-based column here, as OrdenActivo checks it against columnCount.
    for (QTreeWidgetItem* fila : nuevas) claves.emplace_back(Colador().sortKey(fila->text(sortKey_)), fila);
    const bool ascendente = sortOrder_ == lvwAscending;
    // A stable sort keeps equal texts in the order they were added. Descending order flips the
    // comparison instead of reversing the result, so ties keep that order too.
    std::stable_sort(claves.begin(), claves.end(), [ascendente](const auto& a, const auto& b) {
        const int c = a.first.compare(b.first);
        return ascendente ? c < 0 : c > 0;
    });
    for (qsizetype i = 0; i < nuevas.size(); ++i) nuevas[i] = claves[static_cast<size_t>(i)].second;
    insertTopLevelItems(0, nuevas);
    // The header indicator is set by hand because sortItems, which would set it, is skipped here.
    header()->setSortIndicator(sortKey_, ascendente ? Qt::AscendingOrder : Qt::DescendingOrder);
}

bool ListView::OrdenActivo() const {
    // Sorting happens only when Sorted is on and the key names an existing column; SortKey 3 with
    // 3 columns does not sort.
    return sorted_ && sortKey_ >= 0 && sortKey_ < columnCount();
}

int ListView::AddColumnHeader(const QString& key, const QString& text, double widthTwips,
                              Qt::Alignment alignment) {
    const int n = columnCount();
    setColumnCount(n + 1);
    // The width is stored as given in twips, so reading it back returns the same value despite
    // rounding to pixels.
    encabezados_.push_back({key, widthTwips});
    headerItem()->setText(n, text);
    headerItem()->setTextAlignment(n, alignment | Qt::AlignVCenter);
    setColumnWidth(n, TwipsAPixelesX(widthTwips, *this));
    // The returned index is 1-based: with 2 columns already present, the new one is 3.
    return n + 1;
}

void ListView::ClearColumnHeaders() {
    encabezados_.clear();
    setColumnCount(0);
    // Clearing the labels also drops the old header texts.
    setHeaderLabels({});
}

int ListView::ColumnHeaderCount() const {
    return columnCount();
}

QString ListView::ColumnHeaderKey(int index) const {
    return index >= 1 && index <= static_cast<int>(encabezados_.size()) ? encabezados_[index - 1].key
                                                                        : QString();
}

QString ListView::ColumnHeaderText(int index) const {
    return headerItem()->text(index - 1);
}

double ListView::ColumnHeaderWidth(int index) const {
    // Returns the stored twips while the pixel width still matches their conversion. If the user
    // dragged the column to another width, the current pixels are converted instead.
    const int pixeles = columnWidth(index - 1);
    if (index >= 1 && index <= static_cast<int>(encabezados_.size())) {
        const double twips = encabezados_[index - 1].twips;
        if (TwipsAPixelesX(twips, *this) == pixeles) return twips;
    }
    return PixelesATwipsX(pixeles, *this);
}

void ListView::setColumnHeaderWidth(int index, double widthTwips) {
    // An index outside the stored headers changes only the pixel width.
    if (index >= 1 && index <= static_cast<int>(encabezados_.size()))
        encabezados_[index - 1].twips = widthTwips;
    setColumnWidth(index - 1, TwipsAPixelesX(widthTwips, *this));
}

int ListView::ColumnHeaderPosition(int index) const {
    if (index < 1 || index > columnCount()) throw InvalidPropertyValueError(QStringLiteral("Position"));
    // The visual position reflects columns the user moved, given from 1.
    return header()->visualIndex(index - 1) + 1;
}

void ListView::setColumnHeaderPosition(int index, int position) {
    if (index < 1 || index > columnCount() || position < 1 || position > columnCount())
        throw InvalidPropertyValueError(QStringLiteral("Position"));
    // moveSection takes visual indices on both sides, so the column's logical index is turned into
    // its current position first.
    header()->moveSection(header()->visualIndex(index - 1), position - 1);
}

ListItem* ListView::AddItem(const QString& key, const QString& text, int icon, int smallIcon) {
    auto* item = new ListItem(key);
    item->setText(text);
    item->setIcon(icon);
    if (checkboxes_) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    item->vista_ = this;
    // Sorted lists buffer so a flush can sort the new rows in one step, and visible lists buffer
    // so a burst repaints once. A hidden sorted list has no timer running; its rows wait for the
    // show or for the first read.
    if (isVisible() || sorted_) {
        pendientes_.append(item);
        // vista_ is set just above, so setSmallIcon can apply the icon through the view.
        item->setSmallIcon(smallIcon);
        if (isVisible() && !volcado_->isActive()) volcado_->start();
        return item;
    }
    // A hidden, unsorted list puts the row straight at the end.
    insertTopLevelItem(topLevelItemCount(), item);
    item->setSmallIcon(smallIcon);
    return item;
}

void ListView::ClearItems() {
    volcado_->stop();
    // Pending items are deleted by hand because clear() only deletes rows in the tree.
    qDeleteAll(std::exchange(pendientes_, {}));
    clear();
}

int ListView::ItemCount() const {
    // Counts pending rows without flushing them.
    return topLevelItemCount() + static_cast<int>(pendientes_.size());
}

ListItem* ListView::Item(int index) const {
    // The const_cast allows the flush; an index past the end gives nullptr.
    const_cast<ListView*>(this)->MuestraPendientes();
    return static_cast<ListItem*>(topLevelItem(index - 1));
}

ListItem* ListView::SelectedItem() const {
    const_cast<ListView*>(this)->MuestraPendientes();
    auto* actual = currentItem();
    // The current row comes first when it is selected, so with multiselect the focused row wins
    // over the first row in selection order.
    if (actual && actual->isSelected()) return static_cast<ListItem*>(actual);
    const auto elegidos = selectedItems();
    return elegidos.isEmpty() ? nullptr : static_cast<ListItem*>(elegidos.first());
}

void ListView::RemoveItem(int index) {
    MuestraPendientes();
    // An index outside the list takes nothing, and deleting nullptr does nothing.
    delete takeTopLevelItem(index - 1);
}

bool ListView::MultiSelect() const {
    return selectionMode() == QAbstractItemView::ExtendedSelection;
}

void ListView::setMultiSelect(bool on) {
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool ListView::Checkboxes() const {
    return checkboxes_;
}

void ListView::setCheckboxes(bool on) {
    MuestraPendientes();
    checkboxes_ = false;  // no ItemCheck while the boxes are put on or off
    for (int i = 0; i < topLevelItemCount(); ++i) {
        auto* item = topLevelItem(i);
        if (on) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Turning the boxes on resets every row to unchecked.
            item->setCheckState(0, Qt::Unchecked);
        } else {
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
            // Removing the check-state data takes the box off the row.
            item->setData(0, Qt::CheckStateRole, QVariant());
        }
    }
    checkboxes_ = on;
}

bool ListView::Sorted() const {
    return sorted_;
}

void ListView::setSorted(bool on) {
    sorted_ = on;
    Ordena();
}

int ListView::SortKey() const {
    return sortKey_;
}

void ListView::setSortKey(int key) {
    sortKey_ = key;
    Ordena();
}

int ListView::SortOrder() const {
    return sortOrder_;
}

void ListView::setSortOrder(int order) {
    // Any value other than lvwDescending becomes ascending.
    sortOrder_ = order == lvwDescending ? lvwDescending : lvwAscending;
    Ordena();
}

void ListView::Ordena() {
    // Pending rows must join the tree before sortItems, and operator< needs the collator prepared.
    MuestraPendientes();
    PreparaColador();
    if (OrdenActivo())
        sortItems(sortKey_, sortOrder_ == lvwAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void ListView::setIcons(ImageList* images) {
    icons_ = images;
}

void ListView::setSmallIcons(ImageList* images) {
    MuestraPendientes();
    smallIcons_ = images;
    // Item is 1-based, hence i + 1; it also flushes, which has already happened here.
    for (int i = 0; i < topLevelItemCount(); ++i) AplicaIcono(*Item(i + 1));
}

void ListView::setColumnHeaderIcons(ImageList* images) {
    headerIcons_ = images;
}

ImageList* ListView::SmallIcons() const {
    return smallIcons_;
}

void ListView::AplicaIcono(ListItem& item) const {
    // The call is qualified because ListItem::setIcon only stores the large-icon index.
    item.QTreeWidgetItem::setIcon(0, smallIcons_ ? smallIcons_->Picture(item.SmallIcon()) : QIcon());
}

void ListView::showEvent(QShowEvent* e) {
    // Flushing before the first paint shows rows added while the list was hidden.
    MuestraPendientes();
    QTreeWidget::showEvent(e);
}

void ListView::mousePressEvent(QMouseEvent* e) {
    MuestraPendientes();  // the user acts on the rows as they stand
    QTreeWidget::mousePressEvent(e);
}

// The view's own double click needs the press of the same click to have
// landed on the row, and says nothing off the rows; the list's DblClick comes
// from any double click, with the row under the pointer selected.
void ListView::mouseDoubleClickEvent(QMouseEvent* e) {
    MuestraPendientes();
    // The row under the pointer is found even when the first press of the double click landed
    // elsewhere.
    if (auto* fila = itemAt(e->position().toPoint())) {
        setCurrentItem(fila);
        fila->setSelected(true);
    }
    // Emitted even off the rows; the base handler is not called, so the view's own double-click
    // signal does not fire.
    emit DblClick();
}

void ListView::keyPressEvent(QKeyEvent* e) {
    MuestraPendientes();
    int codigo = CodigoTeclaDe(*e);
    emit KeyDown(codigo, ShiftDe(*e));
    // A key code of 0 after KeyDown stops the key from reaching the view.
    if (codigo == 0) return;
    // Moving to another row with the keys selects it as a click does, and is
    // reported alike: what a form shows of the selected row follows it.
    QTreeWidgetItem* antes = currentItem();
    QTreeWidget::keyPressEvent(e);
    QTreeWidgetItem* ahora = currentItem();
    // Pressing Down from row 2 to row 3 emits ItemClick for row 3; a key that leaves the current
    // row unchanged emits nothing.
    if (ahora && ahora != antes && ahora->isSelected()) emit ItemClick(static_cast<ListItem*>(ahora));
}

}  // namespace qz
