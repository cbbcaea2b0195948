// Adding a user-defined column: the column with its type and default as
// literal of its kind; a name or type that would be other DDL is refused
// with nothing sent.
#include <gtest/gtest.h>

#include "common/TempDb.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {
namespace {

// Every statement the shared connection sends during a test is appended to enviadas through the
// statement trace. The destructor hands the trace an empty callback so that later statements no
// longer reach this fixture's list.
class AgregarCampo : public ::testing::Test {
protected:
    AgregarCampo() {
        gConexion().Conexion()->SetStatementTrace([this](const QString& sql) { enviadas << sql; });
    }
    ~AgregarCampo() override { gConexion().Conexion()->SetStatementTrace({}); }
    QString Valor(const QString& sql) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(sql, rs);
        return rs->EOF_() ? QStringLiteral("<none>") : rs->Fields(0).Text();
    }
    ProgramDb db;
    QStringList enviadas;
};

TEST_F(AgregarCampo, AddsTheColumnWithItsTypeAndDefault) {
    // The apostrophe in the default must come back whole after the insert, so the default reaches
    // the table as one quoted text literal.
    ASSERT_TRUE(gConexion().AgregarCampo("MA_VEHICULOS", "P_Color", true, "nvarchar(30)", true,
                                         QStringLiteral("Rojo d'Italia")));
    ASSERT_TRUE(gConexion().AgregarCampo("MA_VEHICULOS", "P_Ejes", true, "int", true, QStringLiteral("2")));
    ASSERT_TRUE(gConexion().AgregarCampo("MA_VEHICULOS", "P_Peso", true, "decimal(12,2)"));
    // Only CODIGO is given, so P_Color and P_Ejes take the defaults set above.
    gConexion().EjecutarSQL("INSERT INTO MA_VEHICULOS (CODIGO) VALUES ('V1')");
    EXPECT_EQ(Valor("SELECT P_Color FROM MA_VEHICULOS"), "Rojo d'Italia");
    EXPECT_EQ(Valor("SELECT P_Ejes FROM MA_VEHICULOS"), "2");
    // The lower-case table name still finds the column. The size written in the type, 30, comes
    // back as character_octet_length, while the int column has none and reads as an empty text.
    EXPECT_EQ(Valor("SELECT DATA_TYPE FROM qz_documentador WHERE table_name = 'ma_vehiculos' AND "
                    "column_name = 'P_Color'"),
              "nvarchar");
    EXPECT_EQ(Valor("SELECT character_octet_length FROM qz_documentador WHERE table_name = 'MA_VEHICULOS' "
                    "AND column_name = 'P_Color'"),
              "30");
    EXPECT_EQ(Valor("SELECT character_octet_length FROM qz_documentador WHERE table_name = 'MA_VEHICULOS' "
                    "AND column_name = 'P_Ejes'"),
              "");
}

TEST_F(AgregarCampo, RefusesNamesAndTypesThatAreOtherStatementsAndSendsNothing) {
    const struct {
        const char* campo;
        const char* tipo;
    } casos[] = {{"P_a b", "int"},
                 {"P_a;DROP TABLE MA_CUENTAS", "int"},
                 {"", "int"},
                 {"P_x", "int; DROP TABLE MA_CUENTAS"},
                 {"P_x", "nvarchar()"},
                 {"P_x", "nvarchar(30) DEFAULT 1"},
                 {"P_x", "nvarchar(30)(2)"}};
    // Each bad pair is tried twice: with the default arguments the refusal is a VbError, and with
    // the fifth argument false the same refusal comes back as a false result.
    for (const auto& c : casos) {
        EXPECT_THROW(gConexion().AgregarCampo("MA_VEHICULOS", c.campo, true, c.tipo), VbError)
            << c.campo << c.tipo;
        EXPECT_FALSE(gConexion().AgregarCampo("MA_VEHICULOS", c.campo, true, c.tipo, false));
    }
    EXPECT_TRUE(enviadas.isEmpty()) << enviadas.join('\n').toStdString();
    // A default that is no number for a number column: error 13, nothing sent.
    EXPECT_THROW(gConexion().AgregarCampo("MA_VEHICULOS", "P_N", true, "int", true, QStringLiteral("1; x")),
                 VbError);
    EXPECT_TRUE(enviadas.isEmpty());
}

// A type is one name with at most one parenthesized group of a number, two numbers or max, and
// spaces inside the group are allowed. Stray words, an unclosed or non-numeric size, a second
// group and trailing comment marks are refused.
TEST(TipoColumna, TakesTypeNamesWithOneSizeOrMax) {
    for (const char* t :
         {"int", "NVARCHAR(50)", "nvarchar(max)", "decimal(12,2)", "decimal( 12 , 2 )", "money"})
        EXPECT_TRUE(ClsConexion::EsTipoColumna(t)) << t;
    for (const char* t : {"", "int int", "nvarchar(50", "nvarchar(5a)", "x(1)(2)", "int--"})
        EXPECT_FALSE(ClsConexion::EsTipoColumna(t)) << t;
}

}  // namespace
}  // namespace qz::test
