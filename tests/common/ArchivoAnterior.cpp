/*
 * Builds the earlier program's database file for a test. It runs a stored SQL dump through the
 * SQLite engine, with the program's own SQL functions registered first and write-ahead journaling
 * switched on last.
 */
#include "common/ArchivoAnterior.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>

#include "common/Rutas.h"
#include "platform/data/SqliteFunctions.h"

namespace qz::test {

void HazArchivoAnterior(const QString& archivo) {
    QFile volcado(ArchivoDePrueba(QStringLiteral("startup/datos/esquema_anterior.sql")));
    ASSERT_TRUE(volcado.open(QIODevice::ReadOnly)) << volcado.fileName().toStdString();
    const QByteArray sql = volcado.readAll();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(archivo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr),
              SQLITE_OK);
    RegisterSqliteFunctions(db);  // the tables name the program's collation
    char* error = nullptr;
    // Written ahead, as every file the program makes.
    const int rc = sqlite3_exec(db, sql + "PRAGMA journal_mode=WAL;", nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

}  // namespace qz::test
