// The flat row store: every kind of value reads back as it went in, each read
// is a value of its own, and edits, deleted and appended rows keep the others.
#include <gtest/gtest.h>

#include <QDateTime>
#include <limits>

#include "platform/data/RowStore.h"

using namespace qz::ado;

namespace {

// Same type and same value (QVariant's == converts between types).
void ExpectSame(const QVariant& got, const QVariant& want, const std::string& what) {
    // typeId is compared first because QVariant's == would call int 7 and qlonglong 7 equal, so a
    // cell stored as int that comes back as qlonglong fails only here.
    EXPECT_EQ(got.typeId(), want.typeId()) << what;
    // Validity is checked on its own so a failure names the lost distinction: QVariant() is
    // invalid, while the typed null that ends EveryKind is valid but null.
    EXPECT_EQ(got.isValid(), want.isValid()) << what;
    EXPECT_EQ(got, want) << what;
}

// A function-local static builds the list on the first call and both tests reuse it; its order
// sets the column order in the first test and the order of Set calls in the edit test.
const std::vector<QVariant>& EveryKind() {
    static const std::vector<QVariant> values = {
        QVariant(),
        QVariant(7),
        QVariant(std::numeric_limits<int>::min()),
        QVariant(static_cast<qlonglong>(9000000000LL)),
        QVariant(-2.5),
        QVariant(true),
        QVariant(false),
        QVariant(QStringLiteral("ñandú")),
        QVariant(QStringLiteral("")),
        QVariant(QString(QChar(0xD800))),  // a lone surrogate has no UTF-8 form
        QVariant(QByteArray("\x00\xFF", 2)),
        QVariant(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10))),
        QVariant(QMetaType::fromType<int>()),  // a null of a type
    };
    return values;
}

// Adds every value twice through the generic Add, with one column per value, so the row count
// shows that Add fills columns in order and opens a new row after the last column.
TEST(RowStore, EveryKindReadsBackAsItWentIn) {
    const auto& values = EveryKind();
    // The store has as many columns as EveryKind has values, so the 26 Add calls below make
    // exactly two rows.
    RowStore store(values.size());
    for (int row = 0; row < 2; ++row)
        for (const auto& v : values) store.Add(v);
    ASSERT_EQ(store.size(), 2u);
    for (size_t row = 0; row < 2; ++row)
        for (size_t i = 0; i < values.size(); ++i)
            ExpectSame(store.Value(row, i), values[i], std::to_string(i));
    // The last value is the typed null: ExpectSame has already checked its int type, and isNull
    // checks that it also reads as null rather than as 0.
    EXPECT_EQ(store.Value(1, values.size() - 1).isNull(), true);
}

// Each typed Add call fills the next column exactly as the generic Add would, and each cell must
// read back as the QVariant type that matches the call.
TEST(RowStore, CellsAddedByKindReadAsTheirQVariant) {
    RowStore store(6);
    const QByteArray text = QStringLiteral("Válvula").toUtf8();
    store.AddNull();
    store.AddInt(-3);
    store.AddInt64(5);
    // 0.1 + 0.2 is not exactly 0.3, so the equality only holds if the double is stored bit for bit
    // and never rounded through text.
    store.AddDouble(0.1 + 0.2);
    // The length is in UTF-8 bytes, not characters: "á" takes two bytes, so the seven-letter word
    // is passed as eight bytes.
    store.AddUtf8(text.constData(), static_cast<size_t>(text.size()));
    store.AddUtf8("", 0);
    ExpectSame(store.Value(0, 0), QVariant(), "null");
    ExpectSame(store.Value(0, 1), QVariant(-3), "int");
    ExpectSame(store.Value(0, 2), QVariant(static_cast<qlonglong>(5)), "int64");
    ExpectSame(store.Value(0, 3), QVariant(0.1 + 0.2), "double");
    ExpectSame(store.Value(0, 4), QVariant(QStringLiteral("Válvula")), "text");
    // A zero-length text must still read as text, as a non-null empty QString, and not as the null
    // cell that AddNull makes.
    EXPECT_FALSE(store.Value(0, 5).toString().isNull());  // empty, as SQLite gives it
    EXPECT_TRUE(store.Value(0, 5).toString().isEmpty());
}

// Many rows of texts of every length (one longer than any block) all survive.
TEST(RowStore, ManyRowsAndLongTextsKeepEveryValue) {
    // Lengths vary from row to row so text boundaries fall at many offsets; e.g. row 40 gives 40 %
    // 37 = 3 copies of 'a' + 40 % 26 = 'o', then "40", so "ooo40".
    auto textOf = [](size_t row) {
        return QString(static_cast<qsizetype>(row % 37), QChar(static_cast<char16_t>(u'a' + row % 26))) +
               QString::number(row);
    };
    // 20000 'ñ' characters take 40000 bytes in UTF-8, two bytes each, which is far larger than
    // every other text here.
    const QString longText(20000, QChar(u'ñ'));
    RowStore store(3);
    // 3000 rows of three cells each (text, 64-bit integer, double), with the long text only in row
    // 1500.
    for (size_t row = 0; row < 3000; ++row) {
        const QByteArray t = (row == 1500 ? longText : textOf(row)).toUtf8();
        store.AddUtf8(t.constData(), static_cast<size_t>(t.size()));
        store.AddInt64(static_cast<qlonglong>(row));
        store.AddDouble(row / 4.0);
    }
    ASSERT_EQ(store.size(), 3000u);
    for (size_t row = 0; row < 3000; ++row) {
        // ASSERT stops at the first bad row and prints its index, so one fault does not flood the
        // output with thousands of failures.
        ASSERT_EQ(store[row][0].toString(), row == 1500 ? longText : textOf(row)) << row;
        ASSERT_EQ(store[row][1].toLongLong(), static_cast<qlonglong>(row)) << row;
        // row / 4.0 is always a whole number of quarters, which a double holds exactly, so plain
        // equality is valid here.
        ASSERT_EQ(store[row][2].toDouble(), row / 4.0) << row;
    }
}

// A value read from the store must not share storage with it: a changed copy, later growth and the
// store's destruction must all leave both the cell and the read value intact.
TEST(RowStore, ATextReadIsAValueOfItsOwn) {
    QVariant kept;
    {
        RowStore store(1);
        store.AddUtf8("abc", 3);
        kept = store.Value(0, 0);
        QString changed = store.Value(0, 0).toString();
        // Writing through the QString copy must detach it from whatever holds the cell; the next
        // line proves the cell still reads "abc".
        changed[0] = QChar(u'x');
        EXPECT_EQ(store.Value(0, 0).toString(), QStringLiteral("abc"));
        // 5000 more cells make the store grow, which would move storage that a read value might
        // point into.
        for (int i = 0; i < 5000; ++i) store.AddUtf8("more text", 9);
    }
    // The store was destroyed at the closing brace, so kept must own its own copy of "abc".
    EXPECT_EQ(kept.toString(), QStringLiteral("abc"));
}

TEST(RowStore, EditsDeletedAndAppendedRowsLeaveTheOthers) {
    const size_t rows = 700;  // the rows span several blocks of cells
    RowStore store(3);
    for (size_t row = 0; row < rows; ++row) {
        const QByteArray t = QByteArray::number(static_cast<qulonglong>(row));
        store.AddUtf8(t.constData(), static_cast<size_t>(t.size()));
        store.AddInt(static_cast<int>(row));
        store.Add(QVariant(QDateTime(QDate(2024, 1, 1), QTime(0, 0)).addDays(static_cast<qint64>(row))));
    }
    // Compares the row now at position at with what was written for row original, so rows shifted
    // by an erase can be checked against their first numbers.
    auto expectRow = [&](size_t at, size_t original) {
        EXPECT_EQ(store.Value(at, 0).toString(), QString::number(original)) << at;
        ExpectSame(store.Value(at, 1), QVariant(static_cast<int>(original)), std::to_string(at));
        // Only the date part is compared; the time written for every row is midnight.
        EXPECT_EQ(store.Value(at, 2).toDateTime().date(),
                  QDate(2024, 1, 1).addDays(static_cast<qint64>(original)));
    };

    // Each kind of cell replaced by each other kind, twice over.
    for (const auto& v : EveryKind())
        for (size_t column = 0; column < 3; ++column) {
            // Set must replace a cell of any kind with any other kind; each column of row 5 takes
            // each kind of EveryKind in turn, each value overwriting the one before it.
            store.Set(5, column, v);
            ExpectSame(store.Value(5, column), v, "set");
        }
    // The QString converts to a QVariant, overwriting the typed null that the loop left last in
    // column 0.
    store.Set(5, 0, QStringLiteral("cinco"));
    EXPECT_EQ(store.Value(5, 0).toString(), QStringLiteral("cinco"));
    // Rows 4 and 6, just before and after the edited row, must keep their values.
    expectRow(4, 4);
    expectRow(6, 6);

    // Erasing row 100 shifts the later rows down by one: position 100 then holds original row 101,
    // up to position 698 holding original 699.
    store.EraseRow(100);
    ASSERT_EQ(store.size(), rows - 1);
    expectRow(99, 99);
    for (size_t at = 100; at < rows - 1; ++at) expectRow(at, at + 1);
    // Erasing the last row (position 698, original 699) takes the size from 699 to 698.
    store.EraseRow(store.size() - 1);
    EXPECT_EQ(store.size(), rows - 2);

    // AppendRow takes a whole row at once, one value per column, here text, a null and a double.
    store.AppendRow({QStringLiteral("nueva"), QVariant(), QVariant(1.5)});
    ASSERT_EQ(store.size(), rows - 1);
    // RowValues returns the row as a vector of one QVariant per column.
    const auto last = store.RowValues(store.size() - 1);
    ASSERT_EQ(last.size(), 3u);
    ExpectSame(last[0], QVariant(QStringLiteral("nueva")), "appended text");
    ExpectSame(last[1], QVariant(), "appended null");
    ExpectSame(last[2], QVariant(1.5), "appended double");
    // rows - 3 = 697 is the row just before the appended one; with row 100 and the last row
    // erased, it holds original row 698 = rows - 2.
    expectRow(rows - 3, rows - 2);
}

// Rows filled whole by a back end's loop read as the same cells added one by
// one: at several widths (rows across the ends of blocks), after rows added
// cell by cell, and through the edits that follow.
TEST(RowStore, RowsFilledWholeReadAsCellsAddedOneByOne) {
    // (row + column) % 6 cycles six kinds, so each column gets each kind in turn; e.g. row 2,
    // column 1 gives case 3, the double 0.5, and case 5 gives a QDate, which no typed Filler call
    // takes.
    auto valueAt = [](size_t row, size_t column) -> QVariant {
        switch ((row + column) % 6) {
            case 0:
                return {};
            case 1:
                return static_cast<int>(row * 7);
            case 2:
                // From row 3 on, row × 1000000000 (3000000000) exceeds the int range, so these
                // cells need the 64-bit kind.
                return static_cast<qlonglong>(row) * 1000000000LL;
            case 3:
                return row / 4.0;
            case 4:
                return QString(static_cast<qsizetype>(row % 40), QLatin1Char('x')) + QStringLiteral("ñ");
            default:
                return QDate(2024, 1, 1).addDays(static_cast<qint64>(row));
        }
    };
    // Each width runs the whole test on new stores, so the rows end at different offsets within
    // the blocks.
    for (const size_t columns : {1u, 3u, 7u}) {
        // The first 10 rows are added cell by cell to both stores; the remaining 140 go into
        // filled only through the Filler.
        const size_t rows = 150, byCell = 10;
        RowStore added(columns), filled(columns);
        for (size_t row = 0; row < rows; ++row)
            for (size_t column = 0; column < columns; ++column) added.Add(valueAt(row, column));
        for (size_t row = 0; row < byCell; ++row)
            for (size_t column = 0; column < columns; ++column) filled.Add(valueAt(row, column));
        // The Filler is created after the cell-by-cell rows exist, so it must append after them
        // and not start over.
        RowStore::Filler fill(filled);
        for (size_t row = byCell; row < rows; ++row) {
            for (size_t column = 0; column < columns; ++column) {
                const QVariant v = valueAt(row, column);
                // Each QVariant type picks the matching typed Filler call; the QDate of case 5
                // matches none and goes through Value.
                if (!v.isValid()) {
                    fill.Null();
                } else if (v.typeId() == QMetaType::Int) {
                    fill.Int(v.toInt());
                } else if (v.typeId() == QMetaType::LongLong) {
                    fill.Int64(v.toLongLong());
                } else if (v.typeId() == QMetaType::Double) {
                    fill.Double(v.toDouble());
                } else if (v.typeId() == QMetaType::QString) {
                    const QByteArray t = v.toString().toUtf8();
                    fill.Utf8(t.constData(), static_cast<size_t>(t.size()));
                } else {
                    fill.Value(v);
                }
            }
            // EndRow closes each row after its columns cells have been given to the Filler.
            fill.EndRow();
        }
        // Every cell of both stores must match in type and value, and the row counts must agree.
        auto expectAlike = [&](const std::string& when) {
            ASSERT_EQ(filled.size(), added.size()) << when;
            for (size_t row = 0; row < added.size(); ++row)
                for (size_t column = 0; column < columns; ++column)
                    ExpectSame(filled.Value(row, column), added.Value(row, column),
                               when + " " + std::to_string(columns) + ":" + std::to_string(row));
        };
        expectAlike("filled");
        // The same edits go to both stores (erase row 3, append a row of "fin", set an int in row
        // 148), so rows written by the Filler must edit like rows added cell by cell.
        for (RowStore* store : {&added, &filled}) {
            store->EraseRow(3);
            store->AppendRow(std::vector<QVariant>(columns, QVariant(QStringLiteral("fin"))));
            // After the erase there are 149 rows, so rows - 2 = 148 is the row before the appended
            // one.
            store->Set(rows - 2, 0, QVariant(-1));
        }
        expectAlike("edited");
    }
}

// The copy is changed in every way (a new row, a kind change, a null) and the original must keep
// its two rows and texts.
TEST(RowStore, ACopyIsIndependent) {
    RowStore store(1);
    store.AddUtf8("uno", 3);
    store.Add(QVariant(QStringLiteral("dos")));
    RowStore copy = store;
    copy.AddUtf8("tres", 4);
    // Row 0 of the copy changes from text to int; the original's row 0 must still read "uno".
    copy.Set(0, 0, QVariant(1));
    copy.Set(1, 0, QVariant());
    EXPECT_EQ(store.size(), 2u);
    EXPECT_EQ(store.Value(0, 0).toString(), QStringLiteral("uno"));
    EXPECT_EQ(store.Value(1, 0).toString(), QStringLiteral("dos"));
    EXPECT_EQ(copy.Value(2, 0).toString(), QStringLiteral("tres"));
}

}  // namespace
