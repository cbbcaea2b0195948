/*
 * Shows an account's active alert in a single tooltip window beside the pointer. The pointer and
 * screen come from replaceable sources kept in function-local statics; when none is set, the real
 * cursor and the screen under it are used. MuestraToolTip sizes the label to the text, the window
 * to the label, and places it through PosicionToolTip.
 */
#include "incidents/Tooltip.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "incidents/NovedadesAlmacen.h"
#include "incidents/frmToolTip.h"
#include "platform/services/ClsConexion.h"

namespace qz {
namespace {

std::function<QPoint()>& Puntero() {
    // An empty function means no source was set, and LeePuntero falls back to the cursor.
    static std::function<QPoint()> f;
    return f;
}

std::function<QRect()>& Pantalla() {
    static std::function<QRect()> f;
    return f;
}

QPoint LeePuntero() {
    return Puntero() ? Puntero()() : QCursor::pos();
}

QRect LeePantalla(QPoint punto) {
    if (Pantalla()) return Pantalla()();
    QScreen* s = QGuiApplication::screenAt(punto);
    if (!s) s = QGuiApplication::primaryScreen();
    // With no screen at all, an 800x600 area at the origin is assumed.
    return s ? s->geometry() : QRect(0, 0, 800, 600);
}

}  // namespace

void SetFuentePuntero(std::function<QPoint()> puntero) {
    Puntero() = std::move(puntero);
}

void SetFuentePantalla(std::function<QRect()> pantalla) {
    Pantalla() = std::move(pantalla);
}

void MuestraAlertaCuenta(const QString& cuenta) {
    const std::optional<QString> mensaje = NovedadesAlmacen(gConexion()).AlertaActivaCuenta(cuenta);
    // An account without an active alert shows nothing and leaves any earlier tooltip as it was.
    if (!mensaje) return;
    const QPoint PosCursor = LeePuntero();
    MuestraToolTip(*mensaje, PosCursor);
}

QPoint PosicionToolTip(QPoint PosCursor, QSize ventana, QRect pantalla) {
    int dx = 2;
    // right()+1 is the screen's outer edge: on a screen 800 wide, a cursor at x 700 and a window
    // 150 wide give 852 > 800, so dx is -152 and the window ends 2 pixels left of the cursor;
    // vertically it goes 20 below, or 2 above.
    if (PosCursor.x() + 2 + ventana.width() > pantalla.right() + 1) dx = -2 - ventana.width();
    int dy = 20;
    if (PosCursor.y() + 20 + ventana.height() > pantalla.bottom() + 1) dy = -2 - ventana.height();
    return {PosCursor.x() + dx, PosCursor.y() + dy};
}

void MuestraToolTip(const QString& texto, QPoint PosCursor) {
    frmToolTip& ventana = frmToolTip::Instancia();
    ventana.hide();
    QLabel& etiqueta = *ventana.lblTip;
    // One space pads each side of the trimmed text, and one extra pixel of height is added after
    // fitting.
    etiqueta.setText(QStringLiteral(" ") + texto.trimmed() + QStringLiteral(" "));
    etiqueta.adjustSize();
    etiqueta.resize(etiqueta.width(), etiqueta.height() + 1);
    ventana.resize(etiqueta.size());
    ventana.move(PosicionToolTip(PosCursor, ventana.size(), LeePantalla(PosCursor)));
    ventana.raise();
    ventana.show();
}

}  // namespace qz
