// The ODBC back end's transaction: the driver's own (autocommit off until
// SQLEndTran), how it ends, and the engine asked whether it still holds it.
// The program's levels of it are the connection's (TransactionLevels); the
// driver is asked for its own state, never followed in a copy.
#include "platform/data/Ado.h"
#include "platform/data/OdbcBackend.h"
#include "platform/data/OdbcDiagnostics.h"
#include "platform/data/SqlDialect.h"

// After Qt: the ODBC headers declare plain names (BOOL, CHAR ...).
#include <sql.h>
#include <sqlext.h>

namespace qz::ado {
namespace {

// The session lost while its commit was on its way (ODBC's "communication
// link failure" and "connection failure during transaction"): the server may
// have committed or not.
bool CommitOutcomeUnknown(const DbFailure& refused) {
    for (const auto& e : refused.Errors)
        if (e.SQLState == QLatin1String("08S01") || e.SQLState == QLatin1String("08007")) return true;
    return false;
}

}  // namespace

void OdbcBackend::BeginTransaction() {
    if (!dbc_)
        throw DbFailure{
            {{kErrObjectClosed, 0, QStringLiteral("La conexión está cerrada."), kOdbcProvider, QString()}}};
    const SQLRETURN rc = SQLSetConnectAttr(static_cast<SQLHDBC>(dbc_), SQL_ATTR_AUTOCOMMIT,
                                           reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER);
    if (!SQL_SUCCEEDED(rc)) Fail(SQL_HANDLE_DBC, dbc_);
}

// A driver that cannot say is taken to have its transaction open: a rollback
// where none is open does nothing.
bool OdbcBackend::AutocommitOff() const {
    if (!dbc_) return false;
    SQLUINTEGER autocommit = SQL_AUTOCOMMIT_OFF;
    if (!SQL_SUCCEEDED(SQLGetConnectAttr(static_cast<SQLHDBC>(dbc_), SQL_ATTR_AUTOCOMMIT, &autocommit,
                                         SQL_IS_UINTEGER, nullptr)))
        return true;
    return autocommit == SQL_AUTOCOMMIT_OFF;
}

// A failed commit leaves the transaction open, for the caller's rollback,
// unless its session was lost on the way: then nobody knows whether the
// server committed, the session is ended and the refusal says so, never that
// nothing was stored. By ODBC's rules a switch to autocommit commits a
// transaction still open, so it follows only a rollback that was done, or one
// refused where the engine says it holds no transaction (the SQLite driver
// refuses one the engine ended itself); otherwise, and when the engine
// cannot answer, the session is ended, which a server rolls back.
void OdbcBackend::EndTransaction(bool commit) {
    if (!AutocommitOff()) return;
    auto* const dbc = static_cast<SQLHDBC>(dbc_);
    const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, dbc, commit ? SQL_COMMIT : SQL_ROLLBACK);
    if (!SQL_SUCCEEDED(rc)) {
        const DbFailure refused{Diagnostics(SQL_HANDLE_DBC, dbc, IsSqlite())};
        if (commit && CommitOutcomeUnknown(refused)) {
            DbFailure unknown = refused;
            unknown.Errors.insert(
                unknown.Errors.begin(),
                ErrorItem{
                    kErrCommitInDoubt, 0,
                    QStringLiteral("Se perdió la conexión con la base de datos mientras se confirmaba la "
                                   "grabación: no se sabe si quedó grabada. Revise si los datos están "
                                   "grabados antes de volver a grabarlos. Se cerró la conexión."),
                    kOdbcProvider, refused.Errors.front().SQLState});
            EndSession();
            throw unknown;
        }
        if (commit) Fail(SQL_HANDLE_DBC, dbc_);
        // Asked here, "none open" means nothing is left to undo.
        if (Stands(refused, true).value_or(true))
            EndSessionAndRefuse(refused,
                                QStringLiteral("No se pudo deshacer la transacción en curso: se cerró "
                                               "la conexión, y la base de datos deshace lo que no se "
                                               "grabó."));
        if (!dbc_) return;
    }
    if (SQL_SUCCEEDED(SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT,
                                        reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER)))
        return;
    const DbFailure refused{Diagnostics(SQL_HANDLE_DBC, dbc, IsSqlite())};
    if (!commit)
        EndSessionAndRefuse(refused,
                            QStringLiteral("La transacción se deshizo, pero el controlador no volvió a "
                                           "grabar cada sentencia por sí sola: se cerró la conexión."));
    // The server stored the commit: told with a number of its own, so that
    // no answer runs the save again or takes it as not stored.
    EndSessionAndRefuse(refused,
                        QStringLiteral("La transacción se grabó, pero el controlador no volvió a grabar cada "
                                       "sentencia por sí sola: se cerró la conexión."),
                        kErrStoredSessionLost);
}

// After a statement, an engine that cannot answer is taken to hold nothing:
// what follows is refused, never written on its own.
bool OdbcBackend::TransactionStands(const DbFailure& failure, bool workDone) {
    return Stands(failure, workDone).value_or(false);
}

// The engine's answer to its dialect's question; a session the failure says
// was lost holds nothing.
std::optional<bool> OdbcBackend::Stands(const DbFailure& failure, bool workDone) {
    if (!dbc_) return false;
    for (const auto& e : failure.Errors)
        if (e.SQLState.startsWith(QLatin1String("08")) || sql::RefusalEndsTransaction(engine_, e.NativeError))
            return false;
    const QString question = sql::TransactionQuestion(engine_);
    if (question.isEmpty()) return true;
    long long answer = 0;
    try {
        const auto results = Execute(question, {});
        if (results.empty() || results.front().Rows.empty()) return std::nullopt;
        answer = results.front().Rows.front().front().toLongLong();
    } catch (const DbFailure&) {
        return std::nullopt;
    }
    switch (sql::TransactionAnswer(engine_, answer, workDone)) {
        case sql::EngineTransaction::Holds:
            return true;
        case sql::EngineTransaction::Ended:
            // A driver that believes its transaction still open gets one
            // again, empty, so that its own rollback ends it as it expects.
            if (AutocommitOff()) {
                try {
                    for (const QString& statement : sql::DriverTransactionAgain(engine_))
                        Execute(statement, {});
                } catch (const DbFailure&) {
                }
            }
            return false;
        case sql::EngineTransaction::Uncommittable:
            // Rolled back as the driver's own, which stays open for the
            // connection to end; refused, the session is ended instead.
            if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, static_cast<SQLHDBC>(dbc_), SQL_ROLLBACK)))
                EndSession();
            return false;
    }
    return false;
}

// Ends the session without a commit, whatever the driver's transaction holds.
// A driver that refuses to disconnect inside a transaction keeps its handle,
// never used (nor freed) again: the server undoes the session's work when it
// goes.
void OdbcBackend::EndSession() {
    if (!dbc_) return;
    auto* const dbc = static_cast<SQLHDBC>(dbc_);
    if (SQL_SUCCEEDED(SQLDisconnect(dbc))) {
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        if (env_) SQLFreeHandle(SQL_HANDLE_ENV, static_cast<SQLHENV>(env_));
    }
    dbc_ = env_ = nullptr;
}

void OdbcBackend::EndSessionAndRefuse(DbFailure failure, const QString& why, long number) {
    EndSession();
    ErrorItem told = FailureWith(why).Errors.front();
    told.Number = number;
    failure.Errors.insert(failure.Errors.begin(), told);
    throw failure;
}

}  // namespace qz::ado
