/*
 * Translates between Qt input and the VB-style values the forms use. Key events become key codes,
 * shift masks and character codes, and key codes become posted Qt key events again, through one
 * table of special keys read both ways. Twips and pixels convert by a widget's logical DPI, and
 * colours are packed as VB integers. SeguimientoFoco tells a control's real focus moves from its
 * window losing activation. VistaPreviaTeclas lets a form see each key pressed in its controls
 * before they do.
 */
#include "platform/controls/ControlVb.h"

#include "platform/data/VbError.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <cmath>

namespace qz {

namespace {

// Qt's special and punctuation keys as VB codes; 0 means the key has none. QtKeyDe reads part of
// this table backwards.
int CodigoDeTeclaEspecial(int key) {
    switch (key) {
        case Qt::Key_Backspace:
            return vbKeyBack;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return vbKeyTab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return vbKeyReturn;
        case Qt::Key_Shift:
            return vbKeyShift;
        case Qt::Key_Control:
            return vbKeyControl;
        case Qt::Key_Alt:
            return vbKeyMenu;
        case Qt::Key_Escape:
            return vbKeyEscape;
        case Qt::Key_Space:
            return vbKeySpace;
        case Qt::Key_PageUp:
            return vbKeyPageUp;
        case Qt::Key_PageDown:
            return vbKeyPageDown;
        case Qt::Key_End:
            return vbKeyEnd;
        case Qt::Key_Home:
            return vbKeyHome;
        case Qt::Key_Left:
            return vbKeyLeft;
        case Qt::Key_Up:
            return vbKeyUp;
        case Qt::Key_Right:
            return vbKeyRight;
        case Qt::Key_Down:
            return vbKeyDown;
        case Qt::Key_Insert:
            return vbKeyInsert;
        case Qt::Key_Delete:
            return vbKeyDelete;
        // Punctuation: the key that types it (shifted or not) on the usual layout.
        case Qt::Key_Semicolon:
        case Qt::Key_Colon:
            return 186;
        case Qt::Key_Equal:
        case Qt::Key_Plus:
            return 187;
        case Qt::Key_Comma:
        case Qt::Key_Less:
            return 188;
        case Qt::Key_Minus:
        case Qt::Key_Underscore:
            return 189;
        case Qt::Key_Period:
        case Qt::Key_Greater:
            return 190;
        case Qt::Key_Slash:
        case Qt::Key_Question:
            return 191;
        case Qt::Key_QuoteLeft:
        case Qt::Key_AsciiTilde:
            return 192;
        case Qt::Key_BracketLeft:
        case Qt::Key_BraceLeft:
            return 219;
        case Qt::Key_Backslash:
        case Qt::Key_Bar:
            return 220;
        case Qt::Key_BracketRight:
        case Qt::Key_BraceRight:
            return 221;
        case Qt::Key_Apostrophe:
        case Qt::Key_QuoteDbl:
            return 222;
        case Qt::Key_ParenRight:
            return vbKey0;
        case Qt::Key_Exclam:
            return vbKey0 + 1;
        case Qt::Key_At:
            return vbKey0 + 2;
        case Qt::Key_NumberSign:
            return vbKey0 + 3;
        case Qt::Key_Dollar:
            return vbKey0 + 4;
        case Qt::Key_Percent:
            return vbKey0 + 5;
        case Qt::Key_AsciiCircum:
            return vbKey0 + 6;
        case Qt::Key_Ampersand:
            return vbKey0 + 7;
        case Qt::Key_Asterisk:
            return vbKey0 + 8;
        case Qt::Key_ParenLeft:
            return vbKey0 + 9;
        default:
            return 0;
    }
}

// Letters, top-row digits and F1–F12 map by offset. Other codes are looked up among the listed
// special keys, so numpad and punctuation codes give 0.
int QtKeyDe(int KeyCode) {
    if (KeyCode >= vbKeyA && KeyCode <= vbKeyA + 25) return Qt::Key_A + (KeyCode - vbKeyA);
    if (KeyCode >= vbKey0 && KeyCode <= vbKey0 + 9) return Qt::Key_0 + (KeyCode - vbKey0);
    if (KeyCode >= vbKeyF1 && KeyCode <= vbKeyF1 + 11) return Qt::Key_F1 + (KeyCode - vbKeyF1);
    // Tab and Backtab share one code and only Tab is listed; EnviaTecla makes Backtab from Shift.
    for (int key : {Qt::Key_Backspace, Qt::Key_Tab, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space,
                    Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_Left, Qt::Key_Up,
                    Qt::Key_Right, Qt::Key_Down, Qt::Key_Insert, Qt::Key_Delete})
        if (CodigoDeTeclaEspecial(key) == KeyCode) return key;
    return 0;
}

}  // namespace

int CodigoTeclaDe(const QKeyEvent& e) {
    const int key = e.key();
    // Qt gives one key for a letter in either case, so "a" and "A" both give vbKeyA.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return vbKeyA + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return ((e.modifiers() & Qt::KeypadModifier) ? vbKeyNumpad0 : vbKey0) + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return vbKeyF1 + (key - Qt::Key_F1);
    if (const int codigo = CodigoDeTeclaEspecial(key)) return codigo;
    // Any other key that types a character (letters of other alphabets, Ñ...)
    // still has a code, so that KeyDown and KeyUp see every key.
    const QString text = e.text().toUpper();
    return text.size() == 1 && text.at(0).unicode() > 32 && text.at(0).unicode() < 256 ? text.at(0).unicode()
                                                                                       : 0;
}

int ShiftDe(const QKeyEvent& e) {
    int shift = 0;
    // Each modifier sets its own bit, so Shift+Ctrl gives vbShiftMask | vbCtrlMask.
    if (e.modifiers() & Qt::ShiftModifier) shift |= vbShiftMask;
    if (e.modifiers() & Qt::ControlModifier) shift |= vbCtrlMask;
    if (e.modifiers() & Qt::AltModifier) shift |= vbAltMask;
    return shift;
}

int CodigoCaracterDe(const QKeyEvent& e) {
    // Enter, Esc and Backspace give their codes whatever text the platform attaches; Tab and
    // Delete type no character.
    switch (e.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return vbKeyReturn;
        case Qt::Key_Escape:
            return vbKeyEscape;
        case Qt::Key_Backspace:
            return vbKeyBack;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Delete:
            return 0;
        default:
            break;
    }
    const QString text = e.text();
    // A key that types nothing, such as a lone modifier, gives 0.
    if (text.isEmpty()) return 0;
    const ushort c = text.at(0).unicode();
    // Some platforms give Delete as a character of its own.
    return c == 127 ? 0 : c;
}

int TwipsAPixelesX(double twips, const QWidget& w) {
    // There are 1440 twips to the inch. At 96 DPI, 1440 twips give 96 px and 15 twips give 1 px;
    // lround rounds halves away from zero.
    return static_cast<int>(std::lround(twips * w.logicalDpiX() / 1440.0));
}
int TwipsAPixelesY(double twips, const QWidget& w) {
    return static_cast<int>(std::lround(twips * w.logicalDpiY() / 1440.0));
}

void ColocaTwips(QWidget& w, double left, double top, double width, double height) {
    // Geometry is in the parent's coordinates, so the parent's DPI is used; a top-level window
    // uses its own.
    const QWidget& ref = w.parentWidget() ? *w.parentWidget() : w;
    w.setGeometry(TwipsAPixelesX(left, ref), TwipsAPixelesY(top, ref), TwipsAPixelesX(width, ref),
                  TwipsAPixelesY(height, ref));
}
double PixelesATwipsX(int pixels, const QWidget& w) {
    // The inverse, rounded to whole twips: 1 px at 96 DPI gives 15.
    return std::round(pixels * 1440.0 / w.logicalDpiX());
}
double PixelesATwipsY(int pixels, const QWidget& w) {
    return std::round(pixels * 1440.0 / w.logicalDpiY());
}

QColor ColorDesdeVb(long color) {
    // The low byte is red, the next green and the third blue; higher bits are ignored. 0x00FF00
    // gives pure green.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

void ColoresVb(QWidget& w, long fondo, const QColor& letra) {
    // Without autoFillBackground, the palette's Window colour is not painted behind the widget.
    w.setAutoFillBackground(true);
    QPalette p = w.palette();
    p.setColor(QPalette::Window, ColorDesdeVb(fondo));
    p.setColor(QPalette::WindowText, letra);
    w.setPalette(p);
}

long ColorAVb(const QColor& color) {
    // The inverse of ColorDesdeVb; alpha is dropped.
    return static_cast<long>(color.red()) | (static_cast<long>(color.green()) << 8) |
           (static_cast<long>(color.blue()) << 16);
}

namespace {
bool EsDeActivacion(int reason) {
    // The focus moved because the window's activation changed or a popup opened, not because the
    // user went to another control.
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}
}  // namespace

bool SeguimientoFoco::AlRecibir(int reason) {
    // A focus coming back after an activation loss returns false, so the control does not report a
    // gain again; any other gain returns true. Either way the suspension ends.
    const bool volvio = suspendido_ && EsDeActivacion(reason);
    suspendido_ = false;
    return !volvio;
}

bool SeguimientoFoco::AlPerder(int reason) {
    // An activation loss suspends and is not reported; a real move is reported and ends any
    // suspension.
    if (EsDeActivacion(reason)) {
        suspendido_ = true;
        return false;
    }
    suspendido_ = false;
    return true;
}

bool SeguimientoFoco::AlActivarVentana(bool recuperaFoco) {
    // Returns true once, when the window is activated while suspended and the focus does not come
    // back to the control; that ends the suspension.
    if (!suspendido_ || recuperaFoco) return false;
    suspendido_ = false;
    return true;
}

// Parented to the form so it is deleted with it. Installed on the application so it sees each key
// event before the control it is sent to.
VistaPreviaTeclas::VistaPreviaTeclas(QWidget& formulario) : QObject(&formulario), formulario_(formulario) {
    qApp->installEventFilter(this);
}

bool VistaPreviaTeclas::SigueSuCamino(const QEvent* event, const QWidget& w) const {
    // True when the same event object was the last one seen, exactly one key event earlier, on a
    // non-window child of w. That is Qt passing an ignored key on to the parent.
    return event == ultimo_.evento && ultimo_.numero + 1 == eventosTecla_ && ultimo_.control &&
           !ultimo_.control->isWindow() && ultimo_.control->parentWidget() == &w;
}

bool VistaPreviaTeclas::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type tipo = event->type();
    if (tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease && tipo != QEvent::ShortcutOverride)
        return false;
    if (!watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    // isAncestorOf stops at window boundaries, so keys in a dialog the form owns are not seen.
    if (w != &formulario_ && !formulario_.isAncestorOf(w)) return false;
    ++eventosTecla_;
    if (tipo != QEvent::KeyPress) return false;
    // An ignored key travels up to the parents of its control: the form sees it once.
    const bool yaVisto = SigueSuCamino(event, *w);
    // Recorded before the early return, so each next parent in the chain compares with the one
    // before it.
    ultimo_ = {event, w, eventosTecla_};
    if (yaVisto) return false;
    auto* e = static_cast<QKeyEvent*>(event);
    int KeyCode = CodigoTeclaDe(*e);
    if (KeyCode == 0) return false;
    emit KeyDown(KeyCode, ShiftDe(*e));
    // The key is eaten only when KeyCode reads 0 after KeyDown has been emitted; otherwise it goes
    // on to its control.
    return KeyCode == 0;
}

void PideFoco(QWidget& control) {
    // A hidden, disabled or NoFocus control throws InvalidArgumentError instead of silently not
    // taking the focus.
    if (!control.isVisible() || !control.isEnabled() || control.focusPolicy() == Qt::NoFocus)
        throw InvalidArgumentError();
    control.setFocus(Qt::OtherFocusReason);
}

bool TieneFoco(const QWidget& control) {
    // While another window is active, such as a message box, the control its window would give the
    // focus back to still counts as focused.
    if (control.hasFocus()) return true;
    const QWidget* ventana = control.window();
    return !ventana->isActiveWindow() && ventana->focusWidget() == &control;
}

// Both events are posted, not sent, so the event loop delivers them later to the widget that had
// the focus at the call. An unknown code or no focus widget does nothing.
void EnviaTecla(int KeyCode, int Shift) {
    QWidget* destino = QApplication::focusWidget();
    const int key = QtKeyDe(KeyCode);
    if (!destino || key == 0) return;
    Qt::KeyboardModifiers mods;
    if (Shift & vbShiftMask) mods |= Qt::ShiftModifier;
    if (Shift & vbCtrlMask) mods |= Qt::ControlModifier;
    if (Shift & vbAltMask) mods |= Qt::AltModifier;
    // Shift+Tab becomes Backtab, which moves the focus backwards; only a plain Tab carries "\t" as
    // text.
    const int qtKey = (key == Qt::Key_Tab && (Shift & vbShiftMask)) ? Qt::Key_Backtab : key;
    const QString text = qtKey == Qt::Key_Tab ? QStringLiteral("\t") : QString();
    QCoreApplication::postEvent(destino, new QKeyEvent(QEvent::KeyPress, qtKey, mods, text));
    QCoreApplication::postEvent(destino, new QKeyEvent(QEvent::KeyRelease, qtKey, mods, text));
}

int BotonRaton(Qt::MouseButton b) {
    // Left gives 1, right 2 and middle 4; any other button gives 0.
    return b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : 0;
}

int ShiftRaton(Qt::KeyboardModifiers m) {
    // The same bits as ShiftDe, taken from a set of modifiers instead of a key event.
    return ((m & Qt::ShiftModifier) ? vbShiftMask : 0) | ((m & Qt::ControlModifier) ? vbCtrlMask : 0) |
           ((m & Qt::AltModifier) ? vbAltMask : 0);
}

}  // namespace qz
