// The field box of several lines: one text with its editor, the box's events
// raised from the editor, and handlers that consume or redirect keys.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include "platform/controls/CampoVariasLineas.h"
#include "platform/controls/ControlVb.h"

namespace qz {
namespace {

// Fixture with a shown, active form that holds the several-line box and a one-line box. The
// one-line box serves as the height reference and as the place to send focus. The constructor
// waits for activation because the focus and typed-key checks below need the form to be the active
// window.
class CampoVariasLineasTest : public ::testing::Test {
protected:
    CampoVariasLineasTest() {
        forma.show();
        forma.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&forma));
    }
    QWidget forma;
    // Members are built in declaration order, so forma exists before both boxes take it as parent.
    // Once parented, forma deletes them when the fixture ends.
    CampoVariasLineas* caja = new CampoVariasLineas(&forma);
    CampoTexto* otra = new CampoTexto(&forma);
};

TEST_F(CampoVariasLineasTest, TheBoxAndItsEditorHoldOneText) {
    // Counts Change from here on. The two expected emissions are one from SetText and one from
    // writing straight into the editor, which shows the box follows its editor both ways.
    QSignalSpy cambios(caja, &CampoTexto::Change);
    caja->SetText(QStringLiteral("Uno\nDos"));
    EXPECT_EQ(caja->Editor().toPlainText(), QStringLiteral("Uno\nDos"));
    caja->Editor().setPlainText(QStringLiteral("Tres"));
    EXPECT_EQ(caja->Text(), QStringLiteral("Tres"));
    EXPECT_EQ(cambios.count(), 2);
    EXPECT_EQ(caja->Editor().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The box must ask for more than twice the height of a one-line box.
    EXPECT_GT(caja->sizeHint().height(), otra->sizeHint().height() * 2);
}

TEST_F(CampoVariasLineasTest, TheEditorsFocusAndKeysAreTheBoxs) {
    // Focus starts elsewhere so that the box's GotFocus is counted exactly once when SetFocus
    // arrives.
    otra->setFocus();
    QSignalSpy recibe(caja, &CampoTexto::GotFocus), pierde(caja, &CampoTexto::LostFocus);
    QList<int> bajadas, caracteres;
    QObject::connect(caja, &CampoTexto::KeyDown, [&](int& k, int) { bajadas << k; });
    QObject::connect(caja, &CampoTexto::KeyPress, [&](int& k) { caracteres << k; });
    caja->SetFocus();
    ASSERT_TRUE(caja->hasFocus());
    EXPECT_EQ(recibe.count(), 1);
    // The box reports focus, yet the application's focus widget is its inner editor, so the keys
    // go to the editor.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_EQ(editor, &caja->Editor());
    QTest::keyClicks(editor, QStringLiteral("a"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("b"));
    EXPECT_EQ(caja->Text(), QStringLiteral("a\nb"));
    // KeyDown carries key codes, so 'a' and 'b' come in as 65 and 66 and Return as 13. KeyPress
    // carries the typed characters, lowercase.
    EXPECT_EQ(bajadas, (QList<int>{65, 13, 66}));
    EXPECT_EQ(caracteres, (QList<int>{'a', 13, 'b'}));
    otra->setFocus();
    EXPECT_EQ(pierde.count(), 1);
}

TEST_F(CampoVariasLineasTest, AHandlerConsumesOrChangesTheKeyOrMovesTheFocus) {
    // The key arrives by reference: setting 0 drops it, and any other value types that character
    // instead.
    QObject::connect(caja, &CampoTexto::KeyPress, [](int& k) {
        if (k == 'x') k = 0;
        if (k == 'm') k = 'M';
    });
    QObject::connect(caja, &CampoTexto::KeyDown, [this](int& k, int) {
        if (k == vbKeyReturn) otra->setFocus();
    });
    caja->SetFocus();
    QWidget* editor = &caja->Editor();
    // "xmy" traced: x is set to 0 and dropped, m becomes M, and y passes, leaving "My".
    QTest::keyClicks(editor, QStringLiteral("xmy"));
    EXPECT_EQ(caja->Text(), QStringLiteral("My"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(caja->Text(), QStringLiteral("My"));  // no new line: the focus moved on
    EXPECT_TRUE(otra->hasFocus());
}

// A new line takes a place of the limit as a character does; a key a
// handler changed goes through the limit too.
TEST_F(CampoVariasLineasTest, EnterAndAChangedKeyStopAtTheLimit) {
    QObject::connect(caja, &CampoTexto::KeyPress, [](int& k) {
        if (k == 'm') k = 'M';
    });
    // With a limit of 4, "ab", the new line and "c" fill it. Both m's and the second Return are
    // then refused.
    caja->SetMaxLength(4);
    caja->SetFocus();
    QWidget* editor = &caja->Editor();
    QTest::keyClicks(editor, QStringLiteral("ab"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("cmm"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(caja->Text(), QStringLiteral("ab\nc"));
    caja->SetMaxLength(5);
    // Raising the limit to 5 leaves room for one character: the first m, changed to M, takes it
    // and the second m is refused.
    QTest::keyClicks(editor, QStringLiteral("mm"));
    EXPECT_EQ(caja->Text(), QStringLiteral("ab\ncM"));
}

}  // namespace
}  // namespace qz
