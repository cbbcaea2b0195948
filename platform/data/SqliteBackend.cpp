#include "platform/data/SqliteBackend.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <iterator>
#include <thread>
#include <utility>

#include "platform/data/Ado.h"
#include "platform/data/SqliteErrorMap.h"
#include "platform/data/SqliteFileCopy.h"
#include "platform/data/SqliteFileFaults.h"
#include "platform/data/SqliteFunctions.h"
#include "platform/data/SqliteLogHeaders.h"
#include "platform/data/SqliteValues.h"

namespace qz::ado {
namespace {

struct Stmt {
    sqlite3_stmt* s = nullptr;
    ~Stmt() { sqlite3_finalize(s); }
};

// The first word of a statement's text, upper case, past blanks and
// comments; cut at a length no word looked for reaches. Kept in one number,
// its letters' bytes: it is asked of every statement of a batch.
struct Word {
    std::uint64_t letters = 0;
    static constexpr std::uint64_t Of(const char* word) {
        std::uint64_t packed = 0;
        for (int i = 0; i < 8 && word[i]; ++i)
            packed |= std::uint64_t{static_cast<unsigned char>(word[i])} << (8 * i);
        return packed;
    }
    bool operator==(const char* other) const { return letters == Of(other); }
};

// ASCII only, without the locale's tables: a statement's keywords are ASCII.
bool Blank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

Word FirstWord(const char* sql) {
    const char* p = sql;
    for (;;) {  // blanks and comments before the first word
        while (Blank(*p)) ++p;
        if (p[0] == '-' && p[1] == '-') {
            p = std::strchr(p, '\n');
            if (!p) return {};
        } else if (p[0] == '/' && p[1] == '*') {
            p = std::strstr(p + 2, "*/");
            if (!p) return {};
            p += 2;
        } else {
            break;
        }
    }
    Word w;
    for (int i = 0; i < 8; ++i) {
        const char upper = static_cast<char>(p[i] & ~0x20);
        if (upper < 'A' || upper > 'Z') break;
        w.letters |= std::uint64_t{static_cast<unsigned char>(upper)} << (8 * i);
    }
    return w;
}

// True for INSERT, UPDATE, DELETE and REPLACE (also after a WITH clause):
// the statements whose own rows sqlite3_changes counts.
bool WritesRows(const Word& word) {
    if (word == "WITH") return true;  // a WITH ... SELECT returns rows, so never gets here
    return word == "INSERT" || word == "UPDATE" || word == "DELETE" || word == "REPLACE";
}

bool ChangesSchema(const Word& word) {
    return word == "CREATE" || word == "ALTER" || word == "DROP" || word == "ATTACH" || word == "DETACH";
}

// A PRAGMA that writes the log into the file (a checkpoint, or a journal
// other than the log, which begins with one).
bool RunsCheckpoint(const char* sql) {
    const QByteArray text = QByteArray(sql).toLower();
    return text.contains("wal_checkpoint") || text.contains("journal_mode");
}

// Nothing but blanks and semicolons from `p` to `end`.
bool OnlyBlanks(const char* p, const char* end) {
    for (; p < end; ++p)
        if (!std::isspace(static_cast<unsigned char>(*p)) && *p != ';') return false;
    return true;
}

// A kept statement goes back to its first step with no value bound.
struct Rewind {
    sqlite3_stmt* s;
    ~Rewind() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

// A statement of a kept rewrite found the schema moved before it did anything.
struct SchemaMoved {};

std::atomic<SqliteJournal> gJournal{SqliteJournal::Wal};
std::atomic<LockWaitNotice> gLockWaitNotice{nullptr};

}  // namespace

void SetLockWaitNotice(LockWaitNotice notice) {
    gLockWaitNotice = notice;
}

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

SqliteBackend::SqliteBackend(const QString& path, bool create) {
    const auto over = qScopeGuard([this] { EndLockWait(); });
    name_ = QFileInfo(path).completeBaseName();
    const int rc = sqlite3_open_v2(
        path.toUtf8().constData(), &db_,
        SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX, SqliteNotingVfs());
    if (rc != SQLITE_OK) {
        DbFailure f;
        if (IsSqliteFileFault(rc))
            f = SqliteFileFailure(SqliteFaultAsTold(db_, rc), QFileInfo(path).absoluteFilePath());
        else
            f.Errors.push_back({kErrStatementRefused, rc,
                                QString::fromUtf8(db_ ? sqlite3_errmsg(db_) : "open failed"),
                                QStringLiteral("SQLite"), QString()});
        sqlite3_close(db_);
        db_ = nullptr;
        throw f;
    }
    sqlite3_extended_result_codes(db_, 1);
    RegisterSqliteFunctions(db_);
    sqlite3_busy_handler(db_, &SqliteBackend::OnBusy, this);
    sqlite3_rollback_hook(db_, &SqliteBackend::OnRollback, this);
    sqlite3_commit_hook(db_, &SqliteBackend::OnCommit, this);
    sqlite3_wal_hook(db_, &SqliteBackend::OnLogWritten, this);
    sqlite3_exec(db_, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    // A save's pages stay in memory until it commits, however many: the
    // engine would otherwise write some into the log before the commit's
    // look, and begin a new run of it there, on whatever file is then under
    // the name, with nobody the wiser (the look would come too late, and the
    // run would go unnoted for the other stations).
    sqlite3_exec(db_, "PRAGMA cache_spill=OFF", nullptr, nullptr, nullptr);
    // An in-memory or temporary database has no file name and nothing to sync.
    // A file another connection keeps locked stays in its journal mode.
    const char* file = sqlite3_db_filename(db_, "main");
    if (file && *file)
        for (const QString& pragma : SqliteJournalPragmas())
            sqlite3_exec(db_, pragma.toUtf8().constData(), nullptr, nullptr, nullptr);
    beforeCommit_ = {};  // a commit of those settings that wrote nothing into the log
    // The journal's setting has opened the log, unless the file is new: the
    // file is seen as it is now, to be told from a copy put there later.
    FileMovedAway();
    FileWrittenOver();
}

QString SqliteBackend::FilePath() const {
    return db_ ? SqliteFilePath(db_) : QString();
}

bool SqliteBackend::CopyHolds(const QString& copy) {
    const auto over = qScopeGuard([this] { EndLockWait(); });
    return db_ && !FilePath().isEmpty() && SqliteCopyHolds(db_, copy);
}

void SqliteBackend::KeepLogOnClose() {
    // The last connection's close would otherwise write the log's pages into
    // the file and delete the log and its index.
    if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

SqliteBackend::~SqliteBackend() {
    Close();
}

void SqliteBackend::Close() {
    const auto over = qScopeGuard([this] { EndLockWait(); });  // the look below may wait
    kept_.Forget();
    sqlite3_finalize(schemaVersion_);
    schemaVersion_ = nullptr;
    sqlite3_finalize(castReal_);
    castReal_ = nullptr;
    beforeCommit_ = {};
    readSnapshot_ = false;
    snapshotLost_ = false;
    if (db_) {
        // The last connection's close writes the log into the file: never
        // into a file found written over.
        if (FileMovedAway() || FileWrittenOver()) SqliteLetGoOfMovedFile(db_);
        sqlite3_close_v2(db_);
    }
    db_ = nullptr;
}

void SqliteBackend::RunKept(const QByteArray& sql, sqlite3_stmt* stmt, const std::vector<QVariant>& params,
                            std::vector<ResultSet>& results) {
    try {
        const Rewind rewind{stmt};
        RunPrepared(stmt, params, results);
    } catch (const DbFailure&) {
        // Prepared anew next time.
        kept_.Drop(sql, stmt);
        throw;
    }
}

long long SqliteBackend::SchemaVersion() {
    if (!db_) return -1;
    if (!schemaVersion_ &&
        sqlite3_prepare_v2(db_, "PRAGMA schema_version", -1, &schemaVersion_, nullptr) != SQLITE_OK)
        return -1;
    const Rewind rewind{schemaVersion_};
    return sqlite3_step(schemaVersion_) == SQLITE_ROW ? sqlite3_column_int64(schemaVersion_, 0) : -1;
}

std::optional<unsigned long long> SqliteBackend::DataVersion() {
    if (!db_) return std::nullopt;
    // Each counter only grows: their sum moves whenever one of them does.
    // Each attached file's pager counts the commits it saw, its own and
    // others'; the rows this connection changed count before their commit,
    // and its rollbacks (to a savepoint too) count apart.
    unsigned long long version = static_cast<unsigned long long>(sqlite3_total_changes64(db_)) +
                                 static_cast<unsigned long long>(ownSchemaChanges_);
    int files = 0;
    for (; const char* name = sqlite3_db_name(db_, files); ++files) {
        unsigned int pager = 0;
        if (sqlite3_file_control(db_, name, SQLITE_FCNTL_DATA_VERSION, &pager) == SQLITE_OK) version += pager;
    }
    // A file attached or detached changes the sum's terms.
    return version + (static_cast<unsigned long long>(files) << 48);
}

void SqliteBackend::Fail(int rc) const {
    if (IsSqliteFileFault(rc)) throw SqliteFileFailure(SqliteFaultAsTold(db_, rc), SqliteFilePath(db_));
    if ((rc & 0xff) == SQLITE_BUSY && SqliteFileHeldByAnother(db_))
        throw SqliteFileHeldFailure(SqliteFilePath(db_));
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
        QStringList own = ReadStoredValue(list.s, 1).toString().split(QLatin1Char(','));
        own.sort();
        columns.sort();
        if (own == columns) return ReadStoredValue(list.s, 0).toString();
    }
    return QString();
}

ColumnInfo SqliteBackend::DescribeColumn(sqlite3_stmt* s, int i) {
    const char* decl = sqlite3_column_decltype(s, i);
    const QByteArray type =
        decl ? QByteArray::fromRawData(decl, static_cast<qsizetype>(std::strlen(decl))) : QByteArray();
    auto known = declaredTypes_.constFind(type);
    if (known == declaredTypes_.cend())
        known = declaredTypes_.insert(QByteArray(type.constData(), type.size()),
                                      ColumnFromDeclaredType(QString(), QString::fromUtf8(type)));
    ColumnInfo c = known.value();
    c.Name = QString::fromUtf8(sqlite3_column_name(s, i));
    if (!decl) c.DefinedSize = -1;  // decided from the values once the rows are read
    if (const char* t = sqlite3_column_table_name(s, i)) c.BaseTable = QString::fromUtf8(t);
    if (const char* o = sqlite3_column_origin_name(s, i)) c.BaseColumn = QString::fromUtf8(o);
    return c;
}

std::vector<ResultSet> SqliteBackend::Run(const QString& sql, const std::vector<QVariant>& params) {
    std::vector<ResultSet> results;
    RunInto(sql, params, results);
    return results;
}

void SqliteBackend::RunInto(const QString& sql, const std::vector<QVariant>& params,
                            std::vector<ResultSet>& results) {
    const auto over = qScopeGuard([this] { EndLockWait(); });
    if (!db_)
        throw DbFailure{{{kErrObjectClosed, 0, QStringLiteral("La conexión está cerrada."),
                          QStringLiteral("SQLite"), QString()}}};
    const QByteArray text = sql.toUtf8();
    if (sqlite3_stmt* kept = kept_.Find(text)) {
        RunKept(text, kept, params, results);
        return;
    }
    // SQLite stops reading at a NUL, so the rest would be lost without a word.
    if (text.indexOf('\0') >= 0)
        throw DbFailure{{{kErrStatementRefused, kNativeSyntaxError,
                          QStringLiteral("La instrucción contiene un carácter nulo."),
                          QStringLiteral("SQLite"), QString()}}};
    // A caller's parameters are numbered by their own marks: none are added.
    if (params.empty()) {
        if (const auto known = kept_.Shaped(text)) {
            if (!summing_) results.reserve(results.size() + known->shapes.size());
            for (size_t i = 0; i < known->shapes.size(); ++i)
                RunShape(known->shapes[i], results, &known->kept[i]);
            return;
        }
        std::vector<SqliteStatementShape> shapes;
        if (ShapeSqliteStatements(text, shapes)) {
            if (!summing_) results.reserve(results.size() + shapes.size());
            // A batch that comes back is kept shaped; its shapes point into its text, kept with them.
            if (shapes.size() > 1 && kept_.SeenBefore(text)) {
                for (const auto& shape : kept_.KeepShaped(text, std::move(shapes))->shapes)
                    RunShape(shape, results);
                return;
            }
            for (const auto& shape : shapes) RunShape(shape, results);
            return;
        }
    }
    RunText(text, text.constData(), text.constData() + text.size(), params, results);
}

void SqliteBackend::RunShape(const SqliteStatementShape& shape, std::vector<ResultSet>& results,
                             SqliteStatementSlot* slot) {
    sqlite3_stmt* s = kept_.Find(shape.text, slot);
    Stmt once;  // a text run for the first time goes once it has run
    if (!s) {
        const char* tail = nullptr;
        const char* end = shape.text.constData() + shape.text.size();
        const int rc = sqlite3_prepare_v2(db_, shape.text.constData(),
                                          static_cast<int>(shape.text.size()) + 1, &s, &tail);
        if (rc != SQLITE_OK || !s || !OnlyBlanks(tail, end) ||
            sqlite3_bind_parameter_count(s) != static_cast<int>(shape.literals.size())) {
            // The text as written says why it is refused (or runs, if the
            // engine takes the literals where it would not take parameters).
            sqlite3_finalize(s);
            return RunText({}, shape.begin, shape.end, {}, results);
        }
        if (kept_.SeenBefore(shape.text))
            kept_.Keep(shape.text, s);
        else
            once.s = s;
    }
    if (slot && !once.s) *slot = kept_.SlotOf(s);
    BindLiterals(s, shape.literals);
    if (once.s)
        RunPrepared(s, {}, results);
    else
        RunKept(shape.text, s, {}, results);
}

// The values are bound by reference: the statement is unbound before they go.
void SqliteBackend::BindLiterals(sqlite3_stmt* s, const std::vector<SqliteLiteral>& literals) {
    for (size_t i = 0; i < literals.size(); ++i) {
        const SqliteLiteral& l = literals[i];
        const int at = static_cast<int>(i) + 1;
        if (l.kind == SqliteLiteral::Kind::Text)
            sqlite3_bind_text(s, at, l.value.constData(), static_cast<int>(l.value.size()), SQLITE_STATIC);
        else if (l.kind == SqliteLiteral::Kind::Real)
            sqlite3_bind_double(s, at, RealOf(l.value));
        else
            sqlite3_bind_int64(s, at, l.integer);
    }
}

bool SqliteBackend::KeepPrepared(const QByteArray& sql, size_t parameters, SqliteStatementSlot& slot) {
    const auto over = qScopeGuard([this] { EndLockWait(); });
    if (!db_) return false;
    sqlite3_stmt* s = kept_.Find(sql);
    if (!s) {
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(db_, sql.constData(), static_cast<int>(sql.size()) + 1, &s, &tail);
        if (rc != SQLITE_OK || !s || !OnlyBlanks(tail, sql.constData() + sql.size())) {
            sqlite3_finalize(s);
            return false;
        }
        kept_.Keep(sql, s);
    }
    slot = kept_.SlotOf(s);
    return sqlite3_bind_parameter_count(s) == static_cast<int>(parameters);
}

void SqliteBackend::RunPlanned(const QByteArray& sql, const std::vector<SqliteLiteral>& values,
                               SqliteStatementSlot& slot, std::vector<ResultSet>& results) {
    const auto over = qScopeGuard([this] {
        summing_ = false;
        EndLockWait();
    });
    if (!db_)
        throw DbFailure{{{kErrObjectClosed, 0, QStringLiteral("La conexión está cerrada."),
                          QStringLiteral("SQLite"), QString()}}};
    sqlite3_stmt* s = kept_.Find(sql, &slot);
    if (!s) {
        // Prepared anew (the kept statements went): a schema changed meanwhile says so.
        const int rc =
            sqlite3_prepare_v2(db_, sql.constData(), static_cast<int>(sql.size()) + 1, &s, nullptr);
        if (rc != SQLITE_OK || !s) {
            sqlite3_finalize(s);
            Fail(rc != SQLITE_OK ? rc : SQLITE_ERROR);
        }
        kept_.Keep(sql, s);
    }
    slot = kept_.SlotOf(s);
    BindLiterals(s, values);
    summing_ = true;
    RunKept(sql, s, {}, results);
}

// The engine reads a literal and a text cast to a real number alike: asked
// once per text, the number bound is the one the literal would have been.
double SqliteBackend::RealOf(const QByteArray& written) {
    if (const auto known = kept_.Real(written)) return *known;
    if (!castReal_ &&
        sqlite3_prepare_v2(db_, "SELECT CAST(?1 AS REAL)", -1, &castReal_, nullptr) != SQLITE_OK)
        Fail(sqlite3_errcode(db_));
    const Rewind rewind{castReal_};
    sqlite3_bind_text(castReal_, 1, written.constData(), static_cast<int>(written.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(castReal_);
    if (rc != SQLITE_ROW) Fail(rc);
    const double value = sqlite3_column_double(castReal_, 0);
    kept_.KeepReal(written, value);
    return value;
}

void SqliteBackend::RunText(const QByteArray& key, const char* begin, const char* end,
                            const std::vector<QVariant>& params, std::vector<ResultSet>& results) {
    const char* tail = begin;
    bool first = true;
    while (tail < end) {
        Stmt st;
        // The length counts the closing nul, where there is one: without it
        // SQLite copies the rest of the text for every statement of a long batch.
        const int length = static_cast<int>(end - tail) + (*end == '\0' ? 1 : 0);
        const int rc = sqlite3_prepare_v2(db_, tail, length, &st.s, &tail);
        if (rc != SQLITE_OK) Fail(rc);
        if (!st.s) continue;  // blank or comment only
        const bool whole = first && !key.isEmpty() && OnlyBlanks(tail, end);
        first = false;
        // What a schema change leaves prepared is prepared anew by the
        // engine; the kept statements go all the same, so none outlives its table.
        if (ChangesSchema(FirstWord(sqlite3_sql(st.s)))) {
            kept_.Forget();
            // The temporary schema has a version number of its own.
            ForgetColumns();
        } else if (whole && kept_.SeenBefore(key)) {
            sqlite3_stmt* s = std::exchange(st.s, nullptr);
            kept_.Keep(key, s);
            RunKept(key, s, params, results);
            return;
        }
        RunPrepared(st.s, params, results);
    }
}

// Before a write outside a write transaction (BEGIN IMMEDIATE among them)
// and before the commit of one: a file deleted, renamed or replaced since it
// was opened would take the save with it while the engine reports it done.
// A refused commit undoes its transaction, so nothing goes on inside it. A
// file written over in place is looked for as each transaction commits (the
// commit hook); VACUUM commits without that hook, and a PRAGMA may run a
// checkpoint, which writes nothing into a file found written over.
void SqliteBackend::RefuseIfFileMoved(sqlite3_stmt* s) {
    const bool writes = !sqlite3_stmt_readonly(s);
    // Of any schema, not looked up by name: a write transaction of the
    // temporary schema alone only moves the check to the commit.
    const bool writing = sqlite3_txn_state(db_, nullptr) == SQLITE_TXN_WRITE;
    const Word word = FirstWord(sqlite3_sql(s));
    const bool commits = writing && !writes && (word == "COMMIT" || word == "END");
    if ((writing || !writes) && !commits) return;
    bool refused = FileMovedAway();
    movedAwayAsked_ = !refused;  // the commit hook need not ask again
    if (!refused && (word == "VACUUM" || (word == "PRAGMA" && RunsCheckpoint(sqlite3_sql(s)))))
        refused = FileWrittenOver();
    if (!refused) return;
    if (commits) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    RefuseMovedFile();
}

// The result is made in its place among the others: a batch brings one per statement.
void SqliteBackend::RunPrepared(sqlite3_stmt* s, const std::vector<QVariant>& params,
                                std::vector<ResultSet>& results) {
    // Summed: a statement that returns no rows adds its count to a last result with none.
    if (summing_ && !results.empty() && !results.back().HasColumns && sqlite3_column_count(s) == 0) {
        ResultSet& last = results.back();
        const long long before = std::max(last.RowsAffected, 0LL);
        ReadResult(s, params, last);
        last.RowsAffected += before;
        return;
    }
    results.emplace_back();
    try {
        ReadResult(s, params, results.back());
    } catch (...) {
        results.pop_back();
        throw;
    }
}

void SqliteBackend::ReadResult(sqlite3_stmt* s, const std::vector<QVariant>& params, ResultSet& r) {
    // What the look before a commit saw goes with the statement, commit or not.
    commitRefused_ = false;
    movedAwayAsked_ = false;
    const auto letGo = qScopeGuard([this] { beforeCommit_ = {}; });
    // A read of one moment holds for its reader's rows read alone: anything
    // else runs as it would without it (a save begins its own transaction,
    // and commits; another caller's read sees the file as it is now).
    if (SnapshotHeld() &&
        (snapshotReader_ != reader_ || !(sqlite3_stmt_readonly(s) && sqlite3_column_count(s) > 0)))
        LetGoOfSnapshot();
    RefuseIfFileMoved(s);
    const int marks = sqlite3_bind_parameter_count(s);
    for (int i = 0; i < static_cast<int>(params.size()) && i < marks; ++i) BindValue(s, i + 1, params[i]);
    // A statement does its work at its first step, its schema read before,
    // unless it only reads rows: its first step opens the transaction the
    // schema is read in, and its rows may be let go.
    if (expectedSchema_ && !(sqlite3_stmt_readonly(s) && sqlite3_column_count(s) > 0)) CheckExpectedSchema();
    int step = sqlite3_step(s);
    if (step != SQLITE_ROW && step != SQLITE_DONE) FailStep(step);
    if (expectedSchema_) CheckExpectedSchema();
    // Described after the first step: a statement the engine prepared again
    // for a changed schema shows its columns as they are now.
    const int ncol = sqlite3_column_count(s);
    r.HasColumns = ncol > 0;
    if (r.HasColumns) r.Rows = RowStore(static_cast<size_t>(ncol));
    std::vector<ColumnReading> reading;
    reading.reserve(static_cast<size_t>(ncol));
    r.Columns.reserve(static_cast<size_t>(ncol));
    for (int i = 0; i < ncol; ++i) {
        r.Columns.push_back(DescribeColumn(s, i));
        reading.push_back({ReadingFor(r.Columns.back()), r.Columns.back().Type});
    }
    RowStore::Filler fill(r.Rows);
    for (; step == SQLITE_ROW; step = sqlite3_step(s)) {
        if (valuesAsStored_)
            for (int i = 0; i < ncol; ++i) ReadExactCell(s, i, fill);
        else
            for (int i = 0; i < ncol; ++i) ReadCell(s, i, reading[i], fill);
        fill.EndRow();
    }
    if (step != SQLITE_DONE) FailStep(step);
    for (int i = 0; i < ncol; ++i)
        if (r.Columns[i].DefinedSize == -1)
            TypeFromSqliteValues(r.Columns[i], r.Rows, static_cast<size_t>(i), !valuesAsStored_);
    if (r.HasColumns) return;
    // sqlite3_changes still counts the last INSERT, UPDATE or DELETE after
    // a statement that writes no rows of its own (CREATE TABLE, or a DROP
    // TABLE whose cascades delete rows elsewhere).
    const Word word = FirstWord(sqlite3_sql(s));
    r.RowsAffected = WritesRows(word) ? sqlite3_changes(db_) : 0;
    // Back to a savepoint: a schema change undone there leaves its version
    // number free for another change (the rollback hook sees only whole
    // transactions undone).
    if (word == "ROLLBACK") ForgetColumns();
}

bool SqliteBackend::InTransaction() const {
    return db_ && !sqlite3_get_autocommit(db_);
}

long long SqliteBackend::LastIdentity() {
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

void SqliteBackend::SetTimeout(int seconds) {
    commandTimeoutMs_ = seconds > 0 ? seconds * 1000 : 0;
}

void SqliteBackend::SetLockWait(int seconds) {
    lockWaitMs_ = std::max(seconds, 0) * 1000;
}

int SqliteBackend::WaitLimitMs() const {
    return commandTimeoutMs_ > 0 ? std::min(commandTimeoutMs_, lockWaitMs_) : lockWaitMs_;
}

int SqliteBackend::OnBusy(void* self, int count) {
    return static_cast<SqliteBackend*>(self)->KeepWaiting(count);
}

int SqliteBackend::KeepWaiting(int count) {
    using std::chrono::milliseconds;
    const auto now = std::chrono::steady_clock::now();
    if (count == 0) waitStarted_ = now;
    const auto left =
        milliseconds(WaitLimitMs()) - std::chrono::duration_cast<milliseconds>(now - waitStarted_);
    if (left <= milliseconds(0)) return 0;
    if (!waiting_) {
        waiting_ = true;
        if (const LockWaitNotice notice = gLockWaitNotice) notice(true);
    }
    // Short sleeps first: most locks are let go within milliseconds.
    static constexpr int kDelays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    const int delay = count < static_cast<int>(std::size(kDelays)) ? kDelays[count] : 100;
    std::this_thread::sleep_for(std::min(milliseconds(delay), left));
    return 1;
}

void SqliteBackend::EndLockWait() {
    if (!waiting_) return;
    waiting_ = false;
    if (const LockWaitNotice notice = gLockWaitNotice) notice(false);
}

void SqliteBackend::OnRollback(void* self) {
    static_cast<SqliteBackend*>(self)->ForgetColumns();
}

void SqliteBackend::ForgetColumns() {
    tableColumns_.clear();
    columnsVersion_ = -1;
    ++ownSchemaChanges_;
}

SqliteSchemaStamp SqliteBackend::SchemaStamp() {
    const auto over = qScopeGuard([this] { EndLockWait(); });
    LetGoOfAnotherReadersSnapshot();
    return StampNow();
}

SqliteSchemaStamp SqliteBackend::StampNow() {
    return {SchemaVersion(), ownSchemaChanges_};
}

void SqliteBackend::CheckExpectedSchema() {
    const SqliteSchemaStamp expected = *std::exchange(expectedSchema_, nullptr);
    const SqliteSchemaStamp now = StampNow();  // within the statement's run, which ends the lock wait itself
    if (now.version < 0 || !(now == expected)) throw SchemaMoved{};
}

bool SqliteBackend::RunIfSchemaIs(const SqliteSchemaStamp& stamp, const QString& sql,
                                  std::vector<ResultSet>& results) {
    return RunIfSchemaIs(stamp, [&] { RunSummed(sql, results); });
}

bool SqliteBackend::RunIfSchemaIs(const SqliteSchemaStamp& stamp, const std::function<void()>& run) {
    LetGoOfAnotherReadersSnapshot();
    expectedSchema_ = &stamp;
    const auto over = qScopeGuard([this] { expectedSchema_ = nullptr; });
    try {
        // Inside a transaction the schema is read at once: it costs no lock.
        if (InTransaction()) CheckExpectedSchema();
        run();
    } catch (const SchemaMoved&) {
        EndLockWait();
        return false;
    }
    return true;
}

void SqliteBackend::RunSummed(const QString& sql, std::vector<ResultSet>& results) {
    summing_ = true;
    const auto over = qScopeGuard([this] { summing_ = false; });
    RunInto(sql, {}, results);
}

bool SqliteBackend::RewriteWorthKeeping(const QString& batch) {
    return kept_.SeenBefore(qHash(batch));
}

std::shared_ptr<const SqliteRewrite> SqliteBackend::KnownRewrite(const QString& batch, int depth,
                                                                 SqliteSchemaStamp& madeFor) {
    return kept_.Rewrite(batch, depth, madeFor);
}

void SqliteBackend::KeepRewrite(const QString& batch, int depth, const SqliteSchemaStamp& before,
                                SqliteRewrite rewrite) {
    kept_.KeepRewrite(batch, depth, before, std::move(rewrite));
}

std::vector<ColumnInfo> SqliteBackend::TableColumns(const QString& table) {
    if (!db_) return {};
    const auto over = qScopeGuard([this] { EndLockWait(); });
    LetGoOfAnotherReadersSnapshot();
    const long long version = SchemaVersion();
    if (version < 0 || version != columnsVersion_) tableColumns_.clear();
    columnsVersion_ = version;
    if (const auto kept = tableColumns_.constFind(table); kept != tableColumns_.cend()) return kept.value();
    // A table the file lacks has no rows here; a schema the engine could not
    // read (a file another program holds, a damaged one) is its refusal,
    // never a table without columns.
    Stmt st;
    const int prepared =
        sqlite3_prepare_v2(db_, "SELECT name, type, pk FROM pragma_table_info(?)", -1, &st.s, nullptr);
    if (prepared != SQLITE_OK) Fail(prepared);
    const QByteArray t = table.toUtf8();
    sqlite3_bind_text(st.s, 1, t.constData(), t.size(), SQLITE_TRANSIENT);
    RowStore tableInfo(3);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(st.s)) == SQLITE_ROW)
        for (int i = 0; i < 3; ++i) tableInfo.Add(ReadStoredValue(st.s, i));
    if (step != SQLITE_DONE) Fail(step);
    std::vector<ColumnInfo> columns = SqliteTableColumns(table, tableInfo);
    if (version >= 0) tableColumns_.insert(table, columns);
    return columns;
}

}  // namespace qz::ado
