// The ODBC back end, on a temporary SQLite file reached through the SQLite3
// ODBC driver with the program's extension loaded.
#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include "common/TempDb.h"
#include "platform/data/Clock.h"
#include "platform/data/OdbcBackend.h"
#include "platform/data/SqliteBackend.h"
#include "platform/data/SqliteErrorMap.h"
#include "platform/data/VbError.h"

// After Qt: the ODBC headers declare plain names.
#include <sql.h>

using namespace qz;
using namespace qz::ado;

namespace {

// One column per declared type the tests map, 22 in all counting Id, so positions are fixed:
// Grande is 8, Peso 9, Alta 14 and Foto 19, as the spot checks below index them. Codigo is unique
// under the collation QZ, so a code that differs only in case or trailing spaces collides with one
// already stored.
const QString kItems = QStringLiteral(
    "CREATE TABLE ITEMS (Id INTEGER PRIMARY KEY AUTOINCREMENT, Codigo NVARCHAR(10) COLLATE QZ NOT NULL "
    "UNIQUE, "
    "Nombre VARCHAR(30), Sigla CHAR(3), Marca NCHAR(4), Cantidad INT, Chico SMALLINT, Byte TINYINT, "
    "Grande BIGINT, Peso FLOAT, Medida REAL, Precio MONEY, Tasa DECIMAL(10,2), Activo BIT, Alta DATETIME, "
    "Dia DATE, Hora SMALLDATETIME, Nota TEXT, NotaN NTEXT, Foto IMAGE, Firma VARBINARY(50), Libre NVARCHAR)");

// Each test gets its own temporary folder and file, with ITEMS created through the ODBC back end;
// the path is kept so a SqliteBackend can open the same file directly and compare what each side
// reads or stores.
class OdbcBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        file = folder.File(QStringLiteral("ODBCTEST.db"));
        db = std::make_unique<OdbcBackend>(SqliteOdbcConnectionString(file));
        db->Run(kItems);
    }
    // Expects exactly one result set from the batch. When there is none, it returns an empty
    // ResultSet rather than calling front() on an empty vector, so the test fails on the
    // expectation and not on undefined access.
    ResultSet Query(const QString& sql, const std::vector<QVariant>& params = {}) {
        auto results = db->Run(sql, params);
        EXPECT_EQ(results.size(), 1u);
        return results.empty() ? ResultSet{} : results.front();
    }
    // Gives back the caught DbFailure. If the statement runs, it records a non-fatal failure and
    // returns an empty DbFailure, whose empty Errors then stops the caller at its ASSERT_FALSE.
    DbFailure FailureOf(const QString& sql) {
        try {
            db->Run(sql);
        } catch (const DbFailure& f) {
            return f;
        }
        ADD_FAILURE() << "not refused: " << sql.toStdString();
        return {};
    }

    test::TempFolder folder;
    QString file;
    std::unique_ptr<OdbcBackend> db;
};

// The database name is the file name without its extension: ODBCTEST.db gives ODBCTEST.
TEST_F(OdbcBackendTest, ReportsTheEngineAndTheDatabaseName) {
    EXPECT_EQ(db->Engine(), QStringLiteral("SQLite"));
    EXPECT_EQ(db->DatabaseName(), QStringLiteral("ODBCTEST"));
    EXPECT_TRUE(db->IsOpen());
    db->Close();
    EXPECT_FALSE(db->IsOpen());
    // Once closed, the back end must refuse with a DbFailure rather than run the statement.
    EXPECT_THROW(db->Run(QStringLiteral("SELECT 1")), DbFailure);
}

TEST_F(OdbcBackendTest, DeclaredTypesGiveTheAdoTypesAndSizes) {
    const ResultSet r = Query(QStringLiteral("SELECT * FROM ITEMS"));
    ASSERT_TRUE(r.HasColumns);
    // Sizes are the ones the layer reports, not always the declared ones: DECIMAL(10,2) gives 19
    // and BIT gives 2. Columns left out here, such as Id, Medida, Dia, Nota and Libre, are still
    // compared against the embedded back end below.
    const struct {
        const char* name;
        int type;
        long size;
    } expected[] = {{"Codigo", adVarWChar, 10},
                    {"Nombre", adVarChar, 30},
                    {"Sigla", adChar, 3},
                    {"Marca", adWChar, 4},
                    {"Cantidad", adInteger, 4},
                    {"Chico", adSmallInt, 2},
                    {"Byte", adUnsignedTinyInt, 1},
                    {"Grande", adBigInt, 8},
                    {"Peso", adDouble, 8},
                    {"Precio", adCurrency, 8},
                    {"Tasa", adNumeric, 19},
                    {"Activo", adBoolean, 2},
                    {"Alta", adDBTimeStamp, 16},
                    {"Hora", adDBTimeStamp, 16},
                    {"NotaN", adLongVarWChar, 1073741823},
                    {"Foto", adLongVarBinary, 2147483647},
                    {"Firma", adVarBinary, 50}};
    for (const auto& e : expected) {
        auto it = std::find_if(r.Columns.begin(), r.Columns.end(),
                               [&](const ColumnInfo& c) { return c.Name == QLatin1String(e.name); });
        ASSERT_NE(it, r.Columns.end()) << e.name;
        EXPECT_EQ(it->Type, e.type) << e.name;
        EXPECT_EQ(it->DefinedSize, e.size) << e.name;
        EXPECT_EQ(it->BaseTable, QStringLiteral("ITEMS")) << e.name;
    }
    // Whatever the declaration, both back ends type a column alike.
    SqliteBackend direct(file);
    const ResultSet same = direct.Run(QStringLiteral("SELECT * FROM ITEMS")).front();
    ASSERT_EQ(same.Columns.size(), r.Columns.size());
    for (size_t i = 0; i < r.Columns.size(); ++i) {
        EXPECT_EQ(r.Columns[i].Type, same.Columns[i].Type) << r.Columns[i].Name.toStdString();
        EXPECT_EQ(r.Columns[i].DefinedSize, same.Columns[i].DefinedSize) << r.Columns[i].Name.toStdString();
    }
}

TEST_F(OdbcBackendTest, ValuesReadAsTheEmbeddedBackEndReadsThem) {
    // Peso gets an expression, so the stored double is the sum itself. The x'..' literals store
    // blobs. The second insert sets only Codigo, which leaves every column after it Null.
    db->Run(QStringLiteral(
        "INSERT INTO ITEMS (Codigo, Nombre, Sigla, Marca, Cantidad, Chico, Byte, Grande, Peso, Medida, "
        "Precio, "
        "Tasa, Activo, Alta, Dia, Hora, Nota, NotaN, Foto, Firma, Libre) VALUES ('A1', 'Válvula', 'ABC', "
        "'MRC', "
        "42, -7, 200, 9000000000, 0.1 + 0.2, 1.5, 1234.5678, 12.25, 1, '2024-02-29 13:45:10', '2024-03-01', "
        "'2024-03-02 08:00:00', 'texto', 'ñandú', x'00FF10', x'0102', 'libre')"));
    db->Run(QStringLiteral("INSERT INTO ITEMS (Codigo) VALUES ('A2')"));
    const ResultSet r = Query(QStringLiteral("SELECT * FROM ITEMS ORDER BY Id"));
    SqliteBackend direct(file);
    const ResultSet same = direct.Run(QStringLiteral("SELECT * FROM ITEMS ORDER BY Id")).front();
    ASSERT_EQ(r.Rows.size(), 2u);
    ASSERT_EQ(same.Rows.size(), 2u);
    for (size_t row = 0; row < 2; ++row)
        for (size_t i = 0; i < r.Columns.size(); ++i) {
            // Dates may come as their stored text; both must read as the same date.
            const int type = r.Columns[i].Type;
            // Date columns go through ValueForType on both sides, so stored text and a QDateTime
            // for the same instant compare equal.
            const QVariant odbc = IsDateType(type) ? ValueForType(type, r.Rows[row][i]) : r.Rows[row][i];
            const QVariant direct =
                IsDateType(type) ? ValueForType(type, same.Rows[row][i]) : same.Rows[row][i];
            // EXPECT_DOUBLE_EQ allows a difference of a few units in the last place, enough for a
            // value rebuilt from 15 significant digits.
            if (odbc.typeId() == QMetaType::Double)  // the driver hands over 15 significant digits
                EXPECT_DOUBLE_EQ(odbc.toDouble(), direct.toDouble()) << r.Columns[i].Name.toStdString();
            else
                EXPECT_EQ(odbc, direct) << r.Columns[i].Name.toStdString() << " row " << row;
        }
    // Spot checks of the conversions themselves.
    const auto& first = r.Rows[0];
    EXPECT_EQ(first[1].toString(), QStringLiteral("A1"));
    EXPECT_EQ(first[2].toString(), QStringLiteral("Válvula"));
    EXPECT_DOUBLE_EQ(first[9].toDouble(), 0.1 + 0.2);
    EXPECT_EQ(first[8].toLongLong(), 9000000000LL);
    EXPECT_EQ(first[14].toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10)));
    EXPECT_EQ(first[19].toByteArray(), QByteArray("\x00\xFF\x10", 3));
    // The second row's unset columns are Null.
    for (size_t i = 2; i < r.Columns.size(); ++i) EXPECT_FALSE(r.Rows[1][i].isValid()) << i;
}

TEST_F(OdbcBackendTest, ExpressionsAndAliasesAreTypedButNotWritable) {
    db->Run(QStringLiteral("INSERT INTO ITEMS (Codigo, Nombre) VALUES ('A1', 'uno')"));
    // The last two columns have no base column, so their types come from the expressions
    // themselves.
    const ResultSet r =
        Query(QStringLiteral("SELECT Codigo, Nombre AS Alias, COUNT(*) AS N, 'x' || Nombre AS Texto, "
                             "4000000000 * 2 AS Big FROM ITEMS"));
    ASSERT_EQ(r.Columns.size(), 5u);
    EXPECT_EQ(r.Columns[0].BaseTable, QStringLiteral("ITEMS"));
    EXPECT_EQ(r.Columns[0].BaseColumn, QStringLiteral("Codigo"));
    // The alias still gets its declared type (adVarChar, from VARCHAR(30)) even though its base
    // table is unknown.
    EXPECT_TRUE(r.Columns[1].BaseTable.isEmpty());  // the driver does not tell the aliased column
    EXPECT_EQ(r.Columns[1].Type, adVarChar);
    EXPECT_EQ(r.Columns[2].Type, adInteger);
    EXPECT_EQ(r.Rows[0][2], QVariant(1));
    EXPECT_EQ(r.Columns[3].Type, adVarWChar);
    // The one row's value is 'x' followed by 'uno', four characters, which matches the size
    // expected here.
    EXPECT_EQ(r.Columns[3].DefinedSize, 4);
    // 4000000000 * 2 gives 8000000000, beyond 32 bits, so the column must come back as adBigInt
    // and the value must come back whole.
    EXPECT_EQ(r.Columns[4].Type, adBigInt);
    EXPECT_EQ(r.Rows[0][4].toLongLong(), 8000000000LL);
}

TEST_F(OdbcBackendTest, LongTextsAndBinariesArriveWhole) {
    // 20000 'ñ' characters take two bytes each in UTF-8. The 'fin' tail shows the end of the text
    // arrived.
    const QString text = QString(20000, QChar(u'ñ')) + QStringLiteral("fin");
    QByteArray blob(30000, '\0');
    // Bytes cycle through 0 to 250, zero included, so an embedded NUL must not cut the value
    // short.
    for (int i = 0; i < blob.size(); ++i) blob[i] = static_cast<char>(i % 251);
    db->Run(QStringLiteral("INSERT INTO ITEMS (Codigo, NotaN, Foto) VALUES (?, ?, ?)"),
            {QStringLiteral("L"), text, blob});
    const ResultSet r = Query(QStringLiteral("SELECT NotaN, Foto FROM ITEMS"));
    ASSERT_EQ(r.Rows.size(), 1u);
    EXPECT_EQ(r.Rows[0][0].toString(), text);
    EXPECT_EQ(r.Rows[0][1].toByteArray(), blob);
}

// Two tables are added so that both a foreign key and a CHECK can refuse.
TEST_F(OdbcBackendTest, RefusalsCarryTheServerNumbersAndEveryRecord) {
    db->Run(QStringLiteral("CREATE TABLE PARENT (Id INT PRIMARY KEY)"));
    db->Run(QStringLiteral("CREATE TABLE CHILD (Id INT REFERENCES PARENT(Id), N INT CHECK (N > 0))"));
    db->Run(QStringLiteral("INSERT INTO ITEMS (Codigo) VALUES ('A1')"));
    const struct {
        const char* sql;
        long native;
    } cases[] = {
        {"INSERT INTO ITEMS (Codigo) VALUES ('A1')", 2627},
        {"INSERT INTO ITEMS (Codigo) VALUES ('a1  ')", 2627},  // equal under the collation QZ
        {"INSERT INTO ITEMS (Nombre) VALUES ('sin codigo')", 515},
        {"SELECT * FROM NO_TABLE", 208},
        {"SELECT NoColumn FROM ITEMS", 207},
        {"SELEC * FROM ITEMS", 102},
        {"INSERT INTO CHILD (Id, N) VALUES (99, 1)", 547},
        {"INSERT INTO CHILD (Id, N) VALUES (NULL, 0)", 547},
    };
    for (const auto& c : cases) {
        const DbFailure f = FailureOf(QString::fromLatin1(c.sql));
        ASSERT_FALSE(f.Errors.empty()) << c.sql;
        // Every record of the refusal must carry kErrStatementRefused, a description, a source and
        // a five-character SQLSTATE. Only the first record's native number is checked against the
        // case.
        for (const auto& e : f.Errors) {
            EXPECT_EQ(e.Number, kErrStatementRefused) << c.sql;
            EXPECT_FALSE(e.Description.isEmpty()) << c.sql;
            EXPECT_FALSE(e.Source.isEmpty()) << c.sql;
            EXPECT_EQ(e.SQLState.size(), 5) << c.sql;
        }
        EXPECT_EQ(f.Errors.front().NativeError, c.native) << c.sql;
    }
}

// The message decides where the code alone does not. Code 19 appears with unique, not-null,
// foreign key and check messages and gives a different number for each. CHECK names starting
// QZ_LEN_ or QZ_DATE_ get their own numbers, while other names, even CK_QZ_LEN, give 547. The
// '[SQLite]' prefix and '(19)' suffix don't stop the match. An empty message is mapped by its code
// alone, and an unmatched one keeps the code it came with, 1.
TEST(SqliteErrorMap, GivesTheServerNumbers) {
    const struct {
        int code;
        const char* message;
        long expected;
    } cases[] = {
        {19, "[SQLite]UNIQUE constraint failed: T.A (19)", 2627},
        {1555, "UNIQUE constraint failed: T.Id", 2627},
        {2067, "", 2601},  // a unique index, as the server numbers it
        {19, "NOT NULL constraint failed: T.A", 515},
        {1299, "", 515},
        {19, "FOREIGN KEY constraint failed", 547},
        {275, "CHECK constraint failed: N > 0", 547},
        {275, "CHECK constraint failed: CK_QZ_LEN", 547},
        {275, "CHECK constraint failed: QZ_LEN_Nombre", 8152},
        {19, "[SQLite]CHECK constraint failed: QZ_LEN_Mi Codigo (19)", 8152},
        {275, "CHECK constraint failed: QZ_DATE_Fecha", 241},
        {787, "", 547},
        {1, "no such column: zz", 207},
        {1, "no such table: main.X", 208},
        {1, "near \"SELEC\": syntax error", 102},
        {1, "unrecognized token: \"'abc\"", 102},
        {1, "no such function: foo", 195},
        {1, "table T already exists", 2714},
        {1, "ambiguous column name: A", 209},
        {5, "database is locked", 1222},
        {517, "database is locked", 1222},
        {1, "something else", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapSqliteError(c.code, QString::fromLatin1(c.message)), c.expected) << c.message;
}

// CHECK refusals named QZ_LEN_ or QZ_DATE_ get the server's wording, other CHECKs keep their text,
// and a unique failure on T.A is worded as a PRIMARY KEY violation on PK_T in dbo.T.
TEST(SqliteErrorMap, WordsTheChecksRefusalsAsTheServer) {
    const std::pair<const char*, const char*> cases[] = {
        {"CHECK constraint failed: QZ_LEN_Nombre", "String or binary data would be truncated."},
        {"CHECK constraint failed: QZ_DATE_Fecha",
         "Conversion failed when converting date and/or time from character string."},
        {"CHECK constraint failed: N > 0", "CHECK constraint failed: N > 0"},
        {"UNIQUE constraint failed: T.A",
         "Violation of PRIMARY KEY constraint 'PK_T'. Cannot insert duplicate key in object 'dbo.T'."},
    };
    for (const auto& [message, expected] : cases)
        EXPECT_EQ(MapSqliteMessage(QString::fromLatin1(message)), QString::fromLatin1(expected)) << message;
    // A locked database gives the same text as the layer's lock time-out.
    EXPECT_EQ(MapSqliteMessage(QStringLiteral("database is locked")), LockTimeoutMessage());
}

TEST_F(OdbcBackendTest, ParametersRoundTrip) {
    const QDateTime when(QDate(2024, 2, 29), QTime(13, 45, 10));
    // Nine values for nine markers, in order. The last one, an invalid QVariant, is bound as Null
    // into Nombre.
    const std::vector<QVariant> values = {
        QStringLiteral("O'Brien"), 7,         9000000000LL, 2.5, true, when, QDate(2024, 3, 1),
        QByteArray("\x00\x01", 2), QVariant()};
    db->Run(
        QStringLiteral("INSERT INTO ITEMS (Codigo, Cantidad, Grande, Peso, Activo, Alta, Dia, Firma, Nombre) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        values);
    // Finding the row by Alta = ? with the same QDateTime needs the parameter bound in the same
    // form the date was stored in.
    const ResultSet r =
        Query(QStringLiteral("SELECT Codigo, Cantidad, Grande, Peso, Activo, Alta, Dia, Firma, Nombre, "
                             "typeof(Cantidad), Alta AS AltaTexto FROM ITEMS WHERE Codigo = ? AND Alta = ?"),
              {QStringLiteral("O'Brien"), when});
    ASSERT_EQ(r.Rows.size(), 1u);
    const auto& row = r.Rows[0];
    EXPECT_EQ(row[0].toString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(row[1], QVariant(7));
    EXPECT_EQ(row[2].toLongLong(), 9000000000LL);
    EXPECT_EQ(row[3].toDouble(), 2.5);
    EXPECT_EQ(row[4], QVariant(true));
    EXPECT_EQ(row[5].toDateTime(), when);
    // A QDate parameter comes back as a date-time at midnight.
    EXPECT_EQ(row[6].toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    EXPECT_EQ(row[7].toByteArray(), QByteArray("\x00\x01", 2));
    EXPECT_FALSE(row[8].isValid());
    EXPECT_EQ(row[9].toString(), QStringLiteral("integer"));  // stored as a number, not as text
    // Dates are stored as the embedded back end stores them.
    SqliteBackend direct(file);
    // Concatenating with '' makes the engine hand over the stored text, so the exact form written
    // by the ODBC side is visible. Dia, bound from a QDate, is stored with a 00:00:00 time.
    const auto text = direct.Run(QStringLiteral("SELECT Alta || '', Dia || '' FROM ITEMS")).front();
    EXPECT_EQ(text.Rows[0][0].toString(), QStringLiteral("2024-02-29 13:45:10"));
    EXPECT_EQ(text.Rows[0][1].toString(), QStringLiteral("2024-03-01 00:00:00"));
}

TEST_F(OdbcBackendTest, RowsAffectedAndTransactionsSentAsText) {
    db->Run(QStringLiteral("INSERT INTO ITEMS (Codigo) VALUES ('A1')"));
    db->Run(QStringLiteral("INSERT INTO ITEMS (Codigo) VALUES ('A2')"));
    // RowsAffected counts the rows matched; a WHERE that matches nothing gives 0, not a failure.
    EXPECT_EQ(db->Run(QStringLiteral("UPDATE ITEMS SET Cantidad = 1")).front().RowsAffected, 2);
    EXPECT_EQ(
        db->Run(QStringLiteral("UPDATE ITEMS SET Cantidad = 1 WHERE Codigo = 'none'")).front().RowsAffected,
        0);
    auto count = [&] { return Query(QStringLiteral("SELECT COUNT(*) FROM ITEMS")).Rows[0][0].toInt(); };

    db->SetTimeout(5);  // the driver declines a query time-out; statements still run
    db->Run(QStringLiteral("BEGIN"));
    db->Run(QStringLiteral("INSERT INTO ITEMS (Codigo) VALUES ('B1')"));
    // The duplicate B1 is refused inside the open transaction; B1 inserted before it stays.
    EXPECT_THROW(db->Run(QStringLiteral("INSERT INTO ITEMS (Codigo) VALUES ('B1')")), DbFailure);
    db->Run(
        QStringLiteral("INSERT INTO ITEMS (Codigo) VALUES ('B2')"));  // a refusal leaves the transaction open
    // A1, A2, B1 and B2, all seen by this connection inside the transaction.
    EXPECT_EQ(count(), 4);
    db->Run(QStringLiteral("ROLLBACK"));
    // The rollback takes away both B rows, leaving A1 and A2.
    EXPECT_EQ(count(), 2);

    db->Run(QStringLiteral("BEGIN"));
    db->Run(QStringLiteral("INSERT INTO ITEMS (Codigo) VALUES ('B2')"));
    db->Run(QStringLiteral("SAVEPOINT nivel2"));
    db->Run(QStringLiteral("INSERT INTO ITEMS (Codigo) VALUES ('B3')"));
    // Undoes only B3; B2, inserted before the savepoint, stays in the outer transaction.
    db->Run(QStringLiteral("ROLLBACK TO SAVEPOINT nivel2"));
    db->Run(QStringLiteral("RELEASE SAVEPOINT nivel2"));
    // Commits A1, A2 and B2. In code order B2 sorts last, which is what the third row is checked
    // against.
    db->Run(QStringLiteral("COMMIT"));
    // Committed for everybody, not just for this connection.
    SqliteBackend other(file);
    const auto codes = other.Run(QStringLiteral("SELECT Codigo FROM ITEMS ORDER BY Codigo")).front();
    ASSERT_EQ(codes.Rows.size(), 3u);
    EXPECT_EQ(codes.Rows[2][0].toString(), QStringLiteral("B2"));
}

TEST_F(OdbcBackendTest, LastIdentityIsTheRowJustInserted) {
    db->Run(QStringLiteral("INSERT INTO ITEMS (Codigo) VALUES ('A1')"));
    db->Run(QStringLiteral("INSERT INTO ITEMS (Codigo) VALUES (?)"), {QStringLiteral("A2")});
    // The identity comes from the parameterized insert, the second row.
    EXPECT_EQ(db->LastIdentity(), 2);
    EXPECT_THROW(db->Run(QStringLiteral("INSERT INTO ITEMS (Codigo) VALUES ('A2')")), DbFailure);
    // A refused insert leaves the last identity where it was.
    EXPECT_EQ(db->LastIdentity(), 2);
}

TEST_F(OdbcBackendTest, TableColumnsGiveTypesKeysAndIdentity) {
    // The bracketed name is taken like the bare one.
    const auto cols = db->TableColumns(QStringLiteral("[ITEMS]"));
    ASSERT_EQ(cols.size(), 22u);
    EXPECT_EQ(cols[0].Name, QStringLiteral("Id"));
    EXPECT_TRUE(cols[0].IsKey);
    EXPECT_TRUE(cols[0].IsIdentity);
    EXPECT_EQ(cols[1].Type, adVarWChar);
    EXPECT_EQ(cols[1].DefinedSize, 10);
    EXPECT_FALSE(cols[1].IsKey);
    // An unknown table gives an empty list rather than a refusal.
    EXPECT_TRUE(db->TableColumns(QStringLiteral("NO_TABLE")).empty());
}

TEST_F(OdbcBackendTest, TheExtensionGivesTheCollationAndFunctions) {
    // Under QZ, case and trailing spaces don't count: 'abc  ' equals 'ABC' but not 'ABD'.
    db->Run(QStringLiteral("INSERT INTO ITEMS (Codigo) VALUES ('abc  ')"));
    EXPECT_EQ(Query(QStringLiteral("SELECT Id FROM ITEMS WHERE Codigo = 'ABC'")).Rows.size(), 1u);
    EXPECT_EQ(Query(QStringLiteral("SELECT Id FROM ITEMS WHERE Codigo = 'ABD'")).Rows.size(), 0u);
    // len ignores the two trailing spaces, giving 2.
    const ResultSet r = Query(QStringLiteral("SELECT len('ab  ')"));
    EXPECT_EQ(r.Rows[0][0], QVariant(2));
    // getdate() follows the program's clock, as on an embedded connection.
    const QDateTime fixed(QDate(2023, 12, 31), QTime(23, 59, 58));
    // The clock is replaced for the one read and reset right after it, so later tests get the real
    // time even if the check below fails.
    SetClock([&] { return fixed; });
    const QVariant now = Query(QStringLiteral("SELECT getdate()")).Rows[0][0];
    SetClock({});
    EXPECT_EQ(now.toString(), QStringLiteral("2023-12-31 23:59:58"));
}

// Leaves the allocations of its lifetime out of the leak check of the
// sanitizer build (a no-op in the normal build).
struct SinControlDeFugas {
#if defined(__SANITIZE_ADDRESS__)
    // Disables leak checking from construction until destruction. The object must live across the
    // statement whose allocations are to be left out.
    SinControlDeFugas() {
        __lsan_disable();
    }
    ~SinControlDeFugas() {
        __lsan_enable();
    }
#endif
};

TEST(OdbcBackendConnect, RefusalsCarryTheDriverRecords) {
    try {
        // An unknown driver name must fail in the constructor with the driver manager's record,
        // naming the driver and with a five-character SQLSTATE.
        OdbcBackend bad(QStringLiteral("DRIVER=NoSuchDriverQz;Database=x"));
        FAIL() << "connected without a driver";
    } catch (const DbFailure& f) {
        ASSERT_FALSE(f.Errors.empty());
        EXPECT_TRUE(f.Errors.front().Description.contains(QLatin1String("NoSuchDriverQz")));
        EXPECT_EQ(f.Errors.front().SQLState.size(), 5);
    }
    test::TempFolder folder;
    // The file path is valid but the extension file does not exist; the refusal must come from the
    // back end, since the driver only warns.
    const QString cs =
        QStringLiteral("DRIVER=SQLite3;Database=%1;LoadExt=%2")
            .arg(folder.File(QStringLiteral("x.db")), folder.File(QStringLiteral("missing.so")));
    // The driver keeps the loader's error text it never frees; its frames are
    // out of the sanitizer's quick stack walk, so no suppression can name them.
    [[maybe_unused]] SinControlDeFugas sinControl;
    EXPECT_THROW(OdbcBackend{cs}, DbFailure);  // the driver itself only warns
}

// A driver manager that cannot give the handles is a refused connection,
// never a connection made on no handle.
TEST(OdbcBackendConnect, HandlesThatCannotBeHadAreARefusedConnection) {
    // Allocates an environment handle under no parent, which must succeed for the following checks
    // to mean anything.
    void* env = AllocateHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
    ASSERT_NE(env, nullptr);
    try {
        AllocateHandle(SQL_HANDLE_DBC, env);  // no ODBC version set on the environment yet
        ADD_FAILURE() << "a connection handle before the version";
    } catch (const DbFailure& f) {
        ASSERT_FALSE(f.Errors.empty());
        // HY010 is the record the driver manager gives for a connection handle requested before
        // the environment has its ODBC version.
        EXPECT_EQ(f.Errors.front().SQLState, QStringLiteral("HY010"));
    }
    // The environment is freed here because nothing else owns it.
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    try {
        // With no environment at all there is no diagnostic to read, so the layer supplies a
        // single record with its own description.
        AllocateHandle(SQL_HANDLE_DBC, SQL_NULL_HANDLE);
        ADD_FAILURE() << "a connection handle under no environment";
    } catch (const DbFailure& f) {
        ASSERT_EQ(f.Errors.size(), 1u);
        EXPECT_EQ(f.Errors.front().Description, QStringLiteral("No se pudo conectar por ODBC"));
    }
}

// No statement makes the engine open a library, through the driver (which
// loaded the program's extension with loading on) or on the embedded file:
// the library written to say when it is opened never says so.
TEST(OdbcBackendConnect, NoStatementOpensALibraryOnAnyConnection) {
    test::TempFolder folder;
    const QString biblioteca =
        QCoreApplication::applicationDirPath() + QStringLiteral("/qz_biblioteca_marca.so");
    ASSERT_TRUE(QFile::exists(biblioteca));
    const QString marca = folder.File(QStringLiteral("marca.txt"));
    // The variable tells the library where to write its mark when it is opened.
    qputenv("QZ_BIBLIOTECA_MARCA", marca.toUtf8());
    // One connection through the ODBC driver and one embedded; both must refuse the same
    // statements.
    const ConnectionPtr conexiones[] = {
        Connection::OpenOdbc(SqliteOdbcConnectionString(folder.File(QStringLiteral("O.db")))),
        Connection::OpenSqlite(folder.File(QStringLiteral("E.db")))};
    for (const ConnectionPtr& c : conexiones)
        for (const QString& sql :
             {QStringLiteral("SELECT load_extension('%1')").arg(biblioteca),
              QStringLiteral("SELECT load_extension('%1', 'Abierta')").arg(biblioteca)}) {
            // The call must be refused as a VbError, and the mark file must still be absent
            // afterwards.
            EXPECT_THROW(c->Execute(sql), VbError) << c->Engine().toStdString() << ": " << sql.toStdString();
            EXPECT_FALSE(QFile::exists(marca)) << c->Engine().toStdString() << ": " << sql.toStdString();
            // Removed after each statement so that one statement's mark can't hide or fake
            // another's.
            QFile::remove(marca);
        }
    // The variable is cleared so it can't reach other tests in the same process.
    qunsetenv("QZ_BIBLIOTECA_MARCA");
}

TEST(OdbcBackendConnect, OpensAConnectionOfTheDataLayer) {
    test::TempFolder folder;
    // Goes through Connection, the data layer's entry point, rather than building an OdbcBackend
    // directly.
    auto conn = Connection::OpenOdbc(SqliteOdbcConnectionString(folder.File(QStringLiteral("C.db"))));
    ASSERT_EQ(conn->State(), adStateOpen);
    EXPECT_EQ(conn->Engine(), QStringLiteral("SQLite"));
    // A single-row SELECT is read through the record set's first field, with the integer kept as
    // an int.
    EXPECT_EQ(conn->Execute(QStringLiteral("SELECT 5 AS N"))->Fields(0).Value(), QVariant(5));
}

}  // namespace
