// The pictures of the equipment form's follow-up page: starts the equipment
// master on a fresh demo database with CMP-001, brings "Seguimiento" to the
// front and loads the pending tasks with their coloured statuses; with
// "progreso" it shows the progress window of a load instead. For docs/
// screenshots only.
#include <QApplication>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include "MuestraEquipos.h"
#include "equipment/frmMa_Equipos.h"
#include "platform/controls/ClsProgreso.h"
#include "platform/controls/ListView.h"
#include "platform/controls/SSTab.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mantenimiento"));
    const bool progreso = argc > 1 && QString::fromLatin1(argv[1]) == QLatin1String("progreso");
    MuestraEquipos muestra;
    if (const int r = muestra.Arranca(QStringLiteral("CMP-001")); r != 0) return r;
    static int bandera = 0;
    QTimer::singleShot(500, [progreso] {
        qz::frmMa_Equipos* forma = MuestraEquipos::Forma();
        if (!forma) return;
        forma->SSTab1->setTab(2);
        if (progreso) {
            qz::gProgreso().MostrarProgreso(QStringLiteral("Cargando Datos"), bandera);
            qz::gProgreso().ActualizarProgreso(bandera, QString(), QStringLiteral("Espere por Favor..."));
            qz::gProgreso().Ventana()->move(forma->geometry().center() - QPoint(180, 60));
            return;
        }
        forma->setGeometry(0, 0, 1280, 780);  // the whole screen: no window manager to maximise it
        forma->OptTareas[0]->setChecked(true);
        forma->TbarToolsTareas_ButtonClick(QStringLiteral("Refresh"));
        forma->LvwDiario->setFocus();
        // The statuses are the last columns: the list is scrolled to them.
        QTimer::singleShot(500, [forma] {
            QScrollBar* barra = forma->LvwDiario->horizontalScrollBar();
            barra->setValue(barra->maximum());
        });
    });
    return app.exec();
}
