#pragma once
// The picture box: shows one picture, scaled down to fit and kept in
// proportion, and keeps the picture it was given (with its encoded bytes).
#include <QLabel>

#include "platform/services/ClsImagen.h"

namespace qz {

class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr, const QString& Name = QString());

    const Imagen& Picture() const { return imagen_; }
    void setPicture(const Imagen& imagen);
    // Empties the box.
    void Cls() { setPicture({}); }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Muestra();
    Imagen imagen_;
};

}  // namespace qz
