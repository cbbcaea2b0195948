#include "platform/data/OdbcBackend.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <limits>

#include "platform/data/Ado.h"
#include "platform/data/OdbcDiagnostics.h"
#include "platform/data/SqlDialect.h"
#include "platform/data/SqliteBackend.h"
#include "platform/data/SqliteErrorMap.h"
#include "platform/data/SqliteFunctions.h"

// After Qt: the ODBC headers declare plain names (BOOL, CHAR ...).
#include <dlfcn.h>
#include <sql.h>
#include <sqlext.h>

namespace qz::ado {
namespace {

// Statement handle freed on every way out.
struct Statement {
    SQLHSTMT h = SQL_NULL_HSTMT;
    ~Statement() {
        if (h != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, h);
    }
};

SQLCHAR* Sql(const QByteArray& bytes) {
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(bytes.constData()));
}

QString InfoText(SQLHDBC dbc, SQLUSMALLINT what) {
    char buffer[512] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfo(dbc, what, buffer, sizeof buffer, &length))) return {};
    return QString::fromUtf8(buffer);
}

QString EngineFromDbmsName(const QString& dbms) {
    if (dbms.contains(QLatin1String("sqlite"), Qt::CaseInsensitive)) return QStringLiteral("SQLite");
    if (dbms.contains(QLatin1String("oracle"), Qt::CaseInsensitive)) return QStringLiteral("Oracle");
    return QStringLiteral("SQL Server");
}

// ADO type of an ODBC SQL type, for engines that report their own types.
int AdoTypeForSql(SQLSMALLINT sqlType, SQLULEN size, SQLSMALLINT digits) {
    switch (sqlType) {
        case SQL_INTEGER:
            return adInteger;
        case SQL_SMALLINT:
            return adSmallInt;
        case SQL_TINYINT:
            return adUnsignedTinyInt;
        case SQL_BIGINT:
            return adBigInt;
        case SQL_REAL:
            return adSingle;
        case SQL_FLOAT:
        case SQL_DOUBLE:
            return adDouble;
        case SQL_DECIMAL:
        case SQL_NUMERIC:  // money and smallmoney come as decimal(19,4) and decimal(10,4)
            return digits == 4 && (size == 19 || size == 10) ? adCurrency : adNumeric;
        case SQL_BIT:
            return adBoolean;
        case SQL_TYPE_TIMESTAMP:
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME:
        case SQL_TIMESTAMP:
        case SQL_DATE:
            return adDBTimeStamp;
        case SQL_CHAR:
            return adChar;
        case SQL_WCHAR:
            return adWChar;
        case SQL_VARCHAR:
            return adVarChar;
        case SQL_WVARCHAR:
            return adVarWChar;
        case SQL_LONGVARCHAR:
            return adLongVarChar;
        case SQL_WLONGVARCHAR:
            return adLongVarWChar;
        case SQL_BINARY:
            return adBinary;
        case SQL_VARBINARY:
            return adVarBinary;
        case SQL_LONGVARBINARY:
            return adLongVarBinary;
        case SQL_GUID:
            return adGUID;
        default:
            return adVarWChar;
    }
}

// Characters for texts, bytes for binaries, and ADO's own width for the
// fixed types (the widths the declared-type table gives the same types).
long DefinedSizeFor(int adoType, SQLULEN columnSize) {
    switch (adoType) {
        case adUnsignedTinyInt:
        case adTinyInt:
            return 1;
        case adSmallInt:
        case adBoolean:
            return 2;
        case adInteger:
        case adSingle:
            return 4;
        case adBigInt:
        case adDouble:
        case adCurrency:
            return 8;
        case adDBTimeStamp:
            return 16;
        case adNumeric:
            return 19;
        default:
            return static_cast<long>(std::min<SQLULEN>(columnSize, std::numeric_limits<int>::max()));
    }
}

// How a column's values are read from the driver.
enum class Fetch { Integer, Double, Text, Binary, Timestamp };

Fetch FetchFor(int adoType, bool sqlite) {
    switch (adoType) {
        case adSmallInt:
        case adInteger:
        case adTinyInt:
        case adUnsignedTinyInt:
        case adBigInt:
        case adBoolean:
            return Fetch::Integer;
        case adSingle:
        case adDouble:
        case adCurrency:
        case adNumeric:
            return Fetch::Double;
        case adBinary:
        case adVarBinary:
        case adLongVarBinary:
            return Fetch::Binary;
        // SQLite keeps dates as text; reading the text keeps what was stored.
        case adDate:
        case adDBDate:
        case adDBTimeStamp:
            return sqlite ? Fetch::Text : Fetch::Timestamp;
        default:
            return Fetch::Text;
    }
}

// Long texts and binaries arrive in pieces; each piece is appended.
QVariant ReadPieces(SQLHSTMT st, SQLUSMALLINT column, bool text, bool sqlite) {
    QByteArray data;
    char buffer[8192];
    const SQLLEN room = text ? sizeof buffer - 1 : sizeof buffer;  // a text piece ends with a NUL
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc =
            SQLGetData(st, column, text ? SQL_C_CHAR : SQL_C_BINARY, buffer, sizeof buffer, &indicator);
        if (rc == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(rc)) ThrowDiagnostics(SQL_HANDLE_STMT, st, sqlite);
        if (indicator == SQL_NULL_DATA) return {};
        data.append(buffer, indicator == SQL_NO_TOTAL || indicator > room ? room : indicator);
        if (rc == SQL_SUCCESS) break;
    }
    if (text) return QString::fromUtf8(data);
    return data;
}

QVariant ReadValue(SQLHSTMT st, SQLUSMALLINT column, Fetch kind, bool sqlite) {
    SQLLEN indicator = 0;
    SQLRETURN rc = SQL_SUCCESS;
    QVariant value;
    switch (kind) {
        case Fetch::Integer: {
            SQLBIGINT v = 0;
            rc = SQLGetData(st, column, SQL_C_SBIGINT, &v, 0, &indicator);
            value = static_cast<qlonglong>(v);
            break;
        }
        case Fetch::Double: {
            double v = 0;
            rc = SQLGetData(st, column, SQL_C_DOUBLE, &v, 0, &indicator);
            value = v;
            break;
        }
        case Fetch::Timestamp: {
            SQL_TIMESTAMP_STRUCT ts{};
            rc = SQLGetData(st, column, SQL_C_TYPE_TIMESTAMP, &ts, sizeof ts, &indicator);
            value = QDateTime(QDate(ts.year, ts.month, ts.day),
                              QTime(ts.hour, ts.minute, ts.second, static_cast<int>(ts.fraction / 1000000)));
            break;
        }
        case Fetch::Text:
        case Fetch::Binary:
            return ReadPieces(st, column, kind == Fetch::Text, sqlite);
    }
    if (!SQL_SUCCEEDED(rc)) ThrowDiagnostics(SQL_HANDLE_STMT, st, sqlite);
    return indicator == SQL_NULL_DATA ? QVariant() : value;
}

QString ColumnText(SQLHSTMT st, SQLUSMALLINT column, SQLUSMALLINT field) {
    char buffer[512] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLColAttribute(st, column, field, buffer, sizeof buffer, &length, nullptr)))
        return {};
    return QString::fromUtf8(buffer);
}

// A SQLite column without a declared type (an expression): typed from its
// values, the way the embedded back end types it.
void TypeFromValues(ColumnInfo& c, const RowStore& rows, size_t index) {
    long width = 0;
    bool wide = false;
    for (size_t r = 0; r < rows.size(); ++r) {
        const QVariant v = rows.Value(r, index);
        if (v.typeId() == QMetaType::QString) width = std::max<long>(width, v.toString().size());
        if (v.typeId() == QMetaType::LongLong)
            wide = wide || v.toLongLong() > std::numeric_limits<int>::max() ||
                   v.toLongLong() < std::numeric_limits<int>::min();
    }
    if (c.Type == adInteger && wide) c.Type = adBigInt;
    c.DefinedSize = SizeFromValues(c.Type, width);
}

// Values bound to "?" markers; they must outlive SQLExecute.
struct BoundValue {
    QByteArray bytes;
    SQLBIGINT integer = 0;
    double real = 0;
    unsigned char bit = 0;
    SQL_TIMESTAMP_STRUCT stamp{};
    SQLLEN indicator = 0;
};

SQL_TIMESTAMP_STRUCT StampOf(const QDateTime& dt) {
    SQL_TIMESTAMP_STRUCT ts{};
    ts.year = static_cast<SQLSMALLINT>(dt.date().year());
    ts.month = static_cast<SQLUSMALLINT>(dt.date().month());
    ts.day = static_cast<SQLUSMALLINT>(dt.date().day());
    ts.hour = static_cast<SQLUSMALLINT>(dt.time().hour());
    ts.minute = static_cast<SQLUSMALLINT>(dt.time().minute());
    ts.second = static_cast<SQLUSMALLINT>(dt.time().second());
    ts.fraction = static_cast<SQLUINTEGER>(dt.time().msec()) * 1000000u;
    return ts;
}

SQLRETURN BindOne(SQLHSTMT st, SQLUSMALLINT n, const QVariant& v, BoundValue& b, bool sqlite) {
    constexpr SQLLEN kLongAfter = 8000;  // longer values go as long data
    if (!v.isValid() || v.isNull()) {
        b.indicator = SQL_NULL_DATA;
        // A typed null avoids refused implicit conversions (varchar to varbinary ...).
        SQLSMALLINT type = SQL_VARCHAR, digits = 0, nullable = 0;
        SQLULEN size = 1;
        if (!SQL_SUCCEEDED(SQLDescribeParam(st, n, &type, &size, &digits, &nullable))) {
            type = SQL_VARCHAR;
            size = 1;
            digits = 0;
        }
        return SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_CHAR, type, size ? size : 1, digits, nullptr, 0,
                                &b.indicator);
    }
    switch (v.typeId()) {
        case QMetaType::Bool:
            b.bit = v.toBool() ? 1 : 0;
            return SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_BIT, SQL_BIT, 1, 0, &b.bit, 0, nullptr);
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            b.integer = v.toLongLong();
            return SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 19, 0, &b.integer, 0,
                                    nullptr);
        case QMetaType::Double:
        case QMetaType::Float:
            b.real = v.toDouble();
            return SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, &b.real, 0,
                                    nullptr);
        case QMetaType::QDateTime:
        case QMetaType::QDate:
            if (sqlite) return BindOne(st, n, SqliteDateText(v), b, sqlite);
            b.stamp = StampOf(v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime());
            return SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 23, 3,
                                    &b.stamp, sizeof b.stamp, nullptr);
        case QMetaType::QByteArray:
            b.bytes = v.toByteArray();
            b.indicator = b.bytes.size();
            return SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_BINARY,
                                    b.indicator > kLongAfter ? SQL_LONGVARBINARY : SQL_VARBINARY,
                                    std::max<SQLLEN>(b.indicator, 1), 0, b.bytes.data(), b.indicator,
                                    &b.indicator);
        default:
            b.bytes = v.toString().toUtf8();
            b.indicator = b.bytes.size();
            return SQLBindParameter(
                st, n, SQL_PARAM_INPUT, SQL_C_CHAR, b.indicator > kLongAfter ? SQL_LONGVARCHAR : SQL_VARCHAR,
                std::max<SQLLEN>(b.indicator, 1), 0, b.bytes.data(), b.indicator, &b.indicator);
    }
}

// "dbo.[Table]" -> schema "dbo", table "Table".
std::pair<QString, QString> SplitTableName(const QString& table) {
    QString bare = table;
    bare.remove(QLatin1Char('[')).remove(QLatin1Char(']')).remove(QLatin1Char('"'));
    const int dot = bare.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return {QString(), bare.trimmed()};
    return {bare.left(dot).section(QLatin1Char('.'), -1).trimmed(), bare.mid(dot + 1).trimmed()};
}

QString ExtensionPath() {
    const QString name = QStringLiteral("libqzsqliteext.so");
    if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
        if (QFileInfo::exists(beside)) return beside;
    }
    return name;
}

// The driver loaded the extension into this process: hand it the program's
// clock so that getdate() reads the same time as on an embedded connection.
void FollowProgramClock(const QString& extensionPath) {
    void* module = dlopen(QFile::encodeName(extensionPath).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!module) return;
    using SetNow = void (*)(void (*)(char*, size_t));
    if (auto set = reinterpret_cast<SetNow>(dlsym(module, "qzsqliteext_set_now"))) set(&qz::NowSqlText);
    dlclose(module);  // drops only the reference taken here
}

}  // namespace

void* AllocateHandle(short handleType, void* parent) {
    SQLHANDLE handle = SQL_NULL_HANDLE;
    const SQLRETURN rc = SQLAllocHandle(handleType, parent, &handle);
    if (SQL_SUCCEEDED(rc)) return handle;
    // A refused connection handle leaves its records on the environment; an
    // environment that could not be had, or a parent that is no handle, leaves none.
    const bool records = handleType == SQL_HANDLE_DBC && rc == SQL_ERROR;
    throw ConnectionFailure(SQL_HANDLE_ENV, records ? parent : SQL_NULL_HANDLE);
}

OdbcBackend::OdbcBackend(const QString& connectionString) {
    env_ = AllocateHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
    SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    try {
        dbc_ = AllocateHandle(SQL_HANDLE_DBC, env_);
    } catch (const DbFailure&) {
        Close();
        throw;
    }
    const auto dbc = static_cast<SQLHDBC>(dbc_);
    const QByteArray text = connectionString.toUtf8();
    SQLCHAR completed[1024];
    SQLSMALLINT completedLength = 0;
    const SQLRETURN rc = SQLDriverConnect(dbc, nullptr, Sql(text), SQL_NTS, completed, sizeof completed,
                                          &completedLength, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        const DbFailure failure = ConnectionFailure(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, static_cast<SQLHENV>(env_));
        dbc_ = env_ = nullptr;
        throw failure;
    }
    engine_ = EngineFromDbmsName(InfoText(dbc, SQL_DBMS_NAME));
    databaseName_ = InfoText(dbc, SQL_DATABASE_NAME);
    if (IsSqlite()) {
        // The driver names the file; the embedded back end names the database by its base name.
        databaseName_ = QFileInfo(databaseName_).completeBaseName();
        RequireExtension(connectionString);
        SetJournal();
    }
}

OdbcBackend::~OdbcBackend() {
    Close();
}

void OdbcBackend::Close() {
    if (AutocommitOff()) {  // a server refuses to disconnect inside a transaction
        try {
            EndTransaction(false);
        } catch (const DbFailure&) {  // the disconnection undoes it all the same
        }
    }
    if (dbc_) {
        SQLDisconnect(static_cast<SQLHDBC>(dbc_));
        SQLFreeHandle(SQL_HANDLE_DBC, static_cast<SQLHDBC>(dbc_));
    }
    if (env_) SQLFreeHandle(SQL_HANDLE_ENV, static_cast<SQLHENV>(env_));
    dbc_ = env_ = nullptr;
}

// The driver only warns on its error stream when an extension does not load;
// without it every statement using the collation QZ would fail later, so the
// connection is refused here instead.
void OdbcBackend::RequireExtension(const QString& connectionString) {
    static const QRegularExpression loadExt(QStringLiteral("(?:^|;)\\s*LoadExt\\s*=\\s*([^;]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto match = loadExt.match(connectionString);
    if (!match.hasMatch()) return;
    const QString path = match.captured(1).trimmed();
    try {
        Execute(QStringLiteral("SELECT len('x') COLLATE QZ"), {});
    } catch (const DbFailure&) {
        Close();
        throw FailureWith(QStringLiteral("No se pudo cargar la extensión SQLite %1").arg(path));
    }
    FollowProgramClock(path);
}

// The journal settings of the embedded back end, whatever the connection
// string asked of the driver; a database without a file is left alone.
void OdbcBackend::SetJournal() {
    const auto list =
        Execute(QStringLiteral("SELECT file FROM pragma_database_list WHERE name = 'main'"), {});
    if (list.empty() || list.front().Rows.empty() || list.front().Rows.front().front().toString().isEmpty())
        return;
    for (const QString& pragma : SqliteJournalPragmas()) {
        try {
            Execute(pragma, {});
        } catch (const DbFailure&) {  // a file another connection keeps locked stays as it is
        }
    }
}

void OdbcBackend::Fail(short handleType, void* handle) const {
    ThrowDiagnostics(handleType, handle, IsSqlite());
}

std::vector<ResultSet> OdbcBackend::Run(const QString& sql, const std::vector<QVariant>& params) {
    declared_.clear();  // a previous statement may have changed the schema
    return Execute(sql, params);
}

std::vector<ResultSet> OdbcBackend::Execute(const QString& sql, const std::vector<QVariant>& params) {
    if (!dbc_)
        throw DbFailure{
            {{kErrObjectClosed, 0, QStringLiteral("La conexión está cerrada."), kOdbcProvider, QString()}}};
    Statement st;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(dbc_), &st.h)))
        Fail(SQL_HANDLE_DBC, dbc_);
    if (timeout_ > 0)  // drivers without a query time-out just decline it
        SQLSetStmtAttr(st.h, SQL_ATTR_QUERY_TIMEOUT,
                       reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(timeout_)), 0);
    const QByteArray text = sql.toUtf8();
    SQLRETURN rc;
    if (params.empty()) {
        rc = SQLExecDirect(st.h, Sql(text), SQL_NTS);
    } else {
        if (!SQL_SUCCEEDED(SQLPrepare(st.h, Sql(text), SQL_NTS))) Fail(SQL_HANDLE_STMT, st.h);
        SQLSMALLINT markers = static_cast<SQLSMALLINT>(params.size());
        if (!SQL_SUCCEEDED(SQLNumParams(st.h, &markers))) markers = static_cast<SQLSMALLINT>(params.size());
        const size_t count =
            std::min<size_t>(params.size(), static_cast<size_t>(std::max<SQLSMALLINT>(markers, 0)));
        std::vector<BoundValue> values(count);
        for (size_t i = 0; i < count; ++i)
            if (!SQL_SUCCEEDED(
                    BindOne(st.h, static_cast<SQLUSMALLINT>(i + 1), params[i], values[i], IsSqlite())))
                Fail(SQL_HANDLE_STMT, st.h);
        rc = SQLExecute(st.h);
    }
    if (rc == SQL_ERROR || rc == SQL_INVALID_HANDLE || rc == SQL_NEED_DATA) Fail(SQL_HANDLE_STMT, st.h);
    if (rc == SQL_NO_DATA) {  // a searched update or delete that touched no row
        std::vector<ResultSet> results(1);
        results.front().RowsAffected = 0;
        const SQLRETURN more = SQLMoreResults(st.h);
        if (more == SQL_ERROR) Fail(SQL_HANDLE_STMT, st.h);
        if (SQL_SUCCEEDED(more)) {
            auto rest = ReadResults(st.h);
            results.insert(results.end(), rest.begin(), rest.end());
        }
        return results;
    }
    return ReadResults(st.h);
}

// Every result of a batch, in order, until the driver has no more.
std::vector<ResultSet> OdbcBackend::ReadResults(void* stmt) {
    std::vector<ResultSet> results;
    for (;;) {
        results.push_back(ReadResult(stmt));
        const SQLRETURN rc = SQLMoreResults(static_cast<SQLHSTMT>(stmt));
        if (rc == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(rc)) Fail(SQL_HANDLE_STMT, stmt);
    }
    return results;
}

ResultSet OdbcBackend::ReadResult(void* stmt) {
    auto* st = static_cast<SQLHSTMT>(stmt);
    ResultSet r;
    SQLSMALLINT columns = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(st, &columns))) Fail(SQL_HANDLE_STMT, st);
    if (columns <= 0) {
        SQLLEN count = -1;
        if (!SQL_SUCCEEDED(SQLRowCount(st, &count))) count = -1;
        r.RowsAffected = count;
        return r;
    }
    r.HasColumns = true;
    r.Rows = RowStore(static_cast<size_t>(columns));
    std::vector<Fetch> fetch;
    std::vector<bool> fromValues;
    for (SQLSMALLINT i = 1; i <= columns; ++i) {
        bool byValues = false;
        r.Columns.push_back(DescribeColumn(st, i, byValues));
        fetch.push_back(FetchFor(r.Columns.back().Type, IsSqlite()));
        fromValues.push_back(byValues);
    }
    for (;;) {
        const SQLRETURN rc = SQLFetch(st);
        if (rc == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(rc)) Fail(SQL_HANDLE_STMT, st);
        for (SQLSMALLINT i = 0; i < columns; ++i)
            r.Rows.Add(ReadValue(st, static_cast<SQLUSMALLINT>(i + 1), fetch[i], IsSqlite()));
    }
    for (size_t i = 0; i < r.Columns.size(); ++i) {
        if (fromValues[i]) TypeFromValues(r.Columns[i], r.Rows, i);
        for (size_t row = 0; row < r.Rows.size(); ++row)
            r.Rows.Set(row, i, ValueForType(r.Columns[i].Type, r.Rows.Value(row, i)));
    }
    return r;
}

ColumnInfo OdbcBackend::DescribeColumn(void* stmt, int index, bool& typeFromValues) {
    auto* st = static_cast<SQLHSTMT>(stmt);
    const auto column = static_cast<SQLUSMALLINT>(index);
    std::vector<SQLCHAR> name(256);
    SQLSMALLINT nameLength = 0, sqlType = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    if (!SQL_SUCCEEDED(SQLDescribeCol(st, column, name.data(), static_cast<SQLSMALLINT>(name.size()),
                                      &nameLength, &sqlType, &size, &digits, &nullable)))
        Fail(SQL_HANDLE_STMT, st);
    if (nameLength >= static_cast<SQLSMALLINT>(name.size())) {
        name.resize(nameLength + 1);
        SQLDescribeCol(st, column, name.data(), static_cast<SQLSMALLINT>(name.size()), &nameLength, &sqlType,
                       &size, &digits, &nullable);
    }
    ColumnInfo c;
    c.Name = QString::fromUtf8(reinterpret_cast<const char*>(name.data()));
    c.BaseTable = ColumnText(st, column, SQL_DESC_BASE_TABLE_NAME);
    if (c.BaseTable.isEmpty()) c.BaseTable = ColumnText(st, column, SQL_DESC_TABLE_NAME);
    c.BaseColumn = ColumnText(st, column, SQL_DESC_BASE_COLUMN_NAME);
    if (c.BaseColumn.isEmpty()) c.BaseColumn = c.Name;
    c.Type = AdoTypeForSql(sqlType, size, digits);
    c.DefinedSize = DefinedSizeFor(c.Type, size);
    if (!IsSqlite()) return c;

    // The SQLite driver types a column from its declared type, losing the
    // national and fixed-width kinds (NVARCHAR, CHAR, MONEY... all read as
    // VARCHAR) but keeping the declared name and length: typed from those,
    // as the embedded back end types the same declaration.
    const QString typeName = ColumnText(st, column, SQL_DESC_TYPE_NAME);
    if (c.BaseTable.isEmpty() || typeName.isEmpty()) {  // an expression
        typeFromValues = true;
        if (c.Type != adInteger && c.Type != adBigInt && c.Type != adDouble && c.Type != adSingle &&
            c.Type != adVarBinary && c.Type != adBinary && c.Type != adLongVarBinary)
            c.Type = adVarWChar;
        if (c.Type == adBigInt) c.Type = adInteger;
        if (c.Type == adSingle) c.Type = adDouble;
        if (c.Type == adBinary || c.Type == adVarBinary) c.Type = adLongVarBinary;
        return c;
    }
    const ColumnInfo reported = ColumnFromDeclaredType(
        c.Name, QStringLiteral("%1(%2)").arg(typeName).arg(static_cast<qulonglong>(size)));
    c.Type = reported.Type;
    c.DefinedSize = reported.DefinedSize;
    // A column read under its own name takes the table's declaration (which
    // keeps a length the driver does not report, such as a bare NVARCHAR).
    // Under another name (an alias, a view's column) the driver does not say
    // which column it reads, so it is left unwritable, like an expression.
    bool declaredHere = false;
    for (const auto& declared : DeclaredColumns(c.BaseTable))
        if (declared.Name.compare(c.Name, Qt::CaseInsensitive) == 0 && declared.Type == reported.Type) {
            declaredHere = true;
            c.DefinedSize = declared.DefinedSize;
            c.BaseColumn = declared.Name;
        }
    if (!declaredHere) c.BaseTable.clear();
    return c;
}

const std::vector<ColumnInfo>& OdbcBackend::DeclaredColumns(const QString& table) {
    const QString key = table.toUpper();
    auto it = declared_.find(key);
    if (it == declared_.end()) {
        it = declared_.insert(key, {});  // placed first: reading the catalogue describes columns too
        auto columns = SqliteTableColumns(table);
        it = declared_.insert(key, std::move(columns));
    }
    return it.value();
}

long long OdbcBackend::LastIdentity() {
    // The identity of this session's last insert, whatever batch made it:
    // SCOPE_IDENTITY() would only see inserts of its own batch.
    QString sql;
    if (engine_ == QLatin1String("SQLite"))
        sql = QStringLiteral("SELECT last_insert_rowid()");
    else if (engine_ == QLatin1String("SQL Server"))
        sql = QStringLiteral("SELECT @@IDENTITY");
    else
        return 0;  // Oracle fills keys from sequences; there is no session identity to read
    const auto results = Execute(sql, {});
    if (results.empty() || results.front().Rows.empty()) return 0;
    return results.front().Rows.front().front().toLongLong();
}

std::vector<ColumnInfo> OdbcBackend::TableColumns(const QString& table) {
    return IsSqlite() ? SqliteTableColumns(table) : CatalogTableColumns(table);
}

std::vector<ColumnInfo> OdbcBackend::SqliteTableColumns(const QString& table) {
    const auto results = Execute(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"),
                                 {SplitTableName(table).second});
    if (results.empty()) return {};
    return ado::SqliteTableColumns(table, results.front().Rows);
}

// The driver's catalogue: SQLColumns for the columns, SQLPrimaryKeys for the key.
std::vector<ColumnInfo> OdbcBackend::CatalogTableColumns(const QString& table) {
    if (!dbc_) return {};
    // Named, not bound: the lambdas below capture them (clang 14 cannot capture a structured binding).
    const std::pair<QString, QString> nombres = SplitTableName(table);
    const QString& schema = nombres.first;
    const QString& bare = nombres.second;
    // SQLColumns reads its names as patterns, where "_" is a wildcard.
    const QString escape = InfoText(static_cast<SQLHDBC>(dbc_), SQL_SEARCH_PATTERN_ESCAPE);
    auto pattern = [&](const QString& name) {
        if (escape.isEmpty()) return name;
        QString out;
        for (const QChar ch : name) {
            if (ch == u'_' || ch == u'%' || escape == ch) out += escape;
            out += ch;
        }
        return out;
    };
    auto catalogue = [&](bool keys) {
        const QByteArray schemaText = (keys ? schema : pattern(schema)).toUtf8();
        const QByteArray tableText = (keys ? bare : pattern(bare)).toUtf8();
        Statement st;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(dbc_), &st.h)))
            return ResultSet{};
        SQLCHAR* schemaArg = schema.isEmpty() ? nullptr : Sql(schemaText);
        const SQLSMALLINT schemaLength = schema.isEmpty() ? 0 : SQL_NTS;
        const SQLRETURN rc =
            keys ? SQLPrimaryKeys(st.h, nullptr, 0, schemaArg, schemaLength, Sql(tableText), SQL_NTS)
                 : SQLColumns(st.h, nullptr, 0, schemaArg, schemaLength, Sql(tableText), SQL_NTS, nullptr, 0);
        if (!SQL_SUCCEEDED(rc)) Fail(SQL_HANDLE_STMT, st.h);
        return ReadResult(st.h);
    };
    const ResultSet columns = catalogue(false);
    const ResultSet keys = catalogue(true);
    std::vector<ColumnInfo> cols;
    for (size_t r = 0; r < columns.Rows.size(); ++r) {  // 3 name, 4 SQL type, 5 type name, 6 size, 8 digits
        const auto row = columns.Rows[r];
        ColumnInfo c;
        c.Name = row[3].toString();
        c.Type = AdoTypeForSql(static_cast<SQLSMALLINT>(row[4].toInt()), row[6].toULongLong(),
                               static_cast<SQLSMALLINT>(row[8].toInt()));
        c.DefinedSize =
            DefinedSizeFor(c.Type, static_cast<SQLULEN>(std::max<qlonglong>(row[6].toLongLong(), 0)));
        c.BaseTable = bare;
        c.BaseColumn = c.Name;
        c.IsIdentity = row[5].toString().contains(QLatin1String("identity"), Qt::CaseInsensitive);
        for (size_t k = 0; k < keys.Rows.size(); ++k)
            if (keys.Rows.Value(k, 3).toString().compare(c.Name, Qt::CaseInsensitive) == 0) c.IsKey = true;
        cols.push_back(c);
    }
    return cols;
}

QString SqliteOdbcConnectionString(const QString& dbFile) {
    // FKSupport and Timeout give what the embedded back end sets on its own
    // connection: enforced foreign keys and a 30-second wait on a locked file.
    return QStringLiteral("DRIVER=SQLite3;Database=%1;LoadExt=%2;FKSupport=1;Timeout=30000;")
        .arg(dbFile, ExtensionPath());
}

ConnectionPtr Connection::OpenOdbc(const QString& connectionString) {
    return std::make_shared<Connection>(std::make_unique<OdbcBackend>(connectionString));
}

}  // namespace qz::ado
