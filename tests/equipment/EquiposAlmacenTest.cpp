// The equipment store reads and writes on the connection it is given, not on
// the program's: a second database with an equipment of its own answers.
#include <gtest/gtest.h>

#include "common/TempDb.h"
#include "equipment/EquiposAlmacen.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {
namespace {

class EquiposAlmacenTest : public ::testing::Test {
protected:
    EquiposAlmacenTest() {
        otra.Exec(QStringLiteral(
            "CREATE TABLE V_MA_MANTENIMIENTOS (Codigo NVARCHAR(25), IDMANTENIMIENTO NVARCHAR(10), "
            "Matricula NVARCHAR(20))"));
        otra.Exec(QStringLiteral(
            "INSERT INTO V_MA_MANTENIMIENTOS VALUES ('                        7', NULL, 'AB 123')"));
        conexion.Adjuntar(otra.conn, QStringLiteral("SQLITE"), QStringLiteral("OTRA"));
    }

    QString Programa() {
        const ado::RecordsetPtr rs =
            otra.conn->Execute(QStringLiteral("SELECT IDMANTENIMIENTO FROM V_MA_MANTENIMIENTOS"));
        return rs->Fields(0).Value().toString();
    }

    ProgramDb programa{false};
    TempDb otra{QStringLiteral("OTRA")};
    ClsConexion conexion;
    EquiposAlmacen almacen{conexion};
};

TEST_F(EquiposAlmacenTest, ReadsAndWritesTheEquipmentOfItsOwnConnection) {
    EXPECT_EQ(almacen.CodigoLibre(QStringLiteral("V_MA_MANTENIMIENTOS")), 8);
    EXPECT_EQ(EquiposAlmacen(gConexion()).CodigoLibre(QStringLiteral("V_MA_MANTENIMIENTOS")), 1);
    EXPECT_TRUE(almacen.OtroEquipoConValor(QStringLiteral("9"), QStringLiteral("Matricula"),
                                           QStringLiteral("AB 123")));
    EXPECT_FALSE(almacen.OtroEquipoConValor(QStringLiteral("7"), QStringLiteral("Matricula"),
                                            QStringLiteral("AB 123")));
    almacen.AsignaPrograma(QStringLiteral("P1"), QStringLiteral("7"));
    EXPECT_EQ(Programa(), "P1");
}

// A database without documents refuses the completion: its failure comes back and nothing changes.
TEST_F(EquiposAlmacenTest, ACompletionRefusedTellsItsFailure) {
    const std::optional<QString> falla = almacen.CompletaUltimasVisitas();
    ASSERT_TRUE(falla.has_value());
    EXPECT_TRUE(falla->contains(QStringLiteral("v_mv_cpte"), Qt::CaseInsensitive)) << falla->toStdString();
}

}  // namespace
}  // namespace qz::test
