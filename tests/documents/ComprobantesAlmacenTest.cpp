// The document picker's store reads on the connection it is given, not on
// the program's: a second database with rows of its own answers.
#include <gtest/gtest.h>

#include "common/TempDb.h"
#include "documents/ComprobantesAlmacen.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"

namespace qz::test {
namespace {

// A second database, OTRA, has its own document row and supplier. It is attached only to this
// fixture's connection, and the store is built on that connection.
class ComprobantesAlmacenTest : public ::testing::Test {
protected:
    ComprobantesAlmacenTest() {
        otra.Exec(
            QStringLiteral("CREATE TABLE V_MV_CPTE (TC NVARCHAR(4), IDCOMPROBANTE NVARCHAR(13), "
                           "IDCOMPLEMENTO INT, CUENTA NVARCHAR(8), NOMBRE NVARCHAR(50))"));
        otra.Exec(
            QStringLiteral("INSERT INTO V_MV_CPTE VALUES ('FC', '0001000000077', 0, 'P1', 'Otra base')"));
        otra.Exec(
            QStringLiteral("CREATE TABLE VT_PROVEEDORES (Codigo NVARCHAR(8), RAZON_SOCIAL NVARCHAR(50))"));
        otra.Exec(QStringLiteral("INSERT INTO VT_PROVEEDORES VALUES ('P1', 'Proveedor de la otra')"));
        conexion.Adjuntar(otra.conn, QStringLiteral("SQLITE"), QStringLiteral("OTRA"));
    }

    ProgramDb programa{true};
    TempDb otra{QStringLiteral("OTRA")};
    ClsConexion conexion;
    ComprobantesAlmacen almacen{conexion};
};

TEST_F(ComprobantesAlmacenTest, ListsTheRowsOfItsOwnConnection) {
    // The query text is built with the program's connection, but it is opened through the store,
    // so the row that comes back is OTRA's.
    EstadoConsulta e{QStringLiteral("FC"), QString()};
    ado::RecordsetPtr rs;
    almacen.AbreLista(
        TextoConsultaCptes(gConexion(), e,
                           CondicionBusqueda(gConexion(), QStringLiteral("otra"), kBuscarNumero)),
        rs);
    ASSERT_TRUE(rs);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(gUtil().ValorATexto(rs->Fields(QStringLiteral("IDCOMPROBANTE")).Value()), "0001000000077");
    rs->MoveNext();
    // OTRA holds exactly one document, so the list ends after it.
    EXPECT_TRUE(rs->EOF_());
    almacen.CierraLista(rs);
}

TEST_F(ComprobantesAlmacenTest, LooksUpOnItsOwnConnection) {
    EXPECT_EQ(almacen.NombreProveedor(QStringLiteral("P1")), "Proveedor de la otra");
    // An unknown supplier, even one with a quote in its code, gives an empty name.
    EXPECT_EQ(almacen.NombreProveedor(QStringLiteral("P'2")), "");
}

}  // namespace
}  // namespace qz::test
