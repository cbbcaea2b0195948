// The server's procedures the program calls by name, on the embedded engine:
// the memo procedure writes its row inside the batch's transaction, other
// names and wrong calls are refused with the server's numbers.
#include <gtest/gtest.h>

#include "common/TempDb.h"
#include "platform/data/Ado.h"
#include "platform/data/OdbcBackend.h"
#include "platform/data/SqlProcedures.h"

using namespace qz;
using namespace qz::ado;

namespace {

enum class BackProcedimientos { Sqlite, Odbc };

// Runs each test once per back end. Every test gets a fresh file with MV_MEMOS, which the memo
// procedure writes, and T, whose key lets a batch fail on a duplicate.
class Procedimientos : public ::testing::TestWithParam<BackProcedimientos> {
protected:
    void SetUp() override {
        const QString file = folder.File(QStringLiteral("PR.db"));
        if (GetParam() == BackProcedimientos::Sqlite) {
            conn = Connection::OpenSqlite(file);
        } else {
            Connection::OpenSqlite(file)->Close();
            conn = Connection::OpenOdbc(SqliteOdbcConnectionString(file));
        }
        conn->Execute(QStringLiteral(
            "CREATE TABLE MV_MEMOS (ID INT IDENTITY(1,1) PRIMARY KEY, FECHAHORA DATETIME NULL, REMITENTE "
            "NVARCHAR(50) NULL, DESTINATARIO NVARCHAR(50) NULL, ASUNTO NVARCHAR(255) NULL, TEXTO NTEXT NULL);"
            "CREATE TABLE T (C NVARCHAR(10) NOT NULL PRIMARY KEY)"));
    }
    int Cuenta(const QString& sql) { return conn->Execute(sql)->Fields(0).Value().toInt(); }
    // Returns the first error's native number when the statement throws, -1 when it throws with no
    // error listed, and 0 when it runs. The list is cleared so each call starts empty.
    long Rechazo(const QString& sql) {
        try {
            conn->Execute(sql);
        } catch (const VbError&) {
            const long n = conn->errors().Count() ? conn->errors()[0].NativeError : -1;
            conn->errors().Clear();
            return n;
        }
        return 0;
    }
    test::TempFolder folder;
    ConnectionPtr conn;
};

TEST_P(Procedimientos, TheMemoProcedureAddsItsRow) {
    // The leading CRLF, the spaces around the commas and the doubled quotes are as the program
    // sends them; the stored text must be Dijo 'hola'.
    conn->Execute(
        QStringLiteral("\r\nexec QZ_ENVIAR_MEMO_ADMIN 'demo', 'tecnico' , 'Nueva Novedad (Prioridad: "
                       "Alta)','Dijo ''hola'''"));
    auto rs = conn->Execute(
        QStringLiteral("SELECT REMITENTE, DESTINATARIO, ASUNTO, TEXTO, FECHAHORA FROM MV_MEMOS"));
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->Fields(0).Value().toString(), "demo");
    EXPECT_EQ(rs->Fields(1).Value().toString(), "tecnico");
    EXPECT_EQ(rs->Fields(2).Value().toString(), "Nueva Novedad (Prioridad: Alta)");
    EXPECT_EQ(rs->Fields(3).Value().toString(), "Dijo 'hola'");
    // No date is passed, so a non-null FECHAHORA shows the procedure fills the time itself.
    EXPECT_FALSE(rs->Fields(4).Value().isNull());
}

TEST_P(Procedimientos, ItTakesEffectInsideTheBatchsTransaction) {
    // Lines end in bare CR and in CRLF. The second 'a' breaks T's key, so the batch throws after
    // the memo has run.
    const QString lote = QStringLiteral(
        "BEGIN TRANSACTION \r\r\rINSERT INTO T (C) VALUES ('a')\r\r\nexec QZ_ENVIAR_MEMO_ADMIN 'a', 'b' , "
        "'c','d'"
        "\rINSERT INTO T (C) VALUES ('a')\r");
    EXPECT_THROW(conn->Execute(lote), VbError);
    conn->errors().Clear();
    conn->Execute(QStringLiteral("ROLLBACK TRANSACTION"));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_MEMOS")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM T")), 0);
}

struct CasoRechazo {
    const char* sql;
    long nativo;
};

TEST_P(Procedimientos, WrongCallsAreRefusedAsTheServerRefusesThem) {
    // The cases are an unknown name, the name in lower case with three arguments, five arguments,
    // a subquery argument, and a trailing statement. The lower-case call answers 201, not 2812, so
    // the name is found whatever its case.
    const CasoRechazo casos[] = {
        {"exec QZ_NO_EXISTE 'a'", 2812},
        {"EXECUTE qz_enviar_memo_admin 'a', 'b', 'c'", 201},
        {"exec QZ_ENVIAR_MEMO_ADMIN 'a', 'b', 'c', 'd', 'e'", 8144},
        {"exec QZ_ENVIAR_MEMO_ADMIN 'a', 'b', 'c', (SELECT 1)", 102},
        {"exec QZ_ENVIAR_MEMO_ADMIN 'a', 'b', 'c', 'd'; DROP TABLE T", 0},
    };
    for (const CasoRechazo& c : casos) EXPECT_EQ(Rechazo(QString::fromLatin1(c.sql)), c.nativo) << c.sql;
    // Only the last case is expected to run, so its row is the only one.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_MEMOS")), 1);
}

TEST_P(Procedimientos, ARegisteredProcedureRunsItsStatements) {
    // The argument arrives as its literal with the quotes, so 'x' makes VALUES ('x').
    sql::RegistraProcedimiento(QStringLiteral("QZ_PRUEBA"), 1, [](const QStringList& a) {
        return QStringList{QStringLiteral("INSERT INTO T (C) VALUES (%1)").arg(a[0])};
    });
    conn->Execute(QStringLiteral("EXEC QZ_PRUEBA 'x'"));
    // It is removed before the checks, so the last check shows the name then answers like any
    // unknown one.
    sql::QuitaProcedimiento(QStringLiteral("QZ_PRUEBA"));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM T WHERE C = 'x'")), 1);
    EXPECT_EQ(Rechazo(QStringLiteral("EXEC QZ_PRUEBA 'y'")), 2812);
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, Procedimientos,
                         ::testing::Values(BackProcedimientos::Sqlite, BackProcedimientos::Odbc),
                         [](const auto& info) {
                             return info.param == BackProcedimientos::Sqlite ? "Sqlite" : "Odbc";
                         });

}  // namespace
