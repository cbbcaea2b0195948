// Makes an embedded file from a folder of schema scripts, run in name order
// through the program's dialect with no demo rows: the file an earlier
// program made from its own scripts (those of an earlier commit, taken out
// with `git show COMMIT:schema/business/NAME`), for the upgrade tests.
// Usage: esquema_de_scripts FOLDER FILE.db
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "platform/data/Ado.h"
#include "platform/data/VbError.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "uso: esquema_de_scripts CARPETA ARCHIVO.db\n");
        return 2;
    }
    const QDir carpeta(QString::fromLocal8Bit(argv[1]));
    try {
        auto conn = qz::ado::Connection::OpenSqlite(QString::fromLocal8Bit(argv[2]));
        qz::ado::TransactionGuard tx(*conn);
        for (const QString& nombre : carpeta.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            QFile f(carpeta.filePath(nombre));
            if (!f.open(QIODevice::ReadOnly)) return 1;
            conn->Execute(QString::fromUtf8(f.readAll()));
        }
        tx.Commit();
        conn->Close();
    } catch (const qz::VbError& e) {
        std::fprintf(stderr, "%s\n", e.Description.toUtf8().constData());
        return 1;
    }
    return 0;
}
