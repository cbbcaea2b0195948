// What the controls share: key codes, focus events and the keystroke sending.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "platform/controls/CampoTexto.h"
#include "platform/controls/ControlVb.h"
#include "platform/controls/FlexGrid.h"
#include "platform/data/VbError.h"

namespace qz {
namespace {

TEST(ControlVb, KeyEventsCarryTheFormsKeyAndCharacterCodes) {
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        int codigo, shift, caracter;
    } casos[] = {
        {Qt::Key_A, Qt::ShiftModifier, "A", 65, vbShiftMask, 'A'},
        {Qt::Key_5, Qt::KeypadModifier, "5", 101, 0, '5'},
        {Qt::Key_Return, {}, "\r", 13, 0, 13},
        {Qt::Key_Escape, {}, "\x1b", 27, 0, 27},
        {Qt::Key_Backspace, {}, "\b", 8, 0, 8},
        {Qt::Key_Delete, {}, "\x7f", 46, 0, 0},
        {Qt::Key_Up, Qt::ControlModifier, "", 38, vbCtrlMask, 0},
        {Qt::Key_PageDown, {}, "", 34, 0, 0},
        {Qt::Key_F10, Qt::AltModifier, "", 121, vbAltMask, 0},
        {Qt::Key_Period, {}, ".", 190, 0, '.'},
        {Qt::Key_Colon, Qt::ShiftModifier, ":", 186, vbShiftMask, ':'},
        {Qt::Key_Ntilde, {}, QString(QChar(0xF1)), 0xD1, 0, 0xF1},
    };
    for (const auto& c : casos) {
        const QKeyEvent e(QEvent::KeyPress, c.key, c.mods, c.text);
        EXPECT_EQ(CodigoTeclaDe(e), c.codigo) << c.key;
        EXPECT_EQ(ShiftDe(e), c.shift) << c.key;
        EXPECT_EQ(CodigoCaracterDe(e), c.caracter) << c.key;
    }
}

TEST(ControlVb, FocusEventsSkipTheWindowsOwnActivation) {
    SeguimientoFoco foco;
    EXPECT_TRUE(foco.AlRecibir(Qt::ActiveWindowFocusReason)) << "the first focus of a window counts";
    EXPECT_FALSE(foco.AlPerder(Qt::ActiveWindowFocusReason));
    EXPECT_FALSE(foco.AlRecibir(Qt::ActiveWindowFocusReason)) << "back from a message box";
    EXPECT_FALSE(foco.AlPerder(Qt::PopupFocusReason));
    EXPECT_FALSE(foco.AlRecibir(Qt::PopupFocusReason));
    EXPECT_TRUE(foco.AlPerder(Qt::TabFocusReason));
    EXPECT_TRUE(foco.AlRecibir(Qt::MouseFocusReason));
}

TEST(ControlVb, ColoursAreHeldBlueGreenRed) {
    EXPECT_EQ(ColorDesdeVb(0xFFFF00), QColor(0, 255, 255));
    EXPECT_EQ(ColorAVb(QColor(0x12, 0x34, 0x56)), 0x563412);
}

TEST(ControlVb, SentTabMovesTheFocusOnceTheEventsRun) {
    QWidget forma;
    auto* a = new QLineEdit(&forma);
    auto* b = new QLineEdit(&forma);
    forma.show();
    forma.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&forma));
    a->setFocus();
    EnviaTecla(vbKeyTab);
    EXPECT_TRUE(a->hasFocus()) << "sent without waiting";
    QCoreApplication::processEvents();
    EXPECT_TRUE(b->hasFocus());
}

// Keys that reach a window left inactive (no window manager re-activated it
// after a dialog) are typed into its focus box, and Tab still moves on.
TEST(ControlVb, AnInactiveWindowsFocusBoxStillTakesItsKeys) {
    QWidget forma;
    auto* caja = new CampoTexto(&forma);
    auto* otra = new CampoTexto(&forma);
    forma.show();
    caja->setFocus();
    QWidget dialogo;
    dialogo.show();
    dialogo.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
    ASSERT_FALSE(forma.isActiveWindow());
    EXPECT_TRUE(TieneFoco(*caja));
    EXPECT_FALSE(TieneFoco(*otra));
    QTest::keyClicks(caja, QStringLiteral("12"));
    EXPECT_EQ(caja->Text(), QStringLiteral("12"));
    QTest::keyClick(caja, Qt::Key_Tab);
    EXPECT_EQ(forma.focusWidget(), otra);
}

// Two boxes of a window whose focus events are written down in order, the
// first box focused in the active window.
class SeguimientoFocoTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto* caja : {a, b}) {
            const QString nombre = caja == a ? "a" : "b";
            QObject::connect(caja, &CampoTexto::GotFocus, [this, nombre] { eventos << "+" + nombre; });
            QObject::connect(caja, &CampoTexto::LostFocus, [this, nombre] { eventos << "-" + nombre; });
        }
        forma.show();
        QApplication::setActiveWindow(&forma);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&forma));
        a->setFocus();
        ASSERT_TRUE(a->hasFocus());
        eventos.clear();
    }
    QWidget forma;
    CampoTexto* a = new CampoTexto(&forma);
    CampoTexto* b = new CampoTexto(&forma);
    QStringList eventos;
};

// A message box takes the window's focus and the code sends the focus to the
// other box meanwhile: the box left raises LostFocus when the window is back,
// before the other one's GotFocus, so only one box stays marked as focused.
TEST_F(SeguimientoFocoTest, TheBoxLeftWhileTheWindowWasInactiveLosesTheFocusWhenItIsBack) {
    QApplication::setActiveWindow(nullptr);
    b->setFocus();
    EXPECT_TRUE(eventos.isEmpty());
    QApplication::setActiveWindow(&forma);
    EXPECT_EQ(eventos, QStringList({"-a", "+b"}));
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(&forma);
    EXPECT_EQ(eventos, QStringList({"-a", "+b"})) << "nothing more once settled";
}

TEST_F(SeguimientoFocoTest, TheBoxThatKeepsTheFocusRaisesNothing) {
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(&forma);
    EXPECT_TRUE(a->hasFocus());
    EXPECT_TRUE(eventos.isEmpty());
    b->setFocus();
    EXPECT_EQ(eventos, QStringList({"-a", "+b"}));
}

TEST(ControlVb, FocusReturningToItsOwnerAfterActivationRaisesNothing) {
    SeguimientoFoco foco;
    EXPECT_FALSE(foco.AlActivarVentana(false)) << "never lost the focus";
    EXPECT_FALSE(foco.AlPerder(Qt::ActiveWindowFocusReason));
    EXPECT_FALSE(foco.AlActivarVentana(true)) << "gets it back";
    EXPECT_FALSE(foco.AlRecibir(Qt::ActiveWindowFocusReason));
    EXPECT_FALSE(foco.AlPerder(Qt::ActiveWindowFocusReason));
    EXPECT_TRUE(foco.AlActivarVentana(false)) << "another control gets it";
    EXPECT_FALSE(foco.AlActivarVentana(false)) << "raised once";
    EXPECT_TRUE(foco.AlRecibir(Qt::ActiveWindowFocusReason)) << "a later return is a new focus";
}

TEST(ControlVb, FocusIsRefusedWithErrorFiveWhileTheControlIsHidden) {
    QWidget forma;
    QLineEdit caja(&forma);
    try {
        PideFoco(caja);
        FAIL();
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, 5);
    }
}

// Every key pressed in a control reaches the form's preview once, whatever the
// key before it was: a key event can be built where the one before it was.
TEST(ControlVb, TheFormsPreviewSeesEveryFunctionKeyOnceAfterAnyKey) {
    QWidget forma;
    auto* caja = new CampoTexto(&forma);
    auto* linea = new QLineEdit(&forma);  // lets function keys go on to the form
    auto* grilla = new FlexGrid(&forma);
    grilla->SetRows(3);
    grilla->SetCols(3);
    VistaPreviaTeclas preview(forma);
    QList<int> vistas;
    QObject::connect(&preview, &VistaPreviaTeclas::KeyDown, [&](int& KeyCode, int) { vistas << KeyCode; });
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } previas[] = {{Qt::Key_A, {}},        {Qt::Key_1, {}},
                   {Qt::Key_Space, {}},    {Qt::Key_A, Qt::ShiftModifier},
                   {Qt::Key_End, {}},      {Qt::Key_Home, {}},
                   {Qt::Key_Left, {}},     {Qt::Key_Right, Qt::ControlModifier},
                   {Qt::Key_Up, {}},       {Qt::Key_Down, {}},
                   {Qt::Key_PageDown, {}}, {Qt::Key_Backspace, {}},
                   {Qt::Key_Delete, {}},   {Qt::Key_F5, {}}};
    // Where the key before goes, and where the function key goes: the form
    // itself is the parent of the box.
    const std::pair<QWidget*, QWidget*> lugares[] = {
        {caja, caja}, {linea, linea}, {grilla, grilla}, {caja, &forma}};
    for (const auto& [antes, despues] : lugares)
        for (const auto& previa : previas)
            for (int f = 0; f < 12; ++f) {
                QTest::keyClick(antes, previa.key, previa.mods);
                vistas.clear();
                QTest::keyClick(despues, static_cast<Qt::Key>(Qt::Key_F1 + f));
                EXPECT_EQ(vistas, QList<int>{vbKeyF1 + f})
                    << despues->metaObject()->className() << " F" << f + 1 << " after " << previa.key;
            }
}

}  // namespace
}  // namespace qz
