/*
 * Shows a stored picture in a label and redraws it whenever the picture changes or the box is
 * resized.
 */
#include "platform/controls/PictureBox.h"

#include <QPixmap>

namespace qz {

PictureBox::PictureBox(QWidget* parent, const QString& Name) : QLabel(parent) {
    setObjectName(Name);
    setAlignment(Qt::AlignCenter);
    setMinimumSize(32, 32);
    // The Ignored policy lets the layout size the box freely, so a large picture never forces the
    // box to grow.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void PictureBox::setPicture(const Imagen& imagen) {
    imagen_ = imagen;
    Muestra();
}

void PictureBox::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    Muestra();
}

void PictureBox::Muestra() {
    if (imagen_.Cuadro.isNull()) {
        clear();
        return;
    }
    QPixmap cuadro = QPixmap::fromImage(imagen_.Cuadro);
    // Only larger pictures are scaled down; smaller ones keep their size and sit centred.
    if (cuadro.width() > width() || cuadro.height() > height())
        cuadro = cuadro.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setPixmap(cuadro);
}

}  // namespace qz
