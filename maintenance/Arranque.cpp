#include "maintenance/Arranque.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include "platform/ClsConexion.h"
#include "startup/Globales.h"
#include "startup/IniciaSesion.h"

namespace qz {

// Until the programme editor exists the program opens a bare window, after
// the start-up sequence its Load handler will run.
int ArrancaPrograma(const QString& cadenaParametros) {
    AsignaLineaComandos(cadenaParametros);
    QString cadenaConexion;
    if (IniciaSesion(false, QString(), cadenaConexion, 3) == ResultadoSesion::SinConexion)
        return kSalidaSinConexion;
    auto* w = new QMainWindow;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle(QStringLiteral("Mantenimiento"));
    w->setCentralWidget(new QLabel(QStringLiteral("Mantenimiento de equipos"), w));
    w->statusBar()->showMessage(QStringLiteral("Srv: %1   Usuario: %2   Base: %3   Caja: %4")
                                    .arg(gConexion().Servidor, gUsuario, gConexion().BaseDeDatos, gCaja));
    w->resize(800, 600);
    w->show();
    return 0;
}

}  // namespace qz
