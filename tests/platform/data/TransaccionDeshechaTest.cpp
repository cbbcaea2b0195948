// The engine's own end of the connection's transaction, followed on a server:
// a deadlock victim or an uncommittable transaction on SQL Server (the test
// ODBC driver playing it, which writes what the server would store), a
// trigger's RAISE(ROLLBACK) through the SQLite ODBC driver (the file read back
// by a connection of its own); on Oracle (the test driver playing it) only a
// lost session ends it, its deadlock undoing one statement. A save whose
// statements are each passed over when refused stores all of itself or
// nothing, says which, and the next one stores it whole, once. A rollback the
// driver refuses never commits. A statement's own ROLLBACK or COMMIT inside
// the program's levels is told as the file holds it.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>
#include <initializer_list>
#include <string>
#include <tuple>

#include "ArchivoDeIds.h"
#include "common/ControladorEco.h"
#include "common/TempDb.h"
#include "platform/data/Ado.h"
#include "platform/data/OdbcBackend.h"

namespace qz::ado {
namespace {

void Pon(Connection& c, int id) {
    c.Execute(QStringLiteral("INSERT INTO T (Id) VALUES (%1)").arg(id));
}

// A row written through a record set, as the forms write theirs.
void PonPorRecordset(Connection& c, int id) {
    auto rs = c.Execute(QStringLiteral("SELECT Id FROM T WHERE 1 = 0"));
    rs->MakeUpdatable();
    rs->AddNew();
    rs->Fields(QStringLiteral("Id")) = id;
    rs->Update();
}

// A save of four rows, two of them in an inner level, the last through a
// record set, as the program's saves run: each step refused is passed over
// (the answer Omitir), its text kept in `rechazos` when given, the outer
// level committed at the end. True when its commit was taken.
bool Guarda(Connection& c, QStringList* rechazos = nullptr) {
    const auto paso = [&](const auto& hace) {
        try {
            hace();
        } catch (const VbError& e) {
            if (rechazos) *rechazos << e.Description;
        }
    };
    try {
        TransactionGuard fuera(c);
        paso([&] { Pon(c, 1); });
        paso([&] {
            TransactionGuard dentro(c);
            paso([&] { Pon(c, 2); });
            paso([&] { Pon(c, 3); });
            dentro.Commit();
        });
        paso([&] { PonPorRecordset(c, 4); });
        fuera.Commit();
        return true;
    } catch (const VbError& e) {
        EXPECT_TRUE(e.Description.contains(QStringLiteral("no se grabó nada")))
            << e.Description.toStdString();
        return false;
    }
}

const QList<int> kTodo{1, 2, 3, 4};

// The test driver playing `motor` ("sqlserver", "oracle"), taking every
// statement and counting what the server would store.
test::DriversEco ServidorEco(const char* motor) {
    test::DriversEco drivers;
    drivers.aceptan = true;
    drivers.motor = QString::fromLatin1(motor);
    drivers.cuenta = true;
    return drivers;
}

// ---- through the SQLite ODBC driver: a trigger ends the transaction ----

class DeshechaPorTrigger : public ::testing::TestWithParam<int> {
protected:
    QList<int> EnElArchivo() const { return test_ids::IdsEnElArchivo(archivo); }
    test::TempFolder carpeta;
    QString archivo = test_ids::CreaArchivo(carpeta);
    ConnectionPtr conn = Connection::OpenOdbc(SqliteOdbcConnectionString(archivo));
};

// Wherever the engine undoes the transaction (the outer level's first
// statement, inside the inner level, after it), nothing of the save is
// stored and the save says so; with the trigger gone, the next save stores
// it whole, once.
TEST_P(DeshechaPorTrigger, TheSaveIsStoredWholeOrNotAtAll) {
    conn->Execute(QStringLiteral("CREATE TRIGGER Victima BEFORE INSERT ON T WHEN NEW.Id = %1 BEGIN "
                                 "SELECT RAISE(ROLLBACK, 'victima'); END")
                      .arg(GetParam()));
    EXPECT_FALSE(Guarda(*conn));
    EXPECT_EQ(conn->TransactionDepth(), 0);
    EXPECT_EQ(EnElArchivo(), QList<int>{});
    conn->Execute(QStringLiteral("DROP TRIGGER Victima"));
    EXPECT_TRUE(Guarda(*conn));
    EXPECT_EQ(EnElArchivo(), kTodo);
}

INSTANTIATE_TEST_SUITE_P(EnCadaPaso, DeshechaPorTrigger, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "Id" + std::to_string(info.param); });

// ---- a statement's own ROLLBACK inside the program's levels ----

// The program's commit refused, saying nothing was stored.
void EsperaNadaGrabado(TransactionGuard& fuera) {
    try {
        fuera.Commit();
        ADD_FAILURE() << "the commit said stored";
    } catch (const VbError& e) {
        EXPECT_TRUE(e.Description.contains(QStringLiteral("no se grabó nada")))
            << e.Description.toStdString();
    }
}

class RollbackDeSentencia : public ::testing::TestWithParam<bool> {
protected:
    QList<int> EnElArchivo() const { return test_ids::IdsEnElArchivo(archivo); }
    test::TempFolder carpeta;
    QString archivo = test_ids::CreaArchivo(carpeta);
    ConnectionPtr conn = GetParam() ? Connection::OpenOdbc(SqliteOdbcConnectionString(archivo))
                                    : Connection::OpenSqlite(archivo);
};

// A statement's ROLLBACK (with a level of its own or without) undoes the
// levels the program began as well: what follows is refused and the
// program's commit says nothing was stored, as the file holds; the next save
// stores it whole, once.
TEST_P(RollbackDeSentencia, TheProgramsCommitSaysNothingWasStored) {
    for (const bool nivelPropio : {false, true}) {
        SCOPED_TRACE(nivelPropio ? "with a level of its own" : "alone");
        {
            TransactionGuard fuera(*conn);
            Pon(*conn, 1);
            if (nivelPropio) conn->Execute(QStringLiteral("BEGIN TRANSACTION"));
            Pon(*conn, 2);
            conn->Execute(QStringLiteral("ROLLBACK TRANSACTION"));
            EXPECT_THROW(Pon(*conn, 3), VbError);
            EsperaNadaGrabado(fuera);
        }
        EXPECT_EQ(conn->TransactionDepth(), 0);
        EXPECT_EQ(EnElArchivo(), QList<int>{});
    }
    EXPECT_TRUE(Guarda(*conn));
    EXPECT_EQ(EnElArchivo(), kTodo);
}

// A statement's ROLLBACK with more of its batch after it. Inside the
// program's levels, and once they are undone (the ROLLBACK first in its
// batch), the rest is refused as a later call is, and the program's commit
// says nothing was stored. Where the levels undone were the batch's own (its
// own transaction, or one the engine ended), the rest runs, as a later call
// does. What the calls told is what the file holds.
TEST_P(RollbackDeSentencia, TheRestOfItsBatchIsTakenAsALaterCall) {
    for (const char* rollback : {"ROLLBACK TRANSACTION", "ROLLBACK"}) {
        for (const char* separador : {"\r", "; "}) {
            SCOPED_TRACE(std::string(rollback) + (separador[0] == ';' ? ";" : " CR"));
            const auto lote = [&](int id) {
                return QString::fromLatin1(rollback) + QString::fromLatin1(separador) +
                       QStringLiteral("INSERT INTO T (Id) VALUES (%1)").arg(id);
            };
            {
                TransactionGuard fuera(*conn);
                Pon(*conn, 1);
                EXPECT_THROW(conn->Execute(lote(2)), VbError);
                EXPECT_THROW(conn->Execute(lote(3)), VbError);
                EsperaNadaGrabado(fuera);
            }
            EXPECT_EQ(conn->TransactionDepth(), 0);
            EXPECT_EQ(EnElArchivo(), QList<int>{});
        }
    }
    conn->Execute(
        QStringLiteral("BEGIN TRANSACTION\rINSERT INTO T (Id) VALUES (5)\rROLLBACK TRANSACTION\r"
                       "INSERT INTO T (Id) VALUES (6)"));
    EXPECT_EQ(EnElArchivo(), QList<int>{6});
    conn->Execute(
        QStringLiteral("CREATE TRIGGER Victima BEFORE INSERT ON T WHEN NEW.Id = 7 BEGIN "
                       "SELECT RAISE(ROLLBACK, 'victima'); END"));
    EXPECT_THROW(conn->Execute(QStringLiteral("BEGIN TRANSACTION\rINSERT INTO T (Id) VALUES (7)")), VbError);
    conn->Execute(QStringLiteral("ROLLBACK TRANSACTION\rINSERT INTO T (Id) VALUES (8)"));
    EXPECT_EQ(EnElArchivo(), (QList<int>{6, 8}));
}

INSTANTIATE_TEST_SUITE_P(Conexiones, RollbackDeSentencia, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PorOdbc" : "Embebida"; });

// ---- a statement's own COMMIT inside the program's levels ----

// A COMMIT (or SQLite's END) that would end a level the program began is
// refused as it comes, the program's levels standing with what the batch ran
// before it: its commit stores that, its rollback undoes it all. A COMMIT of
// a level the batch began itself ends that level alone, as ever. What the
// program is told is what the file holds; the next save stores whole, once.
struct CasoCommit {
    const char* nombre;
    const char* lote;  // after INSERT 1 in the program's transaction
    bool rechazado;    // the batch refused at its COMMIT
    bool confirma;     // the program's end: CommitTrans, else RollbackTrans
    QList<int> enElArchivo;
};

void PrintTo(const CasoCommit& c, std::ostream* os) {
    *os << c.nombre;
}

// The program's save with `lote` inside it; the batch's refusal, if any.
QString GuardaConLote(Connection& c, const CasoCommit& caso) {
    c.BeginTrans();
    Pon(c, 1);
    QString rechazo;
    try {
        c.Execute(QString::fromLatin1(caso.lote));
    } catch (const VbError& e) {
        rechazo = e.Description;
    }
    EXPECT_EQ(c.TransactionDepth(), 1);
    if (caso.confirma)
        EXPECT_NO_THROW(c.CommitTrans());
    else
        EXPECT_NO_THROW(c.RollbackTrans());
    EXPECT_EQ(c.TransactionDepth(), 0);
    return rechazo;
}

class CommitDeSentencia : public ::testing::TestWithParam<std::tuple<CasoCommit, bool>> {
protected:
    const CasoCommit& caso() const { return std::get<0>(GetParam()); }
    test::TempFolder carpeta;
    QString archivo = test_ids::CreaArchivo(carpeta);
    ConnectionPtr conn = std::get<1>(GetParam()) ? Connection::OpenOdbc(SqliteOdbcConnectionString(archivo))
                                                 : Connection::OpenSqlite(archivo);
};

TEST_P(CommitDeSentencia, WhatTheProgramIsToldIsWhatTheFileHolds) {
    const QString rechazo = GuardaConLote(*conn, caso());
    EXPECT_EQ(!rechazo.isEmpty(), caso().rechazado) << rechazo.toStdString();
    if (caso().rechazado) {
        EXPECT_TRUE(rechazo.contains(QStringLiteral("COMMIT"))) << rechazo.toStdString();
    }
    EXPECT_EQ(test_ids::IdsEnElArchivo(archivo), caso().enElArchivo);
    {
        TransactionGuard guarda(*conn);
        Pon(*conn, 9);
        guarda.Commit();
    }
    EXPECT_EQ(test_ids::IdsEnElArchivo(archivo), caso().enElArchivo + QList<int>{9});
}

const char kCommitEnMedio[] =
    "INSERT INTO T (Id) VALUES (2)\rCOMMIT TRANSACTION\rINSERT INTO T (Id) VALUES (3)";
const char kCommitAlFinal[] = "INSERT INTO T (Id) VALUES (2)\rCOMMIT TRANSACTION";
const char kCommitPuntoYComa[] = "INSERT INTO T (Id) VALUES (2); commit; INSERT INTO T (Id) VALUES (3)";
const char kCommitEnUnExec[] =
    "INSERT INTO T (Id) VALUES (2)\rEXEC('COMMIT TRANSACTION')\rINSERT INTO T (Id) VALUES (3)";
const char kCommitDeSuNivel[] =
    "BEGIN TRANSACTION\rINSERT INTO T (Id) VALUES (2)\rCOMMIT TRANSACTION\rINSERT INTO T (Id) VALUES (3)";
const char kEnd[] = "INSERT INTO T (Id) VALUES (2); END TRANSACTION";
const char kEndDeSuNivel[] = "BEGIN; INSERT INTO T (Id) VALUES (2); END;";
const char kAcentosGraves[] = "INSERT INTO T (Id, Texto) SELECT 2 AS Id, 'x' AS `commit`";

INSTANTIATE_TEST_SUITE_P(
    Casos, CommitDeSentencia,
    ::testing::Combine(
        ::testing::Values(CasoCommit{"EnMedioYRollback", kCommitEnMedio, true, false, {}},
                          CasoCommit{"EnMedioYCommit", kCommitEnMedio, true, true, {1, 2}},
                          CasoCommit{"AlFinalYRollback", kCommitAlFinal, true, false, {}},
                          CasoCommit{"AlFinalYCommit", kCommitAlFinal, true, true, {1, 2}},
                          CasoCommit{"PuntoYComaYRollback", kCommitPuntoYComa, true, false, {}},
                          CasoCommit{"EnUnExecYRollback", kCommitEnUnExec, true, false, {}},
                          CasoCommit{"DeSuNivelYRollback", kCommitDeSuNivel, false, false, {}},
                          CasoCommit{"DeSuNivelYCommit", kCommitDeSuNivel, false, true, {1, 2, 3}},
                          CasoCommit{"EndYRollback", kEnd, true, false, {}},
                          CasoCommit{"EndYCommit", kEnd, true, true, {1, 2}},
                          CasoCommit{"EndDeSuNivelYRollback", kEndDeSuNivel, false, false, {}},
                          CasoCommit{"EndDeSuNivelYCommit", kEndDeSuNivel, false, true, {1, 2}},
                          CasoCommit{"AcentosGravesYCommit", kAcentosGraves, false, true, {1, 2}}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).nombre) +
               (std::get<1>(info.param) ? "PorOdbc" : "Embebida");
    });

// ---- SQL Server through the test driver ----

struct CasoServidor {
    const char* nombre;
    const char* victima;
    const char* condena;
};

class DeshechaEnSqlServer : public ::testing::TestWithParam<CasoServidor> {};

// The victim, or a statement that leaves the transaction uncommittable,
// anywhere in the save: the server stores nothing of the first save and the
// whole of the second, once.
TEST_P(DeshechaEnSqlServer, TheServerStoresNothingOfTheSaveAndTheNextOneWhole) {
    if (test::EsHijoEco()) {
        const ConnectionPtr c = Connection::OpenOdbc(QStringLiteral("DRIVER={FreeTDS};SERVER=eco;"));
        EXPECT_FALSE(Guarda(*c));
        EXPECT_EQ(c->TransactionDepth(), 0);
        EXPECT_TRUE(Guarda(*c));
        c->Close();
        return;
    }
    test::DriversEco drivers = ServidorEco("sqlserver");
    drivers.victima = QString::fromLatin1(GetParam().victima);
    drivers.condena = QString::fromLatin1(GetParam().condena);
    drivers.columnas = {QStringLiteral("SELECT ID FROM T WHERE\tT\tId")};
    const QStringList recibidos = test::TextosRecibidos(drivers);
    const QStringList grabadas = recibidos.filter(QRegularExpression(QStringLiteral("^= grabadas")));
    EXPECT_EQ(grabadas, QStringList{QStringLiteral("= grabadas 4")}) << recibidos.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DeshechaEnSqlServer,
    ::testing::Values(CasoServidor{"VictimaPrimera", "INSERT INTO T (Id) VALUES (1)", ""},
                      CasoServidor{"VictimaDentro", "INSERT INTO T (Id) VALUES (3)", ""},
                      CasoServidor{"VictimaEnElRecordset", "INSERT INTO [T]", ""},
                      CasoServidor{"CondenadaDentro", "", "INSERT INTO T (Id) VALUES (2)"},
                      CasoServidor{"CondenadaEnElRecordset", "", "INSERT INTO [T]"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// ---- Oracle through the test driver ----

struct CasoOracle {
    const char* nombre;
    const char* victima;   // the deadlock victim: ORA-00060 undoes the statement alone
    const char* perdida;   // the statement whose session is lost (SQLSTATE 08S01)
    QStringList grabadas;  // what the server stores of each commit
};

void PrintTo(const CasoOracle& c, std::ostream* os) {
    *os << c.nombre;
}

class DeshechaEnOracle : public ::testing::TestWithParam<CasoOracle> {};

// Oracle's deadlock leaves the transaction standing: the save, its victim
// passed over, is stored without that row. A lost session ends it: every
// later step is refused saying nothing of it was stored, and nothing is.
TEST_P(DeshechaEnOracle, OnlyALostSessionEndsTheSave) {
    const CasoOracle& caso = GetParam();
    const bool perdida = *caso.perdida != 0;
    if (test::EsHijoEco()) {
        const ConnectionPtr c = Connection::OpenOdbc(QStringLiteral("DRIVER={Oracle};SERVER=eco;"));
        QStringList rechazos;
        EXPECT_EQ(Guarda(*c, &rechazos), !perdida);
        EXPECT_EQ(c->TransactionDepth(), 0);
        ASSERT_FALSE(rechazos.isEmpty());
        EXPECT_TRUE(rechazos.front().contains(QLatin1String(perdida ? "ORA-03113" : "ORA-00060")))
            << rechazos.front().toStdString();
        const QStringList despues = rechazos.mid(1);
        EXPECT_EQ(despues,
                  QStringList(despues.size(), QStringLiteral("La base de datos deshizo la transacción "
                                                             "en curso: no se grabó nada de ella.")));
        EXPECT_EQ(despues.isEmpty(), !perdida);
        if (perdida) {
            EXPECT_EQ(c->State(), adStateClosed);  // the lost session is ended
            return;
        }
        EXPECT_TRUE(Guarda(*c));
        c->Close();
        return;
    }
    test::DriversEco drivers = ServidorEco("oracle");
    drivers.victima = QString::fromLatin1(caso.victima);
    drivers.perdida = QString::fromLatin1(caso.perdida);
    drivers.columnas = {QStringLiteral("SELECT ID FROM T WHERE\tT\tId")};
    const QStringList recibidos = test::TextosRecibidos(drivers);
    const QStringList grabadas = recibidos.filter(QRegularExpression(QStringLiteral("^= grabadas")));
    EXPECT_EQ(grabadas, caso.grabadas) << recibidos.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DeshechaEnOracle,
    ::testing::Values(CasoOracle{"InterbloqueoPrimera",
                                 "INSERT INTO T (Id) VALUES (1)",
                                 "",
                                 {QStringLiteral("= grabadas 3"), QStringLiteral("= grabadas 4")}},
                      CasoOracle{"InterbloqueoDentro",
                                 "INSERT INTO T (Id) VALUES (3)",
                                 "",
                                 {QStringLiteral("= grabadas 3"), QStringLiteral("= grabadas 4")}},
                      CasoOracle{"SesionPerdidaPrimera", "", "INSERT INTO T (Id) VALUES (1)", {}},
                      CasoOracle{"SesionPerdidaDentro", "", "INSERT INTO T (Id) VALUES (3)", {}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// ---- a refused end of the driver's transaction ----

enum class Fin { UndoneGuard, Close, CommitThenAutocommit };

struct CasoFin {
    const char* nombre;
    Fin fin;
    const char* fallan;
    int grabadas;  // what the server stores
};

class FinRechazado : public ::testing::TestWithParam<CasoFin> {};

// A rollback the driver refuses (a guard's undo, a close) is never followed
// by a switch to autocommit, which would commit: the session is ended and
// the server stores nothing. A refused switch back after a commit ends the
// session too, and is said.
TEST_P(FinRechazado, NothingUndoneIsStoredAndTheSessionIsEnded) {
    const CasoFin& caso = GetParam();
    if (test::EsHijoEco()) {
        const ConnectionPtr c = Connection::OpenOdbc(QStringLiteral("DRIVER={FreeTDS};SERVER=eco;"));
        switch (caso.fin) {
            case Fin::UndoneGuard:
                try {
                    TransactionGuard g(*c);
                    Pon(*c, 1);
                } catch (...) {
                    ADD_FAILURE() << "the guard's undo raised";
                }
                break;
            case Fin::Close:
                c->BeginTrans();
                Pon(*c, 1);
                c->Close();
                break;
            case Fin::CommitThenAutocommit:
                c->BeginTrans();
                Pon(*c, 1);
                EXPECT_THROW(c->CommitTrans(), VbError);
                EXPECT_EQ(c->TransactionDepth(), 0);
                break;
        }
        EXPECT_EQ(c->State(), adStateClosed);
        EXPECT_THROW(Pon(*c, 2), VbError);
        return;
    }
    test::DriversEco drivers = ServidorEco("sqlserver");
    drivers.fallan = QString::fromLatin1(caso.fallan);
    const QStringList recibidos = test::TextosRecibidos(drivers);
    const std::string todo = recibidos.join(u'\n').toStdString();
    EXPECT_EQ(test::GrabadasEnElServidor(recibidos), caso.grabadas) << todo;
    EXPECT_EQ(recibidos.count(QStringLiteral("SQLSetConnectAttr AUTOCOMMIT ON")),
              caso.fin == Fin::CommitThenAutocommit ? 1 : 0)
        << todo;
    EXPECT_TRUE(recibidos.endsWith(QStringLiteral("SQLDisconnect"))) << todo;
}

// The engine that cannot say whether it holds the refused rollback's
// transaction (its question refused too) is taken to hold it.
INSTANTIATE_TEST_SUITE_P(Casos, FinRechazado,
                         ::testing::Values(CasoFin{"GuardUndone", Fin::UndoneGuard, "SQLEndTran ROLLBACK", 0},
                                           CasoFin{"Close", Fin::Close, "SQLEndTran ROLLBACK", 0},
                                           CasoFin{"GuardUndoneUnanswered", Fin::UndoneGuard,
                                                   "SQLEndTran ROLLBACK|SELECT XACT_STATE", 0},
                                           CasoFin{"CloseUnanswered", Fin::Close,
                                                   "SQLEndTran ROLLBACK|SELECT XACT_STATE", 0},
                                           CasoFin{"AutocommitAfterCommit", Fin::CommitThenAutocommit,
                                                   "SQLSetConnectAttr AUTOCOMMIT ON", 1}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ---- a savepoint's rollback refused while the transaction stands ----

// The level's work cannot be undone alone and must not be committed with the
// rest: none of the save is stored, what follows is refused and its commit
// says nothing was stored; the next save, without the undone level, stores
// it whole, once.
TEST(NivelNoDeshecho, NothingOfTheSaveIsStoredAndItsCommitSaysSo) {
    if (test::EsHijoEco()) {
        const ConnectionPtr c = Connection::OpenOdbc(QStringLiteral("DRIVER={FreeTDS};SERVER=eco;"));
        {
            TransactionGuard fuera(*c);
            Pon(*c, 1);
            {
                TransactionGuard dentro(*c);
                Pon(*c, 2);
            }
            for (const auto& paso :
                 std::initializer_list<std::function<void()>>{[&] { Pon(*c, 3); }, [&] { fuera.Commit(); }}) {
                try {
                    paso();
                    ADD_FAILURE() << "taken after the level's undo was refused";
                } catch (const VbError& e) {
                    EXPECT_TRUE(e.Description.contains(QStringLiteral("no se grabó nada")))
                        << e.Description.toStdString();
                }
            }
        }
        EXPECT_EQ(c->TransactionDepth(), 0);
        EXPECT_TRUE(Guarda(*c));
        c->Close();
        return;
    }
    test::DriversEco drivers = ServidorEco("sqlserver");
    drivers.fallan = QStringLiteral("ROLLBACK TRANSACTION sp");
    drivers.columnas = {QStringLiteral("SELECT ID FROM T WHERE\tT\tId")};
    const QStringList recibidos = test::TextosRecibidos(drivers);
    const QStringList grabadas = recibidos.filter(QRegularExpression(QStringLiteral("^= grabadas")));
    EXPECT_EQ(grabadas, QStringList{QStringLiteral("= grabadas 4")}) << recibidos.join(u'\n').toStdString();
}

// ---- a commit whose session was lost on its way ----

class CommitPerdido : public ::testing::TestWithParam<const char*> {};

// The server stored the save and the link went before its answer came: the
// commit is told as of unknown outcome, never as nothing stored, and never
// run again (the session is ended); the server holds the save once.
TEST_P(CommitPerdido, ItsOutcomeIsToldUnknownAndNothingRunsItAgain) {
    if (test::EsHijoEco()) {
        const ConnectionPtr c = Connection::OpenOdbc(QStringLiteral("DRIVER={FreeTDS};SERVER=eco;"));
        TransactionGuard g(*c);
        Pon(*c, 1);
        Pon(*c, 2);
        for (int intento = 0; intento < 2; ++intento) {  // the user's retry, the second
            try {
                g.Commit();
                ADD_FAILURE() << "the commit was taken";
            } catch (const VbError& e) {
                EXPECT_EQ(e.Number == kErrCommitInDoubt, intento == 0) << e.Description.toStdString();
                EXPECT_EQ(e.Description.contains(QStringLiteral("no se sabe si")), intento == 0)
                    << e.Description.toStdString();
                EXPECT_FALSE(e.Description.contains(QStringLiteral("no se grabó nada")))
                    << e.Description.toStdString();
            }
            EXPECT_EQ(c->State(), adStateClosed);
            EXPECT_EQ(c->TransactionDepth(), 0);
        }
        return;
    }
    test::DriversEco drivers = ServidorEco("sqlserver");
    drivers.commitPerdido = QString::fromLatin1(GetParam());
    const QStringList recibidos = test::TextosRecibidos(drivers);
    const std::string todo = recibidos.join(u'\n').toStdString();
    EXPECT_EQ(test::GrabadasEnElServidor(recibidos), 2) << todo;
    EXPECT_EQ(recibidos.count(QStringLiteral("SQLEndTran COMMIT")), 1) << todo;
    EXPECT_EQ(recibidos.filter(QRegularExpression(QStringLiteral("^INSERT"))).size(), 2) << todo;
    EXPECT_TRUE(recibidos.endsWith(QStringLiteral("SQLDisconnect"))) << todo;
}

INSTANTIATE_TEST_SUITE_P(Estados, CommitPerdido, ::testing::Values("08S01", "08007"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace qz::ado
