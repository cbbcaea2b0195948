#pragma once
// The account alert's window: borderless, light yellow, shown without taking
// the focus; it unloads itself 5000 ms after it was loaded, also when a later
// alert replaced its text meanwhile.
#include <QWidget>

class QLabel;
class QTimer;

namespace qz {

class frmToolTip : public QWidget {
    Q_OBJECT
public:
    // The shared instance, loaded on first use.
    static frmToolTip& Instancia();
    static bool HayInstancia();

    QLabel* lblTip;
    QTimer* Timer1;

    // The timer's tick: unloads the window and releases the shared instance.
    void Timer1_Timer();

private:
    frmToolTip();
};

}  // namespace qz
