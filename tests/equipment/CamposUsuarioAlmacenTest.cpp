// The user-field store reads on the connection it is given, not on the
// program's: a second database documenting a column of its own answers.
#include <gtest/gtest.h>

#include "common/TempDb.h"
#include "equipment/CamposUsuarioAlmacen.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {
namespace {

TEST(CamposUsuarioAlmacen, ReadsTheDocumentationOfItsOwnConnection) {
    ProgramDb programa{false};
    TempDb otra{QStringLiteral("OTRA")};
    otra.Exec(
        QStringLiteral("CREATE TABLE qz_documentador (table_name NVARCHAR(128), column_name NVARCHAR(128), "
                       "data_type NVARCHAR(128), character_octet_length INT, column_default NVARCHAR(128))"));
    otra.Exec(QStringLiteral(
        "INSERT INTO qz_documentador VALUES ('MA_CHOFERES', 'P_Apodo', 'nvarchar', 40, NULL)"));
    ClsConexion conexion;
    conexion.Adjuntar(otra.conn, QStringLiteral("SQLITE"), QStringLiteral("OTRA"));

    const std::optional<DocumentoCampo> doc =
        CamposUsuarioAlmacen(conexion).LeeDocumento(QStringLiteral("MA_CHOFERES"), QStringLiteral("P_Apodo"));
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->nombre, "P_Apodo");
    EXPECT_EQ(doc->tipo, "nvarchar");
    EXPECT_EQ(doc->tamano, "40");
    EXPECT_EQ(doc->defecto, "");
    EXPECT_FALSE(CamposUsuarioAlmacen(gConexion())
                     .LeeDocumento(QStringLiteral("MA_CHOFERES"), QStringLiteral("P_Apodo"))
                     .has_value());
}

}  // namespace
}  // namespace qz::test
