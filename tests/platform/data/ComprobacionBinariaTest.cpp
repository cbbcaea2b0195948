// The row check of an update that writes a photo, on the servers, as their
// drivers receive it (the drivers are qz_odbc_eco in a child process). A
// parameter past 8000 bytes is bound as a long binary, which a server may not
// compare (SQL Server's image, Oracle's LONG RAW): the stored photo is read
// under the row's lock and compared here, and the update binds the photo only
// as the value it writes.
#include <gtest/gtest.h>

#include "common/ControladorEco.h"
#include "platform/data/Ado.h"
#include "platform/data/VbError.h"

namespace qz::ado {
namespace {

constexpr int kBytesFoto = 20 * 1024;

QByteArray Foto(char semilla) {
    QByteArray r(kBytesFoto, '\0');
    for (int i = 0; i < r.size(); ++i) r[i] = static_cast<char>(semilla + i * 7);
    return r;
}

// The equipment as the form loaded it: code "12" and photo "a".
RecordsetPtr EquipoCargado(const ConnectionPtr& cn) {
    ResultSet r;
    r.HasColumns = true;
    const QString tabla = QStringLiteral("V_MA_MANTENIMIENTOS");
    r.Columns = {{QStringLiteral("Codigo"), adVarWChar, 25, tabla, QStringLiteral("Codigo")},
                 {QStringLiteral("Imagen"), adLongVarBinary, 2147483647, tabla, QStringLiteral("Imagen")}};
    r.Rows = RowStore(2);
    r.Rows.AppendRow({QStringLiteral("12"), Foto('a')});
    return std::make_shared<Recordset>(cn, std::move(r), adOpenKeyset, adLockOptimistic);
}

struct Caso {
    const char* nombre;
    const char* driver;
    char guardada;           // the photo the row holds when the save comes
    QStringList sentencias;  // what the driver receives after the connection
    const char* motor;       // the engine the driver plays, refusing what it refuses
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nombre;
}

class ComprobacionBinaria : public ::testing::TestWithParam<Caso> {};

// A new photo "b" saved over "a": written when the row still holds "a",
// refused as changed by another user when it holds "c"; no statement of
// either compares the photo with a parameter.
TEST_P(ComprobacionBinaria, APhotoPast8000BytesIsComparedAsReadUnderTheRowLock) {
    const Caso& caso = GetParam();
    const bool cambiada = caso.guardada != 'a';
    if (test::EsHijoEco()) {
        const ConnectionPtr cn = Connection::OpenOdbc(
            QStringLiteral("DRIVER={%1};SERVER=eco;").arg(QString::fromLatin1(caso.driver)));
        const RecordsetPtr rs = EquipoCargado(cn);
        rs->Fields(QStringLiteral("Imagen")) = Foto('b');
        if (cambiada) {
            try {
                rs->Update();
                ADD_FAILURE() << "a photo another user changed was written over";
            } catch (const VbError& e) {
                EXPECT_EQ(e.Number, kErrRowChanged) << e.Description.toStdString();
            }
        } else {
            EXPECT_NO_THROW(rs->Update());
        }
        return;
    }
    QStringList recibidos =
        test::TextosRecibidos({true, Foto(caso.guardada), QString(), QString::fromLatin1(caso.motor)});
    ASSERT_FALSE(recibidos.isEmpty());
    recibidos.removeFirst();  // the connection text
    EXPECT_EQ(recibidos, caso.sentencias);
}

// The row check's level is the driver's transaction on both servers.
const QString kInicio = QStringLiteral("SQLSetConnectAttr AUTOCOMMIT OFF");
const QString kFin = QStringLiteral("SQLEndTran COMMIT");
const QString kAutocommit = QStringLiteral("SQLSetConnectAttr AUTOCOMMIT ON");
// SQL Server's level a transaction of the program's own, counted from the start.
const QString kInicioSqlServer =
    QStringLiteral("SET IMPLICIT_TRANSACTIONS OFF\rIF @@TRANCOUNT = 0 BEGIN TRANSACTION");
const QString kUpdate = QStringLiteral(
    "UPDATE [V_MA_MANTENIMIENTOS] SET [Imagen] = ? WHERE [Codigo] = ?\n"
    "?1 SQL_LONGVARBINARY 20480\n?2 SQL_VARCHAR 2");
const QString kLecturaSqlServer = QStringLiteral(
    "SELECT [Imagen] FROM [V_MA_MANTENIMIENTOS] WITH (UPDLOCK, ROWLOCK) WHERE [Codigo] = ?\n?1 SQL_VARCHAR "
    "2");
// Oracle's names in double quotes, its lock by FOR UPDATE.
const QString kUpdateOracle = QStringLiteral(
    "UPDATE \"V_MA_MANTENIMIENTOS\" SET \"Imagen\" = ? WHERE \"Codigo\" = ?\n"
    "?1 SQL_LONGVARBINARY 20480\n?2 SQL_VARCHAR 2");
const QString kLecturaOracle = QStringLiteral(
    "SELECT \"Imagen\" FROM \"V_MA_MANTENIMIENTOS\" WHERE \"Codigo\" = ? FOR UPDATE\n?1 SQL_VARCHAR 2");

INSTANTIATE_TEST_SUITE_P(
    Servidores, ComprobacionBinaria,
    ::testing::Values(
        Caso{"SqlServerSamePhoto",
             "FreeTDS",
             'a',
             {kInicio, kInicioSqlServer, kLecturaSqlServer, kUpdate, kFin, kAutocommit},
             "sqlserver"},
        Caso{"SqlServerChangedPhoto",
             "FreeTDS",
             'c',
             {kInicio, kInicioSqlServer, kLecturaSqlServer, kFin, kAutocommit},
             "sqlserver"},
        Caso{"OracleSamePhoto",
             "Oracle",
             'a',
             {kInicio, kLecturaOracle, kUpdateOracle, kFin, kAutocommit},
             "oracle"},
        Caso{"OracleChangedPhoto", "Oracle", 'c', {kInicio, kLecturaOracle, kFin, kAutocommit}, "oracle"}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

struct Rechazo {
    const char* nombre;
    const char* fallan;      // the beginnings of the statements the server refuses
    QStringList sentencias;  // what the driver receives after the connection
};

void PrintTo(const Rechazo& c, std::ostream* os) {
    *os << c.nombre;
}

class NivelTrasFallo : public ::testing::TestWithParam<Rechazo> {};

// An update the server refuses inside the row check's level: the level ends by
// a commit; when the server will not commit either (its transaction doomed),
// by a rollback, so that no later statement runs inside a dead transaction.
// The update's failure is raised. After each refusal the server is asked
// whether its transaction still stands (it does: a refused statement alone
// does not end it).
TEST_P(NivelTrasFallo, ARefusedUpdateEndsItsLevelAndRaisesItsOwnFailure) {
    const Rechazo& caso = GetParam();
    if (test::EsHijoEco()) {
        const ConnectionPtr cn = Connection::OpenOdbc(QStringLiteral("DRIVER={FreeTDS};SERVER=eco;"));
        const RecordsetPtr rs = EquipoCargado(cn);
        rs->Fields(QStringLiteral("Imagen")) = Foto('b');
        try {
            rs->Update();
            ADD_FAILURE() << "an update the server refused was taken as written";
        } catch (const VbError& e) {
            EXPECT_TRUE(e.Description.endsWith(QLatin1String(": UPDATE"))) << e.Description.toStdString();
        }
        return;
    }
    QStringList recibidos = test::TextosRecibidos({true, Foto('a'), QString::fromLatin1(caso.fallan)});
    ASSERT_FALSE(recibidos.isEmpty());
    recibidos.removeFirst();  // the connection text
    EXPECT_EQ(recibidos, caso.sentencias);
}

const QString kDeshace = QStringLiteral("SQLEndTran ROLLBACK");
// After each refusal the server is asked whether its transaction still stands.
const QString kPregunta = QStringLiteral("SELECT XACT_STATE()");

INSTANTIATE_TEST_SUITE_P(SqlServer, NivelTrasFallo,
                         ::testing::Values(Rechazo{"UpdateRefused",
                                                   "UPDATE",
                                                   {kInicio, kInicioSqlServer, kLecturaSqlServer, kUpdate,
                                                    kPregunta, kFin, kAutocommit}},
                                           Rechazo{"UpdateAndCommitRefused",
                                                   "UPDATE|SQLEndTran COMMIT",
                                                   {kInicio, kInicioSqlServer, kLecturaSqlServer, kUpdate,
                                                    kPregunta, kFin, kPregunta, kDeshace, kAutocommit}}),
                         [](const ::testing::TestParamInfo<Rechazo>& i) {
                             return std::string(i.param.nombre);
                         });

}  // namespace
}  // namespace qz::ado
