// The picture of the equipment history report: starts the equipment master on
// a fresh demo database with GEN-001, presses "REPORTE" with "Por Pantalla"
// selected and the report outputs captured as PDF files in the folder given
// as the first argument, then writes the PDF's path and ends. For docs/ only.
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "MuestraEquipos.h"
#include "equipment/frmMa_Equipos.h"
#include "platform/services/ReporteCaptura.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mantenimiento"));
    if (argc < 2) return 2;
    const QString salida = QString::fromLocal8Bit(argv[1]);
    MuestraEquipos muestra;
    if (const int r = muestra.Arranca(QStringLiteral("GEN-001")); r != 0) return r;
    auto* captura = new qz::CapturaReporte(salida);
    qz::SetSalidaReporte(std::unique_ptr<qz::SalidaReporte>(captura));
    QTimer::singleShot(1000, [captura] {
        if (qz::frmMa_Equipos* forma = MuestraEquipos::Forma())
            forma->UtilVek1_Click(QStringLiteral("REPORTE"));
        if (!captura->Llamadas().empty())
            std::printf("%s\n", captura->Llamadas().back().Pdf.toLocal8Bit().constData());
        std::fflush(stdout);
        std::_Exit(captura->Llamadas().empty() ? 1 : 0);
    });
    return app.exec();
}
