#pragma once
// A picture box that is drawn on: filled boxes and text go into a kept image
// (white at first, or the back colour) under the current pen mode, and the
// widget shows that image. Colours are 0xBBGGRR values, as the forms keep them.
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace qz {

class CajaDibujo : public QWidget {
    Q_OBJECT
public:
    // Pen modes: 13 copies the pen; 10 makes each pixel the inverse of
    // screen exclusive-or pen (on white the pen colour shows unchanged).
    static constexpr int vbCopyPen = 13;
    static constexpr int vbNotXorPen = 10;

    explicit CajaDibujo(QWidget* parent = nullptr, const QString& Name = QString());

    int DrawMode = vbCopyPen;
    long BackColor() const { return backColor_; }
    void SetBackColor(long color);
    // Empties the image to the back colour.
    void Cls();
    // A filled box between two corners (pixels), in `color`, under DrawMode.
    void Caja(int x1, int y1, int x2, int y2, long color);
    // The text with its top-left corner at (x, y), in black, under DrawMode.
    void Imprime(const QString& texto, int x, int y);
    int TextWidth(const QString& texto) const;
    int TextHeight(const QString& texto) const;
    // Shows what was drawn.
    void Refresh() { update(); }
    const QImage& Imagen() const { return imagen_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QPainter::CompositionMode Modo() const;
    void Prepara();
    long backColor_ = 0xFFFFFF;
    QImage imagen_;
};

// A 0xBBGGRR colour as Qt's.
QColor ColorVb(long color);

}  // namespace qz
