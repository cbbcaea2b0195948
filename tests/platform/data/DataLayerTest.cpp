// The data layer behaves like the program's server, on both back ends: the
// embedded SQLite engine and SQLite reached through ODBC.
#include <gtest/gtest.h>

#include <QScopeGuard>

#include "common/TempDb.h"
#include "platform/data/Ado.h"
#include "platform/data/Clock.h"
#include "platform/data/OdbcBackend.h"

using namespace qz;
using namespace qz::ado;

namespace {

// Picks the back end each test runs on; the suite below instantiates every test once per value.
enum class BackDataLayer { Sqlite, Odbc };

// Each test gets a fresh database file in its own temporary folder, holding two tables declared in
// the server's dialect (NVARCHAR, MONEY, BIT, IDENTITY, NTEXT), which both back ends must accept
// as written.
class DataLayer : public ::testing::TestWithParam<BackDataLayer> {
protected:
    void SetUp() override {
        const QString file = folder.File(QStringLiteral("DL.db"));
        if (GetParam() == BackDataLayer::Sqlite) {
            conn = Connection::OpenSqlite(file);
        } else {
            // Opening and closing an embedded connection first leaves the file on disk, so the
            // ODBC driver connects to an existing database.
            Connection::OpenSqlite(file)->Close();  // the file must exist for the driver
            conn = Connection::OpenOdbc(SqliteOdbcConnectionString(file));
        }
        // Both tables are created by one call, with the two statements separated by a semicolon.
        conn->Execute(QStringLiteral(
            "CREATE TABLE T_ITEMS (Codigo NVARCHAR(10) NOT NULL PRIMARY KEY, Nombre NVARCHAR(40) NULL, "
            "Cantidad INT NULL, Precio MONEY NULL, Activo BIT NULL, Fecha DATETIME NULL, Nota NTEXT NULL);"
            "CREATE TABLE T_LOG (Id INT IDENTITY(1,1) PRIMARY KEY, Texto NVARCHAR(50) NOT NULL)"));
    }
    // Reads the single COUNT(*) row through its first field, so the alias N is never looked up by
    // name.
    long Count(const QString& table) {
        return conn->Execute(QStringLiteral("SELECT COUNT(*) AS N FROM ") + table)->Fields(0).Value().toInt();
    }
    // Declared before conn, so conn is destroyed first (members go in reverse order) while its
    // file still exists.
    test::TempFolder folder;
    ConnectionPtr conn;
};

TEST_P(DataLayer, ScriptInTransactionLeavesNothingWhenAStatementFails) {
    // Statements are separated by carriage returns; the doubled "\r" after BEGIN leaves an empty
    // statement that must be passed over, and the second INSERT repeats key 'A1'.
    const QString batch = QStringLiteral(
        "BEGIN TRANSACTION \r\rINSERT INTO T_ITEMS (Codigo, Nombre) VALUES ('A1', 'uno')\r"
        "INSERT INTO T_ITEMS (Codigo, Nombre) VALUES ('A1', 'otra vez')\rCOMMIT TRANSACTION");
    // The duplicate key surfaces as a thrown VbError that also leaves its details in the
    // connection's error list.
    EXPECT_THROW(conn->Execute(batch), VbError);
    ASSERT_GE(conn->errors().Count(), 1);
    EXPECT_EQ(conn->errors()[0].NativeError, 2627);
    EXPECT_EQ(conn->errors()[0].Number, kErrStatementRefused);
    // The failed batch leaves its BEGIN's transaction for the caller to end; after this ROLLBACK
    // the first INSERT must be gone as well and the depth back at zero.
    conn->Execute(QStringLiteral("ROLLBACK TRANSACTION"));
    EXPECT_EQ(Count(QStringLiteral("T_ITEMS")), 0);
    EXPECT_EQ(conn->TransactionDepth(), 0);
}

// The trace sees the text as sent, blanks and T-SQL hints included, also
// when the statement is then refused.
TEST_P(DataLayer, StatementTraceReceivesTheTextBeforeTheRewrite) {
    // Each statement handed to the trace is appended here, in the order it was sent.
    QStringList seen;
    conn->SetStatementTrace([&](const QString& sql) { seen << sql; });
    // The double blanks and the with(nolock) hint must reach the trace unchanged.
    const QString select = QStringLiteral("SELECT * From T_ITEMS  with(nolock)  WHERE Codigo = 'A1'");
    conn->Execute(select);
    EXPECT_THROW(conn->Execute(QStringLiteral("SELECT x FROM T_NOPE")), VbError);
    // A parameterised statement is traced as its text with "?", not with the bound value.
    conn->ExecuteParams(QStringLiteral("SELECT * FROM T_ITEMS WHERE Codigo = ?"), {QStringLiteral("A1")});
    // An empty function switches tracing off, so the Execute below is not recorded and exactly
    // three texts are expected.
    conn->SetStatementTrace({});
    conn->Execute(select);
    EXPECT_EQ(seen, (QStringList{select, QStringLiteral("SELECT x FROM T_NOPE"),
                                 QStringLiteral("SELECT * FROM T_ITEMS WHERE Codigo = ?")}));
}

// Without a transaction, each statement of the batch stands alone: the first INSERT is kept
// although the second, with a NULL key, is refused.
TEST_P(DataLayer, BatchWithoutTransactionKeepsWhatRanBeforeTheFailure) {
    try {
        conn->Execute(QStringLiteral(
            "INSERT INTO T_ITEMS (Codigo) VALUES ('A1') INSERT INTO T_ITEMS (Codigo) VALUES (NULL)"));
        // Reached only if the batch did not throw; FAIL ends the test here.
        FAIL() << "the NULL key must be refused";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, kErrStatementRefused);
        // 515 is the number expected for a NULL into a NOT NULL column, as in the cases table
        // below.
        EXPECT_EQ(e.NativeError, 515);
    }
    EXPECT_EQ(Count(QStringLiteral("T_ITEMS")), 1);
}

// Each refused statement must leave the server's native number: 208 for a missing table, 207 for a
// missing column, 515 for NULL into a NOT NULL column.
TEST_P(DataLayer, RefusalsMapToServerNumbers) {
    const struct {
        const char* sql;
        long native;
    } cases[] = {
        {"INSERT INTO T_NOPE (x) VALUES (1)", 208},
        {"SELECT NoColumn FROM T_ITEMS", 207},
        {"INSERT INTO T_ITEMS (Codigo, Nombre) VALUES (NULL, 'x')", 515},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(conn->Execute(QString::fromLatin1(c.sql)), VbError) << c.sql;
        ASSERT_GE(conn->errors().Count(), 1) << c.sql;
        EXPECT_EQ(conn->errors()[0].NativeError, c.native) << c.sql;
    }
}

// A text beyond its column's declared size is refused as the server refuses
// it; trailing blanks beyond it are not counted, and unsized texts take any length.
TEST_P(DataLayer, TextBeyondItsDeclaredSizeIsRefusedAsOnTheServer) {
    // The ALTER adds sized columns after creation so their limits are checked as well, and the
    // all-NULL row gives each UPDATE below a row to hit.
    conn->Execute(
        QStringLiteral("CREATE TABLE T_TEXTOS (N NVARCHAR(5) NULL, V VARCHAR(5), NC NCHAR(5), C CHAR(5), "
                       "M NVARCHAR(MAX), NT NTEXT, TX TEXT)\r"
                       "ALTER TABLE T_TEXTOS ADD A NVARCHAR(3) NULL, B VARCHAR(2)\r"
                       "INSERT INTO T_TEXTOS (N) VALUES (NULL)"));
    // 300 characters, far past every sized column, for the unsized ones.
    const QString largo(300, QLatin1Char('x'));
    const struct {
        const char* column;
        QString value;
        bool refused;
    } cases[] = {
        {"N", QStringLiteral("abcdef"), true},
        {"V", QStringLiteral("abcdef"), true},
        {"NC", QStringLiteral("abcdef"), true},
        {"C", QStringLiteral("abcdef"), true},
        {"A", QStringLiteral("abcd"), true},
        {"B", QStringLiteral("abc"), true},
        {"N", QStringLiteral("abcde"), false},
        {"N", QStringLiteral("ñáéíó"), false},
        {"C", QStringLiteral("abcde    "), false},
        {"N", QStringLiteral("abcd  e"), true},
        {"A", QStringLiteral("abc"), false},
        {"M", largo, false},
        {"NT", largo, false},
        {"TX", largo, false},
    };
    for (const auto& c : cases) {
        const QString column = QString::fromLatin1(c.column);
        // Plain quoting is enough because no case value holds a quote.
        const QString value = QStringLiteral("'%1'").arg(c.value);
        // Each case is tried both as an INSERT and as an UPDATE; the UPDATE hits every row,
        // including rows left by earlier accepted cases.
        for (const QString& sql : {QStringLiteral("INSERT INTO T_TEXTOS (%1) VALUES (%2)").arg(column, value),
                                   QStringLiteral("UPDATE T_TEXTOS SET %1 = %2").arg(column, value)}) {
            if (!c.refused) {
                EXPECT_NO_THROW(conn->Execute(sql)) << sql.toStdString();
                continue;
            }
            EXPECT_THROW(conn->Execute(sql), VbError) << sql.toStdString();
            ASSERT_GE(conn->errors().Count(), 1) << sql.toStdString();
            // 8152 and the text below are what a refused over-long text must report, on both back
            // ends.
            EXPECT_EQ(conn->errors()[0].NativeError, 8152) << sql.toStdString();
            EXPECT_EQ(conn->errors()[0].Description,
                      QStringLiteral("String or binary data would be truncated."));
        }
    }
}

// The same through a recordset, which writes with bound values.
TEST_P(DataLayer, RecordsetRefusesTextBeyondItsColumn) {
    // A recordset over the empty table, made writable so AddNew can stage a row.
    auto rs = conn->Execute(QStringLiteral("SELECT * FROM T_ITEMS"));
    rs->MakeUpdatable();
    rs->AddNew();
    rs->Fields(QStringLiteral("Codigo")) = QStringLiteral("A1");
    // 300 characters against Nombre's NVARCHAR(40); Codigo itself is valid.
    rs->Fields(QStringLiteral("Nombre")) = QString(300, QLatin1Char('x'));
    try {
        // The refusal comes from Update, which writes the staged row.
        rs->Update();
        FAIL() << "300 characters into NVARCHAR(40)";
    } catch (const VbError& e) {
        EXPECT_EQ(e.NativeError, 8152);
    }
    // Zero rows: the whole row is refused, not stored with Nombre cut short.
    EXPECT_EQ(Count(QStringLiteral("T_ITEMS")), 0);
}

// A number its integer or decimal column cannot hold is refused as the server
// refuses it (arithmetic overflow), in rows, updates and added columns.
TEST_P(DataLayer, ANumberOutsideItsColumnsRangeIsAnOverflow) {
    // One column per integer, decimal and float type, plus an INT added by ALTER, so added columns
    // carry their ranges too.
    conn->Execute(QStringLiteral(
        "CREATE TABLE T_NUMEROS (Id INT NOT NULL, T TINYINT NULL, S SMALLINT NULL, I INT NULL, "
        "B BIGINT NULL, D DECIMAL(5,2) NULL, N NUMERIC(10) NULL, F FLOAT NULL)\r"
        "ALTER TABLE T_NUMEROS ADD A INT NULL"));
    // The single row makes each UPDATE below touch exactly one value.
    conn->Execute(QStringLiteral("INSERT INTO T_NUMEROS (Id) VALUES (1)"));
    const struct {
        const char* column;
        const char* value;
        // When not null, names the type that must appear in the overflow message.
        const char* type;  // nullptr: taken
    } cases[] = {
        {"T", "255", nullptr},
        {"T", "256", "tinyint"},
        {"T", "-1", "tinyint"},
        {"S", "-32768", nullptr},
        {"S", "32768", "smallint"},
        {"I", "2147483647", nullptr},
        {"I", "1e20", "int"},
        {"I", "-2147483649", "int"},
        {"A", "1e20", "int"},
        {"B", "9223372036854775807", nullptr},
        {"B", "1e19", "bigint"},
        {"D", "999.99", nullptr},
        {"D", "-999.994", nullptr},
        {"D", "999.995", "decimal"},
        {"D", "1000", "decimal"},
        {"N", "9999999999", nullptr},
        {"N", "10000000000", "numeric"},
        {"F", "1e300", nullptr},
        {"I", "NULL", nullptr},
    };
    for (const auto& c : cases) {
        const QString sql = QStringLiteral("UPDATE T_NUMEROS SET %1 = %2").arg(c.column, c.value);
        if (!c.type) {
            EXPECT_NO_THROW(conn->Execute(sql)) << sql.toStdString();
            continue;
        }
        EXPECT_THROW(conn->Execute(sql), VbError) << sql.toStdString();
        ASSERT_GE(conn->errors().Count(), 1) << sql.toStdString();
        // 8115 is the arithmetic overflow number; the message names the target type, so the same
        // number covers every column.
        EXPECT_EQ(conn->errors()[0].NativeError, 8115) << sql.toStdString();
        EXPECT_EQ(conn->errors()[0].Description,
                  QStringLiteral("Arithmetic overflow error converting expression to data type %1.")
                      .arg(QLatin1String(c.type)))
            << sql.toStdString();
    }
    // The INSERT path overflows too, and the row count staying at one shows nothing was added.
    EXPECT_THROW(conn->Execute(QStringLiteral("INSERT INTO T_NUMEROS (Id, I) VALUES (2, 1e20)")), VbError);
    EXPECT_EQ(Count(QStringLiteral("T_NUMEROS")), 1);
}

// Checks of the program's own schema keep the number of a broken constraint.
TEST_P(DataLayer, OtherChecksStayConstraintConflicts) {
    // A named check, an unnamed one and a check on text: each broken one must keep number 547,
    // unlike the size, range and date refusals, which report numbers of their own.
    conn->Execute(
        QStringLiteral("CREATE TABLE T_CHECKS (A INT CONSTRAINT CK_A CHECK (A > 0), B INT CHECK (B > 0), "
                       "C NVARCHAR(5) CHECK (C <> 'no'))"));
    for (const char* sql : {"INSERT INTO T_CHECKS (A) VALUES (-1)", "INSERT INTO T_CHECKS (B) VALUES (-1)",
                            "INSERT INTO T_CHECKS (C) VALUES ('no')"}) {
        EXPECT_THROW(conn->Execute(QString::fromLatin1(sql)), VbError) << sql;
        ASSERT_GE(conn->errors().Count(), 1) << sql;
        EXPECT_EQ(conn->errors()[0].NativeError, 547) << sql;
    }
}

// A date column takes dates alone, as on the server: a text that is no date
// is refused, whatever way it comes (rows, updates, bound values, added columns).
TEST_P(DataLayer, TextThatIsNoDateIsRefusedInADateColumn) {
    // Row Id 0 is the target of every UPDATE; Id has no key, so the INSERTs need no unique values.
    conn->Execute(
        QStringLiteral("CREATE TABLE T_FECHAS (Id INT NOT NULL, D DATETIME NULL, S SMALLDATETIME, F DATE)\r"
                       "ALTER TABLE T_FECHAS ADD A DATETIME NULL\r"
                       "INSERT INTO T_FECHAS (Id) VALUES (0)"));
    const struct {
        const char* column;
        const char* value;
        bool refused;
    } cases[] = {
        {"D", "'no es fecha'", true},
        {"S", "'no es fecha'", true},
        {"F", "'no es fecha'", true},
        {"A", "'no es fecha'", true},
        {"D", "'2024-02-30 00:00:00'", true},
        {"D", "'2024-03-05 25:00:00'", true},
        {"D", "'05/03/2024'", false},
        {"D", "'05/03/24 10:15'", false},
        {"A", "'29/02/2024 23:59:59'", false},
        {"D", "'2024-03-05 10:15:00'", false},
        {"D", "getdate()", false},
        {"D", "NULL", false},
    };
    // Bumped once per case while its pair of statements is built, so refused cases also use up an
    // Id.
    int id = 0;
    for (const auto& c : cases) {
        const QString column = QString::fromLatin1(c.column), value = QString::fromLatin1(c.value);
        for (const QString& sql :
             {QStringLiteral("INSERT INTO T_FECHAS (Id, %1) VALUES (%2, %3)")
                  .arg(column)
                  .arg(++id)
                  .arg(value),
              QStringLiteral("UPDATE T_FECHAS SET %1 = %2 WHERE Id = 0").arg(column, value)}) {
            if (!c.refused) {
                EXPECT_NO_THROW(conn->Execute(sql)) << sql.toStdString();
                continue;
            }
            EXPECT_THROW(conn->Execute(sql), VbError) << sql.toStdString();
            ASSERT_GE(conn->errors().Count(), 1) << sql.toStdString();
            EXPECT_EQ(conn->errors()[0].NativeError, 241) << sql.toStdString();
            EXPECT_EQ(
                conn->errors()[0].Description,
                QStringLiteral("Conversion failed when converting date and/or time from character string."));
        }
    }
    // A's only accepted case sets it to 29/02/2024 23:59:59; the refused 'no es fecha' before it
    // changes nothing, so that value must be read back, day first.
    auto rs = conn->Execute(QStringLiteral("SELECT A FROM T_FECHAS WHERE Id = 0"));
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Fields(0).Value().toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
    // A bound text that is no date is refused with the same number as a literal one.
    EXPECT_THROW(
        conn->ExecuteParams(QStringLiteral("UPDATE T_FECHAS SET D = ?"), {QStringLiteral("no es fecha")}),
        VbError);
    EXPECT_EQ(conn->errors()[0].NativeError, 241);
    // A bound QDateTime is accepted; a throw here would fail the test as an uncaught exception.
    conn->ExecuteParams(QStringLiteral("UPDATE T_FECHAS SET D = ?"),
                        {QDateTime(QDate(2025, 1, 2), QTime(3, 4))});
}

TEST_P(DataLayer, RecordCountIsExactAndTypesFollowTheDeclarations) {
    // Three rows in one VALUES list; '01/02/2024' is read day first as 1 February 2024.
    conn->Execute(QStringLiteral(
        "INSERT INTO T_ITEMS (Codigo, Nombre, Cantidad, Precio, Activo, Fecha) VALUES "
        "('A1','uno',1,1.5,1,'01/02/2024'),('A2','dos',2,NULL,0,NULL),('A3','tres',NULL,3,1,NULL)"));
    auto rs = conn->Execute(QStringLiteral("SELECT * FROM T_ITEMS with(nolock) ORDER BY Codigo"));
    // The count must be exact straight after the query, not an estimate or -1.
    EXPECT_EQ(rs->RecordCount(), 3);
    const struct {
        const char* name;
        int type;
        long size;
    } expected[] = {
        {"Codigo", adVarWChar, 10},          {"Nombre", adVarWChar, 40}, {"Cantidad", adInteger, 4},
        {"Precio", adCurrency, 8},           {"Activo", adBoolean, 2},   {"Fecha", adDBTimeStamp, 16},
        {"Nota", adLongVarWChar, 1073741823}};
    // Type and declared size come from each column's declaration: NVARCHAR(n) gives size n, INT 4,
    // MONEY 8, BIT 2, DATETIME 16.
    for (const auto& e : expected) {
        EXPECT_EQ(rs->Fields(QString::fromLatin1(e.name)).Type(), e.type) << e.name;
        EXPECT_EQ(rs->Fields(QString::fromLatin1(e.name)).DefinedSize(), e.size) << e.name;
    }
    // Looked up as "fecha": field names are matched without regard to case.
    EXPECT_EQ(rs->Fields(QStringLiteral("fecha")).Value().toDateTime(),
              QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    rs->MoveNext();
    // Second row (A2): a NULL price reads as null, and BIT 0 reads as the boolean false.
    EXPECT_TRUE(rs->Fields(QStringLiteral("Precio")).IsNull());
    EXPECT_EQ(rs->Fields(QStringLiteral("Activo")).Value(), QVariant(false));
    // Two more moves pass the third row and reach the end.
    rs->MoveNext();
    rs->MoveNext();
    EXPECT_TRUE(rs->EOF_());
    // Reading a field at the end of the rows throws instead of giving an empty value.
    EXPECT_THROW(rs->Fields(0).Value(), VbError);
    EXPECT_EQ(conn->Execute(QStringLiteral("SELECT * FROM T_ITEMS WHERE 1=0"))->RecordCount(), 0);
}

// A full cycle through a writable recordset: insert, read back, change, delete, then an identity
// key.
TEST_P(DataLayer, AddNewUpdateDeleteRoundTrip) {
    auto rs = conn->Execute(QStringLiteral("SELECT * FROM T_ITEMS"));
    rs->MakeUpdatable();
    rs->AddNew();
    rs->Fields(QStringLiteral("Codigo")) = QStringLiteral("B1");
    // The apostrophe must come back intact.
    rs->Fields(QStringLiteral("Nombre")) = QStringLiteral("O'Neil");
    rs->Fields(QStringLiteral("Fecha")) = QDateTime(QDate(2025, 3, 4), QTime(10, 30));
    rs->Update();
    auto back = conn->Execute(QStringLiteral("SELECT Nombre, Fecha FROM T_ITEMS WHERE Codigo = 'B1'"));
    ASSERT_EQ(back->RecordCount(), 1);
    EXPECT_EQ(back->Fields(0).Text(), QStringLiteral("O'Neil"));
    EXPECT_EQ(back->Fields(1).Value().toDateTime(), QDateTime(QDate(2025, 3, 4), QTime(10, 30)));

    // A second recordset over two of the columns; changing Nombre and calling Update writes only
    // that row.
    rs = conn->Execute(QStringLiteral("SELECT Codigo, Nombre FROM T_ITEMS WHERE Codigo = 'B1'"));
    rs->MakeUpdatable();
    rs->Fields(QStringLiteral("Nombre")) = QStringLiteral("cambiado");
    rs->Update();
    // Only one row exists, so the first row of the whole table is the changed one.
    EXPECT_EQ(conn->Execute(QStringLiteral("SELECT Nombre FROM T_ITEMS"))->Fields(0).Text(),
              QStringLiteral("cambiado"));
    // Deletes the recordset's current row, leaving the table empty.
    rs->Delete();
    EXPECT_EQ(Count(QStringLiteral("T_ITEMS")), 0);

    auto log = conn->Execute(QStringLiteral("SELECT * FROM T_LOG"));
    log->MakeUpdatable();
    log->AddNew();
    log->Fields(QStringLiteral("Texto")) = QStringLiteral("x");
    log->Update();
    // After Update the new row's Id is visible in the recordset and equals the connection's last
    // identity.
    EXPECT_EQ(log->Fields(QStringLiteral("Id")).Value().toInt(), conn->LastIdentity());
    EXPECT_GT(conn->LastIdentity(), 0);
}

// The embedded file's integer keys hold 64 bits: a new row's key past 32 is
// shown as itself, not as the number its low half makes.
TEST_P(DataLayer, ANewRowsIdentityPast32BitsReadsWhole) {
    // The explicit key above 32 bits makes the next identity 9000000001.
    conn->Execute(QStringLiteral("INSERT INTO T_LOG (Id, Texto) VALUES (9000000000, 'a')"));
    auto log = conn->Execute(QStringLiteral("SELECT * FROM T_LOG"));
    log->MakeUpdatable();
    log->AddNew();
    log->Fields(QStringLiteral("Texto")) = QStringLiteral("b");
    log->Update();
    // Checked both in the recordset just written and by reading the row again.
    EXPECT_EQ(log->Fields(QStringLiteral("Id")).Value().toLongLong(), 9000000001LL);
    EXPECT_EQ(conn->Execute(QStringLiteral("SELECT Id FROM T_LOG WHERE Texto = 'b'"))
                  ->Fields(0)
                  .Value()
                  .toLongLong(),
              9000000001LL);
}

TEST_P(DataLayer, WrongTypeAndClosedObjectRaiseTheirNumbers) {
    auto rs = conn->Execute(QStringLiteral("SELECT * FROM T_ITEMS"));
    rs->MakeUpdatable();
    rs->AddNew();
    try {
        // The wrong type is refused at the assignment itself, before any Update.
        rs->Fields(QStringLiteral("Cantidad")) = QStringLiteral("abc");
        FAIL();
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, kErrWrongType);
    }
    // Discards the staged row, so Close has no pending write.
    rs->CancelUpdate();
    rs->Close();
    try {
        // Any move on a closed recordset reports kErrObjectClosed.
        rs->MoveFirst();
        FAIL();
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, kErrObjectClosed);
    }
    // After the connection is closed, Execute reports the same number; the fixture still holds
    // conn and destroys it normally.
    conn->Close();
    try {
        conn->Execute(QStringLiteral("SELECT 1"));
        FAIL();
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, kErrObjectClosed);
    }
}

TEST_P(DataLayer, TextComparesBlindToCaseAndTrailingBlanks) {
    // The key is stored with two trailing blanks and in lower case.
    conn->Execute(QStringLiteral("INSERT INTO T_ITEMS (Codigo, Nombre) VALUES ('abc  ', 'x')"));
    EXPECT_EQ(conn->Execute(QStringLiteral("SELECT * FROM T_ITEMS WHERE Codigo = 'ABC'"))->RecordCount(), 1);
    // 'ABC' counts as the same key as 'abc  ', so the INSERT is a duplicate key, 2627.
    EXPECT_THROW(conn->Execute(QStringLiteral("INSERT INTO T_ITEMS (Codigo) VALUES ('ABC')")), VbError);
    EXPECT_EQ(conn->errors()[0].NativeError, 2627);
}

TEST_P(DataLayer, DayFirstLiteralsAreStoredAsDatesAndSortByDate) {
    // Nombre is a text column and Fecha a date: B is first stored as 1 February 2023, then moved
    // to 31 December 2023; A is 2 January 2024 10:15.
    conn->Execute(QStringLiteral(
        "INSERT INTO T_ITEMS (Codigo, Nombre, Fecha) VALUES ('A', '02/01/24', '02/01/24 10:15')\r"
        "INSERT INTO T_ITEMS (Codigo, Nombre, Fecha) VALUES ('B', '01/02/23', '01/02/23')\r"
        "UPDATE T_ITEMS SET Fecha = '31/12/2023' WHERE Codigo = 'B'"));
    // '01/06/23' is 1 June 2023, so both rows pass; sorted by date, B (31/12/2023) comes before A
    // (2/1/2024), whereas the texts '31/12/2023' and '02/01/24' would put A first.
    auto rs = conn->Execute(
        QStringLiteral("SELECT Codigo, Nombre, Fecha FROM T_ITEMS WHERE Fecha >= '01/06/23' ORDER BY Fecha"));
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->Fields(0).Text(), QStringLiteral("B"));
    EXPECT_EQ(rs->Fields(1).Text(), QStringLiteral("01/02/23"));  // a text column keeps its text
    rs->MoveNext();
    EXPECT_EQ(rs->Fields(2).Value().toDateTime(), QDateTime(QDate(2024, 1, 2), QTime(10, 15)));
}

// getdate() is a date-time as on the server: typed so as a result, and
// compared as a date with a day-first literal (as text, "2023-..." would
// come after "01/01/2999").
TEST_P(DataLayer, GetdateIsADateTimeTypedAndComparedAsOne) {
    // A fixed clock makes getdate() predictable; the guard restores the default clock even if the
    // test stops early.
    const QDateTime ahora(QDate(2023, 12, 15), QTime(10, 30, 5));
    SetClock([&] { return ahora; });
    const auto repone = qScopeGuard([] { SetClock({}); });
    // An unnamed and an aliased getdate() must both be typed as date-times.
    auto rs = conn->Execute(QStringLiteral("SELECT getdate(), getdate() AS Ahora"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rs->Fields(i).Type(), adDBTimeStamp) << i;
        EXPECT_EQ(rs->Fields(i).Value().toDateTime(), ahora) << i;
    }
    EXPECT_EQ(rs->Fields(QStringLiteral("Ahora")).Value().toDateTime(), ahora);
    // The clock says 15/12/2023 10:30:05: 16/12/2023 is later, 14/12/23 23:59 is earlier, and
    // 10:30:06 is one second later.
    const struct {
        const char* condicion;
        bool cumple;
    } casos[] = {
        {"getdate() < '01/01/2999'", true},
        {"getdate() >= '16/12/2023'", false},
        {"'14/12/23 23:59' < getdate()", true},
        {"getdate() > '15/12/2023 10:30:06'", false},
    };
    for (const auto& c : casos) {
        // CASE turns the condition into 1 or 0 so it can be read as a number.
        auto cuenta = conn->Execute(QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END").arg(c.condicion));
        EXPECT_EQ(cuenta->Fields(0).Value().toInt(), c.cumple ? 1 : 0) << c.condicion;
    }
}

// "+" joins texts as on the server, and still adds numbers.
TEST_P(DataLayer, PlusJoinsTextsAndAddsNumbers) {
    conn->Execute(QStringLiteral(
        "INSERT INTO T_ITEMS (Codigo, Nombre, Cantidad, Precio) VALUES ('0000000010', 'uno', 5, 1.5)"));
    // With Codigo '0000000010', Cantidad 5 and Precio 1.5: texts join, numbers add, and a text
    // plus an integer is added as numbers, so Codigo + 1 gives 11 with the zeros dropped.
    const std::pair<const char*, QString> cases[] = {
        {"'OT' + '-' + Codigo", "OT-0000000010"},
        {"Codigo + Nombre", "0000000010uno"},
        {"Nombre + CONVERT(NVARCHAR, Cantidad) + CAST(Cantidad AS VARCHAR(3))", "uno55"},
        {"Cantidad + 1", "6"},
        {"Cantidad + Precio", "6.5"},
        {"Codigo + 1", "11"},
    };
    // Each expression is selected from the single row and compared through its text.
    for (const auto& [expression, value] : cases)
        EXPECT_EQ(conn->Execute(QStringLiteral("SELECT ") + expression + QStringLiteral(" FROM T_ITEMS"))
                      ->Fields(0)
                      .Text(),
                  value)
            << expression;
}

// A text column compared with an unquoted integer is compared as a number,
// as the server converts it: padded and zero-led codes match. A stored text
// that is no integer makes the server refuse the statement; here it matches
// no number.
TEST_P(DataLayer, TextColumnsComparedWithNumbersCompareAsNumbers) {
    // Codigos a to j name the Nombre values: padded, zero-led and signed integers, a word, an
    // empty text, '1.0', NULL and '+2'.
    conn->Execute(QStringLiteral(
        "INSERT INTO T_ITEMS (Codigo, Nombre) VALUES ('a', '0001'), ('b', ' 1'), ('c', '1 '), ('d', "
        "'0002'), ('e', '-1'), ('f', 'abc'), ('g', ''), ('h', '1.0'), ('i', NULL), ('j', '+2')"));
    const std::pair<const char*, const char*> cases[] = {
        {"Nombre = 0001", "abc"},
        {"Nombre = 1 AND Cantidad IS NULL", "abc"},
        {"T_ITEMS.Nombre = 1 OR Codigo = 'f'", "abcf"},
        {"2 = [Nombre]", "dj"},
        {"Nombre = 0", "g"},
        {"Nombre <> 1", "degj"},
        {"Nombre >= 2", "dj"},
        {"Nombre < 0", "e"},
        {"Nombre = -1", "e"},
        {"Nombre IN (-1, 2)", "dej"},
        {"Nombre NOT IN (1)", "degj"},
        {"Nombre = '0001'", "a"},
    };
    for (const auto& [condition, codes] : cases) {
        auto rs = conn->Execute(QStringLiteral("SELECT Codigo FROM T_ITEMS WHERE ") +
                                QString::fromLatin1(condition) + QStringLiteral(" ORDER BY Codigo"));
        QString found;
        // Codigos are joined in order, so the expected value lists the matching rows.
        for (; !rs->EOF_(); rs->MoveNext()) found += rs->Fields(0).Text();
        EXPECT_EQ(found, QString::fromLatin1(codes)) << condition;
    }
}

// Statements needing no rewrite run together; a rewritten one between them
// still sees the table created just before it, and every count adds up.
TEST_P(DataLayer, BatchRunsInOrderAndCountsEveryStatement) {
    // -1 marks the count as not yet set.
    long long affected = -1;
    // Separators are both "\r" and ";"; T_NEW is created and then written to in the same batch.
    conn->Execute(QStringLiteral(
                      "INSERT INTO T_ITEMS (Codigo) VALUES ('A1')\r"
                      "INSERT INTO T_ITEMS (Codigo) VALUES ('A2')\r"
                      "CREATE TABLE T_NEW (Id INT, Fecha DATETIME)\r"
                      "INSERT INTO T_NEW (Id, Fecha) VALUES (1, '05/01/20')\r"
                      "UPDATE T_ITEMS SET Nombre = 'x'; UPDATE T_ITEMS SET Cantidad = 2 WHERE Codigo = 'A2'"),
                  &affected);
    // 2 inserts + 1 insert into T_NEW + 2 rows for the first UPDATE + 1 for the second = 6; the
    // CREATE adds nothing.
    EXPECT_EQ(affected, 6);
    // '05/01/20' is read day first as 5 January 2020.
    EXPECT_EQ(conn->Execute(QStringLiteral("SELECT Fecha FROM T_NEW"))->Fields(0).Value().toDateTime(),
              QDateTime(QDate(2020, 1, 5), QTime(0, 0)));
}

// The first statement with rows gives the record set, whatever runs around
// it; the count adds every write's rows, each time the batch runs again.
TEST_P(DataLayer, ABatchGivesItsFirstRowsAndCountsTheWritesAroundThem) {
    // Writes around the two SELECTs: two INSERTs, one UPDATE and two DELETEs, one row each, for a
    // count of 5.
    const QString lote = QStringLiteral(
        "INSERT INTO T_ITEMS (Codigo) VALUES ('B1')\r"
        "UPDATE T_ITEMS SET Cantidad = 1 WHERE Codigo = 'B1'\r"
        "SELECT Codigo, Cantidad FROM T_ITEMS WHERE Codigo = 'B1'\r"
        "DELETE FROM T_ITEMS WHERE Codigo = 'B1'\r"
        "INSERT INTO T_ITEMS (Codigo) VALUES ('B2')\r"
        "SELECT Codigo FROM T_ITEMS WHERE Codigo = 'B2'\r"
        "DELETE FROM T_ITEMS WHERE Codigo = 'B2'");
    // Each run deletes what it inserted, so running it again meets no duplicate key.
    for (int vez = 0; vez < 3; ++vez) {
        long long affected = -1;
        const auto rs = conn->Execute(lote, &affected);
        EXPECT_EQ(affected, 5) << vez;
        // The rows are those of the first SELECT, B1 with Cantidad 1, although a later statement
        // of the batch deletes B1.
        ASSERT_EQ(rs->RecordCount(), 1) << vez;
        EXPECT_EQ(rs->Fields(0).Value().toString(), QStringLiteral("B1")) << vez;
        EXPECT_EQ(rs->Fields(1).Value().toInt(), 1) << vez;
    }
}

TEST_P(DataLayer, NestedTransactionsAndTheGuard) {
    // Opens the outer transaction, depth 1.
    conn->BeginTrans();
    conn->Execute(QStringLiteral("INSERT INTO T_LOG (Texto) VALUES ('a')"));
    {
        // The guard nests inside the outer transaction; its Commit ends only that level, so the
        // depth is back to 1.
        TransactionGuard inner(*conn);
        conn->Execute(QStringLiteral("INSERT INTO T_LOG (Texto) VALUES ('b')"));
        inner.Commit();
    }
    EXPECT_EQ(conn->TransactionDepth(), 1);
    conn->CommitTrans();
    {
        // This guard is never committed, so leaving the scope undoes 'c'.
        TransactionGuard tx(*conn);
        conn->Execute(QStringLiteral("INSERT INTO T_LOG (Texto) VALUES ('c')"));
    }
    // 'a' and 'b' stay through the outer commit; 'c' is gone.
    EXPECT_EQ(Count(QStringLiteral("T_LOG")), 2);
    EXPECT_EQ(conn->TransactionDepth(), 0);
}

// Runs every DataLayer test on both back ends, named Sqlite and Odbc in the test names.
INSTANTIATE_TEST_SUITE_P(BothBackEnds, DataLayer,
                         ::testing::Values(BackDataLayer::Sqlite, BackDataLayer::Odbc), [](const auto& info) {
                             return info.param == BackDataLayer::Sqlite ? "Sqlite" : "Odbc";
                         });

}  // namespace
