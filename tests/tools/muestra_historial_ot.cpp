// The pictures of the equipment form's work-order history: starts the
// equipment master on a fresh demo database with CMP-001, brings the
// "Historial OT" page to the front with the Periodicidad cell current; with
// "menu" it pops the work-order menu up over the pending grid instead; with
// "finalizada" one pending order is first finished as the menu finishes one
// (stamped with the date and the time), and the page's own checks of
// RevisaPantalla.h go to standard error. For docs/ screenshots only.
#include <QApplication>
#include <QCursor>
#include <QTimer>

#include "MuestraEquipos.h"
#include "RevisaPantalla.h"
#include "equipment/frmMa_Equipos.h"
#include "maintenance/OrdenTrabajoAlmacen.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/SSTab.h"
#include "platform/services/ClsConexion.h"
#include "startup/Formatos.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mantenimiento"));
    const QString opcion = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    const bool menu = opcion == QLatin1String("menu");
    const bool finalizada = opcion == QLatin1String("finalizada");
    MuestraEquipos muestra;
    if (const int r = muestra.Arranca(QStringLiteral("CMP-001")); r != 0) return r;
    QTimer::singleShot(500, [menu, finalizada] {
        qz::frmMa_Equipos* forma = MuestraEquipos::Forma();
        if (!forma) return;
        forma->SSTab1->setTab(3);
        if (finalizada) {
            qz::OrdenTrabajoAlmacen(qz::gConexion())
                .FinalizaOrden(
                    qz::CondicionOT(QStringLiteral("001000000003X")),
                    qz::FormateaFecha(QDateTime(QDate(2026, 12, 14), QTime(15, 42)), qz::FormatoFechaHora()));
            forma->Recargar();
            QTimer::singleShot(300, [forma] { revisa::Revisa(forma); });
        }
        forma->MSFlexGrid2->SetFocus();
        forma->MSFlexGrid2->SetCol(menu ? 0 : 4);
        if (!menu) return;
        QCursor::setPos(forma->MSFlexGrid2->mapToGlobal(QPoint(140, 40)));
        QTimer::singleShot(300, [forma] { forma->MSFlexGrid2_MouseDown(2, 0, 0, 0); });
    });
    return app.exec();
}
