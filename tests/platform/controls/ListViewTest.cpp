/*
 * These tests exercise ListView with two headers and three rows, ("2","b"), ("10","C") and
 * ("1","a"), whose sub-items are set after AddItem. They check sub-item bounds, sorting by text
 * without case, header clicks numbered from 1, checkboxes and selection, and KeyDown consuming a
 * key. They also check that keyboard moves are reported as item clicks and that items added while
 * shown are held back until a member reads them. A separate test checks that ImageList numbers its
 * pictures from 1.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

#include "platform/controls/ImageList.h"
#include "platform/controls/ListView.h"
#include "platform/data/VbError.h"

namespace qz {
namespace {

// Returns column sub of every row in list order: 0 reads the item text, higher values read that
// sub-item.
QStringList ColumnaListView(const ListView& lv, int sub) {
    QStringList out;
    for (int i = 1; i <= lv.ItemCount(); ++i)
        out << (sub == 0 ? lv.Item(i)->Text() : lv.Item(i)->SubItems(sub));
    return out;
}

class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        lv.AddColumnHeader("n", "Nº", 800);
        lv.AddColumnHeader("c", "COMPROBANTE", 1600);
        for (auto [n, c] : {std::pair{"2", "b"}, {"10", "C"}, {"1", "a"}})
            lv.AddItem({}, n)->setSubItems(1, c);
    }
    ListView lv;
};

// Two headers allow only sub-item 1, so sub-item 2 raises kErrInvalidPropertyValue.
TEST_F(ListViewTest, SubItemsBeyondTheColumnsRaise380) {
    EXPECT_EQ(lv.Item(1)->SubItems(1), "b");
    try {
        lv.Item(1)->setSubItems(2, "x");
        FAIL() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, kErrInvalidPropertyValue);
    }
}

TEST_F(ListViewTest, SortsByTheTextOfTheSortKeyIgnoringCase) {
    lv.setSortKey(1);
    lv.setSortOrder(ListView::lvwDescending);
    lv.setSorted(true);
    // Descending without case puts "C" before "b".
    EXPECT_EQ(ColumnaListView(lv, 1), QStringList({"C", "b", "a"}));
    lv.setSortKey(0);
    lv.setSortOrder(ListView::lvwAscending);
    // Sorting by text puts "10" before "2".
    EXPECT_EQ(ColumnaListView(lv, 0), QStringList({"1", "10", "2"}));  // text, not numbers
    // An item added while sorted lands in place, so "11" goes between "10" and "2".
    lv.AddItem({}, "11");
    EXPECT_EQ(ColumnaListView(lv, 0), QStringList({"1", "10", "11", "2"}));
}

TEST_F(ListViewTest, HeaderClickReportsTheColumnFromOne) {
    lv.show();
    QSignalSpy spy(&lv, &ListView::ColumnClick);
    // Clicks 5 px inside section 1, the second header, which the signal reports as 2.
    const int x = lv.header()->sectionViewportPosition(1) + 5;
    QTest::mouseClick(lv.header()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 2);
}

TEST_F(ListViewTest, CheckBoxesAndSelection) {
    EXPECT_EQ(lv.SelectedItem(), nullptr);
    lv.setCheckboxes(true);
    lv.Item(3)->setChecked(true);
    EXPECT_TRUE(lv.Item(3)->Checked());
    EXPECT_FALSE(lv.Item(1)->Checked());
    lv.Item(2)->setSelected(true);
    EXPECT_EQ(lv.SelectedItem(), lv.Item(2));
    EXPECT_EQ(lv.SelectedItem()->Index(), 2);
    // Turning checkboxes off means Checked reads false even for a row that was checked.
    lv.setCheckboxes(false);
    EXPECT_FALSE(lv.Item(3)->Checked());
}

TEST_F(ListViewTest, KeyDownSeesEnterAndCanConsumeIt) {
    lv.show();
    lv.Item(1)->setSelected(true);
    int vistas = 0;
    // KeyDown sees 13 for Return and 40 for Down. Setting k to 0 consumes Down, so the selection
    // stays on row 1.
    QObject::connect(&lv, &ListView::KeyDown, [&](int& k, int) {
        if (k == 13) ++vistas;
        if (k == 40) k = 0;
    });
    QTest::keyClick(&lv, Qt::Key_Return);
    QTest::keyClick(&lv, Qt::Key_Down);  // consumed: the selection stays
    EXPECT_EQ(vistas, 1);
    EXPECT_EQ(lv.SelectedItem(), lv.Item(1));
}

TEST_F(ListViewTest, RowsReachedWithTheKeysAreReportedAsClicked) {
    lv.show();
    lv.setFocus();
    std::vector<ListItem*> clicadas;
    // Every key move that changes the current row raises ItemClick: Down onto row 1, End to row 3,
    // Home back to row 1. Down on the last row adds nothing.
    QObject::connect(&lv, &ListView::ItemClick, [&](ListItem* i) { clicadas.push_back(i); });
    QTest::keyClick(&lv, Qt::Key_Down);  // onto the first row
    QTest::keyClick(&lv, Qt::Key_End);
    QTest::keyClick(&lv, Qt::Key_Down);  // already on the last: nothing new
    QTest::keyClick(&lv, Qt::Key_Home);
    ASSERT_EQ(clicadas.size(), 3u);
    EXPECT_EQ(clicadas[0], lv.Item(1));
    EXPECT_EQ(clicadas[1], lv.Item(3));
    EXPECT_EQ(clicadas[2], lv.Item(1));
    EXPECT_EQ(lv.SelectedItem(), lv.Item(1));
}

TEST(ImageList, TagsAndPicturesFromOne) {
    ImageList il;
    QPixmap px(16, 16);
    px.fill(Qt::red);
    // Add returns the picture's index, counting from 1.
    EXPECT_EQ(il.Add(QIcon(px), "PR"), 1);
    EXPECT_EQ(il.Add(QIcon(px), "Generico"), 2);
    EXPECT_EQ(il.Tag(2), "Generico");
    // Index 3 is past the two pictures and gives a null picture.
    EXPECT_TRUE(il.Picture(3).isNull());
    ListView lv;
    lv.AddColumnHeader("a", "A");
    lv.setSmallIcons(&il);
    EXPECT_FALSE(lv.AddItem({}, "x", 1, 1)->icon(0).isNull());
}

// A shown list takes added items in batches; every member sees them at once.
TEST_F(ListViewTest, ItemsAddedWhileShownAreThereForEveryMember) {
    lv.show();
    // While the list is shown, AddItem holds new items back: ItemCount counts them, but the view's
    // count does not until a member such as Item reads them.
    ListItem* nuevo = lv.AddItem({}, "0");
    nuevo->setSubItems(1, "z");
    nuevo->setChecked(true);
    EXPECT_EQ(lv.ItemCount(), 4);
    EXPECT_EQ(lv.topLevelItemCount(), 3);  // not yet in the view
    EXPECT_EQ(lv.Item(4), nuevo);
    EXPECT_EQ(lv.topLevelItemCount(), 4);
    // Index is the row's position, counting from 1.
    EXPECT_EQ(lv.AddItem({}, "9")->Index(), 5);
    lv.AddItem({}, "8");
    // Sorting takes in the held items too, ordered by text.
    lv.setSorted(true);
    EXPECT_EQ(ColumnaListView(lv, 0), QStringList({"0", "1", "10", "2", "8", "9"}));
    lv.AddItem({}, "7");
    // ClearItems also drops the held "7", so both counts fall to 0.
    lv.ClearItems();
    EXPECT_EQ(lv.ItemCount(), 0);
    EXPECT_EQ(lv.topLevelItemCount(), 0);
}

}  // namespace
}  // namespace qz
