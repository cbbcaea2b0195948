#include "platform/data/SqliteBackend.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QFileInfo>
#include <atomic>
#include <cctype>
#include <cstring>

#include "platform/data/Ado.h"
#include "platform/data/SqliteErrorMap.h"
#include "platform/data/SqliteFunctions.h"

namespace qz::ado {
namespace {

struct Stmt {
    sqlite3_stmt* s = nullptr;
    ~Stmt() { sqlite3_finalize(s); }
};

void Bind(sqlite3_stmt* s, int i, const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(s, i);
        return;
    }
    switch (v.typeId()) {
        case QMetaType::Bool:
            sqlite3_bind_int(s, i, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Short:
            sqlite3_bind_int64(s, i, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            sqlite3_bind_double(s, i, v.toDouble());
            break;
        case QMetaType::QDateTime:
        case QMetaType::QDate: {
            const QByteArray t = SqliteDateText(v).toUtf8();
            sqlite3_bind_text(s, i, t.constData(), t.size(), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            sqlite3_bind_blob(s, i, b.constData(), b.size(), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(s, i, t.constData(), t.size(), SQLITE_TRANSIENT);
        }
    }
}

QVariant ReadRaw(sqlite3_stmt* s, int i) {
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

// True for INSERT, UPDATE, DELETE and REPLACE (also after a WITH clause):
// the statements whose own rows sqlite3_changes counts.
bool WritesRows(const char* sql) {
    const QByteArray text = QByteArray::fromRawData(sql, static_cast<qsizetype>(std::strlen(sql)));
    qsizetype i = 0;
    for (;;) {  // blanks and comments before the first word
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (text.mid(i, 2) == "--") {
            i = text.indexOf('\n', i);
            if (i < 0) return false;
        } else if (text.mid(i, 2) == "/*") {
            i = text.indexOf("*/", i + 2);
            if (i < 0) return false;
            i += 2;
        } else {
            break;
        }
    }
    qsizetype j = i;
    while (j < text.size() && std::isalpha(static_cast<unsigned char>(text[j]))) ++j;
    const QByteArray word = text.mid(i, j - i).toUpper();
    if (word == "WITH") return true;  // a WITH ... SELECT returns rows, so never gets here
    return word == "INSERT" || word == "UPDATE" || word == "DELETE" || word == "REPLACE";
}

// Values SQLite already hands over in the type the column reads as.
bool AlreadyTyped(int type, const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::QString:
            return type == adVarWChar || type == adVarChar || type == adWChar || type == adChar ||
                   type == adLongVarWChar || type == adLongVarChar;
        case QMetaType::Double:
            return type == adDouble || type == adCurrency || type == adNumeric;
        case QMetaType::LongLong:
            return type == adBigInt;
        default:
            return false;
    }
}

// A column with no declared type (an expression) takes its type from its values.
void InferFromValues(ColumnInfo& c, const RowStore& rows, size_t index) {
    int type = 0;
    long width = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const QVariant v = rows.Value(r, index);
        if (!v.isValid()) continue;
        int t = adVarWChar;
        if (v.typeId() == QMetaType::LongLong) {
            const qlonglong n = v.toLongLong();
            t = (n >= INT32_MIN && n <= INT32_MAX) ? adInteger : adBigInt;
        } else if (v.typeId() == QMetaType::Double) {
            t = adDouble;
        } else if (v.typeId() == QMetaType::QByteArray) {
            t = adLongVarBinary;
        } else {
            width = std::max<long>(width, v.toString().size());
        }
        if (type == 0 || (type == adInteger && t == adBigInt) ||
            (t == adDouble && (type == adInteger || type == adBigInt)))
            type = t;
        else if (type != t && !(type == adBigInt && t == adInteger) && !(type == adDouble && t != adVarWChar))
            type = adVarWChar;
    }
    c.Type = type == 0 ? adVarWChar : type;
    c.DefinedSize = SizeFromValues(c.Type, width);
}

// How the values of a column are stored as they are read.
enum class Reading {
    AsText,     // a text type: texts stay as read
    AsInt,      // int, smallint, tinyint: integers as int
    AsDouble,   // double, money, numeric: numbers as double
    AsBigInt,   // bigint: integers as they are
    Raw,        // dates and expressions: every value as SQLite gives it
    Converted,  // anything else goes through ValueForType
};

Reading ReadingFor(const ColumnInfo& c) {
    // Dates stay as their stored text until a caller reads them: building a
    // local date-time is the dearest conversion there is. Expressions are
    // typed once their values show what they are.
    if (c.DefinedSize == -1 || IsDateType(c.Type)) return Reading::Raw;
    switch (c.Type) {
        case adVarWChar:
        case adVarChar:
        case adWChar:
        case adChar:
        case adLongVarWChar:
        case adLongVarChar:
            return Reading::AsText;
        case adInteger:
        case adSmallInt:
        case adUnsignedTinyInt:
        case adTinyInt:
            return Reading::AsInt;
        case adDouble:
        case adCurrency:
        case adNumeric:
            return Reading::AsDouble;
        case adBigInt:
            return Reading::AsBigInt;
        default:
            return Reading::Converted;
    }
}

// One value into the rows, as ValueForType would give it (dates and
// expressions raw). The common pairs of column and storage class are stored
// straight; the rest take the general way.
void ReadCell(sqlite3_stmt* s, int i, Reading how, int adoType, RowStore& rows) {
    const int storage = sqlite3_column_type(s, i);
    if (storage == SQLITE_NULL) return rows.AddNull();
    if (storage == SQLITE_TEXT && (how == Reading::AsText || how == Reading::Raw))
        return rows.AddUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                            static_cast<size_t>(sqlite3_column_bytes(s, i)));
    if (storage == SQLITE_INTEGER) {
        const sqlite3_int64 n = sqlite3_column_int64(s, i);
        if (how == Reading::AsInt) return rows.AddInt(static_cast<int>(n));
        if (how == Reading::AsDouble) return rows.AddDouble(static_cast<double>(n));
        if (how == Reading::AsBigInt || how == Reading::Raw) return rows.AddInt64(n);
    }
    if (storage == SQLITE_FLOAT && (how == Reading::AsDouble || how == Reading::Raw))
        return rows.AddDouble(sqlite3_column_double(s, i));
    const QVariant raw = ReadRaw(s, i);
    rows.Add(how == Reading::Raw ? raw : ValueForType(adoType, raw));
}

std::atomic<SqliteJournal> gJournal{SqliteJournal::Wal};

}  // namespace

void SetSqliteJournalForMeasurement(SqliteJournal journal) {
    gJournal = journal;
}

QStringList SqliteJournalPragmas() {
    // With a rollback journal every commit syncs the journal, then writes
    // and syncs the file, shutting readers out while it writes. Written
    // ahead, a commit is one sync of the log and readers go on reading.
    // FULL keeps that sync: a commit that returned survives a power cut.
    if (gJournal == SqliteJournal::Rollback)
        return {QStringLiteral("PRAGMA journal_mode=DELETE"), QStringLiteral("PRAGMA synchronous=FULL")};
    return {QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA synchronous=FULL")};
}

SqliteBackend::SqliteBackend(const QString& path) {
    name_ = QFileInfo(path).completeBaseName();
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        DbFailure f;
        f.Errors.push_back({kErrStatementRefused, rc,
                            QString::fromUtf8(db_ ? sqlite3_errmsg(db_) : "open failed"),
                            QStringLiteral("SQLite"), QString()});
        sqlite3_close(db_);
        db_ = nullptr;
        throw f;
    }
    sqlite3_extended_result_codes(db_, 1);
    RegisterSqliteFunctions(db_);
    sqlite3_busy_timeout(db_, 30000);
    sqlite3_exec(db_, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    // An in-memory or temporary database has no file name and nothing to sync.
    // A file another connection keeps locked stays in its journal mode.
    const char* file = sqlite3_db_filename(db_, "main");
    if (file && *file)
        for (const QString& pragma : SqliteJournalPragmas())
            sqlite3_exec(db_, pragma.toUtf8().constData(), nullptr, nullptr, nullptr);
}

SqliteBackend::~SqliteBackend() {
    Close();
}

void SqliteBackend::Close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteBackend::Fail(int rc) const {
    const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
    // A unique index made by CREATE UNIQUE INDEX refuses as the server's
    // index does (2601); a key or UNIQUE constraint as its constraint (2627).
    const QString index = UniqueIndexNamed(message);
    const int code = rc == SQLITE_CONSTRAINT_UNIQUE && index.isEmpty() ? SQLITE_CONSTRAINT_PRIMARYKEY : rc;
    DbFailure f;
    f.Errors.push_back({kErrStatementRefused, MapSqliteError(code, message),
                        MapSqliteMessage(message, code, index), QStringLiteral("SQLite"), QString()});
    throw f;
}

// The unique index over the columns a "UNIQUE constraint failed: T.a, T.b"
// names, as the server's message names it.
QString SqliteBackend::UniqueIndexNamed(const QString& message) const {
    static const QLatin1String failed("UNIQUE constraint failed: ");
    const qsizetype at = message.indexOf(failed);
    if (at < 0) return QString();
    QString table;
    QStringList columns;
    for (const QString& part : message.mid(at + failed.size()).split(QLatin1Char(','))) {
        table = part.section(QLatin1Char('.'), 0, 0).trimmed();
        columns << part.section(QLatin1Char('.'), 1).trimmed().toUpper();
    }
    Stmt list;
    if (sqlite3_prepare_v2(
            db_,
            "SELECT l.name, group_concat(upper(i.name)) FROM pragma_index_list(?1) l, "
            "pragma_index_info(l.name) i WHERE l.\"unique\" AND l.origin = 'c' GROUP BY l.name",
            -1, &list.s, nullptr) != SQLITE_OK)
        return QString();
    const QByteArray t = table.toUtf8();
    sqlite3_bind_text(list.s, 1, t.constData(), t.size(), SQLITE_TRANSIENT);
    while (sqlite3_step(list.s) == SQLITE_ROW) {
        QStringList own = ReadRaw(list.s, 1).toString().split(QLatin1Char(','));
        own.sort();
        columns.sort();
        if (own == columns) return ReadRaw(list.s, 0).toString();
    }
    return QString();
}

ColumnInfo SqliteBackend::DescribeColumn(void* p, int i) {
    auto* s = static_cast<sqlite3_stmt*>(p);
    const char* decl = sqlite3_column_decltype(s, i);
    ColumnInfo c = ColumnFromDeclaredType(QString::fromUtf8(sqlite3_column_name(s, i)),
                                          decl ? QString::fromUtf8(decl) : QString());
    if (!decl) c.DefinedSize = -1;  // decided from the values once the rows are read
    if (const char* t = sqlite3_column_table_name(s, i)) c.BaseTable = QString::fromUtf8(t);
    if (const char* o = sqlite3_column_origin_name(s, i)) c.BaseColumn = QString::fromUtf8(o);
    return c;
}

std::vector<ResultSet> SqliteBackend::Run(const QString& sql, const std::vector<QVariant>& params) {
    if (!db_)
        throw DbFailure{{{kErrObjectClosed, 0, QStringLiteral("La conexión está cerrada."),
                          QStringLiteral("SQLite"), QString()}}};
    std::vector<ResultSet> results;
    const QByteArray text = sql.toUtf8();
    // SQLite stops reading at a NUL, so the rest would be lost without a word.
    if (text.indexOf('\0') >= 0)
        throw DbFailure{{{kErrStatementRefused, kNativeSyntaxError,
                          QStringLiteral("La instrucción contiene un carácter nulo."),
                          QStringLiteral("SQLite"), QString()}}};
    const char* tail = text.constData();
    const char* end = tail + text.size();
    while (tail < end) {
        Stmt st;
        // The length counts the closing nul: without it SQLite copies the rest
        // of the text for every statement of a long batch.
        const int rc = sqlite3_prepare_v2(db_, tail, static_cast<int>(end - tail) + 1, &st.s, &tail);
        if (rc != SQLITE_OK) Fail(rc);
        if (!st.s) continue;  // blank or comment only
        for (int i = 0; i < static_cast<int>(params.size()) && i < sqlite3_bind_parameter_count(st.s); ++i)
            Bind(st.s, i + 1, params[i]);
        ResultSet r;
        const int ncol = sqlite3_column_count(st.s);
        r.HasColumns = ncol > 0;
        r.Rows = RowStore(static_cast<size_t>(ncol));
        std::vector<Reading> reading;
        for (int i = 0; i < ncol; ++i) {
            r.Columns.push_back(DescribeColumn(st.s, i));
            reading.push_back(ReadingFor(r.Columns.back()));
        }
        int step;
        while ((step = sqlite3_step(st.s)) == SQLITE_ROW)
            for (int i = 0; i < ncol; ++i) ReadCell(st.s, i, reading[i], r.Columns[i].Type, r.Rows);
        if (step != SQLITE_DONE) Fail(step);
        for (int i = 0; i < ncol; ++i) {
            auto& c = r.Columns[i];
            if (c.DefinedSize != -1) continue;
            InferFromValues(c, r.Rows, i);
            for (size_t row = 0; row < r.Rows.size(); ++row) {
                const QVariant raw = r.Rows.Value(row, i);
                if (!AlreadyTyped(c.Type, raw)) r.Rows.Set(row, i, ValueForType(c.Type, raw));
            }
        }
        // sqlite3_changes still counts the last INSERT, UPDATE or DELETE after
        // a statement that writes no rows of its own (CREATE TABLE, or a DROP
        // TABLE whose cascades delete rows elsewhere).
        if (!r.HasColumns) r.RowsAffected = WritesRows(sqlite3_sql(st.s)) ? sqlite3_changes(db_) : 0;
        results.push_back(std::move(r));
    }
    return results;
}

bool SqliteBackend::InTransaction() const {
    return db_ && !sqlite3_get_autocommit(db_);
}

long long SqliteBackend::LastIdentity() {
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

void SqliteBackend::SetTimeout(int seconds) {
    if (db_) sqlite3_busy_timeout(db_, seconds > 0 ? seconds * 1000 : 30000);
}

std::vector<ColumnInfo> SqliteBackend::TableColumns(const QString& table) {
    if (!db_) return {};
    Stmt st;
    if (sqlite3_prepare_v2(db_, "SELECT name, type, pk FROM pragma_table_info(?)", -1, &st.s, nullptr) !=
        SQLITE_OK)
        return {};
    const QByteArray t = table.toUtf8();
    sqlite3_bind_text(st.s, 1, t.constData(), t.size(), SQLITE_TRANSIENT);
    RowStore tableInfo(3);
    while (sqlite3_step(st.s) == SQLITE_ROW)
        for (int i = 0; i < 3; ++i) tableInfo.Add(ReadRaw(st.s, i));
    return SqliteTableColumns(table, tableInfo);
}

}  // namespace qz::ado
