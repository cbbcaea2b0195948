// What the document engine relies on of the shared services: literals,
// batches, the connection's error list, exact record counts, fixed-width texts.
#include <gtest/gtest.h>

#include "common/TempDb.h"
#include "platform/data/VbError.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"

namespace qz::test {
namespace {

// Each case holds a value, a delimiter and the literal FormatoSQL must return. An empty delimiter
// passes the text through unchanged. "@" treats the text as a number, so empty becomes 0 and
// "12,5" becomes 12.5. "'" quotes the text and doubles each inner apostrophe.
TEST(ServiciosDocumentosTest, LiteralsByDelimiter) {
    const struct {
        QVariant valor;
        const char* delimitador;
        const char* literal;
    } casos[] = {{QStringLiteral("0"), "", "0"},
                 {QStringLiteral("V_"), "", "V_"},
                 {QStringLiteral(""), "@", "0"},
                 {QStringLiteral("12,5"), "@", "12.5"},
                 {QStringLiteral("O'Neil"), "'", "'O''Neil'"}};
    for (const auto& c : casos)
        EXPECT_EQ(gConexion().FormatoSQL(c.valor, QString::fromLatin1(c.delimitador)),
                  QString::fromLatin1(c.literal))
            << c.literal;
    // A text that is not a number under "@" must raise a VbError with kErrTypeMismatch. Reaching
    // ADD_FAILURE means nothing was thrown.
    try {
        gConexion().FormatoSQL(QStringLiteral("1x"), QStringLiteral("@"));
        ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, kErrTypeMismatch);
    }
}

TEST(ServiciosDocumentosTest, AFixedWidthTextComesBackCleaned) {
    // "L-01" plus 21 trailing blanks must come back as "L-01", and a null string must stay null.
    EXPECT_EQ(gUtil().LimpiaCadenaFija(QStringLiteral("L-01") + QString(21, QLatin1Char(' '))),
              QStringLiteral("L-01"));
    EXPECT_EQ(gUtil().LimpiaCadenaFija(QString()), QString());
}

// Runs once for each line break, CR, CRLF and LF. A batch split by any of them must run every
// statement, and each instance gets its own ProgramDb.
class LotesDeSentencias : public ::testing::TestWithParam<const char*> {
protected:
    ProgramDb db;
};

TEST_P(LotesDeSentencias, RunWholeAndCountTrue) {
    const QString salto = QString::fromLatin1(GetParam());
    gConexion().EjecutarSQL(
        QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('A', '1')") + salto +
        QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('B', '2')") + salto +
        QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('C', '3')"));
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(
        QStringLiteral("SELECT * FROM TA_CONFIGURACION WHERE CLAVE IN ('A','B','C')"), rs, nullptr,
        ado::adOpenForwardOnly, ado::adLockReadOnly, -1, -1);
    // The count must be exact, 3, even on a forward-only read-only cursor, where RecordCount could
    // otherwise report an unknown count.
    EXPECT_EQ(rs->RecordCount(), 3);
    gConexion().CerrarRecordset(rs);
}

INSTANTIATE_TEST_SUITE_P(Saltos, LotesDeSentencias, ::testing::Values("\r", "\r\n", "\n"));

TEST(ServiciosDocumentosTest, AFailedStatementLeavesItsErrorInTheConnection) {
    ProgramDb db;
    // The insert into a missing table must throw, and afterwards the connection's error list must
    // still hold the failure, with a description.
    EXPECT_THROW(gConexion().EjecutarSQL(QStringLiteral("INSERT INTO NO_EXISTE (A) VALUES (1)")), VbError);
    ASSERT_GT(gConexion().Conexion()->errors().Count(), 0);
    EXPECT_FALSE(gConexion().Conexion()->errors().Item(0).Description.isEmpty());
}

}  // namespace
}  // namespace qz::test
