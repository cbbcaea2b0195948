// The embedded back end reads each value as its column's type gives it, for
// every declared type and whatever SQLite happened to store.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <algorithm>
#include <limits>
#include <vector>

#include "common/TempDb.h"
#include "platform/data/Ado.h"
#include "platform/data/SqliteBackend.h"

using namespace qz;
using namespace qz::ado;

namespace {

const char* const kDeclared[] = {
    "NVARCHAR(10)", "VARCHAR(10)", "NCHAR(3)",      "CHAR(3)",       "NTEXT", "TEXT",          "INTEGER",
    "INT",          "SMALLINT",    "TINYINT",       "BIGINT",        "FLOAT", "REAL",          "DOUBLE",
    "SMALLMONEY",   "MONEY",       "DECIMAL(10,2)", "NUMERIC(10,2)", "BIT",   "SMALLDATETIME", "DATETIME",
    "DATE",         "IMAGE",       "VARBINARY(10)", "BLOB"};

const char* const kStored[] = {"NULL",   "42",      "-7",      "9000000000", "2.5", "3.0",
                               "1e300",  "'12'",    "' 12 '",  "'abc'",      "''",  "'2024-02-29 13:45:10'",
                               "'true'", "'ñandú'", "x'00FF'", "x''"};

// A value as the engine holds it, before any typing.
QVariant Stored(sqlite3_stmt* s, int i) {
    switch (sqlite3_column_type(s, i)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return static_cast<qlonglong>(sqlite3_column_int64(s, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(s, i);
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)),
                              sqlite3_column_bytes(s, i));
        default:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                     sqlite3_column_bytes(s, i));
    }
}

class SqliteBackendTest : public ::testing::Test {
protected:
    void SetUp() override { db = std::make_unique<SqliteBackend>(folder.File(QStringLiteral("SB.db"))); }
    test::TempFolder folder;
    std::unique_ptr<SqliteBackend> db;
};

// Declared columns read as ValueForType of the stored value; dates as stored
// (they are read as dates by the recordset).
TEST_F(SqliteBackendTest, EveryDeclaredTypeReadsEveryStoredValueAsItsType) {
    QStringList columns, marks;
    for (size_t i = 0; i < std::size(kDeclared); ++i)
        columns << QStringLiteral("C%1 %2").arg(i).arg(kDeclared[i]);
    db->Run(QStringLiteral("CREATE TABLE T (%1)").arg(columns.join(QLatin1Char(','))));
    for (const char* v : kStored) {
        QStringList values;
        for (size_t i = 0; i < std::size(kDeclared); ++i) values << QString::fromUtf8(v);
        db->Run(QStringLiteral("INSERT INTO T VALUES (%1)").arg(values.join(QLatin1Char(','))));
    }
    const ResultSet r = db->Run(QStringLiteral("SELECT * FROM T ORDER BY rowid")).front();
    ASSERT_EQ(r.Rows.size(), std::size(kStored));

    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(folder.File(QStringLiteral("SB.db")).toUtf8().constData(), &raw), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(raw, "SELECT * FROM T ORDER BY rowid", -1, &s, nullptr);
    for (size_t row = 0; sqlite3_step(s) == SQLITE_ROW; ++row)
        for (size_t i = 0; i < std::size(kDeclared); ++i) {
            const int type = r.Columns[i].Type;
            const QVariant stored = Stored(s, static_cast<int>(i));
            const QVariant want = IsDateType(type) ? stored : ValueForType(type, stored);
            const QVariant got = r.Rows[row][i];
            EXPECT_EQ(got.typeId(), want.typeId()) << kDeclared[i] << " " << kStored[row];
            EXPECT_EQ(got, want) << kDeclared[i] << " " << kStored[row];
        }
    sqlite3_finalize(s);
    sqlite3_close(raw);
}

// Values read as stored: every declared type and every stored value (and
// an expression over them) reads as the engine holds it, whatever the
// column declares; a text whose bytes are not UTF-8 as those bytes. Then the
// layer reads by the declared types again.
TEST_F(SqliteBackendTest, ValuesReadAsStoredKeepTheirOwnKind) {
    QStringList columns;
    for (size_t i = 0; i < std::size(kDeclared); ++i)
        columns << QStringLiteral("C%1 %2").arg(i).arg(kDeclared[i]);
    db->Run(QStringLiteral("CREATE TABLE T (%1)").arg(columns.join(QLatin1Char(','))));
    std::vector<QString> stored(std::begin(kStored), std::end(kStored));
    for (const char* more : {"9007199254740993", "9e999", "-9e999", "CAST(x'FF41' AS TEXT)",
                             "CAST(x'C328' AS TEXT)", "CAST(x'610062' AS TEXT)"})
        stored.push_back(QString::fromLatin1(more));
    for (const QString& v : stored) {
        QStringList values;
        for (size_t i = 0; i < std::size(kDeclared); ++i) values << v;
        db->Run(QStringLiteral("INSERT INTO T VALUES (%1)").arg(values.join(QLatin1Char(','))));
    }
    const QString select = QStringLiteral("SELECT *, +C0, +C7, +C23 FROM T ORDER BY rowid");
    EXPECT_FALSE(db->SetValuesAsStored(true));
    const ResultSet r = db->Run(select).front();
    EXPECT_TRUE(db->SetValuesAsStored(false));
    ASSERT_EQ(r.Rows.size(), stored.size());

    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(folder.File(QStringLiteral("SB.db")).toUtf8().constData(), &raw), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(raw, select.toUtf8().constData(), -1, &s, nullptr);
    for (size_t row = 0; sqlite3_step(s) == SQLITE_ROW; ++row)
        for (int i = 0; i < sqlite3_column_count(s); ++i) {
            QVariant want = Stored(s, i);
            if (sqlite3_column_type(s, i) == SQLITE_TEXT) {
                const QByteArray bytes(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                       sqlite3_column_bytes(s, i));
                if (!QByteArrayView(bytes).isValidUtf8()) want = QVariant::fromValue(StoredText{bytes});
            }
            const QVariant got = r.Rows[row][static_cast<size_t>(i)];
            EXPECT_EQ(got.metaType(), want.metaType()) << i << " " << stored[row].toStdString();
            EXPECT_EQ(got, want) << i << " " << stored[row].toStdString();
        }
    sqlite3_finalize(s);
    sqlite3_close(raw);
    // Typed again: a NUMERIC column's integer reads as a double.
    const ResultSet typed = db->Run(QStringLiteral("SELECT C17 FROM T WHERE rowid = 2")).front();
    EXPECT_EQ(typed.Rows[0][0].typeId(), QMetaType::Double);
}

// A date column's stored text reads through a record set as ValueForType
// reads that text, whatever its form (and the second time as the first).
class DateTextRead : public ::testing::TestWithParam<const char*> {};

TEST_P(DateTextRead, AsValueForTypeReadsIt) {
    test::TempFolder folder;
    const auto conn = Connection::OpenSqlite(folder.File(QStringLiteral("D.db")));
    // Made by the engine alone: the program's own tables refuse a text that is no date.
    conn->backend().Run(QStringLiteral("CREATE TABLE T (F DATETIME)"));
    const QString text = QString::fromUtf8(GetParam());
    conn->backend().Run(QStringLiteral("INSERT INTO T VALUES (?)"), {text});
    const QVariant want = ValueForType(adDBTimeStamp, text);
    for (int time = 0; time < 2; ++time) {
        const RecordsetPtr rs = conn->Execute(QStringLiteral("SELECT F FROM T"));
        const QVariant got = rs->Fields(0).Value();
        EXPECT_EQ(got.typeId(), want.typeId()) << GetParam();
        EXPECT_EQ(got, want) << GetParam();
    }
}

INSTANTIATE_TEST_SUITE_P(SqliteBackend, DateTextRead,
                         ::testing::Values("2024-02-29 13:45:10", "2024-02-29T13:45:10", "2024-02-29",
                                           "2023-02-29 10:00:00", "2024-13-01", "2024-01-01 25:00:00",
                                           "2024-01-01 10:00", "2024-01-01 10:00:00.250", "2024/01/01",
                                           "2024-01-0a", "", "mañana", "2024-01-01 10:00:0x",
                                           "2024-01-01X10:00:00", "2024-01-01 10:00-00",
                                           "2024-01-01 10:00:00 "));

TEST_F(SqliteBackendTest, ExpressionsAreTypedFromTheirValues) {
    db->Run(QStringLiteral("CREATE TABLE T (N INT)"));
    db->Run(QStringLiteral("INSERT INTO T VALUES (1), (2)"));
    const ResultSet r = db->Run(QStringLiteral("SELECT COUNT(*) AS C, MAX(N) * 9000000000 AS B, 'x' || "
                                               "MAX(N) AS S, MAX(N) / 4.0 AS D, NULL AS Z, "
                                               "x'01' AS Y FROM T"))
                            .front();
    const struct {
        int type;
        long size;
        QVariant value;
    } want[] = {{adInteger, 4, QVariant(2)},
                {adBigInt, 8, QVariant(static_cast<qlonglong>(18000000000LL))},
                {adVarWChar, 2, QVariant(QStringLiteral("x2"))},
                {adDouble, 8, QVariant(0.5)},
                {adVarWChar, 1, QVariant()},
                {adLongVarBinary, 1, QVariant(QByteArray("\x01", 1))}};
    ASSERT_EQ(r.Columns.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(r.Columns[i].Type, want[i].type) << i;
        EXPECT_EQ(r.Columns[i].DefinedSize, want[i].size) << i;
        EXPECT_EQ(r.Rows[0][i].typeId(), want[i].value.typeId()) << i;
        EXPECT_EQ(r.Rows[0][i], want[i].value) << i;
    }
}

// An integer column of the embedded file holds 64 bits: a value past 32
// reads as itself, not as the number its low half makes.
TEST_F(SqliteBackendTest, AnIntegerPast32BitsReadsAsItself) {
    db->Run(QStringLiteral("CREATE TABLE T (I INT, S SMALLINT, K INTEGER PRIMARY KEY)"));
    std::vector<qlonglong> values = {9000000000LL, -9000000000LL, 2147483648LL, 2147483647LL, -2147483648LL};
    for (qlonglong v : values) db->Run(QStringLiteral("INSERT INTO T VALUES (%1, %1, %1)").arg(v));
    std::sort(values.begin(), values.end());
    const ResultSet r = db->Run(QStringLiteral("SELECT I, S, K FROM T ORDER BY K")).front();
    ASSERT_EQ(r.Rows.size(), values.size());
    for (size_t row = 0; row < values.size(); ++row)
        for (size_t i = 0; i < 3; ++i) {
            const QVariant got = r.Rows[row][i];
            EXPECT_EQ(got.toLongLong(), values[row]) << row << " " << i;
            // What fits keeps the column's own type.
            const bool fits = values[row] >= std::numeric_limits<int>::min() &&
                              values[row] <= std::numeric_limits<int>::max();
            EXPECT_EQ(got.typeId(), fits ? QMetaType::Int : QMetaType::LongLong) << row << " " << i;
        }
}

// A statement that changes no row counts none, whatever ran before it; a
// DROP TABLE whose cascade deletes rows elsewhere writes no rows of its own.
TEST_F(SqliteBackendTest, StatementsCountOnlyTheRowsTheyChange) {
    db->Run(
        QStringLiteral("PRAGMA foreign_keys = ON; CREATE TABLE T (N INT PRIMARY KEY); "
                       "CREATE TABLE C (N INT REFERENCES T (N) ON DELETE CASCADE)"));
    const auto results = db->Run(QStringLiteral(
        "INSERT INTO T VALUES (1), (2); CREATE TABLE U (N INT); UPDATE T SET N = 3 WHERE N = 9; "
        "BEGIN; /* all */ DELETE FROM T; COMMIT; INSERT INTO T VALUES (1), (2); "
        "INSERT INTO C VALUES (1), (2), (2); DELETE FROM C WHERE N = 1; DROP TABLE T"));
    std::vector<long long> counts;
    for (const auto& r : results) counts.push_back(r.RowsAffected);
    EXPECT_EQ(counts, (std::vector<long long>{2, 0, 0, 0, 2, 0, 2, 3, 1, 0}));
}

// SQLite stops reading at a NUL: such a text is refused whole, before any of it runs.
TEST_F(SqliteBackendTest, ATextWithANulIsRefusedWhole) {
    db->Run(QStringLiteral("CREATE TABLE T (N INT)"));
    const QString sql =
        QStringLiteral("INSERT INTO T VALUES (1)") + QChar(0) + QStringLiteral("; DELETE FROM T");
    try {
        db->Run(sql);
        FAIL() << "refused";
    } catch (const qz::ado::DbFailure& f) {
        ASSERT_EQ(f.Errors.size(), 1u);
        EXPECT_EQ(f.Errors[0].NativeError, qz::ado::kNativeSyntaxError);
    }
    EXPECT_EQ(db->Run(QStringLiteral("SELECT COUNT(*) FROM T")).front().Rows[0][0].toLongLong(), 0);
}

}  // namespace
