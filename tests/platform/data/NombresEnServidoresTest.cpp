// Names as each server takes them, through qz_odbc_eco playing the engine in a
// child process (it refuses what that engine refuses): the program's
// [bracketed] names (report reads, lookups) and the record set's own writes.
#include <gtest/gtest.h>

#include "common/ControladorEco.h"
#include "platform/data/Ado.h"

namespace qz::ado {
namespace {

struct Motor {
    const char* nombre;
    const char* driver;
    const char* motor;
};

void PrintTo(const Motor& m, std::ostream* os) {
    *os << m.nombre;
}

class NombresEnServidores : public ::testing::TestWithParam<Motor> {};

// A report's read, and a row added and deleted by a record set, in a transaction.
TEST_P(NombresEnServidores, TheEngineTakesTheNamesTheProgramWrites) {
    const Motor& m = GetParam();
    if (test::EsHijoEco()) {
        const ConnectionPtr cn =
            Connection::OpenOdbc(QStringLiteral("DRIVER={%1};SERVER=eco;").arg(QLatin1String(m.driver)));
        TransactionGuard tx(*cn);
        cn->Execute(QStringLiteral(
            "SELECT [V_MA_MANTENIMIENTOS].[Codigo] AS c0, [Orden Trabajo].[Numero] AS c1 FROM "
            "[V_MA_MANTENIMIENTOS] INNER JOIN [Orden Trabajo] ON [V_MA_MANTENIMIENTOS].[Codigo] = "
            "[Orden Trabajo].[CodigoMant] WHERE [V_MA_MANTENIMIENTOS].[Codigo] = 'a[b]' ORDER BY "
            "[V_MA_MANTENIMIENTOS].[Codigo]"));
        ResultSet r;
        r.HasColumns = true;
        const QString tabla = QStringLiteral("V_MA_MANTENIMIENTOS");
        r.Columns = {{QStringLiteral("Codigo"), adVarWChar, 25, tabla, QStringLiteral("Codigo")}};
        const auto rs = std::make_shared<Recordset>(cn, std::move(r), adOpenKeyset, adLockOptimistic);
        rs->AddNew();
        rs->Fields(QStringLiteral("Codigo")) = QStringLiteral("12");
        rs->Update();
        rs->Delete();
        tx.Commit();
        return;
    }
    test::DriversEco drivers;
    drivers.aceptan = true;
    drivers.motor = QString::fromLatin1(m.motor);
    const QStringList recibidos = test::TextosRecibidos(drivers);
    ASSERT_GE(recibidos.size(), 4);
    for (const QString& r : recibidos) EXPECT_FALSE(r.startsWith(QLatin1String("! "))) << r.toStdString();
    EXPECT_EQ(recibidos.back(), QStringLiteral("SQLSetConnectAttr AUTOCOMMIT ON"));
}

INSTANTIATE_TEST_SUITE_P(Servidores, NombresEnServidores,
                         ::testing::Values(Motor{"SqlServer", "FreeTDS", "sqlserver"},
                                           Motor{"Oracle", "Oracle", "oracle"}),
                         [](const ::testing::TestParamInfo<Motor>& i) {
                             return std::string(i.param.nombre);
                         });

}  // namespace
}  // namespace qz::ado
