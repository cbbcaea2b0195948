// The connection's transaction through the SQLite ODBC driver, a real driver
// that keeps it (autocommit off until SQLEndTran), as a server's does: an inner
// level is a savepoint of it. The file, read back by a connection of its own,
// shows what each level left, also after a kill in the middle of a save.
#include <gtest/gtest.h>

#include "ArchivoDeIds.h"
#include "common/CorteEnSentencia.h"
#include "common/TempDb.h"
#include "platform/data/Ado.h"
#include "platform/data/OdbcBackend.h"
#include "platform/services/ClsConexion.h"

namespace qz::ado {
namespace {

using test_ids::CreaArchivo;

void Pon(Connection& c, int id) {
    c.Execute(QStringLiteral("INSERT INTO T (Id) VALUES (%1)").arg(id));
}

class TransaccionOdbc : public ::testing::Test {
protected:
    QList<int> EnElArchivo() const { return test_ids::IdsEnElArchivo(archivo); }
    test::TempFolder carpeta;
    QString archivo = CreaArchivo(carpeta);
    ConnectionPtr conn = Connection::OpenOdbc(SqliteOdbcConnectionString(archivo));
};

TEST_F(TransaccionOdbc, TheOuterLevelIsUnseenUntilItsCommit) {
    {
        TransactionGuard fuera(*conn);
        Pon(*conn, 1);
        EXPECT_EQ(EnElArchivo(), QList<int>{});
        fuera.Commit();
    }
    EXPECT_EQ(EnElArchivo(), QList<int>{1});
    EXPECT_EQ(conn->TransactionDepth(), 0);
}

TEST_F(TransaccionOdbc, AnInnerLevelUndoneLeavesTheOutersWorkAndTheOuterCommits) {
    {
        TransactionGuard fuera(*conn);
        Pon(*conn, 1);
        {
            TransactionGuard dentro(*conn);
            Pon(*conn, 2);
            {
                TransactionGuard masDentro(*conn);
                Pon(*conn, 3);
                masDentro.Commit();
            }
        }
        EXPECT_EQ(conn->TransactionDepth(), 1);
        Pon(*conn, 4);
        {
            TransactionGuard dentro(*conn);
            Pon(*conn, 5);
            dentro.Commit();
        }
        fuera.Commit();
    }
    EXPECT_EQ(EnElArchivo(), (QList<int>{1, 4, 5}));
}

TEST_F(TransaccionOdbc, AnOuterLevelUndoneLeavesNothingAndTheConnectionAutocommitsAgain) {
    {
        TransactionGuard fuera(*conn);
        Pon(*conn, 1);
        TransactionGuard dentro(*conn);
        Pon(*conn, 2);
        dentro.Commit();
    }
    EXPECT_EQ(EnElArchivo(), QList<int>{});
    EXPECT_EQ(conn->TransactionDepth(), 0);
    Pon(*conn, 6);
    EXPECT_EQ(EnElArchivo(), QList<int>{6});
}

// A script's own BEGIN TRANSACTION inside the driver's transaction is a
// savepoint of it: undone, it takes its own work only; committed, the outer
// level still decides.
TEST_F(TransaccionOdbc, AScriptsOwnLevelInsideTheDriversIsASavepointOfIt) {
    {
        TransactionGuard fuera(*conn);
        Pon(*conn, 1);
        conn->Execute(QStringLiteral("BEGIN TRANSACTION \r\rINSERT INTO T (Id) VALUES (2)\r"));
        conn->RollbackTrans();
        conn->Execute(QStringLiteral("BEGIN TRANSACTION \r\rINSERT INTO T (Id) VALUES (3)\r"));
        conn->Execute(QStringLiteral("COMMIT TRANSACTION"));
        EXPECT_EQ(conn->TransactionDepth(), 1);
        EXPECT_EQ(EnElArchivo(), QList<int>{});
        fuera.Commit();
    }
    EXPECT_EQ(EnElArchivo(), (QList<int>{1, 3}));
}

// Killed at any statement of a save with an undone and a kept inner level,
// the file holds the state before the save or the whole save.
TEST(TransaccionOdbcCorte, AKillAnywhereInASaveLeavesNothingOfIt) {
    if (test::EsHijoDeCorte())
        test::CorteHijo([] {
            Connection& c = *gConexion().Conexion();
            TransactionGuard fuera(c);
            Pon(c, 1);
            {
                TransactionGuard dentro(c);
                Pon(c, 2);
            }
            {
                TransactionGuard dentro(c);
                Pon(c, 3);
                dentro.Commit();
            }
            c.Execute(QStringLiteral("UPDATE T SET Texto = 'x' WHERE Id = 1"));
            fuera.Commit();
        });
    test::TempFolder carpeta;
    const QString archivo = CreaArchivo(carpeta);
    const test::ResumenCortes r = test::RecorreCortes(archivo, {QStringLiteral("T")}, 1, true);
    EXPECT_GE(r.sentencias, 6);
    EXPECT_EQ(r.parciales, 0);
}

}  // namespace
}  // namespace qz::ado
