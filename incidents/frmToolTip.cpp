/*
 * Keeps at most one frmToolTip loaded, reached through gInstancia. Instancia builds the window on
 * first use, and the constructor starts a single-shot 5000 ms timer at once. When the timer fires,
 * Timer1_Timer hides the window, clears the shared pointer and schedules the widget's deletion, so
 * the next alert builds a fresh window with a fresh timer.
 */
#include "incidents/frmToolTip.h"

#include <QLabel>
#include <QTimer>

#include "platform/controls/ControlVb.h"

namespace qz {
namespace {

// Null while no window is loaded; Instancia sets it and only Timer1_Timer clears it.
frmToolTip* gInstancia = nullptr;

}  // namespace

frmToolTip::frmToolTip() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmToolTip"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    lblTip = new QLabel(QStringLiteral("ToolTip "), this);
    lblTip->setObjectName(QStringLiteral("lblTip"));
    lblTip->setFrameShape(QFrame::Box);
    ColoresVb(*lblTip, 0xC0FFFF, palette().color(QPalette::Text));
    lblTip->move(0, 0);
    // One tick from the load: a later alert does not restart it.
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Timer1->start();
}

frmToolTip& frmToolTip::Instancia() {
    if (!gInstancia) gInstancia = new frmToolTip;
    return *gInstancia;
}

bool frmToolTip::HayInstancia() {
    return gInstancia != nullptr;
}

void frmToolTip::Timer1_Timer() {
    Timer1->stop();
    hide();
    // Compared first so that only the shared window clears the pointer; deleteLater frees the
    // widget once control is back in the event loop.
    if (gInstancia == this) gInstancia = nullptr;
    deleteLater();
}

}  // namespace qz
