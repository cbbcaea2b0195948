#include "startup/BaseEmbebida.h"

#include "schema/SchemaScripts.h"

namespace qz {

void CreaEsquema(ado::Connection& conn, const QString& group) {
    // All or nothing: a half-built database would pass TieneEsquema next time.
    ado::TransactionGuard tx(conn);
    for (const QString& script : schema::Scripts(group)) conn.Execute(script);
    tx.Commit();
}

bool TieneEsquema(ado::Connection& conn) {
    return !conn.TableColumns(QStringLiteral("TA_CONFIGURACION")).empty();
}

void PreparaBaseEmbebida(ado::Connection& conn, bool demo) {
    if (TieneEsquema(conn)) return;
    CreaEsquema(conn, QStringLiteral("business"));
    if (demo) CreaEsquema(conn, QStringLiteral("demo"));
}

void PreparaBaseEstadisticas(ado::Connection& conn) {
    if (!TieneEsquema(conn)) CreaEsquema(conn, QStringLiteral("statistics"));
}

}  // namespace qz
