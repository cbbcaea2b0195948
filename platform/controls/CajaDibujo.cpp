#include "platform/controls/CajaDibujo.h"

#include <QPainter>
#include <algorithm>

namespace qz {

QColor ColorVb(long color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

CajaDibujo::CajaDibujo(QWidget* parent, const QString& Name) : QWidget(parent) {
    setObjectName(Name);
    imagen_ = QImage(1, 1, QImage::Format_RGB32);
    imagen_.fill(ColorVb(backColor_));
}

void CajaDibujo::SetBackColor(long color) {
    backColor_ = color;
    Cls();
}

void CajaDibujo::Cls() {
    imagen_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    imagen_.fill(ColorVb(backColor_));
    update();
}

QPainter::CompositionMode CajaDibujo::Modo() const {
    // NOT (destination XOR source): XOR first, then invert by a second XOR with white.
    return DrawMode == vbNotXorPen ? QPainter::RasterOp_NotSourceXorDestination
                                   : QPainter::CompositionMode_SourceOver;
}

// The image follows the box's size before anything is drawn on it (a box
// not shown yet has had no resize event).
void CajaDibujo::Prepara() {
    if (imagen_.size() != size().expandedTo(QSize(1, 1))) Cls();
}

void CajaDibujo::Caja(int x1, int y1, int x2, int y2, long color) {
    Prepara();
    QPainter p(&imagen_);
    p.setCompositionMode(Modo());
    p.fillRect(
        QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1)),
        ColorVb(color));
}

void CajaDibujo::Imprime(const QString& texto, int x, int y) {
    Prepara();
    QPainter p(&imagen_);
    p.setFont(font());
    p.setCompositionMode(Modo());
    p.setPen(Qt::black);
    p.drawText(QRect(x, y, TextWidth(texto), TextHeight(texto)), Qt::AlignLeft | Qt::AlignTop, texto);
}

int CajaDibujo::TextWidth(const QString& texto) const {
    return fontMetrics().horizontalAdvance(texto);
}

int CajaDibujo::TextHeight(const QString&) const {
    return fontMetrics().height();
}

void CajaDibujo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, imagen_);
}

// A new size starts a new empty image, as the box is cleared when resized.
void CajaDibujo::resizeEvent(QResizeEvent*) {
    Prepara();
}

}  // namespace qz
