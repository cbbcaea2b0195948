// The picture of the equipment history report: starts the equipment master on
// a fresh demo database with GEN-001, presses "REPORTE" with "Por Pantalla"
// selected and the report outputs captured as PDF files in the folder given
// as the first argument, then writes the PDF's path and ends. For docs/ only.
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "equipment/ArranqueEquipos.h"
#include "equipment/frmMa_Equipos.h"
#include "platform/controls/QtDialogService.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ReporteCaptura.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mantenimiento"));
    if (argc < 2) return 2;
    const QString salida = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir datos;
    qputenv("QZ_DATA_DIR", datos.path().toUtf8());
    qz::SetDialogService(std::make_unique<qz::QtDialogService>());
    if (const int r = qz::ArrancaEquipos(QStringLiteral("@Server=SQLITE; @DbName=DEMO; @Usuario=demo; "
                                                        "@Password=; @ParametroAdicional=GEN-001; @Caja=1;"));
        r != 0)
        return r;
    auto* captura = new qz::CapturaReporte(salida);
    qz::SetSalidaReporte(std::unique_ptr<qz::SalidaReporte>(captura));
    QTimer::singleShot(1000, [captura] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* forma = qobject_cast<qz::frmMa_Equipos*>(w);
            if (!forma || !forma->isVisible()) continue;
            forma->UtilVek1_Click(QStringLiteral("REPORTE"));
            break;
        }
        if (!captura->Llamadas().empty())
            std::printf("%s\n", captura->Llamadas().back().Pdf.toLocal8Bit().constData());
        std::fflush(stdout);
        std::_Exit(captura->Llamadas().empty() ? 1 : 0);
    });
    return app.exec();
}
