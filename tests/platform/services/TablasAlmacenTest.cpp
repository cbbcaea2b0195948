// The store of any table by name: the table's columns come from the
// connection it is given, and the generic statements it builds do on a real
// file what their names say.
#include <gtest/gtest.h>

#include "common/TempDb.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/TablasAlmacen.h"

namespace qz::test {
namespace {

// Each test gets a second file, OTRA, whose table PROPIA starts with the single row ('A', 1) and
// is attached to its own connection. The tests go through that connection, not through
// gConexion(), so PROPIA exists only for that connection.
class TablasAlmacenTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so otra's file exists here before Adjuntar hands its
    // connection to conexion.
    TablasAlmacenTest() {
        otra.Exec(QStringLiteral("CREATE TABLE PROPIA (CODIGO NVARCHAR(8), IMPORTE INT)"));
        otra.Exec(QStringLiteral("INSERT INTO PROPIA VALUES ('A', 1)"));
        conexion.Adjuntar(otra.conn, QStringLiteral("SQLITE"), QStringLiteral("OTRA"));
    }
    QString Valor(const QString& sql) {
        ado::RecordsetPtr rs;
        conexion.AbrirRecordsetSQL(sql, rs);
        return rs->EOF_() ? QStringLiteral("<none>") : rs->Fields(0).Text();
    }

    ProgramDb programa;
    TempDb otra{QStringLiteral("OTRA")};
    ClsConexion conexion;
};

TEST_F(TablasAlmacenTest, GivesTheColumnsOfItsOwnConnectionsTableWithoutRows) {
    const ado::RecordsetPtr rs = EstructuraTabla(conexion, QStringLiteral("PROPIA"));
    ASSERT_EQ(rs->FieldCount(), 2);
    EXPECT_EQ(rs->Column(0).Name, "CODIGO");
    EXPECT_EQ(rs->Column(1).Name, "IMPORTE");
    EXPECT_TRUE(rs->EOF_());
    // The program's own connection has no PROPIA, so the same call throws: the columns come only
    // from the connection passed in.
    EXPECT_THROW(EstructuraTabla(gConexion(), QStringLiteral("PROPIA")), VbError);
}

TEST_F(TablasAlmacenTest, InsertUpdateAndLargestValueActOnTheNamedTable) {
    const QStringList columnas{QStringLiteral("CODIGO"), QStringLiteral("IMPORTE")};
    // The apostrophe in O'B is written by TextoSQL as part of the literal. The table then holds
    // A/1 and O'B/7.
    conexion.EjecutarSQL(
        SentenciaInsert(QStringLiteral("PROPIA"), columnas, {TextoSQL(QStringLiteral("O'B")), NumeroSQL(7)}));
    conexion.EjecutarSQL(
        SentenciaUpdate(QStringLiteral("PROPIA"), {QStringLiteral("IMPORTE = ") + NumeroSQL(9)},
                        QStringLiteral(" WHERE CODIGO = ") + TextoSQL(QStringLiteral("O'B"))));
    // After the update, O'B holds 9 and A holds 1, so the largest IMPORTE is 9; filtered to CODIGO
    // = 'A' it is 1.
    EXPECT_EQ(Valor(SentenciaMaximo(QStringLiteral("PROPIA"), QStringLiteral("IMPORTE"))), "9");
    EXPECT_EQ(Valor(SentenciaMaximo(QStringLiteral("PROPIA"), QStringLiteral("IMPORTE"),
                                    QStringLiteral("CODIGO = 'A'"))),
              "1");
    // Reads IMPORTE from the row whose CODIGO equals the literal, which is O'B's 9.
    EXPECT_EQ(
        Valor(SentenciaDescripcion(QStringLiteral("PROPIA"), QStringLiteral("IMPORTE"),
                                   QStringLiteral("CODIGO"), TextoSQL(QStringLiteral("O'B")), QString())),
        "9");
}

// The rows are A/1, O'Brien/2 and O'Bar/3. The pattern %O'B% matches both O' rows, and the filter
// IMPORTE < 3 leaves only O'Brien, so MAX is 2. With no pattern and no filter, every row counts,
// giving 3. All three forms must agree.
TEST_F(TablasAlmacenTest, LikeSearchFindsTheTypedTextAsALiteralWithinTheFilter) {
    otra.Exec(QStringLiteral("INSERT INTO PROPIA VALUES ('O''Brien', 2)"));
    otra.Exec(QStringLiteral("INSERT INTO PROPIA VALUES ('O''Bar', 3)"));
    const QString patron = TextoSQL(QStringLiteral("%O'B%"));
    for (const FormaLike forma : {FormaLike::Maestro, FormaLike::Cuenta, FormaLike::General}) {
        EXPECT_EQ(Valor(SentenciaLike(10, QStringLiteral("MAX(IMPORTE)"), QStringLiteral("PROPIA"), forma,
                                      QStringLiteral("CODIGO"), patron, QStringLiteral("IMPORTE < 3"))),
                  "2");
        EXPECT_EQ(Valor(SentenciaLike(10, QStringLiteral("COUNT(*)"), QStringLiteral("PROPIA"), forma,
                                      QStringLiteral("CODIGO"), QString(), QString())),
                  "3");
    }
}

}  // namespace
}  // namespace qz::test
