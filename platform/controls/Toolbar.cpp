/*
 * Builds a fixed toolbar whose buttons are numbered from 1 in the order they are added. Each click
 * is passed on as ButtonClick with that number, and each picture comes from the image list set at
 * the time the button is added.
 */
#include "platform/controls/Toolbar.h"

#include <QToolButton>

#include "platform/controls/ImageList.h"
#include "platform/controls/StatusBar.h"
#include "platform/data/VbError.h"

namespace qz {

Toolbar::Toolbar(QWidget* parent, const QString& Name) : QToolBar(parent) {
    setObjectName(Name);
    setMovable(false);
    setFloatable(false);
}

void Toolbar::SetImageList(ImageList* lista) {
    imagenes_ = lista;
}

int Toolbar::AddButton(const QString& ToolTipText, int Image) {
    auto* boton = new QToolButton(this);
    // The number is fixed when the button is made: 1 for the first, 2 for the second. The click's
    // lambda keeps that number.
    const int indice = ButtonCount() + 1;
    boton->setObjectName(QStringLiteral("Button%1").arg(indice));
    boton->setToolTip(ToolTipText);
    boton->setFocusPolicy(Qt::NoFocus);  // a click leaves the focus where it was, as the toolbar's buttons do
    // A button added before SetImageList, or with Image 0, gets no picture.
    if (imagenes_ && Image > 0) boton->setIcon(imagenes_->Picture(Image));
    connect(boton, &QToolButton::clicked, this, [this, indice] { emit ButtonClick(indice); });
    addWidget(boton);
    botones_.push_back(boton);
    return indice;
}

QToolButton* Toolbar::Button(int Index) const {
    if (Index < 1 || Index > ButtonCount())
        throw VbError(kErrIndiceFueraDeLimites, QStringLiteral("Índice fuera de los límites"), objectName());
    return botones_[Index - 1];
}

QString Toolbar::ToolTipText(int Index) const {
    return Button(Index)->toolTip();
}

}  // namespace qz
