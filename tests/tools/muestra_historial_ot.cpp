// The pictures of the equipment form's work-order history: starts the
// equipment master on a fresh demo database with CMP-001, brings the
// "Historial OT" page to the front with the Periodicidad cell current; with
// "menu" it pops the work-order menu up over the pending grid instead; with
// "finalizada" one pending order is first finished as the menu finishes one
// (stamped with the date and the time), and the page's own checks of
// RevisaPantalla.h go to standard error. With "menu" and a file name, the
// window with the menu over it is written there as a picture (also without a
// screen) and the program ends. For docs/ screenshots only.
#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include "MuestraEquipos.h"
#include "RevisaPantalla.h"
#include "equipment/frmMa_Equipos.h"
#include "maintenance/OrdenTrabajoAlmacen.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/SSTab.h"
#include "platform/services/ClsConexion.h"
#include "startup/Formatos.h"

namespace {

// The window and the popup over it, each where it lies on the screen, on a black ground.
void GuardaConMenu(QWidget& ventana, const QString& archivo) {
    QWidget* menu = QApplication::activePopupWidget();
    const QRect zona = menu ? ventana.frameGeometry().united(menu->frameGeometry()) : ventana.frameGeometry();
    QPixmap imagen(zona.size() + QSize(40, 40));
    imagen.fill(Qt::black);
    QPainter p(&imagen);
    const QPoint origen = zona.topLeft() - QPoint(20, 20);
    p.drawPixmap(ventana.geometry().topLeft() - origen, ventana.grab());
    if (menu) p.drawPixmap(menu->geometry().topLeft() - origen, menu->grab());
    p.end();
    imagen.save(archivo);
    if (menu) menu->close();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mantenimiento"));
    const QString opcion = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    const bool menu = opcion == QLatin1String("menu");
    const bool finalizada = opcion == QLatin1String("finalizada");
    const QString archivo = menu && argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    MuestraEquipos muestra;
    if (const int r = muestra.Arranca(QStringLiteral("CMP-001")); r != 0) return r;
    QTimer::singleShot(500, [menu, finalizada, archivo] {
        qz::frmMa_Equipos* forma = MuestraEquipos::Forma();
        if (!forma) return;
        forma->SSTab1->setTab(3);
        if (finalizada) {
            qz::OrdenTrabajoAlmacen(qz::gConexion())
                .FinalizaOrden(
                    qz::CondicionOT(qz::gConexion(), QStringLiteral("001000000003X")),
                    qz::FormateaFecha(QDateTime(QDate(2026, 12, 14), QTime(15, 42)), qz::FormatoFechaHora()));
            forma->Recargar();
            QTimer::singleShot(300, [forma] { revisa::Revisa(forma); });
        }
        forma->MSFlexGrid2->SetFocus();
        forma->MSFlexGrid2->SetCol(menu ? 0 : 4);
        if (!menu) return;
        QCursor::setPos(forma->MSFlexGrid2->mapToGlobal(QPoint(140, 40)));
        if (!archivo.isEmpty())
            QTimer::singleShot(800, [forma, archivo] {
                GuardaConMenu(*forma->window(), archivo);
                QApplication::quit();
            });
        QTimer::singleShot(300, [forma] { forma->MSFlexGrid2_MouseDown(2, 0, 0, 0); });
    });
    return app.exec();
}
