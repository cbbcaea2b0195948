// The T-SQL to SQLite dialect: batch splitting, per-statement rewrites, the
// transaction depth, and proof that SQLite accepts (or runs) what comes out.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <algorithm>

#include <QStringList>
#include <memory>
#include <optional>

#include "common/TextoLegible.h"
#include "platform/data/SqlDialect.h"
#include "platform/data/SqlDialectPasses.h"
#include "platform/data/SqlTokenizer.h"
#include "platform/data/SqliteFunctions.h"

namespace {

using qz::sql::ColumnKind;
using qz::sql::DialectContext;
using qz::sql::RewriteStatementForSqlite;
using qz::sql::SplitBatch;

// The schema the rewritten statements are prepared against.
const char* const kSchema = R"(
CREATE TABLE AUX_ERR (ID INTEGER PRIMARY KEY, Texto TEXT);
CREATE TABLE Aux_MV_Cpte (USUARIO TEXT, Linea INT);
CREATE TABLE VT_MANTENIMIENTOS (Codigo TEXT, Nombre TEXT, Fecha DATETIME);
CREATE TABLE V_MA_MANTENIMIENTOS (Codigo TEXT, HsActuales TEXT, tultmantenimiento TEXT,
  FHULTIMOMANTENIMIENTO DATETIME, UltimaSecuencia TEXT, cuenta TEXT);
CREATE TABLE V_MV_CPTE (TC TEXT, IDCOMPROBANTE TEXT, Fecha DATETIME, CodigoMant TEXT, cuenta TEXT,
  FINALIZADA INT, FechaFinalizacion DATETIME);
CREATE TABLE c_mv_cpte (TC TEXT, IDCOMPROBANTE TEXT, FechaRecepcion DATETIME);
CREATE TABLE V_MV_CPTETAREAS (id INT, TC TEXT, IDCOMPROBANTE TEXT, IDTAREA TEXT, FechaEstInicio DATETIME);
CREATE TABLE V_MV_DIARIOS (ID INT, TC TEXT, IDCOMPROBANTE TEXT, idtarea TEXT, FECHA DATETIME, Observacion TEXT);
CREATE TABLE V_MV_STATUS (TC TEXT, IDCOMPROBANTE TEXT, IDTAREA TEXT, SECUENCIA INT);
CREATE INDEX IX_S ON V_MV_STATUS (TC);
CREATE TABLE V_MV_STOCK (TC TEXT, IDCOMPROBANTE TEXT, NroLote TEXT);
CREATE TABLE V_TA_TAREAS (IDTAREA TEXT, Descripcion TEXT, HABILITARPARA TEXT);
CREATE TABLE V_MA_ARTICULOS (IDUNIDAD TEXT, UD_TTE TEXT, CODIGOBARRADUN TEXT);
CREATE TABLE STK_SERIES_Y_LOTES (IdArticulo NVARCHAR(25), IDDEPOSITO NVARCHAR(4), NroLote NVARCHAR(25),
  Cantidad FLOAT);
CREATE TABLE TA_CONFIG_FORM (FORMULARIO TEXT, USUARIO TEXT, NOMBRE TEXT, VALOR TEXT);
CREATE TABLE T (Codigo TEXT, Matricula TEXT);
CREATE TABLE Tmp_T (Codigo TEXT, Matricula TEXT);
CREATE TABLE AUX_TMP (x INT);
CREATE TABLE V_TA_TIPOACEITES (CODIGO nvarchar(4) NOT NULL, Descripcion nvarchar(50));
CREATE TABLE V_TA_STATUS (codigoestado char(2), Descripcion ntext, Color int);
CREATE VIEW VT_X AS SELECT CODIGO FROM V_TA_TIPOACEITES;
CREATE TRIGGER FMT_V_TA_TIPOACEITES_Descripcion AFTER INSERT ON V_TA_TIPOACEITES BEGIN SELECT 1; END;
)";

// Returns the same fixed timestamp for any arguments; it is registered below as getdate and len so
// the statements that call them prepare and give results that can be checked against fixed text.
void Dummy(sqlite3_context* ctx, int, sqlite3_value**) {
    sqlite3_result_text(ctx, "2020-01-05 10:30:15", -1, nullptr);
}
// Collation callback: both sides are trimmed and then compared case-insensitively; a and b are not
// NUL-terminated, so the lengths na and nb bound them. It is registered as "QZ", the collation
// that rewritten CREATE TABLE and ALTER TABLE statements name.
int Compare(void*, int na, const void* a, int nb, const void* b) {
    return QString::fromUtf8(static_cast<const char*>(a), na)
        .trimmed()
        .compare(QString::fromUtf8(static_cast<const char*>(b), nb).trimmed(), Qt::CaseInsensitive);
}

// Each test gets a new in-memory database with the schema loaded and a DialectContext whose
// callbacks answer from that schema.
class SqlDialect : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        ASSERT_EQ(qz::RegisterSqliteFunctions(db_), SQLITE_OK);  // the date table; the rest made fixed below
        // Without a "QZ" collation, the rewritten column definitions that say COLLATE QZ would not
        // prepare.
        sqlite3_create_collation(db_, "QZ", SQLITE_UTF8, nullptr, Compare);
        // getdate takes no arguments and len takes one; sqlite3_create_function replaces any
        // function already registered with the same name and argument count.
        sqlite3_create_function(db_, "getdate", 0, SQLITE_UTF8, nullptr, Dummy, nullptr, nullptr);
        sqlite3_create_function(db_, "len", 1, SQLITE_UTF8, nullptr, Dummy, nullptr, nullptr);
        // The schema is loaded after the functions are registered, and SQLite's message is printed
        // if it fails.
        ASSERT_EQ(sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        // The rewrites read and update the transaction depth through this pointer; the tests then
        // check depth_.
        ctx_.transactionDepth = &depth_;
        // The first listed table that declares the column decides its kind; a column declared by
        // none of them is Unknown.
        ctx_.columnKind = [this](const QStringList& tables, const QString& column) {
            for (const QString& t : tables)
                if (auto declared = DeclaredType(t, column)) return KindOf(*declared);
            return ColumnKind::Unknown;
        };
        // Answers only for V_MV_DIARIOS, in any case, listing its columns in schema order with
        // empty type text; any other table gets an empty list. The rewrite case that inserts into
        // V_MV_DIARIOS without a column list converts only the fifth value, the FECHA position.
        ctx_.tableColumns = [](const QString& table) {
            std::vector<std::pair<QString, QString>> cols;
            if (table.compare(QLatin1String("V_MV_DIARIOS"), Qt::CaseInsensitive) == 0)
                for (const char* c : {"ID", "TC", "IDCOMPROBANTE", "idtarea", "FECHA", "Observacion"})
                    cols.emplace_back(QString::fromLatin1(c), QString());
            return cols;
        };
    }
    void TearDown() override { sqlite3_close(db_); }

    // The declared type of a column of the schema, as the catalogue gives it.
    std::optional<QString> DeclaredType(const QString& table, const QString& column) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, "SELECT type FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE", -1,
                           &stmt, nullptr);
        const QByteArray t = table.toUtf8(), c = column.toUtf8();
        sqlite3_bind_text(stmt, 1, t.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, c.constData(), -1, SQLITE_TRANSIENT);
        // Stays empty (nullopt) when no row comes back, for an unknown table or column; a column
        // declared with no type gives an empty string instead.
        std::optional<QString> type;
        if (sqlite3_step(stmt) == SQLITE_ROW)
            type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))).toUpper();
        sqlite3_finalize(stmt);
        return type;
    }
    // The order of checks matters: CHAR/TEXT comes first, so NVARCHAR and NTEXT are Text; DATE
    // comes next, so DATETIME is Date; any other non-empty type (INT, FLOAT) is Number.
    static ColumnKind KindOf(const QString& declared) {
        if (declared.contains(QLatin1String("CHAR")) || declared.contains(QLatin1String("TEXT")))
            return ColumnKind::Text;
        if (declared.contains(QLatin1String("DATE"))) return ColumnKind::Date;
        return declared.isEmpty() ? ColumnKind::Unknown : ColumnKind::Number;
    }

    // Empty when SQLite prepares the statement, else its message.
    QString PrepareError(const QString& sql) {
        // Prepares and finalizes without running, so the rewritten statements are checked against
        // the schema without changing the database.
        sqlite3_stmt* stmt = nullptr;
        const QByteArray utf8 = sql.toUtf8();
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(db_, utf8.constData(), -1, &stmt, &tail);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_OK) return QString::fromUtf8(sqlite3_errmsg(db_));
        // Text left over after the first statement counts as a failure, so each rewritten output
        // must be exactly one statement.
        return tail && *tail ? QStringLiteral("more than one statement") : QString();
    }

    // Rows of a rewritten single-statement query, columns joined by "|".
    QStringList Query(const QString& tsql) {
        // The rewrite must give exactly one statement; otherwise, or if it fails to prepare, a
        // failure is recorded and an empty list is returned.
        const QStringList sql = RewriteStatementForSqlite(tsql, ctx_);
        EXPECT_EQ(sql.size(), 1) << tsql.toStdString();
        QStringList rows;
        sqlite3_stmt* stmt = nullptr;
        if (sql.size() != 1 ||
            sqlite3_prepare_v2(db_, sql[0].toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db_) << "\n" << sql.join('\n').toStdString();
            return rows;
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList cols;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                cols << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
            rows << cols.join('|');
        }
        sqlite3_finalize(stmt);
        return rows;
    }

    // Runs the text as given (it may hold several statements) and reports only whether SQLite
    // returned SQLITE_OK.
    bool Exec(const QString& sql) {
        return sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    sqlite3* db_ = nullptr;
    // The depth counter the rewrites share through ctx_.transactionDepth; it starts at 0 for each
    // test.
    int depth_ = 0;
    DialectContext ctx_;
};

// One batch and the statements it must split into, trimmed and with empty ones dropped.
struct SplitCase {
    const char* batch;
    QStringList statements;
};

// Splits come at keywords that start a new statement, at ';' and at GO lines (with or without a
// count); they never come inside quotes, brackets, comments, IF conditions, BEGIN...END,
// subqueries, set operators, FOREIGN KEY actions or keywords used as bracketed names. A batch
// holding only a comment and separators yields no statements.
TEST_F(SqlDialect, SplitsBatchesWhereTheServerWould) {
    const SplitCase cases[] = {
        {"BEGIN TRANSACTION \r\rINSERT INTO A (x) VALUES (1)\rINSERT INTO A (x) VALUES (2)\r",
         {"BEGIN TRANSACTION", "INSERT INTO A (x) VALUES (1)", "INSERT INTO A (x) VALUES (2)"}},
        {"DELETE FROM T WHERE Codigo=1 INSERT INTO T (a) SELECT b FROM U UNION ALL SELECT c FROM V",
         {"DELETE FROM T WHERE Codigo=1", "INSERT INTO T (a) SELECT b FROM U UNION ALL SELECT c FROM V"}},
        {"UPDATE T SET a = 1 WHERE b IN (SELECT b FROM U) SELECT * FROM T",
         {"UPDATE T SET a = 1 WHERE b IN (SELECT b FROM U)", "SELECT * FROM T"}},
        {"IF NOT EXISTS (SELECT * FROM T WHERE a = 1) INSERT INTO T (a) VALUES (1) DELETE FROM U",
         {"IF NOT EXISTS (SELECT * FROM T WHERE a = 1) INSERT INTO T (a) VALUES (1)", "DELETE FROM U"}},
        {"if exists(select 1 from c)  UPDATE c set F='1' where TC='OC' SELECT 2",
         {"if exists(select 1 from c)  UPDATE c set F='1' where TC='OC'", "SELECT 2"}},
        {"SELECT 1; SELECT 2;;", {"SELECT 1", "SELECT 2"}},
        {"CREATE TABLE A (x INT)\r\nGO\r\nDROP TABLE B\ngo 2\n", {"CREATE TABLE A (x INT)", "DROP TABLE B"}},
        {"SELECT 'GO; SELECT x' AS [a;b select] -- DELETE y\r\n/* INSERT ; z */ FROM T",
         {"SELECT 'GO; SELECT x' AS [a;b select] -- DELETE y\r\n/* INSERT ; z */ FROM T"}},
        {"SELECT 'a\nGO\nb', 'O''Neil; DELETE' FROM T", {"SELECT 'a\nGO\nb', 'O''Neil; DELETE' FROM T"}},
        {"DECLARE @x INT SET @x = 1 SELECT @x", {"DECLARE @x INT", "SET @x = 1", "SELECT @x"}},
        {"ALTER TABLE T DROP COLUMN c ALTER TABLE T ALTER COLUMN d INT",
         {"ALTER TABLE T DROP COLUMN c", "ALTER TABLE T ALTER COLUMN d INT"}},
        {"ALTER TABLE T ADD CONSTRAINT F FOREIGN KEY (a) REFERENCES U (a) ON DELETE SET NULL ON UPDATE "
         "CASCADE",
         {"ALTER TABLE T ADD CONSTRAINT F FOREIGN KEY (a) REFERENCES U (a) ON DELETE SET NULL ON UPDATE "
          "CASCADE"}},
        {"GRANT SELECT, INSERT, UPDATE, DELETE ON T TO u GRANT EXECUTE ON p TO u",
         {"GRANT SELECT, INSERT, UPDATE, DELETE ON T TO u", "GRANT EXECUTE ON p TO u"}},
        {" CREATE TRIGGER FMT_T_C ON [T]\r\n FOR INSERT, UPDATE AS \r\n IF NOT (SELECT C from Inserted )> "
         "5\r\n "
         "RAISERROR ('x',16,1)\r\nGO\r\nSELECT 1",
         {"CREATE TRIGGER FMT_T_C ON [T]\r\n FOR INSERT, UPDATE AS \r\n IF NOT (SELECT C from Inserted )> "
          "5\r\n "
          "RAISERROR ('x',16,1)",
          "SELECT 1"}},
        {"SELECT CASE WHEN a = 1 THEN 'x' ELSE 'y' END FROM T DELETE FROM T",
         {"SELECT CASE WHEN a = 1 THEN 'x' ELSE 'y' END FROM T", "DELETE FROM T"}},
        {"\r\n-- only a comment\r\n;\r\nGO\r\n", {}},
        {"SELECT x FROM T EXCEPT SELECT x FROM U INTERSECT SELECT x FROM V",
         {"SELECT x FROM T EXCEPT SELECT x FROM U INTERSECT SELECT x FROM V"}},
        {"INSERT INTO T EXEC p UPDATE T SET a = 2", {"INSERT INTO T EXEC p", "UPDATE T SET a = 2"}},
        {"SELECT [select], t.[update] FROM [delete] t WHERE [set] = 1",
         {"SELECT [select], t.[update] FROM [delete] t WHERE [set] = 1"}},
        {"EXEC sp_addsrvrolemember N'u', sysadmin EXEC sp_addsrvrolemember N'u',  setupadmin",
         {"EXEC sp_addsrvrolemember N'u', sysadmin", "EXEC sp_addsrvrolemember N'u',  setupadmin"}},
        {"IF EXISTS (SELECT 1 FROM T) BEGIN DELETE FROM T UPDATE U SET a = 1 END SELECT 1",
         {"IF EXISTS (SELECT 1 FROM T) BEGIN DELETE FROM T UPDATE U SET a = 1 END", "SELECT 1"}},
        {"COMMIT TRANSACTION ROLLBACK TRAN BEGIN TRAN x",
         {"COMMIT TRANSACTION", "ROLLBACK TRAN", "BEGIN TRAN x"}},
    };
    // The batch is printed with a failing case, since the cases differ only in their text.
    for (const auto& c : cases) EXPECT_EQ(SplitBatch(QString::fromUtf8(c.batch)), c.statements) << c.batch;
}

// A long batch is split a window at a time: the statements must be those of
// its tokens taken whole, wherever a window ends (in a quote, a comment, a
// GO line, a procedure's body) and with a statement longer than a window.
TEST_F(SqlDialect, BatchSplitByWindowsAsWhole) {
    // The pieces hide ';', GO and keywords inside quotes, comments and a procedure body; the last
    // piece, over 300 characters long, is longer than the smaller windows.
    const QStringList pieces = {
        "INSERT INTO T (a, b) VALUES (1, 'x; GO\r\nSELECT')",
        "UPDATE T SET a = 2 WHERE b = 'it''s'",
        "/* SELECT ; GO */ DELETE T",
        "-- a comment; INSERT\r\n",
        "CREATE PROCEDURE p AS BEGIN SELECT 1; UPDATE T SET a = 1; END",
        "IF EXISTS (SELECT 1 FROM T) BEGIN DELETE FROM T END ELSE SELECT 2",
        "BEGIN TRAN",
        "COMMIT TRANSACTION",
        "SELECT [select], \"update\" FROM [delete] WHERE x <= 0x1F",
        "GRANT SELECT ON T TO u",
        "ALTER TABLE T ALTER COLUMN a INT",
        "SELECT '" + QString(300, u'z') + "' AS big",
    };
    // The empty separator makes pieces run together, so those splits can rest only on keywords;
    // "GO 2" checks a GO line with a count.
    const QStringList separators = {"", " ", ";", "\r\n", "\r\nGO\r\n", "; GO\r\n", "\r\nGO 2\r\n", "\n;\n"};
    QString batch;
    for (int i = 0; i < 150; ++i)
        batch += pieces[i % pieces.size()] + separators[(i / 3 + i) % separators.size()];
    // The reference split tokenizes the whole batch at once, with no windows.
    const qz::sql::Tokens tokens = qz::sql::TokenizeInPlace(batch);
    QStringList expected;
    for (const auto span : qz::sql::pass::SplitTokens(tokens))
        expected << qz::sql::pass::SpanText(batch, tokens, span).toString();
    // Guards against a trivial reference: the batch must split into more than 100 statements.
    ASSERT_GT(expected.size(), 100);
    // Every window size from 8 to 400 is tried, so window ends land at every kind of place in the
    // batch.
    for (qsizetype window = 8; window <= 400; ++window) {
        QStringList split;
        // The window size is the third argument; the callback gets the tokens of the current
        // window, so SpanText must be given t, not the reference tokens.
        qz::sql::pass::ForEachStatement(
            batch,
            [&](const qz::sql::Tokens& t, qz::sql::pass::StatementSpan span) {
                split << qz::sql::pass::SpanText(batch, t, span).toString();
            },
            window);
        ASSERT_EQ(split, expected) << window;
    }
    // SplitBatch must give the same statements as the reference split.
    EXPECT_EQ(SplitBatch(batch), expected);
}

// Expected rewrite of one statement: the output may be empty (the statement is dropped) or several
// statements run in order.
struct RewriteCase {
    const char* input;
    QStringList output;
    // An expected output that keeps the original text means the rewrite left it as written, and
    // then SQLite must refuse it.
    bool sqliteAccepts = true;  // false: a form left as written, which SQLite must refuse
};

// The rewrite cases, shared by the single-statement test and the batch test below.
const RewriteCase kRewrites[] = {
    // Hints, dbo. and N'' prefixes; literals, brackets and comments untouched.
    {"select  top 1 * from AUX_ERR  with(nolock) ", {"select  * from AUX_ERR LIMIT 1"}},
    {"SELECT TOP 1 * FROM V_MA_MANTENIMIENTOS (nolock)", {"SELECT * FROM V_MA_MANTENIMIENTOS LIMIT 1"}},
    {"SELECT a.TC FROM V_MV_CPTE a WITH ( NOLOCK ) INNER JOIN V_MV_CPTETAREAS b WITH (NOLOCK, READPAST) ON "
     "a.TC = b.TC",
     {"SELECT a.TC FROM V_MV_CPTE a INNER JOIN V_MV_CPTETAREAS b ON a.TC = b.TC"}},
    {"SELECT * FROM dbo.V_MV_CPTE INNER JOIN [dbo].[V_MV_CPTETAREAS] ON dbo.V_MV_CPTE.TC = "
     "[dbo].[V_MV_CPTETAREAS].TC",
     {"SELECT * FROM V_MV_CPTE INNER JOIN [V_MV_CPTETAREAS] ON V_MV_CPTE.TC = [V_MV_CPTETAREAS].TC"}},
    {"UPDATE TA_CONFIG_FORM SET VALOR = N'O''Neil' WHERE NOMBRE = n'x'",
     {"UPDATE TA_CONFIG_FORM SET VALOR = 'O''Neil' WHERE NOMBRE = 'x'"}},
    // A binary literal is SQLite's X'..'; a 0 before a name stays a number.
    {"UPDATE V_MA_MANTENIMIENTOS SET tultmantenimiento = 0x89504e47 WHERE Codigo = '0x1'",
     {"UPDATE V_MA_MANTENIMIENTOS SET tultmantenimiento = X'89504e47' WHERE Codigo = '0x1'"}},
    // An odd count of digits reads with a 0 in front, as on the server.
    {"SELECT 0xABC, 'ABCD'", {"SELECT X'0ABC', 'ABCD'"}},
    // Names compare as the server's do, beyond ASCII too ("ı" upper-cases to "I").
    {"SELECT ıSNULL(Texto, '') FROM AUX_ERR", {"SELECT IFNULL(Texto, '') FROM AUX_ERR"}},
    {"SELECT 'TOP 5 with(nolock) dbo.x ISNULL(' AS [dbo.TOP 5] -- TOP 5 ISNULL(\n FROM AUX_ERR /* dbo.x */",
     {"SELECT 'TOP 5 with(nolock) dbo.x ISNULL(' AS [dbo.TOP 5] -- TOP 5 ISNULL(\n FROM AUX_ERR"}},
    {"SELECT TOP 5 'O''Neil TOP 3' FROM AUX_ERR", {"SELECT 'O''Neil TOP 3' FROM AUX_ERR LIMIT 5"}},
    // TOP at the end of its own query level.
    {"SELECT DISTINCT TOP (10) Codigo FROM VT_MANTENIMIENTOS ORDER BY Codigo",
     {"SELECT DISTINCT Codigo FROM VT_MANTENIMIENTOS ORDER BY Codigo LIMIT 10"}},
    {"SELECT  [Codigo], [Nombre], Codigo  FROM (SELECT TOP 5000 *  FROM VT_MANTENIMIENTOS WHERE Codigo NOT "
     "IN "
     "(SELECT TOP 5000 Codigo FROM VT_MANTENIMIENTOS  )  ) AS Paginacion  ",
     {"SELECT  [Codigo], [Nombre], Codigo  FROM (SELECT *  FROM VT_MANTENIMIENTOS WHERE Codigo NOT IN "
      "(SELECT Codigo "
      "FROM VT_MANTENIMIENTOS LIMIT 5000  ) LIMIT 5000  ) AS Paginacion"}},
    {"update v_ma_mantenimientos  set cuenta = (select top 1 cuenta from v_mv_cpte where codigomant = codigo "
     ") "
     "where cuenta is null or cuenta = ''",
     {"update v_ma_mantenimientos  set cuenta = (select cuenta from v_mv_cpte where codigomant = codigo "
      "LIMIT 1 ) "
      "where cuenta is null or cuenta = ''"}},
    {"SELECT TOP 2 Codigo FROM VT_MANTENIMIENTOS UNION SELECT TOP 1 Codigo FROM V_MA_MANTENIMIENTOS ORDER BY "
     "Codigo",
     {"SELECT * FROM (SELECT Codigo FROM VT_MANTENIMIENTOS LIMIT 2) UNION SELECT * FROM (SELECT Codigo FROM "
      "V_MA_MANTENIMIENTOS LIMIT 1) ORDER BY Codigo"}},
    {"Select top 1 * from V_MV_DIARIOS   with(nolock)  where TC = 'OT' and idtarea = '0001'",
     {"Select * from V_MV_DIARIOS  where TC = 'OT' and idtarea = '0001' LIMIT 1"}},
    // Functions.
    {"SELECT *,IDUNIDAD AS UDBASE , ISNULL(UD_TTE,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE "
     "CODIGOBARRADUN = '1'",
     {"SELECT *,IDUNIDAD AS UDBASE , IFNULL(UD_TTE,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE "
      "CODIGOBARRADUN = '1'"}},
    {"SELECT MAX(IDCOMPROBANTE) AS ULTIMO From V_MV_STOCK  with(nolock) WHERE TC = 'FC' AND "
     "SUBSTRING(IDCOMPROBANTE, "
     "1, 4)= '0001'",
     {"SELECT MAX(IDCOMPROBANTE) AS ULTIMO From V_MV_STOCK WHERE TC = 'FC' AND SUBSTR(IDCOMPROBANTE, 1, 4)= "
      "'0001'"}},
    {"SELECT * FROM V_TA_TAREAS WHERE IDTAREA = '0001' AND CHARINDEX('N',HABILITARPARA)>0",
     {"SELECT * FROM V_TA_TAREAS WHERE IDTAREA = '0001' AND INSTR(UPPER(HABILITARPARA), UPPER('N'))>0"}},
    {"SELECT CONVERT(NVARCHAR,[Fecha],103) AS [Fecha], CONVERT(varchar(8), Fecha, 112), CONVERT(NVARCHAR, "
     "Fecha, 3), "
     "CONVERT(INT, Codigo), CONVERT(NVARCHAR, [Nombre]) FROM VT_MANTENIMIENTOS",
     {"SELECT strftime('%d/%m/%Y', [Fecha]) AS [Fecha], SUBSTR(strftime('%Y%m%d', Fecha), 1, 8), "
      "strftime('%d/%m/', "
      "Fecha) || substr(strftime('%Y', Fecha), 3, 2), CAST(Codigo AS INTEGER), CAST([Nombre] AS TEXT) FROM "
      "VT_MANTENIMIENTOS"}},
    // Alone as a result, getdate() reads through the table whose column is declared a date.
    {"select getDate() as fecha", {"select (SELECT valor FROM qz_fecha(getDate())) as fecha"}},
    {"SELECT Codigo, getdate() FROM T WHERE getdate() > '31/12/2023'",
     {"SELECT Codigo, (SELECT valor FROM qz_fecha(getdate())) AS [getdate()] FROM T WHERE getdate() > "
      "'2023-12-31 00:00:00'"}},
    {"INSERT INTO Tmp_T (Codigo, Matricula) VALUES ('1', getdate())",
     {"INSERT INTO Tmp_T (Codigo, Matricula) VALUES ('1', getdate())"}},
    {"SELECT @@IDENTITY, SCOPE_IDENTITY()", {"SELECT last_insert_rowid(), last_insert_rowid()"}},
    // Day-first dates, only against date columns.
    {"UPDATE V_MA_MANTENIMIENTOS SET HsActuales = '120',tultmantenimiento='05/01/20',FHULTIMOMANTENIMIENTO = "
     "'05/01/20' ,UltimaSecuencia='3' WHERE CODIGO = '001'",
     {"UPDATE V_MA_MANTENIMIENTOS SET HsActuales = '120',tultmantenimiento='05/01/20',FHULTIMOMANTENIMIENTO "
      "= "
      "'2020-01-05 00:00:00' ,UltimaSecuencia='3' WHERE CODIGO = '001'"}},
    {"UPDATE V_MV_CPTE SET FINALIZADA = 1 , FechaFinalizacion ='05/01/20 14:30' WHERE idcomprobante = '1'",
     {"UPDATE V_MV_CPTE SET FINALIZADA = 1 , FechaFinalizacion ='2020-01-05 14:30:00' WHERE idcomprobante = "
      "'1'"}},
    {"SELECT * FROM V_MV_DIARIOS INNER JOIN V_MV_CpteTareas ON V_MV_DIARIOS.TC = V_MV_CpteTareas.TC WHERE "
     "V_MV_DIARIOS.FECHA>='01/12/99' AND V_MV_CpteTareas.[FechaEstInicio]<='31/12/2049 23:59:59'",
     {"SELECT * FROM V_MV_DIARIOS INNER JOIN V_MV_CpteTareas ON V_MV_DIARIOS.TC = V_MV_CpteTareas.TC WHERE "
      "V_MV_DIARIOS.FECHA>='1999-12-01 00:00:00' AND V_MV_CpteTareas.[FechaEstInicio]<='2049-12-31 "
      "23:59:59'"}},
    {"SELECT * FROM V_MV_CPTE c, V_MV_STATUS s WHERE c.Fecha BETWEEN '1/1/20' AND '31.01.2020' AND c.TC NOT "
     "IN "
     "('01/01/20') AND c.Fecha IN ('01/02/2020', '29/02/2021') AND '05/01/49' <= c.Fecha",
     {"SELECT * FROM V_MV_CPTE c, V_MV_STATUS s WHERE c.Fecha BETWEEN '2020-01-01 00:00:00' AND '2020-01-31 "
      "00:00:00' AND c.TC NOT IN ('01/01/20') AND c.Fecha IN ('2020-02-01 00:00:00', '29/02/2021') AND "
      "'2049-01-05 00:00:00' <= c.Fecha"}},
    {"INSERT INTO V_MV_DIARIOS (TC, FECHA, Observacion) VALUES ('OT', '05/01/20', '05/01/20'), ('OT', "
     "'06/01/50', 'x')",
     {"INSERT INTO V_MV_DIARIOS (TC, FECHA, Observacion) VALUES ('OT', '2020-01-05 00:00:00', '05/01/20'), "
      "('OT', "
      "'1950-01-06 00:00:00', 'x')"}},
    {"INSERT INTO V_MV_DIARIOS VALUES (1, 'OT', '0001', '0001', '05/01/20', '05/01/20')",
     {"INSERT INTO V_MV_DIARIOS VALUES (1, 'OT', '0001', '0001', '2020-01-05 00:00:00', '05/01/20')"}},
    {"SELECT '05/01/20' AS Fecha FROM V_MV_CPTE WHERE Fecha = '32/01/20' OR cuenta = '05/01/20'",
     {"SELECT '05/01/20' AS Fecha FROM V_MV_CPTE WHERE Fecha = '32/01/20' OR cuenta = '05/01/20'"}},
    {"SELECT * FROM V_MV_DIARIOS WHERE FECHA >= CONVERT(DATETIME, '05/01/2020 10:30', 103)",
     {"SELECT * FROM V_MV_DIARIOS WHERE FECHA >= '2020-01-05 10:30:00'"}},
    // "+" joins texts: a literal, a text column or a conversion to a text;
    // with a number, a date or a "-" it adds.
    {"SELECT 'OT' + '-' + IDCOMPROBANTE AS Clave FROM V_MV_CPTE WHERE TC + IDCOMPROBANTE = 'OT1'",
     {"SELECT 'OT' || '-' || IDCOMPROBANTE AS Clave FROM V_MV_CPTE WHERE TC || IDCOMPROBANTE = 'OT1'"}},
    {"UPDATE V_MV_STATUS SET SECUENCIA = SECUENCIA + 1, IDTAREA = IDTAREA + '0' WHERE IDCOMPROBANTE + 1 > 5",
     {"UPDATE V_MV_STATUS SET SECUENCIA = SECUENCIA + 1, IDTAREA = IDTAREA || '0' WHERE IDCOMPROBANTE + 1 > "
      "5"}},
    {"SELECT CONVERT(NVARCHAR, FINALIZADA) + '/' + CAST(FINALIZADA AS VARCHAR(5)), FINALIZADA + CAST(TC AS "
     "INT), Fecha + 1, 1 + 2 + 3, TC + IDCOMPROBANTE - 1 FROM V_MV_CPTE",
     {"SELECT CAST(FINALIZADA AS TEXT) || '/' || SUBSTR(CAST(FINALIZADA AS TEXT), 1, 5), FINALIZADA + "
      "CAST(TC AS INT), Fecha + 1, 1 + 2 + 3, TC + IDCOMPROBANTE - 1 FROM V_MV_CPTE"}},
    {"SELECT CONVERT(NVARCHAR, Fecha, 3) + ' ' + ISNULL(cuenta, '') FROM V_MV_CPTE",
     {"SELECT strftime('%d/%m/', Fecha) || substr(strftime('%Y', Fecha), 3, 2) || ' ' || IFNULL(cuenta, '') "
      "FROM V_MV_CPTE"}},
    {"SELECT TOP 1 TC + (IDCOMPROBANTE + '/') FROM V_MV_CPTE ORDER BY LEN(TC) + FINALIZADA",
     {"SELECT TC || (IDCOMPROBANTE || '/') FROM V_MV_CPTE ORDER BY LEN(TC) + FINALIZADA LIMIT 1"}},
    {"SELECT CASE WHEN FINALIZADA = 1 THEN 'F' ELSE 'P' END + TC, 'a+b' + Texto FROM V_MV_CPTE, AUX_ERR "
     "WHERE Texto LIKE '%' + @t + '%'",
     {"SELECT CASE WHEN FINALIZADA = 1 THEN 'F' ELSE 'P' END || TC, 'a+b' || Texto FROM V_MV_CPTE, AUX_ERR "
      "WHERE Texto LIKE '%' || @t || '%'"}},
    // A text column compared with an unquoted integer compares as a number;
    // assignments, quoted and decimal values and number columns stay.
    {"SELECT * FROM STK_SERIES_Y_LOTES WHERE IdArticulo = 'A' AND CANTIDAD > 0  AND IDDEPOSITO = 0001 and "
     "not "
     "nrolote is null ORDER BY NROLOTE",
     {"SELECT * FROM STK_SERIES_Y_LOTES WHERE IdArticulo = 'A' AND CANTIDAD > 0  AND CASE WHEN "
      "trim(IDDEPOSITO) = '' THEN 0 WHEN trim(IDDEPOSITO) "
      "GLOB '*[0-9]' AND substr(trim(IDDEPOSITO), 2) NOT GLOB '*[^0-9]*' AND trim(IDDEPOSITO) GLOB "
      "'[-+0-9]*' "
      "THEN CAST(trim(IDDEPOSITO) AS INTEGER) END = 0001 and not nrolote is null ORDER BY NROLOTE"}},
    {"SELECT 1 FROM STK_SERIES_Y_LOTES s WHERE (2 < s.NroLote) AND NroLote NOT IN (1, -2)",
     {"SELECT 1 FROM STK_SERIES_Y_LOTES s WHERE (2 < CASE WHEN trim(s.NroLote) = '' THEN 0 WHEN "
      "trim(s.NroLote) GLOB '*[0-9]' AND "
      "substr(trim(s.NroLote), 2) NOT GLOB '*[^0-9]*' AND trim(s.NroLote) GLOB '[-+0-9]*' THEN "
      "CAST(trim(s.NroLote) AS INTEGER) END) AND CASE WHEN trim(NroLote) = '' THEN 0 WHEN trim(NroLote) GLOB "
      "'*[0-9]' AND "
      "substr(trim(NroLote), 2) NOT GLOB '*[^0-9]*' AND trim(NroLote) GLOB '[-+0-9]*' THEN "
      "CAST(trim(NroLote) AS INTEGER) END NOT IN (1, -2)"}},
    {"UPDATE STK_SERIES_Y_LOTES SET IDDEPOSITO = 1, NroLote = 2 WHERE IDDEPOSITO = '0001' AND Cantidad = 1 "
     "AND "
     "NroLote = 1.5 AND IdArticulo IN ('1', 2) AND IdArticulo = 1 + Cantidad",
     {"UPDATE STK_SERIES_Y_LOTES SET IDDEPOSITO = 1, NroLote = 2 WHERE IDDEPOSITO = '0001' AND Cantidad = 1 "
      "AND "
      "NroLote = 1.5 AND IdArticulo IN ('1', 2) AND IdArticulo = 1 + Cantidad"}},
    // DELETE without FROM, dynamic SQL.
    {"DELETE TA_CONFIG_FORM WHERE FORMULARIO = 'F' AND USUARIO= 'U' and Nombre = 'N'",
     {"DELETE FROM TA_CONFIG_FORM WHERE FORMULARIO = 'F' AND USUARIO= 'U' and Nombre = 'N'"}},
    {"DELETE Aux_MV_Cpte where USUARIO = 'PC|JUAN' ", {"DELETE FROM Aux_MV_Cpte where USUARIO = 'PC|JUAN'"}},
    {"DELETE dbo.V_MV_STATUS", {"DELETE FROM V_MV_STATUS"}},
    {"EXEC('DELETE AUX_ERR WHERE Texto = ''O''''Neil''')", {"DELETE FROM AUX_ERR WHERE Texto = 'O''Neil'"}},
    // IF.
    {"if exists(select * from c_mv_cpte  with(nolock)  where TC='OC' and IDCOMPROBANTE='1' and "
     "fecharecepcion is "
     "null)   UPDATE c_mv_cpte set FechaRecepcion='05/01/20' where TC='OC' and IDCOMPROBANTE='1'",
     {"UPDATE c_mv_cpte set FechaRecepcion='2020-01-05 00:00:00' where (TC='OC' and IDCOMPROBANTE='1') AND "
      "exists(select * from c_mv_cpte  where TC='OC' and IDCOMPROBANTE='1' and fecharecepcion is null)"}},
    {"IF NOT EXISTS(SELECT * FROM TA_CONFIG_FORM WHERE FORMULARIO = 'F') INSERT INTO TA_CONFIG_FORM "
     "(FORMULARIO, "
     "VALOR) VALUES ('F', 'O''Neil')",
     {"INSERT INTO TA_CONFIG_FORM (FORMULARIO, VALOR) SELECT 'F', 'O''Neil' WHERE NOT EXISTS(SELECT * FROM "
      "TA_CONFIG_FORM WHERE FORMULARIO = 'F')"}},
    {"IF NOT EXISTS(SELECT 1 FROM AUX_ERR) INSERT INTO AUX_ERR (Texto) VALUES ('a'), ('b')",
     {"INSERT INTO AUX_ERR (Texto) SELECT * FROM (VALUES ('a'), ('b')) WHERE NOT EXISTS(SELECT 1 FROM "
      "AUX_ERR)"}},
    {"IF EXISTS (SELECT 1 FROM AUX_ERR) DELETE AUX_ERR",
     {"DELETE FROM AUX_ERR WHERE EXISTS (SELECT 1 FROM AUX_ERR)"}},
    {"IF (SELECT COUNT(*) FROM AUX_ERR) > 5 SELECT TOP 1 * FROM AUX_ERR",
     {"SELECT * FROM (SELECT * FROM AUX_ERR LIMIT 1) WHERE ((SELECT COUNT(*) FROM AUX_ERR) > 5)"}},
    {"IF EXISTS(SELECT * FROM dbo.sysobjects WHERE dbo.sysobjects.name = 'FMT_T_C' and dbo.sysobjects.xtype "
     "= "
     "'tr')\r\ndrop trigger [dbo].[FMT_T_C]",
     {"drop trigger IF EXISTS [FMT_T_C]", "DROP TRIGGER IF EXISTS [FMT_T_C$update]"}},
    {"IF OBJECT_ID(N'dbo.AUX_TMP') IS NOT NULL DROP TABLE dbo.AUX_TMP", {"DROP TABLE IF EXISTS AUX_TMP"}},
    {"IF NOT EXISTS (SELECT * FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME = 'AUX_NEW') CREATE TABLE "
     "AUX_NEW (Id "
     "INT IDENTITY(1,1) NOT NULL, Nombre NVARCHAR(20) NULL)",
     {"CREATE TABLE IF NOT EXISTS AUX_NEW (Id INTEGER PRIMARY KEY AUTOINCREMENT, Nombre NVARCHAR(20) NULL "
      "COLLATE QZ CONSTRAINT [QZ_LEN_Nombre] CHECK (length(rtrim(Nombre)) <= 20))"}},
    {"IF EXISTS(SELECT * FROM dbo.T)\r\n     EXEC('INSERT INTO dbo.Tmp_T(Codigo)\r\n        SELECT Codigo "
     "FROM "
     "dbo.T')",
     {"INSERT INTO Tmp_T(Codigo)\r\n        SELECT * FROM (SELECT Codigo FROM T) WHERE EXISTS(SELECT * FROM "
      "T)"}},
    {"IF NOT EXISTS (SELECT * FROM AUX_ERR) PRINT 'x'", {}},
    {"IF EXISTS (SELECT * FROM AUX_ERR) BEGIN DELETE FROM AUX_ERR END",
     {"IF EXISTS (SELECT * FROM AUX_ERR) BEGIN DELETE FROM AUX_ERR END"},
     false},
    {"IF EXISTS (SELECT * FROM AUX_ERR) DELETE FROM AUX_ERR ELSE DELETE FROM AUX_TMP",
     {"IF EXISTS (SELECT * FROM AUX_ERR) DELETE FROM AUX_ERR ELSE DELETE FROM AUX_TMP"},
     false},
    // Schema statements.
    {"CREATE TABLE dbo.AUX_NEW2 (Id INT IDENTITY(1,1) NOT NULL, Codigo NVARCHAR(25) NOT NULL, Nota TEXT, "
     "Alta "
     "DATETIME DEFAULT getdate(), Memo NVARCHAR(max) NULL, Cs VARCHAR(5) COLLATE Modern_Spanish_CS_AS, "
     "CONSTRAINT "
     "PK_AUX_NEW2 PRIMARY KEY CLUSTERED (Id) WITH (PAD_INDEX = OFF) ON [PRIMARY]) ON [PRIMARY]",
     {"CREATE TABLE AUX_NEW2 (Id INTEGER PRIMARY KEY AUTOINCREMENT, Codigo NVARCHAR(25) NOT NULL COLLATE "
      "QZ CONSTRAINT [QZ_LEN_Codigo] CHECK (length(rtrim(Codigo)) <= 25), Nota TEXT COLLATE QZ, Alta "
      "DATETIME DEFAULT (getdate()) CONSTRAINT [QZ_DATE_Alta] CHECK (length(Alta) IN (10, 16, 19, 23) AND "
      "substr(strftime('%Y-%m-%d %H:%M:%f', Alta, '+0 days'), 1, length(Alta)) IS "
      "replace(Alta, 'T', ' ')), Memo NVARCHAR(1073741823) NULL COLLATE QZ, Cs VARCHAR(5) COLLATE RTRIM "
      "CONSTRAINT [QZ_LEN_Cs] CHECK (length(rtrim(Cs)) <= 5))"}},
    {"CREATE TABLE AUX_NEW3 (ID int IDENTITY (1, 1) NOT NULL, Codigo char(4) NOT NULL, CONSTRAINT "
     "PK_AUX_NEW3 "
     "PRIMARY KEY NONCLUSTERED (Codigo))",
     {"CREATE TABLE AUX_NEW3 (ID INTEGER PRIMARY KEY AUTOINCREMENT, Codigo char(4) NOT NULL COLLATE QZ "
      "CONSTRAINT [QZ_LEN_Codigo] CHECK (length(rtrim(Codigo)) <= 4), CONSTRAINT PK_AUX_NEW3 UNIQUE "
      "(Codigo))"}},
    {"CREATE TABLE dbo.Tmp_X\r\n    (\r\n    Codigo nvarchar(25) NOT NULL,\r\n    Caracteristicas ntext "
     "NULL,\r\n    "
     "Imagen image NULL\r\n    ) ON [PRIMARY]\r\n     TEXTIMAGE_ON [PRIMARY]",
     {"CREATE TABLE Tmp_X\r\n    (\r\n    Codigo nvarchar(25) NOT NULL COLLATE QZ CONSTRAINT [QZ_LEN_Codigo] "
      "CHECK (length(rtrim(Codigo)) <= 25),\r\n    Caracteristicas "
      "ntext NULL "
      "COLLATE QZ,\r\n    Imagen image NULL\r\n    )"}},
    {"CREATE TABLE AUX_NEW4 ([Mi Codigo] nchar (3), Texto VARCHAR, Largo varchar(max), Nota ntext)",
     {"CREATE TABLE AUX_NEW4 ([Mi Codigo] nchar (3) COLLATE QZ CONSTRAINT [QZ_LEN_Mi Codigo] CHECK "
      "(length(rtrim([Mi Codigo])) <= 3), Texto VARCHAR COLLATE QZ, Largo varchar(2147483647) COLLATE QZ, "
      "Nota ntext COLLATE QZ)"}},
    {"ALTER TABLE V_MA_MANTENIMIENTOS ADD P_Color nvarchar(30) NULL DEFAULT 'x', P_Peso money",
     {"ALTER TABLE V_MA_MANTENIMIENTOS ADD COLUMN P_Color nvarchar(30) NULL DEFAULT 'x' COLLATE QZ "
      "CONSTRAINT [QZ_LEN_P_Color] CHECK (length(rtrim(P_Color)) <= 30)",
      "ALTER TABLE V_MA_MANTENIMIENTOS ADD COLUMN P_Peso money"}},
    {"ALTER TABLE V_MA_MANTENIMIENTOS ADD P_Alta smalldatetime NOT NULL DEFAULT '05/01/2020', P_Dia date",
     {"ALTER TABLE V_MA_MANTENIMIENTOS ADD COLUMN P_Alta smalldatetime NOT NULL "
      "DEFAULT '2020-01-05 00:00:00' CONSTRAINT [QZ_DATE_P_Alta] CHECK (length(P_Alta) IN (10, 16, 19, 23) "
      "AND substr(strftime('%Y-%m-%d %H:%M:%f', P_Alta, '+0 days'), 1, length(P_Alta)) IS "
      "replace(P_Alta, 'T', ' '))",
      "ALTER TABLE V_MA_MANTENIMIENTOS ADD COLUMN P_Dia date CONSTRAINT [QZ_DATE_P_Dia] CHECK "
      "(length(P_Dia) IN (10, 16, 19, 23) AND substr(strftime('%Y-%m-%d %H:%M:%f', P_Dia, '+0 days'), 1, "
      "length(P_Dia)) IS replace(P_Dia, 'T', ' '))"}},
    {"ALTER TABLE dbo.T ADD CONSTRAINT\r\n    PK_T PRIMARY KEY NONCLUSTERED \r\n    (\r\n    Codigo\r\n    ) "
     "ON [PRIMARY]",
     {"CREATE UNIQUE INDEX [PK_T] ON T (Codigo)"}},
    {"CREATE NONCLUSTERED INDEX IX_T ON dbo.T\r\n    (\r\nMatricula\r\n    ) ON [PRIMARY]",
     {"CREATE INDEX IX_T ON T\r\n    (\r\nMatricula\r\n    )"}},
    {"DROP INDEX V_MV_STATUS.IX_S", {"DROP INDEX IX_S"}},
    {"DROP INDEX IX_S ON V_MV_STATUS", {"DROP INDEX IX_S"}},
    {"EXECUTE sp_rename 'dbo.Tmp_T', 'T2'", {"ALTER TABLE [Tmp_T] RENAME TO [T2]"}},
    {"EXEC sp_rename 'V_MV_STATUS.SECUENCIA', 'Sec', 'COLUMN'",
     {"ALTER TABLE [V_MV_STATUS] RENAME COLUMN [SECUENCIA] TO [Sec]"}},
    {"ALTER TABLE T ALTER COLUMN Codigo NVARCHAR(30)",
     {"ALTER TABLE T ALTER COLUMN Codigo NVARCHAR(30)"},
     false},
    // Fragments stay as written, for SQLite to refuse.
    {"CREATE TABLE", {"CREATE TABLE"}, false},
    {"ALTER TABLE ", {"ALTER TABLE"}, false},
    {"dbo.", {"dbo."}, false},
    {"WITH (NOLOCK)", {"WITH (NOLOCK)"}, false},
    {"SELECT ''N'x', 'a'n'b', 'c'dbo.'d'", {"SELECT '' 'x', 'a' 'b', 'c' 'd'"}},
    {"CREATE INDEX ON", {"CREATE INDEX ON"}, false},
    {"CREATE INDEX I ON", {"CREATE INDEX I ON"}, false},
    {"CREATE TABLE T(ID int IDENTITY, CONSTRAINT P PRIMARY)",
     {"CREATE TABLE T(ID INTEGER PRIMARY KEY AUTOINCREMENT, CONSTRAINT P UNIQUE)"},
     false},
    // Server-only statements vanish.
    {"EXEC  sp_addlogin N'u', 'p', 'DB','Spanish'", {}},
    {" EXEC sp_addsrvrolemember N'u',  setupadmin", {}},
    {" EXEC sp_grantdbaccess @loginame = 'u' , @name_in_db ='u'", {}},
    {" EXEC sp_addrolemember N'db_owner', N'u'", {}},
    {"EXEC sp_defaultdb 'u', 'DB'", {}},
    {"EXEC master..sp_droplogin 'u'", {}},
    {" GRANT DBA TO u WITH ADMIN OPTION", {}},
    {"CREATE LOGIN u WITH PASSWORD = 'p'", {}},
    {"CREATE USER u IDENTIFIED BY \"p\"", {}},
    {"USE QZ_ESTADISTICAS", {}},
    {"SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED", {}},
    {"SET NOCOUNT ON", {}},
    {"SET DATEFORMAT dmy", {}},
};

// Each output must match exactly and then prepare against the schema, or fail to prepare where
// sqliteAccepts is false; a case with no output has nothing to prepare.
TEST_F(SqlDialect, RewritesEachStatementIntoWhatSqliteRuns) {
    for (const auto& c : kRewrites) {
        const QString input = QString::fromUtf8(c.input);
        const QStringList out = RewriteStatementForSqlite(input, ctx_);
        EXPECT_EQ(out, c.output) << c.input;
        for (const QString& sql : out) {
            if (c.sqliteAccepts)
                EXPECT_EQ(PrepareError(sql), QString()) << sql.toStdString();
            else
                EXPECT_NE(PrepareError(sql), QString()) << sql.toStdString();
        }
    }
    // No case in the table is a transaction statement, so the depth must still be 0 after all of
    // them.
    EXPECT_EQ(depth_, 0);
}

// A batch skips the rewrites for statements that need none; each statement
// must come out of a batch as it comes out of the rewrites.
TEST_F(SqlDialect, BatchesRewriteEachStatementAlike) {
    // Only inputs that split into one statement are compared, since the batch rewrite splits
    // before rewriting.
    for (const auto& c : kRewrites) {
        const QString input = QString::fromUtf8(c.input);
        if (SplitBatch(input).size() != 1) continue;
        // A copy of the context with its own depth counter, so the batch rewrites leave the
        // fixture's depth_ untouched.
        int depth = 0;
        DialectContext ctx = ctx_;
        ctx.transactionDepth = &depth;
        // A statement that becomes several runs whole, in a transaction of its own.
        QStringList expected = c.output;
        // Outputs that already hold transaction control are not wrapped again.
        const bool controls = std::any_of(expected.begin(), expected.end(), [](const QString& s) {
            return s.startsWith(QLatin1String("BEGIN")) || s.startsWith(QLatin1String("COMMIT")) ||
                   s.startsWith(QLatin1String("ROLLBACK")) || s.startsWith(QLatin1String("SAVEPOINT")) ||
                   s.startsWith(QLatin1String("RELEASE"));
        });
        // e.g. the ALTER TABLE that adds two columns gives two statements, so the batch must give
        // BEGIN IMMEDIATE, both ALTERs, then COMMIT.
        if (expected.size() > 1 && !controls)
            expected = QStringList{"BEGIN IMMEDIATE"} + expected + QStringList{"COMMIT"};
        EXPECT_EQ(qz::sql::RewriteForSqlite(input, ctx), expected) << c.input;
    }
}

// Each expression is rewritten inside a SELECT and run; getdate returns 2020-01-05 10:30:15, so
// CONVERT(DATETIME, CONVERT(NVARCHAR, getdate(), 103), 103) goes through '05/01/2020' to midnight,
// and '1' + 2 adds to 3 because a number takes part.
TEST_F(SqlDialect, RewrittenFunctionsGiveTheServersValues) {
    const std::pair<const char*, const char*> cases[] = {
        {"CONVERT(NVARCHAR, '2020-01-05 10:30:15', 103)", "05/01/2020"},
        {"CONVERT(NVARCHAR, '2020-01-05 10:30:15', 3)", "05/01/20"},
        {"CONVERT(VARCHAR(8), '2020-01-05 10:30:15', 112)", "20200105"},
        {"CONVERT(NVARCHAR, '2020-01-05 10:30:15', 108)", "10:30:15"},
        {"CONVERT(NVARCHAR, '2020-01-05 10:30:15', 120)", "2020-01-05 10:30:15"},
        {"CONVERT(DATETIME, '05/01/20', 103)", "2020-01-05 00:00:00"},
        {"CONVERT(DATETIME, CONVERT(NVARCHAR, getdate(), 103), 103)", "2020-01-05 00:00:00"},
        {"CONVERT(DATETIME, '20200105', 112)", "2020-01-05 00:00:00"},
        {"CAST('05/01/2020' AS DATETIME)", "2020-01-05 00:00:00"},
        {"CONVERT(INT, '42')", "42"},
        {"CONVERT(VARCHAR(3), 'abcdef')", "abc"},
        {"CHARINDEX('n', 'SNX')", "2"},
        {"CHARINDEX('x', 'abcxabcx', 5)", "8"},
        {"CHARINDEX('z', 'abc', 2)", "0"},
        {"ISNULL(NULL, 'a')", "a"},
        {"'OT' + '-' + '0000000010'", "OT-0000000010"},
        {"CONVERT(NVARCHAR, 5) + '0'", "50"},
        {"'1' + 2", "3"},
        {"SUBSTRING('abcdef', 2, 3)", "bcd"},
    };
    // The expression is printed with a failure, since every query starts the same way.
    for (const auto& [expr, value] : cases)
        EXPECT_EQ(Query(QStringLiteral("SELECT ") + expr), QStringList{value}) << expr;
}

// The first BEGIN opens a real transaction and deeper ones open savepoints numbered by depth;
// COMMIT below the top releases one, the top COMMIT commits, COMMIT or ROLLBACK at depth 0 gives
// nothing, and ROLLBACK at any depth rolls everything back and sets the depth to 0.
TEST_F(SqlDialect, NestedTransactionsBecomeSavepoints) {
    const std::pair<const char*, QStringList> steps[] = {
        {"BEGIN TRANSACTION", {"BEGIN IMMEDIATE"}},
        {"BEGIN TRAN", {"SAVEPOINT sp1"}},
        {"BEGIN TRANSACTION nombre", {"SAVEPOINT sp2"}},
        {"COMMIT TRANSACTION", {"RELEASE sp2"}},
        {"COMMIT TRAN", {"RELEASE sp1"}},
        {"COMMIT WORK", {"COMMIT"}},
        {"COMMIT", {}},
        {"ROLLBACK TRANSACTION", {}},
        {"BEGIN TRANSACTION", {"BEGIN IMMEDIATE"}},
        {"BEGIN TRAN", {"SAVEPOINT sp1"}},
        {"ROLLBACK TRAN", {"ROLLBACK"}},
    };
    // The depth expected after each step, in the same order as steps.
    const int depths[] = {1, 2, 3, 2, 1, 0, 0, 0, 1, 2, 0};
    int i = 0;
    for (const auto& [statement, expected] : steps) {
        const QStringList out = RewriteStatementForSqlite(QString::fromUtf8(statement), ctx_);
        EXPECT_EQ(out, expected) << statement;
        EXPECT_EQ(depth_, depths[i++]) << statement;
        // Running each output keeps SQLite's own transaction state in step with the depth; e.g. a
        // COMMIT with no open transaction would make Exec fail.
        for (const QString& sql : out) EXPECT_TRUE(Exec(sql)) << sql.toStdString() << sqlite3_errmsg(db_);
    }
}

// Like the connection: rewrite one statement, run it, stop at the first failure.
TEST_F(SqlDialect, DepthStaysTrueWhenABatchStopsHalfway) {
    // The statements are separated by lone \r; the second INSERT names a table the schema lacks,
    // so it fails halfway through the transaction.
    const QString batch =
        "BEGIN TRANSACTION \r\rINSERT INTO AUX_ERR (Texto) VALUES ('a')\rINSERT INTO NoSuchTable "
        "VALUES (1)\rCOMMIT TRANSACTION\r";
    bool failed = false;
    // Each statement is rewritten only just before it runs, so the depth counts only the
    // statements that were reached.
    for (const QString& statement : SplitBatch(batch)) {
        for (const QString& sql : RewriteStatementForSqlite(statement, ctx_)) {
            failed = !Exec(sql);
            if (failed) break;
        }
        if (failed) break;
    }
    EXPECT_TRUE(failed);
    // The BEGIN was counted but the COMMIT never rewritten, so the depth stays 1 and SQLite still
    // has the transaction open (autocommit 0).
    EXPECT_EQ(depth_, 1);
    EXPECT_EQ(sqlite3_get_autocommit(db_), 0);
    // A ROLLBACK at depth 1 gives a plain ROLLBACK and resets the depth to 0.
    EXPECT_EQ(RewriteStatementForSqlite("ROLLBACK TRANSACTION", ctx_), QStringList{"ROLLBACK"});
    EXPECT_TRUE(Exec("ROLLBACK"));
    EXPECT_EQ(depth_, 0);
    // The rollback undid the first INSERT, so the table is empty again.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM AUX_ERR"), QStringList{"0"});
}

// Catalogue queries in the server's form are rewritten to read SQLite's own schema: names match in
// any case ('vt_x' is the view VT_X), nvarchar(4) reports length 4, an int column reports an empty
// (NULL) octet length, and a missing view or a table asked for as xtype 'V' gives no rows.
TEST_F(SqlDialect, CatalogueQueriesAreAnsweredBySqlite) {
    EXPECT_EQ(
        Query("SELECT CAST(table_name as varchar) AS Tabla  FROM INFORMATION_SCHEMA.TABLES WHERE (table_name "
              "like '%V_TA_%') ORDER BY 1"),
        (QStringList{"V_TA_STATUS", "V_TA_TAREAS", "V_TA_TIPOACEITES"}));
    EXPECT_EQ(Query("SELECT TABLE_TYPE FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME = 'vt_x'"),
              QStringList{"VIEW"});
    EXPECT_EQ(Query("SELECT sc.name as Nombre FROM sys.objects so INNER JOIN sys.columns sc ON "
                    "so.[object_id]=sc.[object_id] WHERE so.name='v_ta_tipoaceites'"),
              (QStringList{"CODIGO", "Descripcion"}));
    EXPECT_EQ(
        Query("SELECT sysobjects.name, syscomments.text FROM sysobjects INNER JOIN syscomments ON "
              "sysobjects.id = syscomments.id WHERE sysobjects.xtype = 'tr' and sysobjects.name = "
              "'FMT_V_TA_TIPOACEITES_Descripcion'"),
        QStringList{"FMT_V_TA_TIPOACEITES_Descripcion|CREATE TRIGGER FMT_V_TA_TIPOACEITES_Descripcion AFTER "
                    "INSERT ON V_TA_TIPOACEITES BEGIN SELECT 1; END"});
    EXPECT_EQ(
        Query("SELECT VIEW_DEFINITION From INFORMATION_SCHEMA.Views WHERE TABLE_NAME = 'SS_MA_CUENTAS'"),
        QStringList{});
    EXPECT_EQ(Query("SELECT VIEW_DEFINITION From INFORMATION_SCHEMA.Views WHERE TABLE_NAME = 'VT_X'"),
              QStringList{"CREATE VIEW VT_X AS SELECT CODIGO FROM V_TA_TIPOACEITES"});
    EXPECT_EQ(
        Query("SELECT COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, IS_NULLABLE FROM "
              "INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'V_TA_TIPOACEITES' AND COLUMN_NAME = 'codigo'"),
        QStringList{"CODIGO|nvarchar|4|NO"});
    EXPECT_EQ(Query("SELECT COLUMN_NAME, CHARACTER_OCTET_LENGTH FROM INFORMATION_SCHEMA.COLUMNS c WHERE "
                    "c.TABLE_NAME = 'V_TA_STATUS' ORDER BY ORDINAL_POSITION"),
              (QStringList{"codigoestado|2", "Descripcion|2147483646", "Color|"}));
    EXPECT_EQ(Query("SELECT name FROM sysobjects WHERE name = 'V_TA_STATUS' and xtype = 'U'"),
              QStringList{"V_TA_STATUS"});
    EXPECT_EQ(Query("SELECT name FROM dbo.sysobjects WHERE name = 'V_TA_STATUS' and xtype = 'V'"),
              QStringList{});
    EXPECT_EQ(Query("SELECT name FROM sys.tables WHERE name LIKE 'V_TA_T%' ORDER BY name"),
              (QStringList{"V_TA_TAREAS", "V_TA_TIPOACEITES"}));
    EXPECT_EQ(Query("SELECT c.name FROM syscolumns c INNER JOIN sysobjects o ON o.id = c.id WHERE o.name = "
                    "'V_TA_STATUS' ORDER BY c.colid"),
              (QStringList{"codigoestado", "Descripcion", "Color"}));
    EXPECT_EQ(Query("IF EXISTS (SELECT * FROM sysobjects WHERE id = OBJECT_ID(N'[dbo].[V_TA_STATUS]') AND "
                    "OBJECTPROPERTY(id, N'IsUserTable') = 1) SELECT 'si'"),
              QStringList{"si"});
    // VT_X is a view, so OBJECTPROPERTY with 'IsUserTable' is not 1 and the IF runs nothing.
    EXPECT_EQ(Query("IF EXISTS (SELECT * FROM sysobjects WHERE id = OBJECT_ID('VT_X') AND OBJECTPROPERTY(id, "
                    "'IsUserTable') = 1) SELECT 'si'"),
              QStringList{});
}

// In a batch, the sp_addrolemember call is dropped, DELETE gains FROM, the day-first date becomes
// ISO, and BEGIN/COMMIT become BEGIN IMMEDIATE/COMMIT, with the depth back at 0 afterwards.
TEST_F(SqlDialect, BatchRewriteDropsNoOpsAndKeepsOrder) {
    const QString batch =
        "BEGIN TRANSACTION \r\r EXEC sp_addrolemember N'db_owner', N'u'\rDELETE AUX_ERR WHERE "
        "ID = 1\rUPDATE V_MV_DIARIOS SET FECHA = '05/01/20' WHERE ID = 2\rCOMMIT TRANSACTION";
    EXPECT_EQ(qz::sql::RewriteForSqlite(batch, ctx_),
              (QStringList{"BEGIN IMMEDIATE", "DELETE FROM AUX_ERR WHERE ID = 1",
                           "UPDATE V_MV_DIARIOS SET FECHA = '2020-01-05 00:00:00' WHERE ID = 2", "COMMIT"}));
    EXPECT_EQ(depth_, 0);
}

// The token searches take any start: a search that found nothing (-1) and
// steps back from it starts before the first token.
TEST(SqlTokens, SearchesFromAnyStart) {
    // The tokens of " ON x" are whitespace, ON, whitespace and x at indices 0 to 3, so the
    // significant tokens are 1 and 3.
    const qz::sql::Tokens t = qz::sql::Tokenize(QStringLiteral(" ON x"));
    // Any start before the first token finds token 1, including -2, which is -1 stepped back once.
    for (int desde : {-5, -2, -1}) EXPECT_EQ(qz::sql::NextSig(t, desde), 1) << desde;
    // Starting from the last significant token finds nothing after it, which is -1.
    EXPECT_EQ(qz::sql::NextSig(t, 3), -1);
    // A start past the end searches back from the end and finds token 3.
    EXPECT_EQ(qz::sql::PrevSig(t, 99), 3);
    EXPECT_EQ(qz::sql::PrevSig(t, -3), -1);
}

}  // namespace
