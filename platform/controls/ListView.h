#pragma once
// The list view in report view: column headers with key, text, width and
// display position, items with icons, sub-items, check boxes, fore colour and
// bold per row and per cell, single or multiple selection, and the control's
// own sort by the text of one column.
#include <QTreeWidget>
#include <QVariant>

namespace qz {

class ImageList;

class ListItem : public QTreeWidgetItem {
public:
    explicit ListItem(const QString& key = {});

    QString Key;
    QVariant Tag;

    QString Text() const;
    void setText(const QString& text);
    // Sub-items count from 1 (column 2 of the list); one beyond the columns
    // raises error 380.
    QString SubItems(int n) const;
    void setSubItems(int n, const QString& text);
    bool Checked() const;
    void setChecked(bool checked);
    bool Selected() const;
    void setSelected(bool selected);
    int SmallIcon() const;
    void setSmallIcon(int index);
    int Icon() const;
    void setIcon(int index);
    // Colours are 0xBBGGRR whole numbers; 0 (black) until set. The row's own
    // colour and bold are those of its text; each sub-item has its own.
    long ForeColor() const;
    void setForeColor(long color);
    bool Bold() const;
    void setBold(bool bold);
    long SubItemForeColor(int n) const;
    void setSubItemForeColor(int n, long color);
    bool SubItemBold(int n) const;
    void setSubItemBold(int n, bool bold);
    // Position in the list's current order, from 1.
    int Index() const;

    // The control's sort: the text of the sort column, ignoring case.
    bool operator<(const QTreeWidgetItem& other) const override;

private:
    // The list the item was added to (it may still wait to be shown there).
    const QTreeWidget* Vista() const;
    // Raises 380 unless n names a sub-item of the list.
    void CompruebaSubItem(int n) const;
    long Color(int columna) const;
    void setColor(int columna, long color);
    bool Negrita(int columna) const;
    void setNegrita(int columna, bool bold);

    int icon_ = 0;
    int smallIcon_ = 0;
    class ListView* vista_ = nullptr;
    friend class ListView;
};

class ListView : public QTreeWidget {
    Q_OBJECT
public:
    enum { lvwAscending = 0, lvwDescending = 1 };

    explicit ListView(QWidget* parent = nullptr);
    ~ListView() override;

    // Column headers, from 1; widths in twips.
    int AddColumnHeader(const QString& key, const QString& text, double widthTwips = 1440,
                        Qt::Alignment alignment = Qt::AlignLeft);
    void ClearColumnHeaders();
    int ColumnHeaderCount() const;
    QString ColumnHeaderKey(int index) const;
    QString ColumnHeaderText(int index) const;
    double ColumnHeaderWidth(int index) const;
    void setColumnHeaderWidth(int index, double widthTwips);
    // Display position, from 1 at the left edge. Moving a column shifts the
    // ones between its old and its new place by one; a position outside
    // 1..columns raises 380. Clearing the headers resets the order.
    int ColumnHeaderPosition(int index) const;
    void setColumnHeaderPosition(int index, int position);

    // Items, from 1 in the list's current order.
    ListItem* AddItem(const QString& key, const QString& text, int icon = 0, int smallIcon = 0);
    void ClearItems();
    int ItemCount() const;
    ListItem* Item(int index) const;
    ListItem* SelectedItem() const;
    void RemoveItem(int index);

    bool MultiSelect() const;
    void setMultiSelect(bool on);
    bool Checkboxes() const;
    void setCheckboxes(bool on);
    bool Sorted() const;
    void setSorted(bool on);
    int SortKey() const;
    void setSortKey(int key);
    int SortOrder() const;
    void setSortOrder(int order);

    void setIcons(ImageList* images);
    void setSmallIcons(ImageList* images);
    void setColumnHeaderIcons(ImageList* images);
    ImageList* SmallIcons() const;

    // Items added while the list is shown reach the view in batches, a few
    // times a second: a view lays all its rows out again after each insert,
    // which a fill that lets the event loop run after every row would pay
    // for every row. Every member above sees them at once; this shows them.
    // A sorted list also holds its new items back until its order is read,
    // so that a row placed by a sub-item set after AddItem lands in order and
    // a long fill sorts once rather than once per row.
    void MuestraPendientes();

signals:
    // A row clicked, or reached with the keys.
    void ItemClick(qz::ListItem* item);
    void ItemCheck(qz::ListItem* item);
    // Any double click on the list; one on a row selects that row first.
    void DblClick();
    // Index of the header clicked, from 1.
    void ColumnClick(int index);
    // A key code set to 0 is consumed.
    void KeyDown(int& KeyCode, int Shift);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Ordena();
    bool OrdenActivo() const;
    void AplicaIcono(ListItem& item) const;

    bool checkboxes_ = false;
    bool sorted_ = false;
    int sortKey_ = 0;
    int sortOrder_ = lvwAscending;
    ImageList* icons_ = nullptr;
    ImageList* smallIcons_ = nullptr;
    ImageList* headerIcons_ = nullptr;
    struct Encabezado {
        QString key;
        double twips;  // as set, read back while the pixels still agree
    };
    std::vector<Encabezado> encabezados_;
    QList<QTreeWidgetItem*> pendientes_;
    class QTimer* volcado_ = nullptr;
    friend class ListItem;
};

}  // namespace qz
