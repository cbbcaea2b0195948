// Starts the program: the whole command line is the parameter string. The
// start-up form is fixed when the program is built.
#include <QApplication>

#include "platform/controls/ImpresoraQPrinter.h"
#include "platform/controls/QtDialogService.h"
#include "platform/controls/QtSalidaReporte.h"
#include "platform/data/Clock.h"
#include "platform/data/DbBackend.h"
#include "platform/services/Dialogs.h"
#include "startup/Idioma.h"

#if defined(QZ_EQUIPOS)
#include "equipment/ArranqueEquipos.h"
#elif defined(QZ_DIARIOS)
#include "worklog/ArranqueDiarios.h"
#else
#include "maintenance/Arranque.h"
#endif

int main(int argc, char** argv) {
    qz::PreparaZonaHoraria();
    QApplication app(argc, argv);
    // The programs share one data folder (named after the application): one database, one INI file.
    QApplication::setApplicationName(QStringLiteral("mantenimiento"));
    QApplication::setApplicationVersion(QStringLiteral(QZ_VERSION));
    QApplication::setQuitOnLastWindowClosed(true);
    qz::PreparaIdioma(app);
    qz::SetDialogService(std::make_unique<qz::QtDialogService>());
    // A save that waits for another station's lock shows the wait cursor.
    qz::ado::SetLockWaitNotice(&qz::PunteroDeEspera);
    qz::SetSalidaReporte(std::make_unique<qz::QtSalidaReporte>());
    qz::SetPrinter(std::make_unique<qz::ImpresoraQPrinter>());
    const QString parametros = QApplication::arguments().mid(1).join(QLatin1Char(' '));
#if defined(QZ_EQUIPOS)
    const int started = qz::ArrancaEquipos(parametros);
#elif defined(QZ_DIARIOS)
    const int started = qz::ArrancaDiarios(parametros);
#else
    const int started = qz::ArrancaPrograma(parametros);
#endif
    const int resultado = started != 0 ? started : app.exec();
    // The system printer goes while the application still stands.
    qz::SetPrinter(nullptr);
    return resultado;
}
