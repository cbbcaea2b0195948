// A column read beside the program's connection: the same rows in the same
// order as the connection would give (its T-SQL rewritten, its collation),
// none of a transaction still open, and a read stopped midway keeps nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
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

// Given the rows counted, the values' room is taken once, not grown value by value.
TEST_F(LecturaAparte, ARowCountGivenSizesTheValuesOnce) {
    db.Exec(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 5 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                       "INSERT INTO T SELECT i, 'n' || i, NULL FROM n"));
    const auto lectura =
        SqliteSideRead::Start(*db.conn, QStringLiteral("SELECT ID FROM T ORDER BY Nombre"), 5000);
    ASSERT_TRUE(lectura);
    Espera(*lectura);
    ASSERT_EQ(lectura->Values().size(), 5000u);
    EXPECT_EQ(lectura->Values().capacity(), 5000u);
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
    EXPECT_TRUE(lectura->Stopped());
    EXPECT_TRUE(lectura->Values().empty());
}

// Rows that come one a step, many of them: a read that goes to its end steps them all.
constexpr long long kSueltas = 5000000;
const QString kFilasSueltas = QStringLiteral(
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000000) SELECT i FROM n");

TEST_F(LecturaAparte, AStopAskedBeforeTheReadStartsEndsItUnread) {
    // Stopped at once after the start: before the thread has begun its statement, most times.
    for (int vez = 0; vez < 5; ++vez) {
        const auto lectura = SqliteSideRead::Start(*db.conn, kFilasSueltas);
        ASSERT_TRUE(lectura);
        lectura->Interrupt();
        Espera(*lectura);
        ASSERT_TRUE(lectura->Failed()) << "read to its end at try " << vez;
        EXPECT_TRUE(lectura->Stopped());
        EXPECT_TRUE(lectura->Values().empty());
        EXPECT_LT(lectura->RowsStepped(), kSueltas / 10);
    }
}

TEST_F(LecturaAparte, AStopAfterTheEndKeepsWhatWasRead) {
    const auto lectura = SqliteSideRead::Start(*db.conn, QStringLiteral("SELECT ID FROM T ORDER BY ID"));
    ASSERT_TRUE(lectura);
    Espera(*lectura);
    lectura->Interrupt();
    EXPECT_FALSE(lectura->Failed());
    EXPECT_FALSE(lectura->Stopped());
    ASSERT_EQ(lectura->Values().size(), 4u);
    EXPECT_EQ(lectura->RowsStepped(), 4);
}

// Stops from another thread at random moments of many reads, the reader
// dropped at once after some of them: each read ends, whole or stopped with
// nothing kept, and none is left waiting.
TEST_F(LecturaAparte, StopsAtAnyMomentEndEveryRead) {
    const QString corta = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
        "SELECT i FROM n ORDER BY -i");
    // The moments span a whole read and half as long again, however fast this machine reads.
    const auto inicio = std::chrono::steady_clock::now();
    Espera(*SqliteSideRead::Start(*db.conn, corta));
    const auto entera =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - inicio);
    std::mt19937 azar(20241215);
    std::uniform_int_distribution<long long> momento(0, entera.count() * 3 / 2);
    int enteras = 0, paradas = 0;
    for (int vez = 0; vez < 300; ++vez) {
        auto lectura = SqliteSideRead::Start(*db.conn, corta);
        ASSERT_TRUE(lectura);
        const auto espera = std::chrono::microseconds(momento(azar));
        std::thread para([&lectura, espera] {
            std::this_thread::sleep_for(espera);
            lectura->Interrupt();
        });
        if (vez % 3 == 0) {
            para.join();
            lectura.reset();  // dropped at once: the destructor stops and joins
            continue;
        }
        Espera(*lectura);
        para.join();
        if (lectura->Failed()) {
            ++paradas;
            EXPECT_TRUE(lectura->Stopped());
            EXPECT_TRUE(lectura->Values().empty());
        } else {
            ++enteras;
            ASSERT_EQ(lectura->Values().size(), 20000u);
            EXPECT_EQ(lectura->Values().front().toLongLong(), 20000);
        }
    }
    // Both ends were met: the moments fell before, during and after reads.
    EXPECT_GT(enteras, 0);
    EXPECT_GT(paradas, 0);
}

}  // namespace
