// Shows the document window's test host laid out for a type, on a fresh demo
// database, in the window's own font: the pictures of the grid layouts kept
// with the document tests (tests/documents/capturas/) are taken of it.
//   muestra_grillas_cpte TYPE [KEY ...]   (each KEY set to "SI")
#include <QApplication>
#include <QTemporaryDir>

#include "documents/FormularioCpte.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/BaseEmbebida.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) return 2;
    QTemporaryDir carpeta;
    auto conn = qz::ado::Connection::OpenSqlite(carpeta.filePath(QStringLiteral("DEMO.db")));
    qz::PreparaBaseEmbebida(*conn, true);
    qz::gConexion().Adjuntar(conn, QStringLiteral("SQLITE"), QStringLiteral("DEMO"));
    for (const QString& clave : args.mid(1))
        qz::gConexion().EjecutarSQL(
            QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES (%1, 'SI')")
                .arg(qz::TextoSQL(clave)));
    qz::test::FormularioCpte f;
    f.setWindowTitle(QStringLiteral("Grillas de ") + args[0]);
    const qz::ClsCmnCptes motor;
    f.Inicializa(motor, args[0], true);
    f.resize(1270, 760);
    f.move(0, 0);
    f.show();
    return app.exec();
}
