// The error table's store writes its row on the connection it is given, and
// a table that does not open there costs the caller nothing.
#include <gtest/gtest.h>

#include "common/TempDb.h"
#include "platform/services/ClsConexion.h"
#include "startup/ErrorLogAlmacen.h"

namespace qz::test {
namespace {

// programa supplies the global database and otra is a second SQLite file; members are built before
// the constructor body, so conexion can be attached to otra.conn here.
class ErrorLogAlmacenTest : public ::testing::Test {
protected:
    ErrorLogAlmacenTest() { conexion.Adjuntar(otra.conn, QStringLiteral("SQLITE"), QStringLiteral("OTRA")); }
    // Joins every selected field of every AUX_ERR row with '|', reading through the given
    // connection. Fecha is left out so the result does not depend on the clock, and a table with
    // no rows gives "".
    QString Celdas(ClsConexion& cn) {
        ado::RecordsetPtr rs;
        cn.AbrirRecordsetSQL(
            QStringLiteral("SELECT Proceso, Error, Descripcion, SQL, PC, Usuario FROM AUX_ERR"), rs);
        QStringList celdas;
        for (; !rs->EOF_(); rs->MoveNext())
            for (int i = 0; i < rs->FieldCount(); ++i) celdas << rs->Fields(i).Text();
        return celdas.join(QLatin1Char('|'));
    }

    ProgramDb programa;
    TempDb otra{QStringLiteral("OTRA")};
    ClsConexion conexion;
    // The doubled apostrophe in the SQL text must come back exactly as written, not collapsed to
    // one.
    const FilaAuxErr fila{QStringLiteral("diarios"),
                          QStringLiteral("14/12/2026 07:30:00"),
                          2627,
                          QStringLiteral("Clave duplicada"),
                          QStringLiteral("INSERT INTO X VALUES ('a''b')"),
                          QStringLiteral("PC1"),
                          QStringLiteral("ana")};
};

// AUX_ERR exists only in OTRA, so the row must land there while the global database's table stays
// empty.
TEST_F(ErrorLogAlmacenTest, WritesTheRowOnItsOwnConnection) {
    otra.Exec(
        QStringLiteral("CREATE TABLE AUX_ERR (Proceso NVARCHAR(50), Fecha NVARCHAR(30), Error INT, "
                       "Descripcion NVARCHAR(250), SQL NTEXT, PC NVARCHAR(50), Usuario NVARCHAR(50))"));
    AgregaFilaAuxErr(conexion, fila);
    EXPECT_EQ(Celdas(conexion), "diarios|2627|Clave duplicada|INSERT INTO X VALUES ('a''b')|PC1|ana");
    EXPECT_EQ(Celdas(gConexion()), "");
}

// OTRA has no AUX_ERR here; the call must neither throw nor fall back to writing on the global
// connection.
TEST_F(ErrorLogAlmacenTest, ATableThatDoesNotOpenGetsNoRowAndRaisesNothing) {
    EXPECT_NO_THROW(AgregaFilaAuxErr(conexion, fila));
    EXPECT_EQ(Celdas(gConexion()), "");
}

}  // namespace
}  // namespace qz::test
