// The stores of document types, books and numbers, of the action log and of
// the next entry number read and write on the connection they are given, not
// on the program's: a second database with rows of its own answers.
#include <gtest/gtest.h>

#include "common/TempDb.h"
#include "documents/AccionesComprobanteAlmacen.h"
#include "documents/NumeracionAlmacen.h"
#include "documents/TiposComprobanteAlmacen.h"
#include "documents/ast.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {
namespace {

class NumeracionAlmacenTest : public ::testing::Test {
protected:
    NumeracionAlmacenTest() {
        for (const char* sql :
             {"CREATE TABLE V_TA_CPTE (CODIGO NVARCHAR(4), TALONARIO INT, SISTEMA NVARCHAR(10), EXTERNO INT)",
              "INSERT INTO V_TA_CPTE VALUES ('ZQ', 2, 'Compras ', 1), ('ZQ', 1, 'Compras ', 1)",
              "CREATE TABLE TA_CONFIG_IMP_CPTE (ID INT, TC NVARCHAR(4), LETRA NVARCHAR(1), CANTLINEAS INT)",
              "INSERT INTO TA_CONFIG_IMP_CPTE VALUES (2, 'ZQ', 'A', 9), (1, 'ZQ', 'A', 7)",
              "CREATE TABLE V_MV_CTROL_CPTE (TC NVARCHAR(4), SUCURSAL NVARCHAR(4), NUMERO NVARCHAR(8), "
              "LETRA NVARCHAR(1))",
              "INSERT INTO V_MV_CTROL_CPTE VALUES ('ZQ', '0001', '00000005', 'A'), ('ZQ', '0001', "
              "'00000006', 'A')",
              "CREATE TABLE V_MV_CPTEACCIONES (TC NVARCHAR(4), IdComprobante NVARCHAR(13), IdComplemento "
              "INT, "
              "Tipo_accion NVARCHAR(1), FECHAHORA NVARCHAR(20), Usuario NVARCHAR(20), PC NVARCHAR(20), "
              "SYSTEMUSER NVARCHAR(20), NUMEROASIENTO INT)"})
            otra.Exec(QString::fromLatin1(sql));
        // Every table was created only in the OTRA database, so any answer the tests get must come
        // through this attached connection.
        conexion.Adjuntar(otra.conn, QStringLiteral("SQLITE"), QStringLiteral("OTRA"));
    }

    // Gives the first column of the first row, or an empty string when the query returns no rows,
    // and closes the recordset in both cases.
    QString Valor(const QString& sql) {
        ado::RecordsetPtr rs;
        conexion.AbrirRecordsetSQL(sql, rs);
        const QString valor = rs->EOF_() ? QString() : rs->Fields(0).Text();
        conexion.CerrarRecordset(rs);
        return valor;
    }

    ProgramDb programa{true};
    TempDb otra{QStringLiteral("OTRA")};
    ClsConexion conexion;
};

TEST_F(NumeracionAlmacenTest, TypeReadsAnswerFromItsOwnConnection) {
    TiposComprobanteAlmacen tipos(conexion);
    // The type is matched after trimming " ZQ ", while SISTEMA comes back with its trailing space
    // kept.
    EXPECT_EQ(tipos.SistemaDelTipo(QStringLiteral(" ZQ ")), "Compras ");
    // Two rows match ZQ/A, one with ID 2 and 9 lines and one with ID 1 and 7 lines. The 7 of the
    // ID 1 row, inserted second, is expected; letter B has no row and gives 0.
    EXPECT_EQ(tipos.LineasDelFormulario(QStringLiteral("ZQ"), QStringLiteral("A")), 7);
    EXPECT_EQ(tipos.LineasDelFormulario(QStringLiteral("ZQ"), QStringLiteral("B")), 0);
    // The program's connection has no ZQ type, so it answers empty.
    EXPECT_EQ(TiposComprobanteAlmacen(gConexion()).SistemaDelTipo(QStringLiteral("ZQ")), "");
}

TEST_F(NumeracionAlmacenTest, BooksAndControlRowsAreThoseOfItsOwnConnection) {
    NumeracionAlmacen libros(conexion);
    ado::RecordsetPtr rs;
    libros.AbreLibrosDelTipo(QStringLiteral("ZQ"), rs);
    QStringList talonarios;
    for (; !rs->EOF_(); rs->MoveNext()) talonarios << rs->Fields(QStringLiteral("TALONARIO")).Text();
    conexion.CerrarRecordset(rs);
    // The books were inserted as 2 then 1 but are expected in ascending book order.
    EXPECT_EQ(talonarios, (QStringList{"1", "2"}));
    EXPECT_TRUE(libros.EsExterno(QStringLiteral("ZQ")));
    libros.BorraControl(QStringLiteral("ZQ"), QStringLiteral("0001"), QStringLiteral("00000005"),
                        QStringLiteral("A"));
    // Only the control row for number 00000005 is deleted, leaving 00000006 as the single number.
    EXPECT_EQ(Valor(QStringLiteral("SELECT GROUP_CONCAT(NUMERO) FROM V_MV_CTROL_CPTE")), "00000006");
}

TEST_F(NumeracionAlmacenTest, TheActionRowIsWrittenOnItsOwnConnection) {
    // The nine values are given already written as SQL literals, in the column order of
    // V_MV_CPTEACCIONES.
    const QString sentencia = SentenciaAccion(
        {"'ZQ'", "'000100000005A'", "0", "'A'", "'12/12/26 10:30'", "'ana'", "'pc'", "'qz'", "3"});
    AccionesComprobanteAlmacen(conexion).Registra(sentencia);
    EXPECT_EQ(Valor(QStringLiteral("SELECT TC || '|' || IdComprobante || '|' || NUMEROASIENTO FROM "
                                   "V_MV_CPTEACCIONES")),
              "ZQ|000100000005A|3");
}

TEST_F(NumeracionAlmacenTest, TheNextEntryNumberIsThatOfItsOwnConnection) {
    otra.Exec(
        QStringLiteral("CREATE TABLE MV_ASIENTOS (MES_OPERATIVO INT, [NUMERO ASIENTO] INT, PERIODO INT, "
                       "TIPO_REG NVARCHAR(4))"));
    otra.Exec(QStringLiteral("INSERT INTO MV_ASIENTOS VALUES (3, 41, 2024, 'VTAS')"));
    const QVariant mes = 3, periodo = 2024, tipo = QStringLiteral("VTAS");
    // The highest entry number for month 3, period 2024 and VTAS is 41, so the next is 42. The
    // program's connection lacks this row and must not give 42.
    EXPECT_EQ(ast::ProximoNumeroAsiento(conexion, mes, periodo, tipo), 42);
    EXPECT_NE(ast::ProximoNumeroAsiento(gConexion(), mes, periodo, tipo), 42);
}

}  // namespace
}  // namespace qz::test
