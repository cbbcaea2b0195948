// The test programs' main: a QApplication for the widget tests (offscreen).
#include <gtest/gtest.h>

#include <QApplication>

#include "common/BloqueoAjeno.h"
#include "platform/data/Clock.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    qz::PreparaZonaHoraria();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mantenimiento"));
    // Started again by a test as another station that holds the write lock.
    if (qz::test::EsBloqueoAjeno()) return qz::test::SostieneBloqueo();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
