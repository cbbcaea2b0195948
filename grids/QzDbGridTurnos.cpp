// The data grid's walks that let events run: the windows above it watched
// while a load lets events run, a deletion held back until the load ends,
// and the actions put off until it is idle.
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QProgressBar>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <utility>

#include "grids/QzDbGrid.h"

namespace qz {

void QzDbGrid::EmpiezaRecorrido() {
    ++enRecorrido_;
    EmpiezaTurno();
}

void QzDbGrid::TerminaRecorrido() {
    --enRecorrido_;
    TerminaTurno();
}

void QzDbGrid::EmpiezaTurno() {
    if (enTurno_++ > 0) return;
    // Every widget above, its window and the windows over that: the deletion
    // of any of them would take the control with it.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        w->installEventFilter(this);
        vigilados_.append(w);
    }
}

void QzDbGrid::TerminaTurno() {
    if (--enTurno_ > 0) return;
    for (const QPointer<QWidget>& w : std::exchange(vigilados_, {}))
        if (w) w->removeEventFilter(this);
    for (const QPointer<QObject>& o : std::exchange(borrarAlTerminar_, {}))
        if (o) PideBorrado(*o);
}

bool QzDbGrid::Vigilado(const QObject* quien) const {
    return std::any_of(vigilados_.begin(), vigilados_.end(),
                       [quien](const QPointer<QWidget>& w) { return w.data() == quien; });
}

void QzDbGrid::PideBorrado(QObject& o) {
    // Qt takes an object's deletion as asked for good once its first
    // event has been delivered (QObjectData::deleteLaterCalled), and drops
    // a later one while any other event waits for the object: the one held
    // back is asked afresh.
    struct Datos : QObject {
        using QObject::d_ptr;
    };
    (o.*(&Datos::d_ptr))->deleteLaterCalled = false;
    o.deleteLater();
}

bool QzDbGrid::SeVaDuranteRecorrido(QObject* quien, const QEvent& e) {
    const bool borra = e.type() == QEvent::DeferredDelete;
    // Only its own window's closing: one above may close and leave it shown.
    const bool cierra = e.type() == QEvent::Hide && quien == window() && !window()->isVisible();
    if (enTurno_ == 0 || (!borra && !cierra)) return false;
    // Its host may have closed the connection too: nothing is read any more.
    cancelarCarga_ = true;
    conteo_->stop();
    conteoDetenido_ = true;
    modelo_.Interrumpe();
    if (borra && !borrarAlTerminar_.contains(quien)) borrarAlTerminar_.append(quien);
    return borra;
}

// Only its deletion: the control hidden with its tab page goes on.
bool QzDbGrid::event(QEvent* e) {
    if (e->type() == QEvent::DeferredDelete && SeVaDuranteRecorrido(this, *e)) return true;
    return QWidget::event(e);
}

void QzDbGrid::Pospone(std::function<void()> accion) {
    // Only a walk the user waits for is stopped; the count of the later turns goes on.
    if (escape_->isEnabled()) cancelarCarga_ = true;
    QTimer::singleShot(0, this, [this, accion = std::move(accion)] {
        if (Ocupado())
            Pospone(accion);
        else
            accion();
    });
}

void QzDbGrid::Pendientes() {
    // The window closed meanwhile goes once the load that let it close has ended.
    const auto turno = Turno();
    QCoreApplication::processEvents();
}

void QzDbGrid::Progreso(int valor) {
    Pbar->setValue(valor);
}

}  // namespace qz
