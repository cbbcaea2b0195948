// Starts the program: the whole command line is the parameter string.
#include <QApplication>

#include "platform/controls/QtDialogService.h"
#include "platform/controls/QtSalidaReporte.h"
#include "platform/data/Clock.h"

#include "maintenance/Arranque.h"

int main(int argc, char** argv) {
    qz::PreparaZonaHoraria();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mantenimiento"));
    QApplication::setApplicationVersion(QStringLiteral(QZ_VERSION));
    QApplication::setQuitOnLastWindowClosed(true);
    qz::SetDialogService(std::make_unique<qz::QtDialogService>());
    qz::SetSalidaReporte(std::make_unique<qz::QtSalidaReporte>());
    const int started = qz::ArrancaPrograma(QApplication::arguments().mid(1).join(QLatin1Char(' ')));
    if (started != 0) return started;
    return app.exec();
}
