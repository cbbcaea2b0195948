#pragma once
// The account alert: the first active alert of an account shown beside the
// mouse pointer in frmToolTip, which takes no focus and goes by itself.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

namespace qz {

// Where the pointer is and how large the screen is, in pixels. Tests replace
// them; empty functions put back the real pointer and the pointer's screen.
void SetFuentePuntero(std::function<QPoint()> puntero);
void SetFuentePantalla(std::function<QRect()> pantalla);

// Shows the account's first active alert (MV_ALERTA, ACTIVO 1) at the
// pointer; an account without one shows nothing and reads no pointer.
// Failures are raised to the caller.
void MuestraAlertaCuenta(const QString& cuenta);

// Shows " text " (trimmed inside) in frmToolTip beside the point.
void MuestraToolTip(const QString& texto, QPoint PosCursor);

// The window's top-left corner for a window of that size beside the point: 2
// pixels right of it and 20 below, or left of it / above it where it would
// leave the screen.
QPoint PosicionToolTip(QPoint PosCursor, QSize ventana, QRect pantalla);

}  // namespace qz
