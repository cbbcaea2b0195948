// The scheduler's recording of a maintenance on each server, as its driver
// receives it: the driver is qz_odbc_eco playing SQL Server or Oracle, in a
// child process, and refuses what that engine refuses (the echo holds no rows:
// the equipment has no programme, so the recording writes the visit alone).
// The recording and its due dates take the driver's transaction and end by its
// commit; what the engine still refuses is the statements the recording
// writes in SQL Server's own dialect (the root README lists them for Oracle).
#include <gtest/gtest.h>

#include "common/ControladorEco.h"
#include "common/RespuestaSinPersona.h"
#include "maintenance/V_MA_MANT.h"
#include "platform/data/Ado.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {
namespace {

struct Servidor {
    const char* nombre;
    const char* driver;
    const char* motor;
    QStringList rechazos;  // what the engine refuses, and of which statement
};

void PrintTo(const Servidor& s, std::ostream* os) {
    *os << s.nombre;
}

class MantenimientoEnServidores : public ::testing::TestWithParam<Servidor> {};

TEST_P(MantenimientoEnServidores, TheRecordingRunsInTheDriversTransaction) {
    const Servidor& s = GetParam();
    if (EsHijoEco()) {
        SetDialogService(std::make_unique<RespuestaSinPersona>(vbCancel));
        gConexion().Desconectar();
        gConexion().Adjuntar(
            ado::Connection::OpenOdbc(QStringLiteral("DRIVER={%1};SERVER=eco;").arg(QLatin1String(s.driver))),
            QStringLiteral("eco"), QStringLiteral("ECO"));
        QString tipo = QStringLiteral("Service");
        ActualizaMantenimiento(QStringLiteral("CMP-001"), QStringLiteral("15/05/2024"), 250, false, tipo);
        return;
    }
    DriversEco drivers;
    drivers.aceptan = true;
    drivers.motor = QString::fromLatin1(s.motor);
    const QStringList recibidos = TextosRecibidos(drivers);
    ASSERT_GE(recibidos.size(), 3);
    QStringList rechazos;
    for (qsizetype i = 1; i < recibidos.size(); ++i)
        if (recibidos[i].startsWith(QLatin1String("! ")))
            rechazos << recibidos[i].mid(2) + QStringLiteral(" <- ") + recibidos[i - 1].trimmed().left(30);
    EXPECT_EQ(rechazos, s.rechazos) << recibidos.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(recibidos.contains(QStringLiteral("SQLSetConnectAttr AUTOCOMMIT OFF")));
    EXPECT_TRUE(recibidos.contains(QStringLiteral("SQLEndTran COMMIT")))
        << recibidos.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Servidores, MantenimientoEnServidores,
                         ::testing::Values(Servidor{"SqlServer", "FreeTDS", "sqlserver", {}},
                                           Servidor{"Oracle", "Oracle", "oracle", {}}),
                         [](const ::testing::TestParamInfo<Servidor>& i) {
                             return std::string(i.param.nombre);
                         });

}  // namespace
}  // namespace qz::test
