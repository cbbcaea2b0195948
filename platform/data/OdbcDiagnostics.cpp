/*
 * Turns the ODBC diagnostic records on a handle into ErrorItems, reading records from 1 until the
 * driver returns no more; for SQLite, each native code and message passes through the SQLite error
 * map. FailureWith builds a one-record failure with state HY000, which ConnectionFailure and
 * ThrowDiagnostics fall back to when the handle holds no records, so neither yields an empty error
 * list.
 */
#include "platform/data/OdbcDiagnostics.h"

#include "platform/data/SqliteErrorMap.h"
#include "platform/data/VbError.h"

// After Qt: the ODBC headers declare plain names (BOOL, CHAR ...).
#include <sql.h>
#include <sqlext.h>

namespace qz::ado {

std::vector<ErrorItem> Diagnostics(short type, void* handle, bool sqlite) {
    std::vector<ErrorItem> items;
    // The loop ends at the first call that does not succeed, including SQL_NO_DATA past the last
    // record.
    for (SQLSMALLINT record = 1;; ++record) {
        SQLCHAR state[6] = {};
        SQLINTEGER native = 0;
        std::vector<SQLCHAR> message(1024);
        SQLSMALLINT length = 0;
        SQLRETURN rc = SQLGetDiagRec(type, handle, record, state, &native, message.data(),
                                     static_cast<SQLSMALLINT>(message.size()), &length);
        // A truncated message reports its full length; e.g. 1500 characters against 1024 grows the
        // buffer to 1501 and reads the same record again.
        if (rc == SQL_SUCCESS_WITH_INFO && length >= static_cast<SQLSMALLINT>(message.size())) {
            message.resize(length + 1);
            rc = SQLGetDiagRec(type, handle, record, state, &native, message.data(),
                               static_cast<SQLSMALLINT>(message.size()), &length);
        }
        if (!SQL_SUCCEEDED(rc)) break;
        ErrorItem item;
        item.Number = kErrStatementRefused;
        item.Description = QString::fromUtf8(reinterpret_cast<const char*>(message.data()));
        // Mapped before the description is replaced, so the map sees the driver's own message.
        item.NativeError = sqlite ? MapSqliteError(native, item.Description) : native;
        if (sqlite) item.Description = MapSqliteMessage(item.Description);
        item.Source = kOdbcProvider;
        item.SQLState = QString::fromLatin1(reinterpret_cast<const char*>(state));
        items.push_back(std::move(item));
    }
    return items;
}

DbFailure FailureWith(const QString& description) {
    return DbFailure{{{kErrStatementRefused, 0, description, kOdbcProvider, QStringLiteral("HY000")}}};
}

DbFailure ConnectionFailure(short type, void* handle) {
    DbFailure failure{Diagnostics(type, handle, false)};
    if (failure.Errors.empty()) failure = FailureWith(QStringLiteral("No se pudo conectar por ODBC"));
    return failure;
}

void ThrowDiagnostics(short type, void* handle, bool sqlite) {
    DbFailure failure{Diagnostics(type, handle, sqlite)};
    if (failure.Errors.empty())
        failure = FailureWith(QStringLiteral("Error desconocido del controlador ODBC"));
    throw failure;
}

}  // namespace qz::ado
