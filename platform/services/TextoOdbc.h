#pragma once
// The ODBC connection texts the connection component hands its drivers. Every
// value is written so that the connection-string grammar reads it back whole:
// the login typed in the dialog reaches the driver as typed.
#include <QString>

namespace qz {

// A value as the grammar carries it: in braces, with "}" doubled, when it
// holds ";", "{" or "}" or begins or ends with a blank; else as it is.
QString ValorOdbc(const QString& valor);
// SQL Server through the FreeTDS driver.
QString TextoOdbcSqlServer(const QString& servidor, const QString& baseDeDatos, const QString& usuario,
                           const QString& password);
// Oracle: the data source is the database value of the login.
QString TextoOdbcOracle(const QString& origen, const QString& usuario, const QString& password);

// The value of the first item `clave` (compared without case) of a connection
// text of "key=value" items split by ";"; a value opened by "{" runs to its
// closing "}" ("}}" standing for one "}"). "" when the text has no such item.
QString ItemTextoConexion(const QString& texto, const QString& clave);
// Whether a connection text names Oracle as its provider or its driver. Only
// those two items tell: a password, a server or a database that holds the
// word is a value the user typed, not the engine.
bool NombraOracle(const QString& texto);

}  // namespace qz
