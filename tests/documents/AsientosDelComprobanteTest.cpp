// The entries a document's print lists: one per entry of the document on its
// date, read on the connection given, not on the program's.
#include <gtest/gtest.h>

#include "common/TempDb.h"
#include "documents/ast.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {
namespace {

// Fixture that keeps the entries on a second temporary database, reached only through its own
// connection, so the test can tell a read on the connection passed from one on the program's.
class AsientosDelComprobanteTest : public ::testing::Test {
protected:
    AsientosDelComprobanteTest() {
        // The document key is stored split into type, branch, number and letter, while the call
        // below takes the id as their concatenation.
        otra.Exec(
            QStringLiteral("CREATE TABLE MV_ASIENTOS (TC NVARCHAR(4), SUCURSAL NVARCHAR(4), "
                           "NUMERO NVARCHAR(8), LETRA NVARCHAR(1), [NUMERO ASIENTO] INT, "
                           "MES_OPERATIVO INT, PERIODO INT, FECHA NVARCHAR(10))"));
        // Two lines of entry 5, one of entry 6; another date, letter and type.
        for (const char* fila : {"'RN','0001','00000123','X',5,7,2024,'15/07/2024'",
                                 "'RN','0001','00000123','X',5,7,2024,'15/07/2024'",
                                 "'RN','0001','00000123','X',6,7,2024,'15/07/2024'",
                                 "'RN','0001','00000123','X',9,8,2024,'16/07/2024'",
                                 "'RN','0001','00000123','A',8,7,2024,'15/07/2024'",
                                 "'FC','0001','00000123','X',7,7,2024,'15/07/2024'"})
            otra.Exec(QStringLiteral("INSERT INTO MV_ASIENTOS VALUES (") + QString::fromLatin1(fila) +
                      QLatin1Char(')'));
        // Attached after the inserts, `conexion` reads these rows, while gConexion() stays on the
        // program database.
        conexion.Adjuntar(otra.conn, QStringLiteral("SQLITE"), QStringLiteral("OTRA"));
    }

    ProgramDb programa{true};
    TempDb otra{QStringLiteral("OTRA")};
    ClsConexion conexion;
};

TEST_F(AsientosDelComprobanteTest, UnaPorAsientoDelComprobanteEnSuFecha) {
    // "000100000123X" is branch 0001, number 00000123 and letter X. With type RN and the date,
    // entries 8 (letter A), 7 (type FC) and 9 (other date) drop out, and entry 5's two lines give
    // one entry.
    const auto asientos = ast::AsientosDelComprobante(
        conexion, QStringLiteral("RN"), QStringLiteral("000100000123X"), QStringLiteral("15/07/2024"));
    QStringList leidos;
    for (const auto& a : asientos) leidos << a.mesOperativo + '/' + a.numeroAsiento + '/' + a.periodo;
    // Sorted because the read gives no order.
    leidos.sort();
    EXPECT_EQ(leidos, (QStringList{"7/5/2024", "7/6/2024"}));
    // The same call on the program's connection sees none of these rows.
    EXPECT_TRUE(ast::AsientosDelComprobante(gConexion(), QStringLiteral("RN"),
                                            QStringLiteral("000100000123X"), QStringLiteral("15/07/2024"))
                    .empty());
}

}  // namespace
}  // namespace qz::test
