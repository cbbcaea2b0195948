// Two stations on one embedded file: a write transaction takes the lock as it
// begins, so the other station waits and, when the wait runs out, is told so
// in Spanish under the server's lock time-out number, and its retry starts
// afresh; duplicates read as the server's; a record set's update that finds
// its row changed by another user raises its own error and writes nothing;
// a nested guard undoes only its own work; a statement that becomes several
// takes effect whole; a station's data version moves with every change it
// can read (the other's, seen at its next read, and its own), never with a
// read; a read of one moment sees the file as its first read found it, and
// is its reader's alone: ended by another caller's statement, or by the
// engine, it is told ended.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QScopeGuard>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "common/TempDb.h"
#include "platform/data/Ado.h"
#include "platform/data/SqliteErrorMap.h"

namespace qz::test {
namespace {

class DosPuestos : public ::testing::Test {
protected:
    DosPuestos() {
        db.Exec("CREATE TABLE T (ID INT NOT NULL PRIMARY KEY, A NVARCHAR(10) NULL, B INT NULL)");
        db.Exec("CREATE UNIQUE INDEX UX_T_B ON T (B)");
        db.Exec("INSERT INTO T (ID, A, B) VALUES (1, 'uno', 10)");
        otro = ado::Connection::OpenSqlite(db.folder.File(QStringLiteral("TEST.db")));
    }
    QString Valor(const QString& sql) { return db.conn->Execute(sql)->Fields(0).Text(); }
    // The refusal's native number and text, or 0 when the statement ran.
    std::pair<long, QString> Rechazo(ado::Connection& c, const std::function<void()>& paso) {
        try {
            paso();
        } catch (const VbError&) {
            return {c.errors().Count() ? c.errors()[0].NativeError : -1,
                    c.errors().Count() ? c.errors()[0].Description : QString()};
        }
        return {0, QString()};
    }
    TempDb db;
    ado::ConnectionPtr otro;
};

TEST_F(DosPuestos, ElSegundoEsperaYSeLeDiceEnCastellanoYSuReintentoEmpiezaDeNuevo) {
    db.conn->BeginTrans();
    db.conn->Execute("SELECT * FROM T");  // reading first no longer leaves the lock to be won later
    otro->SetCommandTimeout(1);
    const auto [nativo, texto] = Rechazo(*otro, [&] { otro->BeginTrans(); });
    EXPECT_EQ(nativo, ado::kNativeLockTimeout);
    EXPECT_EQ(texto, ado::LockTimeoutMessage());
    EXPECT_EQ(otro->TransactionDepth(), 0);
    db.conn->Execute("INSERT INTO T (ID, A, B) VALUES (2, 'dos', 20)");
    db.conn->CommitTrans();

    otro->BeginTrans();
    EXPECT_EQ(otro->TransactionDepth(), 1);
    otro->Execute("SELECT * FROM T");
    otro->Execute("INSERT INTO T (ID, A, B) VALUES (3, 'tres', 30)");
    otro->CommitTrans();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM T"), "3");
}

std::vector<bool> gAvisos;
std::atomic<bool> gEsperando{false};

void Anota(bool esperando) {
    gAvisos.push_back(esperando);
    if (esperando) gEsperando = true;
}

// On the embedded file a lock is waited for the lock wait, not the command
// time-out; the wait is told as it begins and as it ends, whichever way.
TEST_F(DosPuestos, ElBloqueoSeEsperaLoCortoYSeAvisaAlEmpezarYAlTerminar) {
    ado::SetLockWaitNotice(&Anota);
    gAvisos.clear();
    db.conn->BeginTrans();
    otro->SetCommandTimeout(360);
    otro->SetLockWait(1);
    EXPECT_EQ(otro->LockWait(), 1);
    EXPECT_EQ(Rechazo(*otro, [&] { otro->BeginTrans(); }).first, ado::kNativeLockTimeout);
    EXPECT_EQ(gAvisos, (std::vector<bool>{true, false}));

    // The lock let go while the other station waits: it goes on.
    gAvisos.clear();
    gEsperando = false;
    otro->SetLockWait(120);
    std::thread suelta([&] {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!gEsperando && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        db.conn->CommitTrans();
    });
    EXPECT_NO_THROW(otro->BeginTrans());
    suelta.join();
    otro->CommitTrans();
    ado::SetLockWaitNotice(nullptr);
    EXPECT_EQ(gAvisos, (std::vector<bool>{true, false}));
}

TEST_F(DosPuestos, UnaClaveRepetidaSeLeeComoEnElServidor) {
    const auto clave = Rechazo(*db.conn, [&] { db.conn->Execute("INSERT INTO T (ID, B) VALUES (1, 99)"); });
    EXPECT_EQ(clave.first, ado::kNativeDuplicateKey);
    EXPECT_EQ(clave.second,
              "Violation of PRIMARY KEY constraint 'PK_T'. Cannot insert duplicate key in object 'dbo.T'.");
    const auto indice = Rechazo(*db.conn, [&] { db.conn->Execute("INSERT INTO T (ID, B) VALUES (5, 10)"); });
    EXPECT_EQ(indice.first, ado::kNativeDuplicateIndexRow);
    EXPECT_EQ(indice.second, "Cannot insert duplicate key row in object 'dbo.T' with unique index 'UX_T_B'.");
}

TEST_F(DosPuestos, UnaFilaCambiadaPorOtroUsuarioNoSePisa) {
    auto rs = db.conn->Execute("SELECT * FROM T WHERE ID = 1");
    rs->MakeUpdatable();
    otro->Execute("UPDATE T SET B = 470 WHERE ID = 1");
    rs->Fields("A") = QStringLiteral("nuevo");
    rs->Fields("B") = 10;  // the value read, written back by a whole-row save
    try {
        rs->Update();
        ADD_FAILURE() << "la actualización no vio el cambio del otro usuario";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, kErrRowChanged);
    }
    EXPECT_EQ(Valor("SELECT A || '/' || B FROM T WHERE ID = 1"), "uno/470");

    // A column the other user did not touch is written.
    auto fresco = db.conn->Execute("SELECT * FROM T WHERE ID = 1");
    fresco->MakeUpdatable();
    otro->Execute("UPDATE T SET A = 'otro' WHERE ID = 1");
    fresco->Fields("B") = 480;
    fresco->Update();
    EXPECT_EQ(Valor("SELECT A || '/' || B FROM T WHERE ID = 1"), "otro/480");
}

// A value stored in another form than it reads is no change by another user:
// written back unchanged beside a changed column, the save goes through.
struct FormaGuardada {
    const char* tipo;      // the column's declared type
    const char* guardado;  // the literal stored
};

class OtraFormaGuardada : public ::testing::TestWithParam<FormaGuardada> {};

TEST_P(OtraFormaGuardada, NoSeTomaPorUnCambioDeOtroUsuario) {
    TempDb db;
    db.Exec(QStringLiteral("CREATE TABLE F (ID INT NOT NULL PRIMARY KEY, A NVARCHAR(10) NULL, V %1 NULL)")
                .arg(QString::fromLatin1(GetParam().tipo)));
    db.Exec(QStringLiteral("INSERT INTO F (ID, A, V) VALUES (1, 'uno', %1)")
                .arg(QString::fromLatin1(GetParam().guardado)));
    auto rs = db.conn->Execute("SELECT * FROM F WHERE ID = 1");
    rs->MakeUpdatable();
    const QVariant leido = rs->Fields("V").Value();
    rs->Fields("A") = QStringLiteral("nuevo");
    rs->Fields("V") = leido;
    EXPECT_NO_THROW(rs->Update());
    EXPECT_EQ(db.conn->Execute("SELECT A FROM F WHERE ID = 1")->Fields(0).Text(), "nuevo");
}

INSTANTIATE_TEST_SUITE_P(
    Formas, OtraFormaGuardada,
    ::testing::Values(FormaGuardada{"INT", "12.5"}, FormaGuardada{"BIT", "-1"},
                      FormaGuardada{"BIT", "'True'"}, FormaGuardada{"DATETIME", "'10/03/2024'"},
                      FormaGuardada{"DATETIME", "'2024-03-10'"}, FormaGuardada{"FLOAT", "300"},
                      FormaGuardada{"NUMERIC(10,2)", "'7.50'"}, FormaGuardada{"IMAGE", "0x89504E47"}));

// A binary column the update writes is compared too: a picture another user
// stored meanwhile is not written over with the one read.
TEST_F(DosPuestos, UnaImagenCambiadaPorOtroUsuarioNoSePisa) {
    db.Exec("CREATE TABLE I (ID INT NOT NULL PRIMARY KEY, A NVARCHAR(10) NULL, F IMAGE NULL)");
    db.Exec("INSERT INTO I (ID, A, F) VALUES (1, 'uno', 0x0102)");
    auto rs = db.conn->Execute("SELECT * FROM I WHERE ID = 1");
    rs->MakeUpdatable();
    const QVariant leida = rs->Fields("F").Value();
    otro->Execute("UPDATE I SET F = 0x0304 WHERE ID = 1");
    rs->Fields("A") = QStringLiteral("nuevo");
    rs->Fields("F") = leida;
    try {
        rs->Update();
        ADD_FAILURE() << "la actualización no vio la imagen del otro usuario";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, kErrRowChanged);
    }
    EXPECT_EQ(Valor("SELECT A || '/' || hex(F) FROM I WHERE ID = 1"), "uno/0304");
}

TEST_F(DosPuestos, UnGuardaAnidadoDeshaceSoloLoSuyo) {
    {
        ado::TransactionGuard fuera(*db.conn);
        db.conn->Execute("INSERT INTO T (ID, B) VALUES (2, 20)");
        {
            ado::TransactionGuard dentro(*db.conn);
            db.conn->Execute("INSERT INTO T (ID, B) VALUES (3, 30)");
        }
        EXPECT_EQ(db.conn->TransactionDepth(), 1);
        fuera.Commit();
    }
    EXPECT_EQ(Valor("SELECT GROUP_CONCAT(ID) FROM (SELECT ID FROM T ORDER BY ID)"), "1,2");
}

TEST_F(DosPuestos, UnaReglaQueSeVuelveDosTriggersSeCreaEnteraONada) {
    // The update companion's name is taken: the insert trigger must not stay alone.
    db.Exec("CREATE TRIGGER [FMT_T_B$update] AFTER DELETE ON T BEGIN SELECT 1; END");
    const QString regla = QStringLiteral(
        " CREATE TRIGGER FMT_T_B ON [T]\r\n FOR INSERT, UPDATE AS \r\n"
        " IF NOT (SELECT B from Inserted )> 0 \r\n RAISERROR ('B debe ser mayor que cero',16,1)");
    EXPECT_NE(Rechazo(*db.conn, [&] { db.conn->Execute(regla); }).first, 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM sqlite_master WHERE name = 'FMT_T_B'"), "0");
    EXPECT_EQ(db.conn->TransactionDepth(), 0);

    // Inside a transaction it is a savepoint, and the caller's work stays.
    db.conn->BeginTrans();
    db.conn->Execute("INSERT INTO T (ID, B) VALUES (2, 20)");
    EXPECT_NE(Rechazo(*db.conn, [&] { db.conn->Execute(regla); }).first, 0);
    EXPECT_EQ(db.conn->TransactionDepth(), 1);
    db.conn->CommitTrans();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM T"), "2");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM sqlite_master WHERE name = 'FMT_T_B'"), "0");
}

// The engine may end a transaction by itself at a failure (a full disk, or a
// rule that rolls back): what the guard's work had done is gone, so nothing
// more of it may run on its own (a retry would store the second half) and its
// commit is a failure; once the guard has let go the connection works again.
TEST_F(DosPuestos, UnaTransaccionQueElMotorDeshizoNoSigueSinElla) {
    db.conn->ExecuteParams(
        "CREATE TRIGGER DESHACE BEFORE INSERT ON T WHEN NEW.ID = 3 BEGIN SELECT RAISE(ROLLBACK, 'x'); END",
        {});
    {
        ado::TransactionGuard fuera(*db.conn);
        db.conn->Execute("INSERT INTO T (ID, B) VALUES (2, 20)");
        {
            ado::TransactionGuard dentro(*db.conn);
            EXPECT_NE(
                Rechazo(*db.conn, [&] { db.conn->Execute("INSERT INTO T (ID, B) VALUES (3, 30)"); }).first,
                0);
        }
        otro->ExecuteParams("DROP TRIGGER DESHACE", {});  // the cause removed, as before a retry
        EXPECT_THROW(db.conn->Execute("INSERT INTO T (ID, B) VALUES (3, 30)"), VbError);
        EXPECT_THROW(fuera.Commit(), VbError);
    }
    EXPECT_EQ(db.conn->TransactionDepth(), 0);
    EXPECT_EQ(Valor("SELECT GROUP_CONCAT(ID) FROM (SELECT ID FROM T ORDER BY ID)"), "1");
    db.conn->Execute("INSERT INTO T (ID, B) VALUES (4, 40)");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM T"), "2");
}

TEST_F(DosPuestos, LaVersionDeLosDatosSeMueveConCadaCambioQuePuedeLeer) {
    const auto lee = [&] { return Valor("SELECT COUNT(*) FROM T"); };
    lee();
    const auto version = [&] { return db.conn->DataVersion().value_or(0); };
    ASSERT_TRUE(db.conn->DataVersion().has_value());
    unsigned long long antes = version();
    const auto mueve = [&](const char* que, const std::function<void()>& cambio) {
        cambio();
        lee();
        EXPECT_NE(version(), antes) << que;
        antes = version();
        lee();
        EXPECT_EQ(version(), antes) << que << ", then a read alone";
    };
    lee();
    EXPECT_EQ(version(), antes) << "a read alone";
    mueve("another station's insert",
          [&] { otro->Execute("INSERT INTO T (ID, A, B) VALUES (2, 'dos', 20)"); });
    mueve("another station's update to the same count",
          [&] { otro->Execute("UPDATE T SET A = 'otro' WHERE ID = 2"); });
    mueve("another station's table", [&] { otro->Execute("CREATE TABLE U (ID INT PRIMARY KEY)"); });
    mueve("its own insert", [&] { db.conn->Execute("INSERT INTO T (ID, A, B) VALUES (3, 'tres', 30)"); });
    db.conn->BeginTrans();
    mueve("its own delete, not committed", [&] { db.conn->Execute("DELETE FROM T WHERE ID = 3"); });
    mueve("its own rollback", [&] { db.conn->RollbackTrans(); });
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM T WHERE ID = 3"), "1");
}

// A read of one moment: every read sees the file as the first found it while
// the other station commits (its writes wait for nothing); the moment stays
// the connection's own data version; it ends by itself before a statement of
// its connection that does more than read, which runs as it would without it.
TEST_F(DosPuestos, UnaLecturaDeUnMomentoVeElArchivoComoLoHalloLaPrimera) {
    const auto cuenta = [&] { return Valor("SELECT COUNT(*) FROM T"); };
    otro->SetCommandTimeout(1);
    ASSERT_TRUE(db.conn->BeginReadSnapshot());
    EXPECT_EQ(cuenta(), "1");
    const auto version = db.conn->DataVersion();
    otro->Execute("INSERT INTO T (ID, A, B) VALUES (2, 'dos', 20)");
    EXPECT_EQ(cuenta(), "1");
    EXPECT_EQ(db.conn->DataVersion(), version);
    EXPECT_TRUE(db.conn->EndReadSnapshot());
    EXPECT_EQ(cuenta(), "2");
    EXPECT_FALSE(db.conn->backend().InTransaction()) << "the read is held after its end";
    // Its end lets go of the log: the other station resets it.
    const ado::RecordsetPtr punto = otro->Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    EXPECT_EQ(punto->Fields(0).Text() + punto->Fields(1).Text(), "00");

    // A write of its own, alone or in a save of several statements, ends it first and is stored.
    for (const bool guardada : {false, true}) {
        SCOPED_TRACE(guardada ? "a save" : "a write alone");
        ASSERT_TRUE(db.conn->BeginReadSnapshot());
        EXPECT_EQ(cuenta(), QString::fromLatin1(guardada ? "4" : "2"));
        otro->Execute(
            QStringLiteral("INSERT INTO T (ID, A, B) VALUES (%1, 'x', %1)").arg(guardada ? 40 : 30));
        const QString alta =
            QStringLiteral("INSERT INTO T (ID, A, B) VALUES (%1, 'y', %1)").arg(guardada ? 41 : 31);
        if (guardada) {
            ado::TransactionGuard guarda(*db.conn);
            db.conn->Execute(alta);
            guarda.Commit();
        } else {
            db.conn->Execute(alta);
        }
        EXPECT_FALSE(db.conn->EndReadSnapshot()) << "told as one moment after its own write";
        EXPECT_EQ(otro->Execute("SELECT COUNT(*) FROM T")->Fields(0).Text(),
                  QString::fromLatin1(guardada ? "6" : "4"));
        EXPECT_FALSE(db.conn->backend().InTransaction());
    }
    // Inside a transaction of the program's there is none to begin.
    db.conn->BeginTrans();
    EXPECT_FALSE(db.conn->BeginReadSnapshot());
    db.conn->RollbackTrans();
    // Closed while it lasts: the connection lets it go with the file.
    ASSERT_TRUE(db.conn->BeginReadSnapshot());
    cuenta();
    db.conn->Close();
    EXPECT_EQ(otro->Execute("PRAGMA wal_checkpoint(TRUNCATE)")->Fields(0).Text(), "0");
}

// A read of one moment is its reader's: a statement of the same connection
// run for another reader (another caller of the program's) ends it first and
// reads the file as it is now; its reader is told it ended.
TEST_F(DosPuestos, UnaLecturaDeUnMomentoEsDeSuLectorSolo) {
    const auto cuenta = [&] { return Valor("SELECT COUNT(*) FROM T"); };
    const unsigned long long lector = ado::ReaderNumber();
    {
        const ado::ReadingFor suyas(db.conn, lector);
        ASSERT_TRUE(db.conn->BeginReadSnapshot());
        EXPECT_EQ(cuenta(), "1");
    }
    otro->Execute("INSERT INTO T (ID, A, B) VALUES (2, 'dos', 20)");
    {
        const ado::ReadingFor suyas(db.conn, lector);
        EXPECT_EQ(cuenta(), "1") << "its reader's read";
        EXPECT_TRUE(db.conn->ReadSnapshotStands());
    }
    EXPECT_FALSE(db.conn->EndReadSnapshot()) << "another reader ended a read not its own";
    EXPECT_EQ(cuenta(), "2") << "another reader's read";
    const ado::ReadingFor suyas(db.conn, lector);
    EXPECT_FALSE(db.conn->ReadSnapshotStands());
    EXPECT_FALSE(db.conn->EndReadSnapshot()) << "told as one moment after another reader's read";
    EXPECT_FALSE(db.conn->backend().InTransaction());
}

// A read of one moment that fails where the engine rolls the read back (out
// of memory here; a full temporary disk by the same rule): the moment is gone,
// and it is told ended.
TEST_F(DosPuestos, UnaLecturaQueElMotorDeshizoSeDiceTerminada) {
    db.Exec(
        "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
        "INSERT INTO T (ID, A, B) SELECT i, 'x', i + 10000 FROM n");
    const auto cuenta = [&] { return Valor("SELECT COUNT(*) FROM T"); };
    ASSERT_TRUE(db.conn->BeginReadSnapshot());
    EXPECT_EQ(cuenta(), "4000");
    otro->Execute("INSERT INTO T (ID, A, B) VALUES (4001, 'y', 4001)");
    {
        // A sort of 4 MB where the engine may take a few hundred KB more.
        const sqlite3_int64 antes = sqlite3_hard_heap_limit64(-1);
        const auto repone = qScopeGuard([antes] { sqlite3_hard_heap_limit64(antes); });
        sqlite3_hard_heap_limit64(sqlite3_memory_used() + 256 * 1024);
        EXPECT_THROW(db.conn->Execute("SELECT ID FROM T ORDER BY hex(randomblob(500)) || A"), VbError);
    }
    EXPECT_FALSE(db.conn->backend().InTransaction()) << "the engine did not roll the read back";
    EXPECT_EQ(cuenta(), "4001");
    EXPECT_FALSE(db.conn->EndReadSnapshot()) << "told as one moment after the engine ended it";
}

}  // namespace
}  // namespace qz::test
