// Shows the document window's test host with a stored document of the demo
// database loaded into its grids (tasks, articles, other concepts): the
// pictures of loaded documents kept with the document tests
// (tests/documents/capturas/) are taken of it.
//   muestra_carga_cpte TYPE NUMBER [MADERERA]   (MADERERA: wood mode, strips "TIR")
#include <QApplication>
#include <QTemporaryDir>

#include "documents/FormularioCpte.h"
#include "platform/services/ClsConexion.h"
#include "startup/AjustesGlobales.h"
#include "startup/BaseEmbebida.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) return 2;
    QTemporaryDir carpeta;
    auto conn = qz::ado::Connection::OpenSqlite(carpeta.filePath(QStringLiteral("DEMO.db")));
    qz::PreparaBaseEmbebida(*conn, true);
    qz::gConexion().Adjuntar(conn, QStringLiteral("SQLITE"), QStringLiteral("DEMO"));
    if (args.size() > 2 && args[2] == QLatin1String("MADERERA")) {
        qz::gMaderera = true;
        qz::gMadTiras = QStringLiteral("TIR");
    }
    qz::test::FormularioCpte f;
    f.setWindowTitle(QStringLiteral("%1 %2").arg(args[0], args[1]));
    qz::ClsCmnCptes motor;
    f.Inicializa(motor, args[0], true);
    motor.AsignarDatosComprobante(args[0], args[1], QStringLiteral("0"), f.MSFlexGrid1, f.MSFlexGrid2,
                                  f.MSFlexGrid3);
    f.resize(1270, 760);
    f.move(0, 0);
    f.show();
    return app.exec();
}
