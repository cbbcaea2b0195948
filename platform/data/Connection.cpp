#include <QHash>

#include "platform/data/Ado.h"
#include "platform/data/SqlDialect.h"
#include "platform/data/SqlTokenizer.h"
#include "platform/data/SqliteBackend.h"
#include "platform/data/SqliteBatchPlans.h"
#include "platform/data/SqliteFileCopy.h"

namespace qz::ado {
namespace {

const QString kAdodbConnection = QStringLiteral("ADODB.Connection");

// A schema change, or a rollback that may undo one of its transaction (to a
// savepoint too): what follows is rewritten for the schema as it then is.
bool MayMoveSchema(QStringView statement) {
    const QStringView head = statement.trimmed();
    for (const auto word :
         {QLatin1String("CREATE"), QLatin1String("ALTER"), QLatin1String("DROP"), QLatin1String("ROLLBACK")})
        if (head.startsWith(word, Qt::CaseInsensitive)) return true;
    return false;
}

// A view's column that is an expression has no declared type: it reads as a
// text of no length, and its kind is not known.
sql::ColumnKind DialectKind(const ColumnInfo& c) {
    if (IsDateType(c.Type)) return sql::ColumnKind::Date;
    if (IsNumericType(c.Type) || c.Type == adBoolean) return sql::ColumnKind::Number;
    const bool text = c.Type == adVarWChar || c.Type == adVarChar || c.Type == adWChar || c.Type == adChar ||
                      c.Type == adLongVarWChar || c.Type == adLongVarChar;
    return text && c.DefinedSize > 0 ? sql::ColumnKind::Text : sql::ColumnKind::Unknown;
}

using ColumnCache = QHash<QString, std::vector<ColumnInfo>>;

// A refusal of the connection's own.
DbFailure ConnectionRefusal(long number, const QString& description) {
    return DbFailure{{ErrorItem{number, 0, description, kAdodbConnection, {}}}};
}

// A statement while the engine's undone levels are held; in doubt, when a
// statement of the caller's ended them (its own COMMIT may have stored them).
DbFailure UndoneRefusal(bool inDoubt = false) {
    if (inDoubt)
        return ConnectionRefusal(
            kErrCommitInDoubt,
            QStringLiteral("Una sentencia del lote terminó por su cuenta la transacción que el programa "
                           "tenía abierta (con su COMMIT o su ROLLBACK): lo que se ejecutó hasta allí pudo "
                           "quedar grabado, y el programa ya no puede deshacerlo. No se ejecutó nada más. "
                           "Revise los datos."));
    return ConnectionRefusal(kErrStatementRefused,
                             QStringLiteral("La base de datos deshizo la transacción en curso: no se "
                                            "grabó nada de ella."));
}

// The program's rollback of a level a statement of the caller's had ended.
DbFailure NothingUndoneRefusal() {
    return ConnectionRefusal(
        kErrCommitInDoubt,
        QStringLiteral("El programa no pudo deshacer nada: una sentencia del lote ya había terminado por su "
                       "cuenta la transacción que el programa tenía abierta (con su COMMIT o su ROLLBACK), y "
                       "lo que haya grabado queda grabado. Revise los datos."));
}

// The engine's count of levels, where `result` is its answer.
std::optional<long long> LevelsIn(const ResultSet& result) {
    if (!result.HasColumns || result.Columns.size() != 1 ||
        result.Columns.front().Name != QLatin1String(sql::kLevelsAnswer) || result.Rows.empty())
        return std::nullopt;
    return result.Rows.front().front().toLongLong();
}

// What the rewrite reads of the tables: their columns, read once per table
// as the batch spells it (looked up for every statement with a number, so
// without a copy of the name) into `cache`.
sql::DialectContext ColumnContext(Backend& backend, ColumnCache& cache) {
    auto columnsOf = [&backend, &cache](const QString& table) -> const std::vector<ColumnInfo>& {
        auto it = cache.find(table);
        if (it == cache.end())
            it = cache.insert(QString(table.constData(), table.size()), backend.TableColumns(table));
        return it.value();
    };
    sql::DialectContext ctx;
    ctx.columnKind = [columnsOf](const QStringList& tables, const QString& column) {
        for (const auto& t : tables)
            for (const auto& c : columnsOf(t))
                if (c.Name.size() == column.size() && c.Name.compare(column, Qt::CaseInsensitive) == 0)
                    return DialectKind(c);
        return sql::ColumnKind::Unknown;
    };
    ctx.tableColumns = [columnsOf](const QString& table) {
        std::vector<std::pair<QString, QString>> out;
        for (const auto& c : columnsOf(table)) out.emplace_back(c.Name, QString());
        return out;
    };
    return ctx;
}

}  // namespace

Connection::Connection(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
    if (backend_) defaultDatabase_ = backend_->DatabaseName();
}

Connection::~Connection() = default;

ConnectionPtr Connection::OpenSqlite(const QString& path, bool create) {
    return std::make_shared<Connection>(std::make_unique<SqliteBackend>(path, create));
}

int Connection::State() const {
    return backend_ && backend_->IsOpen() ? adStateOpen : adStateClosed;
}

void Connection::Close() {
    RequireOpen();
    plans_.reset();
    backend_->Close();
    levels_.Clear();
}

QString Connection::Engine() const {
    return backend_ ? backend_->Engine() : QString();
}
QString Connection::DefaultDatabase() const {
    return defaultDatabase_;
}

void Connection::SetCommandTimeout(int seconds) {
    commandTimeout_ = seconds;
    if (State() == adStateOpen) backend_->SetTimeout(seconds);
}

void Connection::SetLockWait(int seconds) {
    lockWait_ = seconds;
    if (State() == adStateOpen) backend_->SetLockWait(seconds);
}

void Connection::RequireOpen() const {
    if (State() != adStateOpen) throw ObjectClosedError(kAdodbConnection);
}

void Connection::Refused(const DbFailure& failure) {
    for (const auto& e : failure.Errors) errors_.Add(e);
    const ErrorItem first =
        failure.Errors.empty()
            ? ErrorItem{kErrStatementRefused, 0, QStringLiteral("Error desconocido"), kAdodbConnection, {}}
            : failure.Errors.front();
    throw VbError(first.Number ? first.Number : kErrStatementRefused, first.Description, first.Source,
                  first.NativeError);
}

std::vector<ResultSet> Connection::RunRewritten(const QString& batch, bool programsEnd) {
    if (Engine() != QLatin1String("SQLite")) return RunOnServer(sql::NamesForServer(Engine(), batch));
    // Every way below (plans, kept rewrites, the rewrite) takes the text the
    // engine reads as the server does: no comment runs past a carriage return.
    const QString sql = sql::EndLineCommentsWithLineFeed(batch);

    // Column types are read once per table as the batch spells it (looked up
    // for every statement with a number, so without a copy of the name); a
    // schema change or a rollback drops what was read.
    ColumnCache columnCache;
    sql::DialectContext ctx = ColumnContext(*backend_, columnCache);
    // The rewrite counts the levels its statements leave ahead of the engine,
    // aside; the connection's levels take each count once the engine has
    // taken the statement, so a refused COMMIT leaves them as they were.
    int depth = levels_.Open();
    ctx.transactionDepth = &depth;

    // Statements that need no rewriting go to the embedded engine together,
    // as one text: it runs them one by one all the same and stops at the first
    // it refuses, but without a round of the back end for each. (The SQLite
    // ODBC driver reports errors in such a text differently, so not there.)
    auto* const embedded = dynamic_cast<SqliteBackend*>(backend_.get());
    std::vector<ResultSet> results;
    // A group of statements brings a result each, put straight where they
    // are collected (on the embedded engine, one for those that return no
    // rows, one after another: Collect reads only the sum of their counts).
    auto run = [&](const QString& statement, int leaves) {
        // A statement's ROLLBACK left the program's levels undone: the rest
        // of the batch is refused as a later call is, never run on its own.
        if (levels_.Undone() > 0) throw UndoneRefusal(levels_.InDoubt());
        // The batch's COMMIT of a level the program began: what ran before it
        // stays in the level, for the program's own end.
        if (!programsEnd && levels_.WouldEndProgramLevel(leaves, sql::RollsBackEveryLevel(statement)))
            throw ProgramLevelEndRefusal();
        if (embedded)
            embedded->RunSummed(statement, results);
        else
            backend_->RunInto(statement, {}, results);
        levels_.StatementLeaves(leaves, sql::RollsBackEveryLevel(statement));
    };
    if (embedded) {
        if (!plans_) plans_ = std::make_unique<SqliteBatchPlans>(*embedded);
        if (plans_->Run(sql, levels_, ctx, results, programsEnd)) return results;
    }
    bool keptBefore = false;  // a rewrite kept for another schema is kept again as made now
    if (embedded) {
        // A batch run again as it was rewritten, when the rewrite read
        // nothing but the schema and the depth, and neither has moved (the
        // schema is checked as the first statement runs; a rewrite made for
        // another schema is made anew).
        SqliteSchemaStamp madeFor;
        const auto known = embedded->KnownRewrite(sql, depth, madeFor);
        if (known && !known->runs.empty()) {
            const auto& [first, leaves] = known->runs.front();
            const bool rollsBack = sql::RollsBackEveryLevel(first);
            if (!programsEnd && levels_.WouldEndProgramLevel(leaves, rollsBack))
                throw ProgramLevelEndRefusal();
            if (embedded->RunIfSchemaIs(madeFor, first, results)) {
                levels_.StatementLeaves(leaves, rollsBack);
                const auto& runs = known->runs;
                for (size_t i = 1; i < runs.size(); ++i) run(runs[i].first, runs[i].second);
                return results;
            }
            keptBefore = true;
        }
    }
    const int depthBefore = depth;
    const bool keep = embedded && (keptBefore || embedded->RewriteWorthKeeping(sql));
    const SqliteSchemaStamp before = keep ? embedded->SchemaStamp() : SqliteSchemaStamp{};
    bool byDepthAlone = true;
    ctx.byDepthAlone = &byDepthAlone;
    SqliteRewrite rewrite;
    sql::RewriteForSqlite(sql, ctx, embedded != nullptr, [&](const QString& statement) {
        rewrite.runs.emplace_back(statement, depth);
        run(statement, depth);
        if (MayMoveSchema(statement)) {
            columnCache.clear();
            byDepthAlone = false;  // the statements after it were rewritten for the schema it left
        }
    });
    rewrite.depthAfter = depth;
    if (keep && byDepthAlone) embedded->KeepRewrite(sql, depthBefore, before, std::move(rewrite));
    return results;
}

// A batch on a server inside the program's transaction, told as the engine
// holds it after: SQL Server counts its levels in the same round; on Oracle
// the one statement says what it may end (a COMMIT is refused before it runs).
std::vector<ResultSet> Connection::RunOnServer(const QString& batch) {
    if (!LevelKeptByDriver()) return backend_->Run(batch);
    const sql::CallersEnd end = sql::CallersEndOnServer(Engine(), batch);
    if (end == sql::CallersEnd::Commits) throw ProgramLevelEndRefusal();
    const QString asked = sql::WithLevelsQuestion(Engine(), batch);
    std::vector<ResultSet> results;
    try {
        results = backend_->Run(asked.isEmpty() ? batch : asked);
    } catch (const DbFailure& f) {
        if (!asked.isEmpty()) FollowFailedBatch(f);
        throw;
    }
    bool ended = end != sql::CallersEnd::None;
    if (!asked.isEmpty()) {
        const std::optional<long long> levels = results.empty() ? std::nullopt : LevelsIn(results.back());
        if (levels) results.pop_back();
        // No count: the batch stopped before it (RETURN); it is asked alone.
        ended = levels ? *levels < 1 : !LevelsCounted();
    }
    if (end == sql::CallersEnd::RollsBack)
        levels_.EngineEnded(levels_.Open());
    else if (ended)
        levels_.EndedByStatement(levels_.Open());
    return results;
}

// The engine's count of levels asked alone: whether it still counts one. No
// answer is taken as none: the program cannot tell what the batch left.
bool Connection::LevelsCounted() {
    try {
        const auto answer = backend_->Run(sql::LevelsQuestion(Engine()));
        return !answer.empty() && LevelsIn(answer.front()).value_or(0) >= 1;
    } catch (const DbFailure&) {
        return false;
    }
}

// A batch that failed may have ended the program's transaction itself first
// (its own COMMIT, then a statement refused): unless the failure says the
// engine ended it (a deadlock victim, a lost session), a transaction no
// longer counted (or not answered) is in doubt. One still counted is left to
// the question any failure gets.
void Connection::FollowFailedBatch(const DbFailure& failure) {
    for (const auto& e : failure.Errors)
        if (e.SQLState.startsWith(QLatin1String("08")) ||
            sql::RefusalEndsTransaction(Engine(), e.NativeError))
            return;
    if (!LevelsCounted()) levels_.EndedByStatement(levels_.Open());
}

QString Connection::SqliteTextOf(const QString& select) {
    if (Engine() != QLatin1String("SQLite")) return QString();
    ColumnCache columnCache;
    sql::DialectContext ctx = ColumnContext(*backend_, columnCache);
    int depth = 0;  // a read alone: the connection's transaction is not its own
    ctx.transactionDepth = &depth;
    try {
        const QStringList statements = sql::RewriteForSqlite(sql::EndLineCommentsWithLineFeed(select), ctx);
        return statements.size() == 1 ? statements.front() : QString();
    } catch (const DbFailure&) {
        return QString();
    }
}

QString Connection::SqliteFile() const {
    const auto* const embedded = dynamic_cast<const SqliteBackend*>(backend_.get());
    return embedded ? embedded->FilePath() : QString();
}

QString Connection::CopySqliteFileTo(const QString& unfinished, const std::function<QString(int)>& name) {
    RequireOpen();
    errors_.Clear();
    const QString file = SqliteFile();
    try {
        if (file.isEmpty())
            throw ConnectionRefusal(kErrStatementRefused,
                                    QStringLiteral("La base de datos no es un archivo que se pueda copiar."));
        return CopySqliteFile(file, unfinished, name);
    } catch (const DbFailure& f) {
        Refused(f);
    }
}

bool Connection::SqliteCopyHolds(const QString& copy) const {
    auto* const embedded = dynamic_cast<SqliteBackend*>(backend_.get());
    return embedded && embedded->CopyHolds(copy);
}

void Connection::KeepLogOnClose() {
    if (backend_) backend_->KeepLogOnClose();
}

RecordsetPtr Connection::Execute(const QString& sql, long long* recordsAffected) {
    RequireOpen();
    errors_.Clear();
    if (trace_) trace_(sql);
    return RunBatch(sql, recordsAffected);
}

RecordsetPtr Connection::RunBatch(const QString& sql, long long* recordsAffected, bool programsEnd) {
    if (levels_.Undone() > 0) {
        // A ROLLBACK has nothing left to undo: it lets go of the levels
        // statements began; those the program began are let go by
        // RollbackTrans. What follows it in the batch is taken as a later
        // call: refused while levels stay undone, else run.
        if (sql.trimmed().startsWith(QLatin1String("ROLLBACK"), Qt::CaseInsensitive)) {
            levels_.LetGoUndoneByStatement();
            ReleaseDriver();
            const QString rest = sql::AfterFirstStatement(sql);
            if (rest.trimmed().isEmpty()) return Collect({}, recordsAffected);
            return RunBatch(rest, recordsAffected);
        }
        RefusedWhileUndone();
    }
    const int before = levels_.Open();
    RecordsetPtr rs;
    try {
        rs = Collect(RunRewritten(sql, programsEnd), recordsAffected);
    } catch (const DbFailure& f) {
        FollowEngineTransaction(before, f);
        Refused(WithDriverReleased(f));
    }
    levels_.Ran();
    FollowCallersEnd();
    ReleaseDriver();
    return rs;
}

// After a caller's text that ran, the engine that can say without a
// statement (the embedded one) is asked whether the program's levels still
// stand: a text may end its transaction where no rewrite saw it (bound
// parameters go unrewritten).
void Connection::FollowCallersEnd() {
    if (levels_.Open() > 0 && !backend_->InTransaction()) levels_.EndedByStatement(levels_.Open());
}

// After a failure inside the transaction the back end says whether the engine
// still holds it (a BEGIN the engine refused, a deadlock victim, a trigger's
// RAISE(ROLLBACK), a full disk at the commit, a lost session end it; the next
// BEGIN must then start a fresh one, not a savepoint of nothing). Standing,
// the levels stay as the statements the engine took left them (a refused
// COMMIT, RELEASE or SAVEPOINT changes none). Ended, the levels the program
// had open before the statement are gone with their work: until it lets go
// of them, nothing more runs, or a retry would store the rest of a save on
// its own (the driver runs it in a new transaction) and its commit would
// report the whole as done.
void Connection::FollowEngineTransaction(int levelsBefore, const DbFailure& failure) {
    if (levels_.Open() == 0 || backend_->TransactionStands(failure, levels_.WorkDone())) return;
    levels_.EngineEnded(levelsBefore);
}

void Connection::RefusedWhileUndone() {
    Refused(UndoneRefusal(levels_.InDoubt()));
}

RecordsetPtr Connection::ExecuteParams(const QString& sql, const std::vector<QVariant>& params,
                                       long long* recordsAffected) {
    RequireOpen();
    errors_.Clear();
    if (trace_) trace_(sql);
    if (levels_.Undone() > 0) RefusedWhileUndone();
    const int before = levels_.Open();
    RecordsetPtr rs;
    try {
        const bool embedded = Engine() == QLatin1String("SQLite");
        rs = Collect(backend_->Run(embedded ? sql::EndLineCommentsWithLineFeed(sql)
                                            : sql::NamesForServer(Engine(), sql),
                                   params),
                     recordsAffected);
    } catch (const DbFailure& f) {
        FollowEngineTransaction(before, f);
        Refused(WithDriverReleased(f));
    }
    levels_.Ran();
    FollowCallersEnd();
    return rs;
}

// Like the provider, the first row-returning result is the recordset; the
// others only add to the count of affected rows.
RecordsetPtr Connection::Collect(std::vector<ResultSet> results, long long* recordsAffected) {
    long long affected = 0;
    ResultSet* rows = nullptr;
    for (auto& r : results) {
        if (r.HasColumns && !rows) rows = &r;
        if (!r.HasColumns && r.RowsAffected > 0) affected += r.RowsAffected;
    }
    if (recordsAffected) *recordsAffected = affected;
    auto rs = std::make_shared<Recordset>(shared_from_this(), rows ? std::move(*rows) : ResultSet{},
                                          adOpenStatic, adLockReadOnly);
    if (!rows) rs->Close();
    return rs;
}

// On ODBC the outer level is the driver's transaction (autocommit off,
// SQLEndTran), which every engine takes; an inner level is the engine's
// savepoint, as its dialect writes it. The embedded engine keeps its levels
// in the statements its rewrite makes.
void Connection::BeginTrans() {
    if (!backend_ || !backend_->KeepsTransaction()) {
        Execute(QStringLiteral("BEGIN TRANSACTION"));
        levels_.BegunByProgram();
        return;
    }
    StartLevel(QStringLiteral("BEGIN TRANSACTION"));
    if (levels_.Undone() > 0) RefusedWhileUndone();
    const int before = levels_.Open();
    try {
        if (before == 0) {
            backend_->BeginTransaction();
            levels_.Begun(true);
            RunLevelStatements(sql::OuterLevelBegin(Engine()));
        } else {
            RunLevelStatements(sql::InnerLevelFor(Engine(), before).begin);
            levels_.Begun(false);
        }
    } catch (const DbFailure& f) {
        if (before == 0)
            levels_.EngineEnded(0);  // the driver's transaction is ended: nothing ran in it
        else
            FollowEngineTransaction(before, f);
        Refused(WithDriverReleased(f));
    }
}

void Connection::CommitTrans() {
    if (!LevelKeptByDriver()) {
        // The program's own COMMIT: never a caller's text to refuse.
        StartLevel(QStringLiteral("COMMIT TRANSACTION"));
        RunBatch(QStringLiteral("COMMIT TRANSACTION"), nullptr, true);
        return;
    }
    StartLevel(QStringLiteral("COMMIT TRANSACTION"));
    const int before = levels_.Open();
    try {
        if (before == 1)
            backend_->EndTransaction(true);  // a failed commit leaves the level for a rollback
        else
            RunLevelStatements(sql::InnerLevelFor(Engine(), before - 1).commit);
    } catch (const DbFailure& f) {
        if (!backend_->IsOpen())
            levels_.Clear();  // the session was ended (after its commit, or with its transaction)
        else
            FollowEngineTransaction(before, f);
        Refused(f);
    }
    if (levels_.Ended()) levels_.Clear();
}

// Like the provider's, undoes the innermost level only: a nested level (a
// savepoint) leaves the levels around it open. The level goes once the
// engine has undone it.
void Connection::RollbackTrans() {
    if (levels_.Undone() > 0) {  // the engine already undid it, or a statement ended it
        StartLevel(QStringLiteral("ROLLBACK TRANSACTION"));
        const bool inDoubt = levels_.InDoubt();
        levels_.LetGoUndone();
        ReleaseDriver();
        if (inDoubt) Refused(NothingUndoneRefusal());
        return;
    }
    const bool byDriver = LevelKeptByDriver();
    const int before = levels_.Open();
    if (!byDriver && (Engine() != QLatin1String("SQLite") || before == 0)) {
        Execute(QStringLiteral("ROLLBACK TRANSACTION"));
        return;
    }
    StartLevel(QStringLiteral("ROLLBACK TRANSACTION"));
    try {
        if (byDriver && before == 1) {
            backend_->EndTransaction(false);
        } else if (byDriver) {
            RunLevelStatements(sql::InnerLevelFor(Engine(), before - 1).rollback);
        } else {
            int after = before;
            RunLevelStatements(sql::RollbackInnermostForSqlite(after));
        }
    } catch (const DbFailure& f) {
        LevelNotUndone(before, f);
        return;
    }
    if (levels_.Ended()) levels_.Clear();
}

// The rollback of the innermost of `before` levels refused. When the session
// was ended (a refused rollback of the driver's transaction), nothing is
// left. When the engine no longer holds the transaction, the level's work is
// gone as asked, and the levels around it with it. When it still holds it,
// the level's work cannot be undone alone and must never be committed with
// the rest: the whole transaction is undone and the levels around it are
// left to their own rollbacks, every statement refused meanwhile (the
// outer commit then says nothing was stored).
void Connection::LevelNotUndone(int before, const DbFailure& f) {
    if (!backend_->IsOpen()) {
        levels_.Clear();
        Refused(f);
    }
    if (backend_->TransactionStands(f, levels_.WorkDone())) {
        if (before == 1) Refused(f);  // the outermost: the engine keeps it, as after a refused statement
        try {
            if (LevelKeptByDriver())
                backend_->EndTransaction(false);
            else
                backend_->Run(QStringLiteral("ROLLBACK"));
        } catch (const DbFailure& g) {
            if (!backend_->IsOpen()) {
                levels_.Clear();
                Refused(g);
            }
            if (backend_->TransactionStands(g, levels_.WorkDone())) Refused(g);
        }
    }
    levels_.EngineEnded(before - 1);
}

ScriptWay Connection::ScriptWayHere() const {
    if (!backend_ || !backend_->KeepsTransaction()) return ScriptWay::Batch;
    if (Engine() == QLatin1String("Oracle")) return ScriptWay::LevelEach;
    if (Engine() == QLatin1String("SQL Server") && levels_.Open() > 0) return ScriptWay::LevelBatch;
    return ScriptWay::Batch;
}

bool Connection::SchemaStatementsCommit() const {
    return sql::SchemaStatementsCommit(Engine());
}

// The open levels are the driver's transaction and savepoints in it (not a
// transaction a statement's own text began, which its text ends).
bool Connection::LevelKeptByDriver() const {
    return backend_ && backend_->KeepsTransaction() && levels_.DriverHoldsOuter() && levels_.Open() > 0;
}

// Traced as the statement the embedded engine is sent for the same call.
void Connection::StartLevel(const QString& traced) {
    RequireOpen();
    errors_.Clear();
    if (trace_) trace_(traced);
}

// With no level left (a statement's own COMMIT or ROLLBACK ended them all on
// an engine whose rewrite follows the levels, SQLite through ODBC; the
// program's last rollback; the engine's own end of the transaction let go),
// the driver's transaction is rolled back and the driver brought back to
// autocommit. A rollback it refuses ends the session instead (OdbcBackend).
void Connection::ReleaseDriver() {
    if (levels_.Held() || !levels_.DriverHoldsOuter()) return;
    try {
        backend_->EndTransaction(false);
    } catch (const DbFailure& f) {
        levels_.Clear();  // the session was ended instead
        Refused(f);
    }
    levels_.Clear();
}

// The failure `f`, followed by what ending the driver's transaction said
// when that failed too.
DbFailure Connection::WithDriverReleased(const DbFailure& f) {
    if (levels_.Held() || !levels_.DriverHoldsOuter()) return f;
    DbFailure out = f;
    try {
        backend_->EndTransaction(false);
    } catch (const DbFailure& g) {
        out.Errors.insert(out.Errors.end(), g.Errors.begin(), g.Errors.end());
    }
    levels_.Clear();
    return out;
}

void Connection::RunLevelStatements(const QStringList& statements) {
    for (const QString& statement : statements) {
        backend_->Run(statement);
        levels_.Ran();
    }
}

// What the back end reads for the connection itself, inside a record set's
// write as anywhere: refused while the engine's undone levels are held, and
// its failure followed as a statement's.
template <class Fn>
auto Connection::Followed(Fn&& read) {
    RequireOpen();
    if (levels_.Undone() > 0) RefusedWhileUndone();
    const int before = levels_.Open();
    try {
        auto value = read();
        levels_.Ran();
        return value;
    } catch (const DbFailure& f) {
        errors_.Clear();
        FollowEngineTransaction(before, f);
        Refused(WithDriverReleased(f));
    }
}

long long Connection::LastIdentity() {
    return Followed([this] { return backend_->LastIdentity(); });
}

std::vector<ColumnInfo> Connection::TableColumns(const QString& table) {
    return Followed([&] { return backend_->TableColumns(table); });
}

}  // namespace qz::ado
