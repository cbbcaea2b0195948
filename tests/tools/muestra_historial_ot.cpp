// The pictures of the equipment form's work-order history: starts the
// equipment master on a fresh demo database with CMP-001, brings the
// "Historial OT" page to the front with the Periodicidad cell current; with
// "menu" it pops the work-order menu up over the pending grid instead. For
// docs/ screenshots only.
#include <QApplication>
#include <QCursor>
#include <QTemporaryDir>
#include <QTimer>

#include "equipment/ArranqueEquipos.h"
#include "equipment/frmMa_Equipos.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/QtDialogService.h"
#include "platform/controls/SSTab.h"
#include "platform/services/Dialogs.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mantenimiento"));
    const bool menu = argc > 1 && QString::fromLatin1(argv[1]) == QLatin1String("menu");
    QTemporaryDir datos;
    qputenv("QZ_DATA_DIR", datos.path().toUtf8());
    qz::SetDialogService(std::make_unique<qz::QtDialogService>());
    if (const int r = qz::ArrancaEquipos(QStringLiteral("@Server=SQLITE; @DbName=DEMO; @Usuario=demo; "
                                                        "@Password=; @ParametroAdicional=CMP-001; @Caja=1;"));
        r != 0)
        return r;
    QTimer::singleShot(500, [menu] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* forma = qobject_cast<qz::frmMa_Equipos*>(w);
            if (!forma || !forma->isVisible()) continue;
            forma->SSTab1->setTab(3);
            forma->MSFlexGrid2->SetFocus();
            forma->MSFlexGrid2->SetCol(menu ? 0 : 4);
            if (!menu) return;
            QCursor::setPos(forma->MSFlexGrid2->mapToGlobal(QPoint(140, 40)));
            QTimer::singleShot(300, [forma] { forma->MSFlexGrid2_MouseDown(2, 0, 0, 0); });
            return;
        }
    });
    return app.exec();
}
