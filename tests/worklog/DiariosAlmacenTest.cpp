// The daily entries' store reads on the connection it is given: a second
// database holds the entries, the program's own does not see them.
#include <gtest/gtest.h>

#include "common/TempDb.h"
#include "platform/services/ClsConexion.h"
#include "worklog/DiariosAlmacen.h"

namespace qz::test {
namespace {

class DiariosOtraConexionTest : public ::testing::Test {
protected:
    DiariosOtraConexionTest() {
        // The second database holds three entries of order 001000000009X (technician 0001 with 30
        // and 45 minutes, 0002 with 60) and one of order 001000000008X, so both the order filter
        // and the per-technician sum have a row to leave out.
        otra.Exec(
            QStringLiteral("CREATE TABLE V_MV_DIARIOS (ID INTEGER PRIMARY KEY, IDDIARIO INT, TC NVARCHAR(4), "
                           "IDCOMPROBANTE NVARCHAR(13), IDTECNICO NVARCHAR(4), MINUTOS INT);"
                           "INSERT INTO V_MV_DIARIOS (IDDIARIO,TC,IDCOMPROBANTE,IDTECNICO,MINUTOS) VALUES "
                           "(1,'OT','001000000009X','0001',30),(2,'OT','001000000009X','0001',45),"
                           "(3,'OT','001000000009X','0002',60),(4,'OT','001000000008X','0001',90)"));
        // The connection under test is attached to the second database only; every read of the
        // store below goes through it.
        conexion.Adjuntar(otra.conn, QStringLiteral("SQLITE"), QStringLiteral("OTRA"));
    }

    ProgramDb programa{true};
    TempDb otra{QStringLiteral("OTRA")};
    ClsConexion conexion;
    const QString orden = QStringLiteral("001000000009X");
};

TEST_F(DiariosOtraConexionTest, ListsTheOrdersEntriesAndMinutesOfItsOwnDatabase) {
    DiariosAlmacen almacen(conexion);
    ado::RecordsetPtr rs = almacen.AbreEntradasOrden(orden);
    QStringList numeros;
    for (; !rs->EOF_(); rs->MoveNext()) numeros << rs->Fields(QStringLiteral("IDDIARIO")).Text();
    // Entry 4 belongs to another order, so the order's list stops at 3, yet AbreEntrada(4) still
    // finds it because it reads by entry number.
    EXPECT_EQ(numeros, (QStringList{"1", "2", "3"}));
    EXPECT_FALSE(almacen.AbreEntrada(4)->EOF_());

    double minutos0001 = 0, minutos0002 = 0;
    for (const MinutosTecnico& m : almacen.MinutosPorTecnico(orden))
        (m.idTecnico.trimmed() == "0001" ? minutos0001 : minutos0002) += m.minutos;
    EXPECT_EQ(minutos0001, 75);
    EXPECT_EQ(minutos0002, 60);

    // The same read on the program's own connection finds no row of the order.
    EXPECT_TRUE(DiariosAlmacen(gConexion()).AbreEntradasOrden(orden)->EOF_());
}

}  // namespace
}  // namespace qz::test
