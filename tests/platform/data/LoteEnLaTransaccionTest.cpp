// A caller's batch inside the program's transaction, told as the engine holds
// it after: on SQL Server (the test driver playing it, counting what the
// server stores) the batch's own COMMIT or ROLLBACK, however it reaches the
// server, is told at the program's end, never a rollback done over rows
// stored; an ordinary batch that keeps the level is never refused. On the
// embedded file a text that ends the transaction unrewritten (bound
// parameters) is told the same way, the file read back.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <string>

#include "ArchivoDeIds.h"
#include "common/ControladorEco.h"
#include "common/EntornoPrevio.h"
#include "common/TempDb.h"
#include "platform/data/Ado.h"

namespace qz::ado {
namespace {

void Pon(Connection& c, int id) {
    c.Execute(QStringLiteral("INSERT INTO T (Id) VALUES (%1)").arg(id));
}

// How a call ended: taken, refused, or told of uncertain outcome.
enum class Dicho { Hecho, Rechazado, Dudoso };

template <typename F>
Dicho Resultado(F&& llamada, QString* texto = nullptr) {
    try {
        llamada();
        return Dicho::Hecho;
    } catch (const VbError& e) {
        if (texto) *texto = e.Description;
        return e.Number == kErrCommitInDoubt ? Dicho::Dudoso : Dicho::Rechazado;
    }
}

const char* Nombre(Dicho d) {
    return d == Dicho::Hecho ? "taken" : d == Dicho::Rechazado ? "refused" : "in doubt";
}

// ---- SQL Server ----

struct CasoServidor {
    const char* nombre;
    const char* lote;  // after INSERT 1 in the program's transaction
    bool confirma;     // the program's end: CommitTrans, else RollbackTrans
    Dicho elLote;
    Dicho elFin;
    int grabadas;              // the rows the server holds at the end
    bool beginPropio = false;  // the driver begins its transaction itself (FreeTDS)
};

void PrintTo(const CasoServidor& c, std::ostream* os) {
    *os << c.nombre;
}

class LoteEnServidor : public ::testing::TestWithParam<CasoServidor> {};

// The program's save around `caso.lote` on the test driver playing `motor`,
// checked in the child; in the parent, what the server stores.
void GuardaEnServidor(const CasoServidor& caso, const char* motor) {
    if (test::EsHijoEco()) {
        const ConnectionPtr c = Connection::OpenOdbc(std::string(motor) == "oracle"
                                                         ? QStringLiteral("DRIVER={Oracle};SERVER=eco;")
                                                         : QStringLiteral("DRIVER={FreeTDS};SERVER=eco;"));
        c->BeginTrans();
        Pon(*c, 1);
        QString texto;
        const Dicho lote = Resultado([&] { c->Execute(QString::fromLatin1(caso.lote)); }, &texto);
        EXPECT_EQ(Nombre(lote), std::string(Nombre(caso.elLote))) << texto.toStdString();
        texto.clear();
        const Dicho fin = Resultado([&] { caso.confirma ? c->CommitTrans() : c->RollbackTrans(); }, &texto);
        EXPECT_EQ(Nombre(fin), std::string(Nombre(caso.elFin))) << texto.toStdString();
        if (fin == Dicho::Dudoso) {  // never that nothing, or all, was stored
            EXPECT_FALSE(texto.contains(QStringLiteral("no se grabó nada"))) << texto.toStdString();
            EXPECT_FALSE(texto.contains(QStringLiteral("No se deshizo nada"))) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("pudo")) ||
                        texto.contains(QStringLiteral("haya grabado")))
                << texto.toStdString();
        }
        if (caso.confirma && fin != Dicho::Hecho)
            Resultado([&] { c->RollbackTrans(); });  // as the guard lets go
        EXPECT_EQ(c->TransactionDepth(), 0);
        c->Close();
        return;
    }
    test::EntornoPrevio propio("QZ_ODBC_ECO_BEGIN_PROPIO");
    if (caso.beginPropio)
        qputenv("QZ_ODBC_ECO_BEGIN_PROPIO", "1");
    else
        qunsetenv("QZ_ODBC_ECO_BEGIN_PROPIO");
    test::DriversEco drivers;
    drivers.aceptan = true;
    drivers.motor = QString::fromLatin1(motor);
    drivers.cuenta = true;
    const QStringList recibidos = test::TextosRecibidos(drivers);
    EXPECT_EQ(test::GrabadasEnElServidor(recibidos), caso.grabadas) << recibidos.join(u'\n').toStdString();
}

TEST_P(LoteEnServidor, WhatTheProgramIsToldIsWhatTheServerHolds) {
    GuardaEnServidor(GetParam(), "sqlserver");
}

const char kConNombre[] =
    "SAVE TRANSACTION p\rINSERT INTO T (Id) VALUES (2)\rROLLBACK TRANSACTION p\rCOMMIT TRANSACTION";
const char kExecDeVariable[] =
    "DECLARE @s NVARCHAR(40) = N'COMMIT TRANSACTION'\rINSERT INTO T (Id) VALUES (2)\rEXEC(@s)";
const char kSpExecuteSql[] = "EXEC sp_executesql N'COMMIT TRANSACTION'\rINSERT INTO T (Id) VALUES (2)";
const char kEnMedio[] = "INSERT INTO T (Id) VALUES (2)\rCOMMIT TRANSACTION\rINSERT INTO T (Id) VALUES (3)";
const char kEnUnExec[] =
    "INSERT INTO T (Id) VALUES (2)\rEXEC('COMMIT TRANSACTION')\rINSERT INTO T (Id) VALUES (3)";
const char kCommitYRechazo[] = "INSERT INTO T (Id) VALUES (2)\rCOMMIT TRANSACTION\rCOMMIT TRANSACTION";
const char kCommitYReturn[] =
    "INSERT INTO T (Id) VALUES (2)\rCOMMIT TRANSACTION\rRETURN\rINSERT INTO T (Id) VALUES (3)";
const char kRollbackPropio[] = "INSERT INTO T (Id) VALUES (2)\rROLLBACK TRANSACTION";
const char kDeSuNivel[] =
    "BEGIN TRANSACTION\rINSERT INTO T (Id) VALUES (2)\rCOMMIT TRANSACTION\rINSERT INTO T (Id) VALUES (3)";
const char kEnUnIf[] =
    "IF 1 = 1\rBEGIN\r  BEGIN TRANSACTION\r  INSERT INTO T (Id) VALUES (2)\r"
    "  COMMIT TRANSACTION\rEND";
const char kEnTryCatch[] =
    "BEGIN TRY\r  BEGIN TRANSACTION\r  INSERT INTO T (Id) VALUES (2)\r  COMMIT TRANSACTION\r"
    "END TRY\rBEGIN CATCH\r  ROLLBACK TRANSACTION\rEND CATCH";
const char kCommitComoValor[] =
    "EXEC sp_executesql N'INSERT INTO T (Id, Texto) VALUES (2, @n)', N'@n NVARCHAR(40)', "
    "@n = N'Se hizo commit del pedido'";
const char kCommitAlProcedimiento[] = "EXEC GuardaNota 'Se hizo commit del pedido'";
const char kCreaOAltera[] = "CREATE OR ALTER PROCEDURE P AS\rBEGIN\r  COMMIT TRANSACTION\rEND";
const char kDefine[] = "CREATE PROCEDURE P AS\rBEGIN\rCOMMIT TRANSACTION\rEND";
const char kInsert[] = "INSERT INTO T (Id) VALUES (2)";
// A view behind a comment header longer than the text's head (4,096 characters).
const std::string kVistaConCabecera = [] {
    std::string texto;
    for (int i = 0; i < 100; ++i) texto += "-- una linea de la cabecera de la vista, con su texto\r";
    return texto + "CREATE VIEW V AS SELECT Id FROM T";
}();

constexpr Dicho H = Dicho::Hecho, R = Dicho::Rechazado, D = Dicho::Dudoso;

INSTANTIATE_TEST_SUITE_P(
    Casos, LoteEnServidor,
    ::testing::Values(
        // The batch's own end of the program's transaction, told at the program's end.
        CasoServidor{"ConNombreYRollback", kConNombre, false, H, D, 1},
        CasoServidor{"ConNombreYCommit", kConNombre, true, H, D, 1},
        CasoServidor{"ExecDeVariableYRollback", kExecDeVariable, false, H, D, 2},
        CasoServidor{"SpExecuteSqlYRollback", kSpExecuteSql, false, H, D, 2},
        CasoServidor{"EnMedioYRollback", kEnMedio, false, H, D, 3},
        CasoServidor{"EnMedioYCommit", kEnMedio, true, H, D, 3},
        CasoServidor{"EnUnExecYCommit", kEnUnExec, true, H, D, 3},
        CasoServidor{"RollbackPropioYCommit", kRollbackPropio, true, H, D, 0},
        // Its COMMIT, then a statement the server refuses (a second COMMIT, with none open).
        CasoServidor{"CommitYUnRechazoYRollback", kCommitYRechazo, false, R, D, 2},
        // Its COMMIT, then RETURN: the batch ends before its count.
        CasoServidor{"CommitYReturnYRollback", kCommitYReturn, false, H, D, 2},
        // Ordinary batches that keep the level: run, and stored by the program's commit alone.
        CasoServidor{"DeSuNivelYCommit", kDeSuNivel, true, H, H, 3},
        CasoServidor{"DeSuNivelYRollback", kDeSuNivel, false, H, H, 0},
        CasoServidor{"EnUnIfYCommit", kEnUnIf, true, H, H, 2},
        CasoServidor{"EnTryCatchYCommit", kEnTryCatch, true, H, H, 2},
        CasoServidor{"EnTryCatchYRollback", kEnTryCatch, false, H, H, 0},
        CasoServidor{"CommitComoValorYCommit", kCommitComoValor, true, H, H, 2},
        CasoServidor{"CommitAlProcedimientoYCommit", kCommitAlProcedimiento, true, H, H, 2},
        CasoServidor{"CreaOAlteraYCommit", kCreaOAltera, true, H, H, 1},
        CasoServidor{"DefineUnProcedimiento", kDefine, true, H, H, 1},
        CasoServidor{"VistaTrasUnaCabeceraLarga", kVistaConCabecera.c_str(), true, H, H, 1},
        // A driver that begins its own transaction: the program begins none more.
        CasoServidor{"BeginDelControlador", kInsert, true, H, H, 2, true},
        CasoServidor{"BeginDelControladorYCommitPropio", kEnMedio, false, H, D, 3, true}),
    [](const auto& info) { return std::string(info.param.nombre); });

// ---- Oracle: one statement a call ----

// Its COMMIT is refused before it runs; its ROLLBACK undid the save (the
// commit says nothing was stored); a block may end the transaction inside,
// which the program's end tells in doubt.
class LoteEnOracle : public ::testing::TestWithParam<CasoServidor> {};

TEST_P(LoteEnOracle, WhatTheProgramIsToldIsWhatTheServerHolds) {
    GuardaEnServidor(GetParam(), "oracle");
}

// On one line: the driver takes a write that begins a later line for a second statement.
const char kBloqueConCommit[] = "BEGIN INSERT INTO T (Id) VALUES (2); EXECUTE IMMEDIATE 'COMMIT'; END;";

INSTANTIATE_TEST_SUITE_P(Casos, LoteEnOracle,
                         ::testing::Values(CasoServidor{"CommitYCommit", "COMMIT", true, R, H, 1},
                                           CasoServidor{"CommitYRollback", "COMMIT", false, R, H, 0},
                                           CasoServidor{"RollbackYCommit", "ROLLBACK", true, H, R, 0},
                                           CasoServidor{"BloqueConCommitYRollback", kBloqueConCommit, false,
                                                        H, D, 2},
                                           CasoServidor{"InsertYCommit", kInsert, true, H, H, 2}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ---- the embedded file: a text no rewrite reads ----

class SinReescribir : public ::testing::TestWithParam<bool> {
protected:
    test::TempFolder carpeta;
    QString archivo = test_ids::CreaArchivo(carpeta);
    ConnectionPtr conn = Connection::OpenSqlite(archivo);
};

// A COMMIT or an END sent with bound parameters ends the engine's
// transaction where no rewrite counts it: the program's end says its work
// may be stored, as the file holds it, never a rollback done; the statements
// after it are refused; the next save stores whole.
TEST_P(SinReescribir, TheProgramsEndSaysWhatTheFileHolds) {
    for (const char* fin : {"COMMIT", "END TRANSACTION"}) {
        SCOPED_TRACE(fin);
        const QList<int> antes = test_ids::IdsEnElArchivo(archivo);
        conn->BeginTrans();
        Pon(*conn, static_cast<int>(antes.size()) * 10 + 1);
        conn->ExecuteParams(QString::fromLatin1(fin), {});
        EXPECT_EQ(Resultado([&] { Pon(*conn, 99); }), Dicho::Dudoso);
        QString texto;
        const Dicho dicho =
            Resultado([&] { GetParam() ? conn->CommitTrans() : conn->RollbackTrans(); }, &texto);
        EXPECT_EQ(Nombre(dicho), std::string(Nombre(Dicho::Dudoso))) << texto.toStdString();
        if (GetParam()) Resultado([&] { conn->RollbackTrans(); });  // as the guard lets go
        EXPECT_EQ(test_ids::IdsEnElArchivo(archivo),
                  antes + QList<int>{static_cast<int>(antes.size()) * 10 + 1});
    }
    {
        TransactionGuard guarda(*conn);
        Pon(*conn, 50);
        guarda.Commit();
    }
    EXPECT_EQ(test_ids::IdsEnElArchivo(archivo), (QList<int>{1, 11, 50}));
}

// Closed while in doubt, the connection holds no level; opened again, the
// file holds what the batch's COMMIT stored and the next save stores whole.
TEST_P(SinReescribir, ClosedInDoubtTheNextConnectionSavesWhole) {
    conn->BeginTrans();
    Pon(*conn, 1);
    conn->ExecuteParams(QStringLiteral("COMMIT"), {});
    conn->Close();
    EXPECT_EQ(conn->TransactionDepth(), 0);
    conn = Connection::OpenSqlite(archivo);
    {
        TransactionGuard guarda(*conn);
        Pon(*conn, 2);
        if (GetParam()) guarda.Commit();
    }
    EXPECT_EQ(test_ids::IdsEnElArchivo(archivo), GetParam() ? (QList<int>{1, 2}) : (QList<int>{1}));
}

INSTANTIATE_TEST_SUITE_P(Fines, SinReescribir, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "CommitTrans" : "RollbackTrans"; });

}  // namespace
}  // namespace qz::ado
