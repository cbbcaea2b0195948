#pragma once
// Keys go where the user's keys go: to the control that has the focus at each key.
#include <QApplication>
#include <QString>
#include <QTest>

namespace qz::test {

inline void Pulsa(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), k, m);
}

inline void Pulsa(QChar c) {
    QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

inline void Escribe(const QString& s) {
    for (QChar c : s) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

}  // namespace qz::test
