#include "maintenance/Arranque.h"

#include <QLabel>
#include <QMainWindow>

namespace qz {

// Until the programme editor exists the program opens a bare window.
int ArrancaPrograma(const QString&) {
    auto* w = new QMainWindow;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle(QStringLiteral("Mantenimiento"));
    w->setCentralWidget(new QLabel(QStringLiteral("Mantenimiento de equipos"), w));
    w->resize(800, 600);
    w->show();
    return 0;
}

}  // namespace qz
