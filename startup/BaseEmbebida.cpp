#include "startup/BaseEmbebida.h"

#include "schema/SchemaScripts.h"
#include "startup/ActualizaEsquema.h"
#include "startup/EsquemaAlmacen.h"

namespace qz {

void CreaEsquema(ado::Connection& conn, const QString& group) {
    // All or nothing: a half-built database would pass TieneEsquema next time.
    ado::TransactionGuard tx(conn);
    for (const QString& script : schema::Scripts(group)) conn.Execute(script);
    // Made by this program's scripts: of its version, with no step to take.
    if (group == QLatin1String("business")) GrabaVersionDelArchivo(conn, kVersionEsquema);
    tx.Commit();
}

bool TieneEsquema(ado::Connection& conn) {
    return !conn.TableColumns(QStringLiteral("TA_CONFIGURACION")).empty();
}

QString PreparaBaseEmbebida(ado::Connection& conn, bool demo) {
    // A file made by an earlier program is brought to this one's version
    // before anything reads it; the demo rows go only into a new file.
    if (TieneEsquema(conn)) return ActualizaBaseEmbebida(conn);
    CreaEsquema(conn, QStringLiteral("business"));
    if (demo) CreaEsquema(conn, QStringLiteral("demo"));
    return {};
}

void PreparaBaseEstadisticas(ado::Connection& conn) {
    if (!TieneEsquema(conn)) CreaEsquema(conn, QStringLiteral("statistics"));
}

}  // namespace qz
