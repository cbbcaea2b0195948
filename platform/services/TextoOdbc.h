#pragma once
// The ODBC connection texts the connection component hands its drivers. Every
// value is written so that the connection-string grammar reads it back whole:
// the login typed in the dialog reaches the driver as typed.
#include <QString>

namespace qz {

// A value as the grammar carries it: in braces, with "}" doubled, when it
// holds ";", "{" or "}", begins or ends with a blank or begins with a quote
// (which an OLE DB text reads as opening a quoted value); else as it is.
QString ValorOdbc(const QString& valor);
// SQL Server through the FreeTDS driver.
QString TextoOdbcSqlServer(const QString& servidor, const QString& baseDeDatos, const QString& usuario,
                           const QString& password);
// Oracle: the data source is the database value of the login.
QString TextoOdbcOracle(const QString& origen, const QString& usuario, const QString& password);

// The value of the first item `clave` (compared without case) of a connection
// text of "key=value" items split by ";"; a value opened by "{" runs to its
// closing "}" ("}}" standing for one "}"), one opened by a double or single
// quote to the same quote (doubled, it stands for one). "" when the text has
// no such item.
QString ItemTextoConexion(const QString& texto, const QString& clave);
// Whether a provider or driver name (an item's value) names Oracle: the one
// test of the engine that every part of the program asks, through
// NombraOracle or ClsConexion::EsOracle.
bool EsProveedorOracle(const QString& proveedorOControlador);
// Whether a connection text names Oracle as its provider or its driver. Only
// those two items tell: a password, a server, a database or a folder that
// holds the word, or a whole ";Driver=Oracle" inside a value in braces or
// quotes, is a value the user typed, not the engine.
bool NombraOracle(const QString& texto);

}  // namespace qz
