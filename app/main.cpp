// Starts the program: the whole command line is the parameter string.
#include <QApplication>

#include "platform/Clock.h"

#include "maintenance/Arranque.h"

int main(int argc, char** argv) {
    qz::PreparaZonaHoraria();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mantenimiento"));
    QApplication::setApplicationVersion(QStringLiteral(QZ_VERSION));
    QApplication::setQuitOnLastWindowClosed(true);
    const int started = qz::ArrancaPrograma(QApplication::arguments().mid(1).join(QLatin1Char(' ')));
    if (started != 0) return started;
    return app.exec();
}
