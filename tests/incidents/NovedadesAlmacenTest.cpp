// The incident store reads on the connection it is given, not on the
// program's: a second database with rows of its own answers.
#include <gtest/gtest.h>

#include "common/TempDb.h"
#include "incidents/NovedadesAlmacen.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {
namespace {

class NovedadesAlmacenTest : public ::testing::Test {
protected:
    NovedadesAlmacenTest() {
        otra.Exec(
            QStringLiteral("CREATE TABLE MV_AGENDANOVEDADES (ID INTEGER, NUMERO INT, UNEGOCIO NVARCHAR(4), "
                           "CUENTA NVARCHAR(8))"));
        otra.Exec(QStringLiteral("INSERT INTO MV_AGENDANOVEDADES VALUES (987654, 98765, 'ZZ9', 'C1')"));
        conexion.Adjuntar(otra.conn, QStringLiteral("SQLITE"), QStringLiteral("OTRA"));
    }

    ProgramDb programa{true};
    TempDb otra{QStringLiteral("OTRA")};
    ClsConexion conexion;
    NovedadesAlmacen almacen{conexion};
};

TEST_F(NovedadesAlmacenTest, ReadsTheEntriesOfItsOwnConnection) {
    EXPECT_TRUE(almacen.ExisteNovedad(QStringLiteral("987654")));
    EXPECT_TRUE(almacen.ExisteNumeroNovedad(QStringLiteral("98765"), QStringLiteral("ZZ9")));
    EXPECT_EQ(almacen.SiguienteNumeroNovedad(QStringLiteral("ZZ9")), "98766");
    EXPECT_FALSE(NovedadesAlmacen(gConexion()).ExisteNovedad(QStringLiteral("987654")));
}

}  // namespace
}  // namespace qz::test
