// The picture of the equipment form's incident list: starts the equipment
// master on a fresh demo database with CMP-001, adds two incidents of other
// priorities beside the demo's one and brings the "Seguimiento" page to the
// front. For docs/ screenshots only.
#include <QApplication>
#include <QTimer>

#include "MuestraEquipos.h"
#include "equipment/frmMa_Equipos.h"
#include "platform/controls/ListView.h"
#include "platform/controls/SSTab.h"
#include "platform/services/ClsConexion.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mantenimiento"));
    MuestraEquipos muestra;
    if (const int r = muestra.Arranca(QStringLiteral("CMP-001")); r != 0) return r;
    const char* const filas[] = {
        "('12/03/2024 16:05', 'demo', '0002', '000001', 'Revisar correas:' || char(13) || char(10) || "
        "'una muestra desgaste', 3, 'tecnico', '0001', 2, '   1', 'CMP-001')",
        "('20/03/2024 08:40', 'tecnico', '0001', '000002', 'Cambio de aceite pedido por el cliente', 2, "
        "'demo', "
        "'0002', 3, '   1', 'CMP-001')",
    };
    for (const char* f : filas)
        qz::gConexion().EjecutarSQL(
            QStringLiteral(
                "INSERT INTO MV_AGENDANOVEDADES (FECHAHORA, USUARIO, IDTAREA, CUENTA, DETALLE, PRIORIDAD, "
                "PARA, CodigoEstado, Numero, Unegocio, CodigoMant) VALUES ") +
            QString::fromUtf8(f));
    QTimer::singleShot(500, [] {
        qz::frmMa_Equipos* forma = MuestraEquipos::Forma();
        if (!forma) return;
        forma->SSTab1->setTab(2);
        if (forma->LvwNov->ItemCount() > 1) forma->LvwNov->Item(2)->setSelected(true);
    });
    return app.exec();
}
