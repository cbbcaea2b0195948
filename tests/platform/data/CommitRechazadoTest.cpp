// A COMMIT the embedded engine refuses: by a full disk (a small tmpfs of the
// test's own, filled to its last byte), where the engine lets the transaction
// go, and by a deferred foreign key, where it keeps it. The connection's
// levels are then those the engine holds; a retry of the commit reaches the
// engine and either stores what it still holds or says nothing was stored;
// the file, read back by a connection of its own, holds what was said; and a
// new save once the cause is gone stores the save whole, once. Walked through
// the program's guard and through the statements the script runner sends.
#include <gtest/gtest.h>

#include "ArchivoDeIds.h"
#include "common/DiscoChico.h"
#include "common/TempDb.h"
#include "platform/data/Ado.h"

namespace qz::ado {
namespace {

// The two ways a save holds its transaction.
enum class Via { Guarda, Sentencias };

std::string NombreVia(const ::testing::TestParamInfo<Via>& info) {
    return info.param == Via::Guarda ? "PorLaGuarda" : "PorSentencias";
}

// A save of rows `ids` begun, written and committed the `via` way; `alCommit`
// is told the commit's refusal (the save then holds its transaction open for
// the caller's retry) and returns whether the caller retries it once.
class Guardado {
public:
    Guardado(Connection& c, Via via) : c_(c), via_(via) {
        if (via_ == Via::Guarda)
            c_.BeginTrans();
        else
            c_.Execute(QStringLiteral("BEGIN TRANSACTION"));
    }
    ~Guardado() {
        if (!abierto_) return;
        try {
            if (via_ == Via::Guarda)
                c_.RollbackTrans();
            else
                c_.Execute(QStringLiteral("ROLLBACK TRANSACTION"));
        } catch (const VbError&) {
        }
    }
    void Pon(int id, const QString& otra = QStringLiteral("NULL")) {
        c_.Execute(QStringLiteral("INSERT INTO T (Id, Texto, Padre) VALUES (%1, '%2', %3)")
                       .arg(id)
                       .arg(QString(150, QLatin1Char('a' + id % 26)))
                       .arg(otra));
    }
    void Commit() {
        if (via_ == Via::Guarda)
            c_.CommitTrans();
        else
            c_.Execute(QStringLiteral("COMMIT TRANSACTION"));
        abierto_ = false;
    }

private:
    Connection& c_;
    Via via_;
    bool abierto_ = true;
};

void CreaTablas(Connection& c) {
    // Not rewritten: the deferred key is SQLite's own.
    c.ExecuteParams(QStringLiteral("CREATE TABLE Padre (Id INT NOT NULL PRIMARY KEY)"), {});
    c.ExecuteParams(QStringLiteral("CREATE TABLE T (Id INT NOT NULL PRIMARY KEY, Texto NVARCHAR(200) NULL, "
                                   "Padre INT NULL REFERENCES Padre (Id) DEFERRABLE INITIALLY DEFERRED)"),
                    {});
}

// The refusal's text, or empty when `paso` ran.
QString Rechazo(const std::function<void()>& paso) {
    try {
        paso();
    } catch (const VbError& e) {
        return e.Description;
    }
    return {};
}

const QList<int> kGuardado{1, 2, 3};

class DiscoLleno : public ::testing::TestWithParam<Via> {};

// The full disk refuses the commit and the engine lets the transaction go:
// no level stays open, the commit tried again once space is freed says that
// nothing was stored and stores nothing; the next save stores it whole.
TEST_P(DiscoLleno, ElReintentoDiceQueNoSeGraboNadaYElSiguienteGuardadoGrabaEntero) {
    test::DiscoChico disco;
    if (!disco.Falla().isEmpty()) GTEST_SKIP() << "sin disco chico: " << disco.Falla().toStdString();
    const QString archivo = disco.File(QStringLiteral("T.db"));
    const ConnectionPtr conn = Connection::OpenSqlite(archivo);
    CreaTablas(*conn);
    disco.Llena();
    {
        Guardado g(*conn, GetParam());
        for (int id : kGuardado) g.Pon(id);
        const QString lleno = Rechazo([&] { g.Commit(); });
        EXPECT_TRUE(lleno.contains(QStringLiteral("No queda lugar"))) << lleno.toStdString();
        EXPECT_FALSE(conn->backend().InTransaction());
        EXPECT_EQ(conn->TransactionDepth(), 0);
        disco.Libera();
        const QString reintento = Rechazo([&] { g.Commit(); });
        EXPECT_TRUE(reintento.contains(QStringLiteral("no se grabó nada"))) << reintento.toStdString();
        EXPECT_EQ(test_ids::IdsEnElArchivo(archivo), QList<int>{});
    }
    EXPECT_EQ(test_ids::IdsEnElArchivo(archivo), QList<int>{});
    {
        Guardado g(*conn, GetParam());
        for (int id : kGuardado) g.Pon(id);
        g.Commit();
    }
    EXPECT_EQ(conn->TransactionDepth(), 0);
    EXPECT_EQ(test_ids::IdsEnElArchivo(archivo), kGuardado);
}

INSTANTIATE_TEST_SUITE_P(Vias, DiscoLleno, ::testing::Values(Via::Guarda, Via::Sentencias), NombreVia);

class ClaveDiferida : public ::testing::TestWithParam<Via> {
protected:
    test::TempFolder carpeta;
    QString archivo = carpeta.File(QStringLiteral("T.db"));
    ConnectionPtr conn = Connection::OpenSqlite(archivo);
};

// The deferred key refuses the commit and the engine keeps the transaction:
// its level stays open; once the missing row is written in it, the commit
// tried again stores the save whole, once.
TEST_P(ClaveDiferida, ElReintentoSinLaCausaGrabaLoQueElMotorGuarda) {
    CreaTablas(*conn);
    {
        Guardado g(*conn, GetParam());
        g.Pon(1, QStringLiteral("7"));
        g.Pon(2);
        g.Pon(3);
        EXPECT_FALSE(Rechazo([&] { g.Commit(); }).isEmpty());
        EXPECT_TRUE(conn->backend().InTransaction());
        EXPECT_EQ(conn->TransactionDepth(), 1);
        conn->Execute(QStringLiteral("INSERT INTO Padre (Id) VALUES (7)"));
        EXPECT_EQ(Rechazo([&] { g.Commit(); }), QString());
    }
    EXPECT_EQ(conn->TransactionDepth(), 0);
    EXPECT_FALSE(conn->backend().InTransaction());
    EXPECT_EQ(test_ids::IdsEnElArchivo(archivo), kGuardado);
}

// Left after the refusal, the save is undone in the engine: nothing is
// stored, and the next save, its key's row there, stores it whole, once.
TEST_P(ClaveDiferida, DejadoNoGrabaNadaYElSiguienteGuardadoGrabaEntero) {
    CreaTablas(*conn);
    {
        Guardado g(*conn, GetParam());
        g.Pon(1, QStringLiteral("7"));
        g.Pon(2);
        g.Pon(3);
        EXPECT_FALSE(Rechazo([&] { g.Commit(); }).isEmpty());
    }
    EXPECT_FALSE(conn->backend().InTransaction());
    EXPECT_EQ(conn->TransactionDepth(), 0);
    EXPECT_EQ(test_ids::IdsEnElArchivo(archivo), QList<int>{});
    conn->Execute(QStringLiteral("INSERT INTO Padre (Id) VALUES (7)"));
    {
        Guardado g(*conn, GetParam());
        g.Pon(1, QStringLiteral("7"));
        g.Pon(2);
        g.Pon(3);
        g.Commit();
    }
    EXPECT_EQ(test_ids::IdsEnElArchivo(archivo), kGuardado);
}

INSTANTIATE_TEST_SUITE_P(Vias, ClaveDiferida, ::testing::Values(Via::Guarda, Via::Sentencias), NombreVia);

}  // namespace
}  // namespace qz::ado
