// The flex grid: structure, cells, the events of the current cell, keys and
// the cell rectangle in twips.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QStringList>
#include <QTest>

#include "platform/controls/FlexGrid.h"
#include "platform/data/VbError.h"

namespace qz {
namespace {

// Fixture: a 500x300 host widget holds a 400x200 grid at (10,20) with 5 rows and 4 columns. The
// cell events, focus and clicks are logged into eventos as text, with the current cell read at the
// moment each signal fires.
struct GrillaPrueba : ::testing::Test {
    QWidget forma;
    // The grid has forma as its parent, so it is deleted with the fixture's widget and needs no
    // delete of its own.
    FlexGrid* grilla = new FlexGrid(&forma, QStringLiteral("MSFlexGrid1"));
    // The log each test compares against; entries look like "Enter(3,1)", "GotFocus" or "Click".
    QStringList eventos;

    GrillaPrueba() {
        forma.resize(500, 300);
        grilla->setGeometry(10, 20, 400, 200);
        grilla->SetRows(5);
        grilla->SetCols(4);
        // One lambda for each of the three signals; the captured member pointer tells the shared
        // handler which signal fired.
        for (auto senal : {&FlexGrid::LeaveCell, &FlexGrid::EnterCell, &FlexGrid::RowColChange})
            QObject::connect(grilla, senal, [this, senal] {
                const char* n = senal == &FlexGrid::LeaveCell   ? "Leave"
                                : senal == &FlexGrid::EnterCell ? "Enter"
                                                                : "Change";
                // Row and Col are read inside the handler, so Leave logs the old cell and Enter
                // and Change log the new one.
                eventos << QStringLiteral("%1(%2,%3)")
                               .arg(QLatin1String(n))
                               .arg(grilla->Row())
                               .arg(grilla->Col());
            });
        QObject::connect(grilla, &FlexGrid::GotFocus, [this] { eventos << QStringLiteral("GotFocus"); });
        QObject::connect(grilla, &FlexGrid::Click, [this] { eventos << QStringLiteral("Click"); });
    }
    // Real focus and input events reach the grid only once the form is shown and active.
    void Muestra() {
        forma.show();
        forma.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&forma));
    }
    // Converts pixels to twips on the X axis at the grid's own resolution.
    double Tw(int px) const { return PixelesATwipsX(px, *grilla); }
};

TEST_F(GrillaPrueba, StartsLikeTheFormsExpectAndKeepsTextByCell) {
    FlexGrid g;
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);

    // TextArray numbers cells row by row from zero: row 2, column 3 of a 4-column grid is 2*4+3 =
    // 11.
    grilla->SetTextMatrix(2, 3, QStringLiteral("a"));
    EXPECT_EQ(grilla->TextArray(2 * 4 + 3), QStringLiteral("a"));
    // Index 4+1 = 5 is row 1, column 1, which is also the current cell, so Text() reads the same
    // value.
    grilla->SetTextArray(4 + 1, QStringLiteral("b"));
    EXPECT_EQ(grilla->TextMatrix(1, 1), QStringLiteral("b"));
    EXPECT_EQ(grilla->Text(), QStringLiteral("b"));
    grilla->SetText(QStringLiteral("c"));
    EXPECT_EQ(grilla->TextMatrix(1, 1), QStringLiteral("c"));

    // Clear empties every cell's text but leaves Rows and Cols as they were.
    grilla->Clear();
    EXPECT_EQ(grilla->TextMatrix(1, 1), QString());
    EXPECT_EQ(grilla->Rows(), 5);
    EXPECT_EQ(grilla->Cols(), 4);
}

TEST_F(GrillaPrueba, AddsAndRemovesRowsButKeepsOneDataRow) {
    // AddItem splits the text on tabs into columns from 0 and inserts it before row 2, so 5 rows
    // become 6 and the old row 2 moves to 3.
    grilla->AddItem(QStringLiteral("x\ty\tz"), 2);
    EXPECT_EQ(grilla->Rows(), 6);
    EXPECT_EQ(grilla->TextMatrix(2, 0), QStringLiteral("x"));
    EXPECT_EQ(grilla->TextMatrix(2, 2), QStringLiteral("z"));
    // With no index the row goes at the end, as row 6.
    grilla->AddItem(QStringLiteral("fin"));
    EXPECT_EQ(grilla->TextMatrix(6, 0), QStringLiteral("fin"));

    // Removing row 2 takes the count from 7 back to 6 and moves "fin" from row 6 to row 5.
    grilla->RemoveItem(2);
    EXPECT_EQ(grilla->Rows(), 6);
    EXPECT_EQ(grilla->TextMatrix(5, 0), QStringLiteral("fin"));

    // With 2 rows and 1 fixed, row 1 is the only data row, and removing it must raise
    // kErrUltimaFilaNoFija.
    grilla->SetRows(2);
    try {
        grilla->RemoveItem(1);
        FAIL() << "the last data row was removed";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, kErrUltimaFilaNoFija);
    }
}

TEST_F(GrillaPrueba, RefusesCellsOutsideTheGrid) {
    // Each case pairs an action with the error Number it must raise. Row 5 and column 4 are one
    // past the last index, and -1 is below the first. TextMatrix out of range gives 381, and zero
    // rows gives 380.
    const struct {
        std::function<void()> paso;
        long error;
    } casos[] = {
        {[&] { grilla->SetRow(5); }, kErrFilaNoValida},
        {[&] { grilla->SetCol(4); }, kErrColumnaNoValida},
        {[&] { grilla->SetCol(-1); }, kErrColumnaNoValida},
        {[&] { grilla->TextMatrix(5, 0); }, 381},
        {[&] { grilla->SetRows(0); }, 380},
    };
    // A case that raises nothing is reported, but the loop goes on so that the later cases still
    // run.
    for (const auto& caso : casos) {
        try {
            caso.paso();
            ADD_FAILURE() << "no error " << caso.error;
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number, caso.error);
        }
    }
}

// 70001 rows and a current row of 70000 do not fit in 16 bits, so storing, reading and scrolling
// must use a wider count.
TEST_F(GrillaPrueba, RowCountsGoBeyondSixteenBits) {
    grilla->SetRows(70001);
    grilla->SetRow(70000);
    grilla->SetText(QStringLiteral("ultima"));
    EXPECT_EQ(grilla->TextMatrix(70000, 1), QStringLiteral("ultima"));
    grilla->SetTopRow(69990);
    EXPECT_GT(grilla->TopRow(), 65535);
}

TEST_F(GrillaPrueba, CodeThatMovesTheCellRaisesLeaveThenEnterThenRowColChange) {
    // Each move from code fires Leave on the old cell, then Enter and RowColChange on the new one.
    // SetRow keeps the column, so the first move logs (3,1).
    grilla->SetRow(3);
    grilla->SetCol(2);
    grilla->SetCol(2);  // the same cell: nothing
    EXPECT_EQ(eventos, (QStringList{"Leave(1,1)", "Enter(3,1)", "Change(3,1)", "Leave(3,1)", "Enter(3,2)",
                                    "Change(3,2)"}));
    EXPECT_EQ(grilla->TopRow(), 1) << "code scrolls nothing";
}

TEST_F(GrillaPrueba, AClickGivesTheFocusFirstThenMovesTheCellThenClicks) {
    Muestra();
    QWidget otro(&forma);
    otro.setFocusPolicy(Qt::StrongFocus);
    otro.setGeometry(420, 20, 20, 20);
    otro.show();
    // Focus starts on another widget, so the click must also move the focus, and GotFocus comes
    // first in the log.
    otro.setFocus();
    eventos.clear();
    // The widths are in twips. The middle of column 2 lies 600+900+450 = 1950 twips from the
    // viewport's left edge.
    grilla->SetColWidth(0, 600);
    grilla->SetColWidth(1, 900);
    grilla->SetColWidth(2, 900);
    // All rows have the default height, so the middle of row 2 is 2.5 row heights down: with rows
    // 20 px high, y = 50.
    const int alto = TwipsAPixelesY(grilla->CellHeight(), *grilla);
    // The middle of cell (2, 2), inside the viewport.
    const QPoint punto(TwipsAPixelesX(600 + 900 + 450, *grilla), alto * 2 + alto / 2);
    QTest::mouseClick(grilla->viewport(), Qt::LeftButton, {}, punto);
    EXPECT_EQ(eventos, (QStringList{"GotFocus", "Leave(1,1)", "Enter(2,2)", "Change(2,2)", "Click"}));
    // MouseRow and MouseCol give the cell under the pointer at the click.
    EXPECT_EQ(grilla->MouseRow(), 2);
    EXPECT_EQ(grilla->MouseCol(), 2);
}

TEST_F(GrillaPrueba, TheCellRectangleIsInTwipsRelativeToTheGrid) {
    // Column 2 has width 0, so column 3 starts right after columns 0 and 1: 600+1200 = 1800 twips
    // past the frame.
    grilla->SetColWidth(0, 600);
    grilla->SetColWidth(1, 1200);
    grilla->SetColWidth(2, 0);
    grilla->SetRowHeight(0, 300);
    grilla->SetRowHeight(1, 240);
    grilla->SetRowHeight(2, 360);
    grilla->SetRow(3);
    grilla->SetCol(3);
    // The viewport's x offset is the frame width. The same value is used for the top edge.
    const int marco = grilla->viewport()->x();
    EXPECT_EQ(grilla->CellLeft(), Tw(marco) + 600 + 1200);
    // Rows 0 to 2 put 300+240+360 = 900 twips above row 3.
    EXPECT_EQ(grilla->CellTop(), PixelesATwipsY(marco, *grilla) + 300 + 240 + 360);
    // Column 3 was never given a width, so it keeps the default of 960 twips.
    EXPECT_EQ(grilla->CellWidth(), 960) << "default width";
    // With top row 2, row 1 scrolls out of view while fixed row 0 stays, so only 300+360 twips lie
    // above row 3.
    grilla->SetTopRow(2);
    EXPECT_EQ(grilla->CellTop(), PixelesATwipsY(marco, *grilla) + 300 + 360);
    // Left, Top and Height are the grid's geometry (10, 20, 200 px) converted to twips.
    EXPECT_EQ(grilla->Left(), Tw(10));
    EXPECT_EQ(grilla->Top(), PixelesATwipsY(20, *grilla));
    EXPECT_EQ(grilla->Height(), PixelesATwipsY(200, *grilla));
    // Twips go through the logical resolution: 1440 to the inch.
    EXPECT_EQ(TwipsAPixelesX(1440, *grilla), grilla->logicalDpiX());
}

TEST_F(GrillaPrueba, KeysRaiseKeyDownKeyPressAndKeyUpWithTheFormsCodes) {
    Muestra();
    grilla->setFocus();
    QList<int> abajo, caracteres, arriba;
    QObject::connect(grilla, &FlexGrid::KeyDown, [&](int& k, int) { abajo << k; });
    QObject::connect(grilla, &FlexGrid::KeyPress, [&](int& k) { caracteres << k; });
    QObject::connect(grilla, &FlexGrid::KeyUp, [&](int& k, int) { arriba << k; });
    // KeyDown and KeyUp get key codes, so 'x' arrives as 88, while KeyPress gets the character
    // itself. Delete and F2 produce no character, so KeyPress sees only 'x' and Return (13).
    QTest::keyClick(grilla, 'x');
    QTest::keyClick(grilla, Qt::Key_Return);
    QTest::keyClick(grilla, Qt::Key_Delete);
    QTest::keyClick(grilla, Qt::Key_F2);
    EXPECT_EQ(abajo, (QList<int>{88, 13, 46, 113}));
    EXPECT_EQ(caracteres, (QList<int>{'x', 13}));
    // KeyUp gets the same codes, in the same order, as KeyDown.
    EXPECT_EQ(arriba, abajo);
}

TEST_F(GrillaPrueba, ArrowKeysMoveAndShowTheCellUnlessKeyDownConsumedThem) {
    Muestra();
    grilla->setFocus();
    // With 100 rows, Ctrl+End goes far beyond the visible rows.
    grilla->SetRows(100);
    // Right, then Down, moves the cell from (1,1) to (2,2).
    QTest::keyClick(grilla, Qt::Key_Right);
    QTest::keyClick(grilla, Qt::Key_Down);
    EXPECT_EQ(grilla->Row(), 2);
    EXPECT_EQ(grilla->Col(), 2);
    // Two Ups from row 2 stop at row 1.
    QTest::keyClick(grilla, Qt::Key_Up);
    QTest::keyClick(grilla, Qt::Key_Up);
    EXPECT_EQ(grilla->Row(), 1) << "the header row is not entered";
    // Ctrl+End goes to the last row and last column, (99,3), and scrolls until that cell shows.
    QTest::keyClick(grilla, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grilla->Row(), 99);
    EXPECT_EQ(grilla->Col(), 3);
    EXPECT_GT(grilla->TopRow(), 80) << "the user's move brings the cell into view";
    EXPECT_LE(grilla->CellTop() + grilla->CellHeight(), grilla->Height());

    // A KeyDown handler that sets the code to 0 consumes the key, so the cell stays on row 99.
    QObject::connect(grilla, &FlexGrid::KeyDown, [](int& k, int) { k = 0; });
    QTest::keyClick(grilla, Qt::Key_Up);
    EXPECT_EQ(grilla->Row(), 99);
}

// Scroll: whenever the top row or the left column changes, by the scroll bar,
// by a key that brings the cell into view, or by code; never for a move alone.
TEST_F(GrillaPrueba, ScrollIsRaisedWhenTheTopRowOrLeftColumnChanges) {
    Muestra();
    int veces = 0;
    QObject::connect(grilla, &FlexGrid::Scroll, [&veces] { ++veces; });
    grilla->SetRows(100);
    grilla->setFocus();
    // Moving from row 1 to row 2 stays inside the view, so no Scroll is raised.
    QTest::keyClick(grilla, Qt::Key_Down);
    EXPECT_EQ(veces, 0) << "a move inside the view scrolls nothing";
    // With one fixed row, a bar value of 10 gives top row 11, and the change raises Scroll.
    grilla->verticalScrollBar()->setValue(10);
    EXPECT_EQ(veces, 1);
    EXPECT_EQ(grilla->TopRow(), 11);
    QTest::keyClick(grilla, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(veces, 2);
    grilla->SetTopRow(1);
    EXPECT_EQ(veces, 3);
    grilla->SetTopRow(1);
    EXPECT_EQ(veces, 3) << "the same top row again is no scroll";
    // Column 1 at 4000 twips makes the columns wider than the view, so column 2 can become the
    // left column.
    grilla->SetColWidth(1, 4000);
    grilla->SetLeftCol(2);
    EXPECT_EQ(veces, 4);
}

// Fewer fixed columns on a grid not scrolled show the freed column first;
// more fixed rows start the scrollable part after them.
TEST_F(GrillaPrueba, ChangingTheFixedPartKeepsAGridNotScrolledAtItsStart) {
    grilla->SetFixedCols(0);
    EXPECT_EQ(grilla->LeftCol(), 0);
    grilla->SetFixedRows(2);
    EXPECT_EQ(grilla->TopRow(), 2);
}

// A fill with Redraw off leaves the scroll bar behind; turning it on catches up,
// and a grid cut short meanwhile keeps its top row inside it.
TEST_F(GrillaPrueba, RedrawOffDefersTheScrollBarsUntilItIsOnAgain) {
    Muestra();
    grilla->SetRedraw(false);
    grilla->SetRows(200);
    // While Redraw is off, the bar's maximum stays at 0 even with 200 rows.
    EXPECT_EQ(grilla->verticalScrollBar()->maximum(), 0);
    grilla->SetRedraw(true);
    EXPECT_GT(grilla->verticalScrollBar()->maximum(), 150);

    QTest::keyClick(grilla, Qt::Key_End, Qt::ControlModifier);
    ASSERT_GT(grilla->TopRow(), 150);
    grilla->SetRedraw(false);
    // The grid shrinks to 3 rows while Redraw is off. Turning it back on resets the range to 0 and
    // pulls the top row back to row 1.
    grilla->SetRows(3);
    grilla->SetRedraw(true);
    EXPECT_EQ(grilla->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(grilla->TopRow(), 1);
}

TEST_F(GrillaPrueba, CellColoursAreTheFormsColourValues) {
    // The default back colour is white, 0xFFFFFF.
    EXPECT_EQ(grilla->CellBackColor(), 0xFFFFFF);
    grilla->SetCellBackColor(0xFFFF00);
    grilla->SetCellForeColor(0x0000FF);
    EXPECT_EQ(grilla->CellBackColor(), 0xFFFF00);
    EXPECT_EQ(grilla->CellForeColor(), 0x0000FF);
    // Colours use the forms' layout, in which 0x0000FF is red, as ColorDesdeVb shows.
    EXPECT_EQ(ColorDesdeVb(0x0000FF), QColor(Qt::red));
    // Moving to row 2 shows that the colour was stored for cell (1,1) alone.
    grilla->SetRow(2);
    EXPECT_EQ(grilla->CellBackColor(), 0xFFFFFF) << "only the cell that got it";
}

}  // namespace
}  // namespace qz
