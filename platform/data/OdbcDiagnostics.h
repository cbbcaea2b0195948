#pragma once
// The ODBC driver's diagnostics as the data layer's failures, for the ODBC
// back end's files.
#include <QString>
#include <vector>

#include "platform/data/DbBackend.h"

namespace qz::ado {

inline const QString kOdbcProvider = QStringLiteral("OLE DB Provider for ODBC Drivers");

// Every diagnostic record of a handle (an ODBC handle of that type); SQLite's
// own codes are told as the server's numbers so the program's checks read the
// same on every engine.
std::vector<ErrorItem> Diagnostics(short type, void* handle, bool sqlite);
DbFailure FailureWith(const QString& description);
// A connection that could not be made: the records of the handle, or a plain
// text when the driver manager left none.
DbFailure ConnectionFailure(short type, void* handle);
// The handle's records thrown, or a plain text when the driver left none.
[[noreturn]] void ThrowDiagnostics(short type, void* handle, bool sqlite);

}  // namespace qz::ado
