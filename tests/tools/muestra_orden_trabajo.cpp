// The printed work order as the user gets it: starts the equipment master on
// a fresh demo database with the equipment given as the second argument
// (CMP-001 when none), brings "Seguimiento" to the front with its work
// entries, selects each row of the list in turn (only those of the order
// given as the third argument, when one is) and presses "Imprimir" with the
// report outputs captured as PDF files in the folder given as the first
// argument; writes each PDF's path and ends. With "pantalla" in place of the
// folder, the first of them shows in the preview window; with "entera" as the
// fourth argument, each row prints its whole order. For looking at the print.
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "MuestraEquipos.h"
#include "equipment/frmMa_Equipos.h"
#include "platform/controls/ListView.h"
#include "platform/controls/QtSalidaReporte.h"
#include "platform/controls/SSTab.h"
#include "platform/services/ReporteCaptura.h"
#include "startup/Idioma.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mantenimiento"));
    qz::PreparaIdioma(app);  // the program's number formats
    if (argc < 2) return 2;
    const QString salida = QString::fromLocal8Bit(argv[1]);
    const QString equipo = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("CMP-001");
    const QString orden = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    MuestraEquipos muestra;
    if (const int r = muestra.Arranca(equipo); r != 0) return r;
    // "pantalla" in place of the folder: the first print in the preview window the user sees.
    if (salida == QLatin1String("pantalla")) {
        qz::SetSalidaReporte(std::make_unique<qz::QtSalidaReporte>());
        QTimer::singleShot(1000, [orden] {
            qz::frmMa_Equipos* forma = MuestraEquipos::Forma();
            if (!forma) return;
            forma->SSTab1->setTab(2);
            for (int i = 1; i <= forma->LvwDiario->ItemCount(); ++i) {
                qz::ListItem* fila = forma->LvwDiario->Item(i);
                if (!orden.isEmpty() && !fila->Key.contains(orden)) continue;
                fila->setSelected(true);
                forma->Imprimir();
                return;
            }
        });
        return app.exec();
    }
    auto* captura = new qz::CapturaReporte(salida);
    qz::SetSalidaReporte(std::unique_ptr<qz::SalidaReporte>(captura));
    const bool entera = argc > 4 && QString::fromLatin1(argv[4]) == QLatin1String("entera");
    QTimer::singleShot(1000, [captura, orden, entera] {
        if (qz::frmMa_Equipos* forma = MuestraEquipos::Forma()) {
            if (entera) {
                // The whole order: the print the row gives, without its task.
                auto porTarea = forma->EnlacesTareas.GeneraAuxiliar;
                forma->EnlacesTareas.GeneraAuxiliar =
                    [porTarea](QString& tc, QString& s, QString& n, QString& l, QString& c,
                               std::int16_t& lineas, QString& s2, QString& n2, QString& l2, QString& c2,
                               QString& ids, QString& nros, QString&) {
                        QString sinTarea;
                        porTarea(tc, s, n, l, c, lineas, s2, n2, l2, c2, ids, nros, sinTarea);
                    };
            }
            forma->SSTab1->setTab(2);
            qz::ListView& lista = *forma->LvwDiario;
            for (int i = 1; i <= lista.ItemCount(); ++i) {
                qz::ListItem* fila = lista.Item(i);
                if (!orden.isEmpty() && !fila->Key.contains(orden)) continue;
                fila->setSelected(true);
                forma->Imprimir();
            }
        }
        for (const qz::LlamadaReporte& llamada : captura->Llamadas())
            std::printf("%s\n", llamada.Pdf.toLocal8Bit().constData());
        std::fflush(stdout);
        std::_Exit(captura->Llamadas().empty() ? 1 : 0);
    });
    return app.exec();
}
