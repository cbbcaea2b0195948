/*
 * Keeps the status bar's panels as labels added at its right end. Each label is wrapped in a Panel
 * that the bar owns and that reads and writes the label's text. Panels are looked up by a number
 * from 1.
 */
#include "platform/controls/StatusBar.h"

#include <QLabel>

#include "platform/data/VbError.h"

namespace qz {

QString StatusBar::Panel::Text() const {
    return etiqueta_->text();
}

void StatusBar::Panel::SetText(const QString& texto) {
    etiqueta_->setText(texto);
}

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {}

StatusBar::~StatusBar() = default;

StatusBar::Panel& StatusBar::AddPanel(const QString& Key, const QString& Text) {
    auto* etiqueta = new QLabel(Text, this);
    addPermanentWidget(etiqueta, 1);
    // Panels are held by pointer, so a reference returned by AddPanel or Panels stays valid when
    // later panels grow the vector.
    paneles_.push_back(std::make_unique<Panel>(etiqueta));
    paneles_.back()->SetKey(Key);
    return *paneles_.back();
}

StatusBar::Panel& StatusBar::Panels(int indice) {
    if (indice < 1 || indice > PanelCount())
        throw VbError(kErrIndiceFueraDeLimites, QStringLiteral("Índice fuera de los límites"),
                      QStringLiteral("StatusBar"));
    return *paneles_[static_cast<std::size_t>(indice - 1)];
}

}  // namespace qz
