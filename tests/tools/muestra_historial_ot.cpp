// The pictures of the equipment form's work-order history: starts the
// equipment master on a fresh demo database with CMP-001, brings the
// "Historial OT" page to the front with the Periodicidad cell current; with
// "menu" it pops the work-order menu up over the pending grid instead. For
// docs/ screenshots only.
#include <QApplication>
#include <QCursor>
#include <QTimer>

#include "MuestraEquipos.h"
#include "equipment/frmMa_Equipos.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/SSTab.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mantenimiento"));
    const bool menu = argc > 1 && QString::fromLatin1(argv[1]) == QLatin1String("menu");
    MuestraEquipos muestra;
    if (const int r = muestra.Arranca(QStringLiteral("CMP-001")); r != 0) return r;
    QTimer::singleShot(500, [menu] {
        qz::frmMa_Equipos* forma = MuestraEquipos::Forma();
        if (!forma) return;
        forma->SSTab1->setTab(3);
        forma->MSFlexGrid2->SetFocus();
        forma->MSFlexGrid2->SetCol(menu ? 0 : 4);
        if (!menu) return;
        QCursor::setPos(forma->MSFlexGrid2->mapToGlobal(QPoint(140, 40)));
        QTimer::singleShot(300, [forma] { forma->MSFlexGrid2_MouseDown(2, 0, 0, 0); });
    });
    return app.exec();
}
