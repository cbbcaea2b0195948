// The list's growth for the equipment form's lists: display positions of the
// headers, colour and bold per row and per cell, sorting on a sub-item set
// after the row was added, and the mouse events a user gives it.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include "common/ConLocale.h"
#include "platform/controls/ControlVb.h"
#include "platform/controls/ListView.h"
#include "platform/data/VbError.h"

namespace qz {
namespace {

// Returns the display position of each header, from 1, listed in header order.
std::vector<int> Posiciones(const ListView& lv) {
    std::vector<int> out;
    for (int i = 1; i <= lv.ColumnHeaderCount(); ++i) out.push_back(lv.ColumnHeaderPosition(i));
    return out;
}

// Returns column sub of every row in list order: 0 reads the item text, higher values read that
// sub-item.
QStringList Columna(const ListView& lv, int sub) {
    QStringList out;
    for (int i = 1; i <= lv.ItemCount(); ++i)
        out << (sub == 0 ? lv.Item(i)->Text() : lv.Item(i)->SubItems(sub));
    return out;
}

// Runs f and expects a VbError numbered kErrInvalidPropertyValue; if f raises nothing, the test
// fails.
void EsperaError380(const std::function<void()>& f) {
    try {
        f();
        ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, kErrInvalidPropertyValue);
    }
}

class ListViewColumnasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Four headers, A to D, each 1000 twips wide.
        for (const char* t : {"A", "B", "C", "D"}) lv.AddColumnHeader({}, t, 1000);
    }
    ListView lv;
};

TEST_F(ListViewColumnasTest, MovingAColumnShiftsTheOnesBetween) {
    EXPECT_EQ(Posiciones(lv), (std::vector<int>{1, 2, 3, 4}));
    // Moving D to position 1 shifts A, B and C right by one, giving {2,3,4,1}.
    lv.setColumnHeaderPosition(4, 1);
    EXPECT_EQ(Posiciones(lv), (std::vector<int>{2, 3, 4, 1}));
    lv.setColumnHeaderPosition(4, 3);  // back to the right: B and C move left
    EXPECT_EQ(Posiciones(lv), (std::vector<int>{1, 2, 4, 3}));
    // A moves from 1 to 4, so B, D and C each shift left by one: {4,1,3,2}.
    lv.setColumnHeaderPosition(1, 4);
    EXPECT_EQ(Posiciones(lv), (std::vector<int>{4, 1, 3, 2}));
    // Positions 0 and 5 lie outside 1..4, raise the error and leave the order as it was.
    EsperaError380([&] { lv.setColumnHeaderPosition(2, 0); });
    EsperaError380([&] { lv.setColumnHeaderPosition(2, 5); });
    EXPECT_EQ(Posiciones(lv), (std::vector<int>{4, 1, 3, 2}));
    // Headers added after a clear get their positions again in order.
    lv.ClearColumnHeaders();
    for (const char* t : {"A", "B", "C"}) lv.AddColumnHeader({}, t);
    EXPECT_EQ(Posiciones(lv), (std::vector<int>{1, 2, 3}));
}

TEST_F(ListViewColumnasTest, WidthsReadBackAsSetAndZeroHidesTheColumn) {
    // Widths read back as they were set, in twips, and a width of 0 hides the column.
    lv.setColumnHeaderWidth(2, 0);
    lv.setColumnHeaderWidth(3, 300);
    EXPECT_EQ(lv.ColumnHeaderWidth(1), 1000);
    EXPECT_EQ(lv.ColumnHeaderWidth(2), 0);
    EXPECT_EQ(lv.ColumnHeaderWidth(3), 300);
    // columnWidth counts Qt columns from 0, so header 2 is column 1, now 0 pixels wide.
    EXPECT_EQ(lv.columnWidth(1), 0);
    // A width set in pixels, as a drag sets it, reads back converted to twips.
    lv.setColumnWidth(0, 10);  // dragged by the user: read from the pixels
    EXPECT_EQ(lv.ColumnHeaderWidth(1), PixelesATwipsX(10, lv));
}

TEST_F(ListViewColumnasTest, ColourAndBoldPerRowAndPerCell) {
    ListItem* fila = lv.AddItem({}, "x");
    // A new row is black (0) and not bold.
    EXPECT_EQ(fila->ForeColor(), 0);
    EXPECT_FALSE(fila->Bold());
    // The row and its cells keep separate colour and bold, so a bold cell leaves the row's Bold
    // false.
    fila->setForeColor(0xFFFFFF);
    fila->setSubItemForeColor(2, 255);
    fila->setSubItemBold(2, true);
    EXPECT_EQ(fila->ForeColor(), 0xFFFFFF);
    EXPECT_FALSE(fila->Bold());
    EXPECT_EQ(fila->SubItemForeColor(2), 255);
    EXPECT_TRUE(fila->SubItemBold(2));
    EXPECT_EQ(fila->SubItemForeColor(1), 0);
    EXPECT_FALSE(fila->SubItemBold(3));
    // Sub-item 2 is Qt column 2, and the forms' colour 255 shows as red.
    EXPECT_EQ(fila->foreground(2).color(), QColor(Qt::red));
    EXPECT_TRUE(fila->font(2).bold());
    fila->setSubItemBold(2, false);
    fila->setSubItemForeColor(2, 0);
    EXPECT_FALSE(fila->SubItemBold(2));
    EXPECT_EQ(fila->SubItemForeColor(2), 0);
    // Four columns allow sub-items 1 to 3, so 4 and 0 raise the error.
    EsperaError380([&] { fila->setSubItemBold(4, true); });
    EsperaError380([&] { fila->setSubItemForeColor(0, 1); });
}

// Rows arrive with the sort cell set after AddItem, as a list fill sets its
// sub-items; the list is hidden or shown.
class ListViewOrdenTest : public ::testing::TestWithParam<bool> {};

TEST_P(ListViewOrdenTest, LaterRowsLandInOrderOfTheSortSubItem) {
    ListView lv;
    lv.AddColumnHeader({}, "N");
    lv.AddColumnHeader({}, "V");
    // The parameter decides whether the list is shown or stays hidden.
    if (GetParam()) lv.show();
    // The sort cell is set after AddItem, so the row must move once its sub-item arrives.
    const auto agrega = [&](const QString& v) { lv.AddItem({}, "r" + v)->setSubItems(1, v); };
    for (const char* v : {"b", "D", "a"}) agrega(v);
    lv.setSortKey(1);
    lv.setSortOrder(ListView::lvwDescending);
    // Sorting descending on sub-item 1 ignores case, giving D, b, a.
    lv.setSorted(true);
    EXPECT_EQ(Columna(lv, 1), QStringList({"D", "b", "a"}));
    // Rows added while sorting is on take their places: E goes first and c between D and b.
    agrega("c");
    agrega("E");
    EXPECT_EQ(lv.ItemCount(), 5);
    EXPECT_EQ(Columna(lv, 1), QStringList({"E", "D", "c", "b", "a"}));
    lv.setSortOrder(ListView::lvwAscending);
    lv.ClearItems();
    for (const char* v : {"y", "x", "z"}) agrega(v);
    // After a clear, new rows sort ascending, and each item's text stays with its row.
    EXPECT_EQ(Columna(lv, 1), QStringList({"x", "y", "z"}));
    EXPECT_EQ(Columna(lv, 0), QStringList({"rx", "ry", "rz"}));
}

// Names sort as the user's language orders them, whether the list is sorted
// as it fills or sorted again afterwards.
TEST_P(ListViewOrdenTest, AccentedAndSpanishLettersSortByTheLanguage) {
    // The locale is Spanish for this test only. Accented letters sort with their base letter and
    // case is ignored, while Ñ sorts after N.
    test::ConLocale espanol(QLocale(QLocale::Spanish, QLocale::Argentina));
    ListView lv;
    lv.AddColumnHeader({}, "Cliente");
    if (GetParam()) lv.show();
    const QStringList nombres{"Zapata", "Ñandú", "avila", "Nuñez", "Álvarez", "ESTRADA", "Éboli"};
    const QStringList enOrden{"Álvarez", "avila", "Éboli", "ESTRADA", "Nuñez", "Ñandú", "Zapata"};
    lv.setSorted(true);
    for (const QString& n : nombres) lv.AddItem({}, n);
    EXPECT_EQ(Columna(lv, 0), enOrden);
    // Flipping the order and back sorts again and gives the same list.
    lv.setSortOrder(ListView::lvwDescending);
    lv.setSortOrder(ListView::lvwAscending);
    EXPECT_EQ(Columna(lv, 0), enOrden);
}

// Runs each ListViewOrdenTest twice, once with the list hidden and once shown.
INSTANTIATE_TEST_SUITE_P(OcultaYVisible, ListViewOrdenTest, ::testing::Bool());

TEST_F(ListViewColumnasTest, ClickAndDoubleClickSelectTheRowAndAreReported) {
    for (const char* t : {"1", "2", "3"}) lv.AddItem({}, t);
    lv.resize(400, 300);
    lv.show();
    // The list must be exposed for the item rectangles to be real.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lv));
    QSignalSpy clics(&lv, &ListView::ItemClick);
    QSignalSpy dobles(&lv, &ListView::DblClick);
    const QPoint fila2 = lv.visualItemRect(lv.Item(2)).center();
    QTest::mouseClick(lv.viewport(), Qt::LeftButton, {}, fila2);
    ASSERT_EQ(clics.count(), 1);
    // ItemClick carries the clicked ListItem, which also becomes the selected item.
    EXPECT_EQ(clics.at(0).at(0).value<ListItem*>(), lv.Item(2));
    EXPECT_EQ(lv.SelectedItem(), lv.Item(2));
    const QPoint fila3 = lv.visualItemRect(lv.Item(3)).center();
    // A double click on row 3 raises DblClick once and also selects that row.
    QTest::mouseDClick(lv.viewport(), Qt::LeftButton, {}, fila3);
    EXPECT_EQ(dobles.count(), 1);
    EXPECT_EQ(lv.SelectedItem(), lv.Item(3));
}

}  // namespace
}  // namespace qz
