// Shows the incident window on a demo database (QZ_DATA_DIR names an empty
// folder for it) with the demo incident called up and its account's alert
// beside the account box: the picture of docs/incident-form.png. With the
// argument "nueva", a new entry without an equipment instead.
#include <QApplication>
#include <QTimer>

#include "incidents/FrmNovedades.h"
#include "incidents/Tooltip.h"
#include "platform/controls/CampoTexto.h"
#include "platform/controls/QtDialogService.h"
#include "platform/data/Clock.h"
#include "startup/Idioma.h"
#include "startup/IniciaSesion.h"

int main(int argc, char** argv) {
    qz::PreparaZonaHoraria();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mantenimiento"));
    qz::PreparaIdioma(app);
    qz::SetDialogService(std::make_unique<qz::QtDialogService>());
    qz::AsignaLineaComandos(QStringLiteral(
        "@Server=SQLITE; @DbName=DEMO; @Usuario=demo; @Password=; @ParametroAdicional=; @Caja=1;"));
    qz::FrmNovedades f;
    if (argc > 1 && QString::fromLatin1(argv[1]) == QLatin1String("nueva")) {
        f.show();
        return app.exec();
    }
    f.Id = QStringLiteral("1");
    f.show();
    QTimer::singleShot(1500, &f, [&f] {
        qz::CampoTexto& cuenta = f.Campo("Cuenta");
        const QPoint punto = cuenta.mapToGlobal(QPoint(cuenta.width() / 2, cuenta.height() / 2));
        qz::SetFuentePuntero([punto] { return punto; });
        f.ValidaCampoNovedad(cuenta);
    });
    return app.exec();
}
