#pragma once
// What our controls share with the forms that use them: the key codes and
// character codes their key events carry, sizes in twips, colours as the
// 32-bit values the settings hold (&HBBGGRR), the focus events of a control
// (not raised when only the window loses or regains the activation), the
// form's preview of key presses and the keystroke sending.
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QKeyEvent;

namespace qz {

// Key codes of the key events (the Windows virtual-key codes).
enum CodigoTecla {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyShift = 16,
    vbKeyControl = 17,
    vbKeyMenu = 18,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKey0 = 48,
    vbKeyA = 65,
    vbKeyNumpad0 = 96,
    vbKeyF1 = 112,
};
// Shift argument of the key events: the bits of the modifier keys held.
enum MascaraShift { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// The key code of a key event; 0 for a key that has none.
int CodigoTeclaDe(const QKeyEvent& e);
// The modifier bits of a key event.
int ShiftDe(const QKeyEvent& e);
// Mouse button (1 left, 2 right, 4 middle) and Shift bits of a mouse event.
int BotonRaton(Qt::MouseButton b);
int ShiftRaton(Qt::KeyboardModifiers m);
// The character code a key press types (the KeyPress argument); 0 when the
// key types nothing (arrows, Delete, function keys...).
int CodigoCaracterDe(const QKeyEvent& e);

// Twips: 1440 to the inch, through the widget's logical resolution.
int TwipsAPixelesX(double twips, const QWidget& w);
int TwipsAPixelesY(double twips, const QWidget& w);
double PixelesATwipsX(int pixels, const QWidget& w);
double PixelesATwipsY(int pixels, const QWidget& w);

// Places a child widget at its designed place and size, in twips of its parent
// (of itself when it has none).
void ColocaTwips(QWidget& w, double left, double top, double width, double height);

// Names a control as the form designs it (its objectName) and hands it back.
template <class T>
T* Nombrado(T* control, const char* nombre) {
    control->setObjectName(QString::fromLatin1(nombre));
    return control;
}

// The shared default instance of a form class: empty until the form makes it,
// and again once it is deleted.
template <class Forma>
QPointer<Forma>& InstanciaCompartida() {
    static QPointer<Forma> instancia;
    return instancia;
}

// Colours held as &HBBGGRR.
QColor ColorDesdeVb(long color);
long ColorAVb(const QColor& color);
// Paints a widget's own background (&HBBGGRR) and its text colour.
void ColoresVb(QWidget& w, long fondo, const QColor& letra);

// Raises the focus events of a control as the forms expect them: a control
// gets GotFocus and LostFocus when the focus moves between the controls, not
// when its window is deactivated (a message box, another window) and activated
// again. A control that lost the focus with its window and is not the one to
// get it back (the code sent the focus elsewhere meanwhile) gets its LostFocus
// when the window is active again, or it would stay marked as the focused one.
class SeguimientoFoco {
public:
    // Each returns whether the event is to be raised.
    bool AlRecibir(int reason);
    bool AlPerder(int reason);
    // The window is active again; `recuperaFoco`: the control is its focus
    // widget. Returns whether LostFocus is to be raised.
    bool AlActivarVentana(bool recuperaFoco);

private:
    bool suspendido_ = false;
};

// The form's preview of key presses: every key pressed in the form or in one
// of its controls is first offered to KeyDown; a key code set to 0 there is
// consumed and does not reach the control.
class VistaPreviaTeclas : public QObject {
    Q_OBJECT
public:
    explicit VistaPreviaTeclas(QWidget& formulario);

signals:
    void KeyDown(int& KeyCode, int Shift);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the last key press offered to the form was, and when: an ignored
    // key goes on to the parent of its control straight after, with no other
    // key event of the form in between. A key event's address alone says
    // nothing: the next one is often built at the same place.
    struct Paso {
        const QEvent* evento = nullptr;
        QPointer<QWidget> control;
        quint64 numero = 0;
    };
    bool SigueSuCamino(const QEvent* event, const QWidget& w) const;

    QWidget& formulario_;
    quint64 eventosTecla_ = 0;  // key events (press, release, shortcut check) of the form so far
    Paso ultimo_;
};

// The focus request of a control: error 5 (invalid procedure call) while the
// control, or its window, is hidden or disabled; otherwise the control takes the focus.
void PideFoco(QWidget& control);
// Whether the control is where its window's keys go: the focus itself, or the
// window's focus child while the window is not active (keys still reach such a
// window, as after a modal dialog closes where no window manager re-activates it).
bool TieneFoco(const QWidget& control);

// Keystroke sending: posts one key (press and release) to the control that
// has the focus, without waiting for it to be handled.
void EnviaTecla(int KeyCode, int Shift = 0);

}  // namespace qz
