// A column read beside the program's connection: the same rows in the same
// order as the connection would give (its T-SQL rewritten, its collation),
// none of a transaction still open, and a read stopped midway keeps nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "common/TempDb.h"
#include "platform/data/Ado.h"
#include "platform/data/SqliteSideRead.h"

using namespace qz;
using namespace qz::ado;

namespace {

void Espera(SqliteSideRead& lectura) {
    while (!lectura.Done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

class LecturaAparte : public ::testing::Test {
protected:
    void SetUp() override {
        db.Exec(QStringLiteral("CREATE TABLE T (ID INT PRIMARY KEY, Nombre NVARCHAR(20), Alta DATETIME)"));
        db.Exec(
            QStringLiteral("INSERT INTO T VALUES (1, 'b', '01/02/2024'), (2, 'A', '01/02/2024'), "
                           "(3, 'á', '01/02/2024'), (4, 'C', '01/02/2024')"));
    }
    test::TempDb db;
};

TEST_F(LecturaAparte, ReadsTheRowsInTheConnectionsOwnOrder) {
    const QString sql = QStringLiteral("SELECT TOP 10 ID FROM dbo.T WITH (NOLOCK) ORDER BY Nombre, ID");
    std::vector<QVariant> esperadas;
    for (auto rs = db.conn->Execute(sql); !rs->EOF_(); rs->MoveNext())
        esperadas.push_back(rs->Fields(0).Value());
    const auto lectura = SqliteSideRead::Start(*db.conn, sql);
    ASSERT_TRUE(lectura);
    Espera(*lectura);
    EXPECT_FALSE(lectura->Failed());
    ASSERT_EQ(lectura->Values().size(), esperadas.size());
    for (size_t i = 0; i < esperadas.size(); ++i)
        EXPECT_EQ(lectura->Values()[i].toLongLong(), esperadas[i].toLongLong());
    EXPECT_FALSE(lectura->Dated());
}

TEST_F(LecturaAparte, TellsADateColumnAndARefusedStatement) {
    auto fechas = SqliteSideRead::Start(*db.conn, QStringLiteral("SELECT Alta FROM T"));
    ASSERT_TRUE(fechas);
    Espera(*fechas);
    EXPECT_TRUE(fechas->Dated());
    auto mala = SqliteSideRead::Start(*db.conn, QStringLiteral("SELECT NoHay FROM T"));
    ASSERT_TRUE(mala);
    Espera(*mala);
    EXPECT_TRUE(mala->Failed());
    EXPECT_TRUE(mala->Values().empty());
}

TEST_F(LecturaAparte, IsNotStartedWhileTheConnectionHoldsATransaction) {
    db.conn->BeginTrans();
    db.conn->Execute(QStringLiteral("INSERT INTO T VALUES (5, 'D', NULL)"));
    EXPECT_FALSE(SqliteSideRead::Start(*db.conn, QStringLiteral("SELECT ID FROM T")));
    db.conn->RollbackTrans();
    EXPECT_TRUE(SqliteSideRead::Start(*db.conn, QStringLiteral("SELECT ID FROM T")));
}

TEST_F(LecturaAparte, AReadStoppedMidwayKeepsNothing) {
    const QString larga = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000000) "
        "SELECT i FROM n ORDER BY -i");
    const auto lectura = SqliteSideRead::Start(*db.conn, larga);
    ASSERT_TRUE(lectura);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    lectura->Interrupt();
    Espera(*lectura);
    EXPECT_TRUE(lectura->Failed());
    EXPECT_TRUE(lectura->Values().empty());
}

}  // namespace
