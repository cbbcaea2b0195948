#include "common/TempDb.h"

#include <gtest/gtest.h>

#include "platform/services/ClsConexion.h"
#include "startup/BaseEmbebida.h"

namespace qz::test {

TempFolder::TempFolder() {
    EXPECT_TRUE(dir_.isValid());
}

TempDb::TempDb(const QString& name)
    : conn(ado::Connection::OpenSqlite(folder.File(name + QStringLiteral(".db")))) {}

void TempDb::Exec(const QString& sql) {
    try {
        conn->Execute(sql);
    } catch (const VbError& e) {
        ADD_FAILURE() << "refused: " << sql.toStdString() << "\n" << e.Description.toStdString();
    }
}

ProgramDb::ProgramDb(bool withDemoRows) {
    auto conn = ado::Connection::OpenSqlite(folder.File(QStringLiteral("TEST.db")));
    PreparaBaseEmbebida(*conn, withDemoRows);
    gConexion().Desconectar();
    gConexion().Adjuntar(conn, QStringLiteral("SQLITE"), QStringLiteral("TEST"));
    gConexion().Usuario = QStringLiteral("tester");
    gConexion().CarpetaDatos = folder.Path();
}

ProgramDb::~ProgramDb() {
    gConexion().Desconectar();
}

}  // namespace qz::test
