#pragma once
// The embedded database: a fresh SQLite file gets the program's tables, and
// the demo database its demo rows.
#include <QString>

#include "platform/data/Ado.h"

namespace qz {

// Name of the embedded demo database; a fresh database of this name gets the demo rows.
inline const QString kBaseDemo = QStringLiteral("DEMO");
inline const QString kBaseEstadisticas = QStringLiteral("QZ_ESTADISTICAS");

// Runs every script of a schema group ("business", "demo", "statistics").
void CreaEsquema(ado::Connection& conn, const QString& group);
// True when the database already holds the program's tables.
bool TieneEsquema(ado::Connection& conn);
// Gives a new embedded business database its tables (and demo rows when
// asked); brings one of an earlier schema version to this program's and
// refuses one of a later version (ActualizaEsquema.h). Returns the copy an
// upgrade kept of the file as it was, "" when there was no upgrade.
QString PreparaBaseEmbebida(ado::Connection& conn, bool demo);
// The same for the statistics database.
void PreparaBaseEstadisticas(ado::Connection& conn);

}  // namespace qz
