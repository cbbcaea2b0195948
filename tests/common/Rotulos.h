#pragma once
// Captions that would show their "&" as a character: a label draws its Alt-key
// mark only when it has a buddy; rich text draws its own.
#include <QLabel>
#include <QStringList>
#include <QTextDocument>
#include <QWidget>

namespace qz::test {

inline QStringList RotulosConAmpersandVisible(const QWidget& forma) {
    QStringList vistos;
    for (const QLabel* l : forma.findChildren<QLabel*>()) {
        QString t = l->text();
        t.remove(QStringLiteral("&&"));
        if (t.contains(QLatin1Char('&')) && !l->buddy() && !Qt::mightBeRichText(l->text()))
            vistos << l->text();
    }
    return vistos;
}

}  // namespace qz::test
