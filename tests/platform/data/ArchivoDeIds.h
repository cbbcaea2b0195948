#pragma once
// A file of one table T (Id, Texto) for the transaction tests through the
// SQLite ODBC driver, and the ids it holds, read by a connection of its own.
#include <QList>

#include "common/TempDb.h"
#include "platform/data/Ado.h"

namespace qz::ado::test_ids {

inline QString CreaArchivo(const test::TempFolder& carpeta) {
    const QString archivo = carpeta.File(QStringLiteral("T.db"));
    auto crea = Connection::OpenSqlite(archivo);
    crea->Execute(QStringLiteral("CREATE TABLE T (Id INT NOT NULL PRIMARY KEY, Texto NVARCHAR(10) NULL)"));
    crea->Close();
    return archivo;
}

inline QList<int> IdsEnElArchivo(const QString& archivo) {
    auto otra = Connection::OpenSqlite(archivo, false);
    QList<int> ids;
    for (auto rs = otra->Execute(QStringLiteral("SELECT Id FROM T ORDER BY Id")); !rs->EOF_(); rs->MoveNext())
        ids << rs->Fields(0).Value().toInt();
    otra->Close();
    return ids;
}

}  // namespace qz::ado::test_ids
