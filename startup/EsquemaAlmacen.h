#pragma once
// The schema's own catalogue on the connection given: the version a database
// says it is of, and which tables, columns, indexes and views it holds.
#include <QString>

#include "platform/data/Ado.h"

namespace qz {

// The embedded file's schema version (SQLite's user_version): 0 for a file
// made before the versioning, or for a new one.
int VersionDelArchivo(ado::Connection& conn);
void GrabaVersionDelArchivo(ado::Connection& conn, int version);
// A server's schema version, from the configuration row its administrator's
// upgrade script writes: 0 when there is no such row.
int VersionDelServidor(ado::Connection& conn);

// Whether the embedded file holds an object of that kind ("table", "index",
// "view", "trigger") and name, in any case.
bool ExisteObjeto(ado::Connection& conn, const QString& tipo, const QString& nombre);
// Whether the table has that column, in any case.
bool ExisteColumna(ado::Connection& conn, const QString& tabla, const QString& columna);
// A view or trigger of the embedded file, dropped when it is there.
void QuitaObjeto(ado::Connection& conn, const QString& tipo, const QString& nombre);
// A column dropped from a table of the embedded file; its rows stay.
void QuitaColumna(ado::Connection& conn, const QString& tabla, const QString& columna);
// A column added to a table from its definition as the schema scripts write it.
void AgregaColumna(ado::Connection& conn, const QString& tabla, const QString& definicion);

}  // namespace qz
