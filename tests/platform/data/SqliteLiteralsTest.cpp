// Literals compared against or stored by VALUES are taken out as parameters,
// and nothing else: a statement so run gives what it gives as written (column
// names, values, types, rows changed, refusals).
#include <gtest/gtest.h>

#include "common/TempDb.h"
#include "platform/data/SqliteBackend.h"
#include "platform/data/SqliteLiterals.h"

using namespace qz;
using namespace qz::ado;

namespace {

// One shaping case: the statement text, the expected texts of the statements it splits into joined
// by '|', and how many literals all of them take out together.
struct ShapeCase {
    const char* text;
    const char* shape;  // nullptr: the text runs as written
    int literals;
};

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, OnlyLiteralsComparedAgainstAreTakenOut) {
    const ShapeCase& c = GetParam();
    std::vector<SqliteStatementShape> shapes;
    // ShapeSqliteStatements fills `shapes` and returns false for a text it leaves to run as
    // written. Among the cases below, that is a text already holding parameters (? or :x), DDL, a
    // batch with BEGIN, an unclosed quote or bracket, or nothing but a comment. For those only the
    // return is checked, not what `shapes` holds.
    const bool shaped = ShapeSqliteStatements(QByteArray(c.text), shapes);
    if (!c.shape) {
        EXPECT_FALSE(shaped);
        return;
    }
    ASSERT_TRUE(shaped);
    QByteArrayList texts;
    size_t literals = 0;
    // Each statement's text is joined with '|' and its literals are summed. The two-UPDATE case
    // gives one literal in each statement, 1 + 1 = 2; its semicolons are dropped, the line break
    // stays at the head of the second text, and the final ';' gives no empty statement.
    for (const auto& s : shapes) {
        texts << s.text;
        literals += s.literals.size();
    }
    EXPECT_EQ(texts.join('|').toStdString(), c.shape);
    EXPECT_EQ(literals, static_cast<size_t>(c.literals));
}

// In these cases a quoted text or plain number after a comparison in WHERE, SET or HAVING, or
// inside VALUES, becomes ?. Result columns, subqueries in the select list, ORDER BY, RETURNING,
// blobs, hex, exponent and out-of-range numbers stay as written, as does a literal run into the
// next token ('5'1). The whole DELETE with LIKE and BETWEEN also stays as written.
INSTANTIATE_TEST_SUITE_P(
    SqliteLiterals, ShapeTest,
    ::testing::Values(
        ShapeCase{"SELECT * FROM T WHERE a = 'x' AND b >= 5", "SELECT * FROM T WHERE a = ? AND b >= ?", 2},
        ShapeCase{"UPDATE T SET a = 'it''s', b = 2.5 WHERE c <> 0x10 AND d != 7",
                  "UPDATE T SET a = ?, b = ? WHERE c <> 0x10 AND d != ?", 3},
        // Result columns are named by their text; ORDER BY 1 is a position.
        ShapeCase{"SELECT a = 1, 'x' FROM T ORDER BY 1", "SELECT a = 1, 'x' FROM T ORDER BY 1", 0},
        ShapeCase{"SELECT (SELECT b FROM U WHERE c = 2) FROM T",
                  "SELECT (SELECT b FROM U WHERE c = 2) FROM T", 0},
        ShapeCase{"SELECT * FROM (SELECT a FROM T WHERE b = 3) WHERE a = 'q'",
                  "SELECT * FROM (SELECT a FROM T WHERE b = ?) WHERE a = ?", 2},
        ShapeCase{"INSERT INTO T VALUES (1, 'a')", "INSERT INTO T VALUES (?, ?)", 2},
        // A blob (X'..') and a number with an exponent stay; a sign stays before its number.
        ShapeCase{"INSERT INTO T (a, b) VALUES (X'00', -5), (1.5e3, 'b')",
                  "INSERT INTO T (a, b) VALUES (X'00', -?), (1.5e3, ?)", 2},
        ShapeCase{"SELECT * FROM T WHERE a = 1.5 AND b = 1.2.3 AND c = .5",
                  "SELECT * FROM T WHERE a = ? AND b = 1.2.3 AND c = .5", 1},
        ShapeCase{"INSERT INTO T SELECT 1, 'x' UNION VALUES (2, 'y')",
                  "INSERT INTO T SELECT 1, 'x' UNION VALUES (?, ?)", 2},
        ShapeCase{"INSERT INTO T (a) VALUES (1) RETURNING a = 2, 'z'",
                  "INSERT INTO T (a) VALUES (?) RETURNING a = 2, 'z'", 1},
        ShapeCase{"DELETE FROM T WHERE a LIKE 'x%' AND b BETWEEN 1 AND 2 AND c = -5 AND d = X'00'",
                  "DELETE FROM T WHERE a LIKE 'x%' AND b BETWEEN 1 AND 2 AND c = -5 AND d = X'00'", 0},
        ShapeCase{"SELECT * FROM T WHERE a = 99999999999999999999 GROUP BY a HAVING COUNT(*) > 1",
                  "SELECT * FROM T WHERE a = 99999999999999999999 GROUP BY a HAVING COUNT(*) > ?", 1},
        ShapeCase{"UPDATE T SET a = 1;\r\n UPDATE T SET b = 'y' -- a comment; not a statement\n;",
                  "UPDATE T SET a = ?|\r\n UPDATE T SET b = ? -- a comment; not a statement\n", 2},
        ShapeCase{"SELECT [a;b], \"c'\" FROM T WHERE /* 'no' */ d = 'e;f'",
                  "SELECT [a;b], \"c'\" FROM T WHERE /* 'no' */ d = ?", 1},
        ShapeCase{"SELECT * FROM T WHERE a = '5'1 OR b = 'x'y", "SELECT * FROM T WHERE a = '5'1 OR b = 'x'y",
                  0},
        ShapeCase{"SELECT * FROM T WHERE a = ?", nullptr, 0},
        ShapeCase{"SELECT * FROM T WHERE a = :x", nullptr, 0},
        ShapeCase{"CREATE TABLE T (a INT DEFAULT 1)", nullptr, 0},
        ShapeCase{"UPDATE T SET a = 1; BEGIN", nullptr, 0},
        ShapeCase{"SELECT * FROM T WHERE a = 'open", nullptr, 0},
        ShapeCase{"SELECT * FROM T WHERE (a = 1", nullptr, 0}, ShapeCase{"  -- nothing\n", nullptr, 0}));

// Two files alike: the statement runs on one as the back end runs it and on
// the other as written (a parameter given keeps a text as written).
class ShapedAsWritten : public ::testing::TestWithParam<const char*> {
protected:
    // Builds two files from the same DDL and rows; the first letter of each name picks the pointer
    // it fills, so A.db backs `shaped` and B.db backs `written`.
    void SetUp() override {
        for (const char* name : {"A.db", "B.db"}) {
            auto& db = (name[0] == 'A' ? shaped : written);
            db = std::make_unique<SqliteBackend>(folder.File(QString::fromLatin1(name)));
            // The declared types fall under different SQLite affinities, and Nada, with no type
            // declared, keeps what it is given. So a value bound as a parameter and the same value
            // read from the text could be stored differently; the seeded '7' and 7 in Nada stay
            // one text and one integer.
            db->Run(
                QStringLiteral("CREATE TABLE T (Id INTEGER PRIMARY KEY, Codigo NVARCHAR(10) UNIQUE, "
                               "Horas INT, Importe MONEY, Fecha DATETIME, Nada)"));
            db->Run(
                QStringLiteral("INSERT INTO T (Codigo, Horas, Importe, Fecha, Nada) VALUES "
                               "('A1', 10, 1.5, '2024-01-01 00:00:00', '7'), ('B2', 20, 2, NULL, 7), "
                               "('it''s', 30, NULL, '2024-02-29 10:00:00', 'x')"));
        }
    }
    // Compares two result sets column by column and cell by cell. The sizes are asserted first so
    // the loops never index past the shorter one. Each cell's QVariant type id is checked on its
    // own, so a value that comes back as a text on one side and a number on the other is caught.
    static void ExpectSame(const ResultSet& a, const ResultSet& b) {
        EXPECT_EQ(a.HasColumns, b.HasColumns);
        EXPECT_EQ(a.RowsAffected, b.RowsAffected);
        ASSERT_EQ(a.Columns.size(), b.Columns.size());
        for (size_t i = 0; i < a.Columns.size(); ++i) {
            EXPECT_EQ(a.Columns[i].Name, b.Columns[i].Name);
            EXPECT_EQ(a.Columns[i].Type, b.Columns[i].Type);
            EXPECT_EQ(a.Columns[i].DefinedSize, b.Columns[i].DefinedSize);
        }
        ASSERT_EQ(a.Rows.size(), b.Rows.size());
        for (size_t r = 0; r < a.Rows.size(); ++r)
            for (size_t i = 0; i < a.Columns.size(); ++i) {
                const QVariant x = a.Rows.Value(r, i), y = b.Rows.Value(r, i);
                EXPECT_EQ(x.typeId(), y.typeId()) << r << "," << i;
                EXPECT_EQ(x, y) << r << "," << i;
            }
    }
    test::TempFolder folder;
    std::unique_ptr<SqliteBackend> shaped, written;
};

TEST_P(ShapedAsWritten, GivesWhatTheTextAsWrittenGives) {
    const QString sql = QString::fromUtf8(GetParam());
    std::vector<ResultSet> a, b;
    QString refusedA, refusedB;
    try {
        // A refusal on either run lands in the catch; `a` then keeps the sets of a first run that
        // passed.
        a = shaped->Run(sql);
        a = shaped->Run(sql);  // again, from the kept statement
    } catch (const DbFailure& f) {
        // The message and native code together: the two strings match only when both files refuse
        // the same way, or when neither refuses and both stay empty.
        refusedA = f.Errors.at(0).Description + QString::number(f.Errors.at(0).NativeError);
    }
    try {
        // The one null parameter only takes the run-as-written path; the statement holds no
        // placeholder for it.
        b = written->Run(sql, {QVariant()});
        b = written->Run(sql, {QVariant()});
    } catch (const DbFailure& f) {
        refusedB = f.Errors.at(0).Description + QString::number(f.Errors.at(0).NativeError);
    }
    EXPECT_EQ(refusedA, refusedB);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) ExpectSame(a[i], b[i]);
    // The table read back afterwards shows that what was stored, and with which type, matches on
    // both files, including what a refused batch's earlier statements left behind.
    const QString all = QStringLiteral("SELECT * FROM T ORDER BY Id");
    ExpectSame(shaped->Run(all).at(0), written->Run(all).at(0));
}

// The last cases store reals with many digits, leading zeros, a trailing zero or no leading digit,
// and texts that read as numbers. The final table comparison then checks that a bound value is
// stored as the text as written stores it.
INSTANTIATE_TEST_SUITE_P(
    SqliteLiterals, ShapedAsWritten,
    ::testing::Values(
        "SELECT Codigo, Horas = 20, 'x' FROM T WHERE Horas >= '20' ORDER BY 1",
        "SELECT * FROM T WHERE Codigo = 'it''s' OR Importe = 2 OR Nada = 7",
        "SELECT Id FROM T WHERE Nada = '7' AND Fecha > '2023-12-31'",
        "SELECT COUNT(*), MAX(Horas) FROM T WHERE Horas > 10 GROUP BY Horas > 15 HAVING COUNT(*) >= 1",
        "SELECT (SELECT Codigo FROM T WHERE Id = 1) FROM T WHERE Id = 2",
        "UPDATE T SET Horas = '40', Importe = 3, Fecha = '2024-03-01 00:00:00' WHERE Codigo = 'B2'",
        "UPDATE T SET Horas = 1 WHERE Id = 1;\r\nUPDATE T SET Horas = 2 WHERE Id = 2;"
        "DELETE FROM T WHERE Codigo = 'it''s'",
        "UPDATE T SET Codigo = 'A1' WHERE Id = 2",  // refused: the code is taken
        "UPDATE T SET Horas = 5 WHERE Id = 1; UPDATE T SET Nope = 1 WHERE Id = 1",
        "SELECT * FROM T WHERE Codigo = 'A1' LIMIT 1 OFFSET 0",
        "DELETE FROM T WHERE Horas = '5'1",  // refused as written, not read as a parameter ?1
        "UPDATE T SET Horas = 1 WHERE Id = 1 RETURNING (SELECT Codigo FROM T WHERE Id = 2), Horas = 1",
        // Values stored: a text that reads as a number, reals written many ways, into every affinity.
        "INSERT INTO T (Codigo, Horas, Importe, Fecha, Nada) VALUES ('C9', '12', 12.50, '2024-03-01 "
        "00:00:00', "
        "1.0), ('C10', 3, -0.5, NULL, '1.5')",
        "INSERT INTO T (Codigo, Horas, Nada) VALUES ('Z1', 007, 0.10000000000000001), ('Z2', 2.0, "
        "123456789012345678.5), ('Z3', 1.5, .5)",
        "UPDATE T SET Importe = 2.675, Nada = 1.0 WHERE Importe = 1.5",
        "SELECT Id, Importe = 1.50 FROM T WHERE Importe = 1.50 OR Importe >= 2.0"));

}  // namespace
