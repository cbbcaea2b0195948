/*
 * Rewrites the statement as the SQLite back end would, then runs EXPLAIN QUERY PLAN on it through
 * gConexion and collects each row's detail column.
 */
#include "common/PlanSqlite.h"

#include <utility>
#include <vector>

#include "platform/data/Ado.h"
#include "platform/data/SqlDialect.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {

QStringList PlanSqlite(const QString& sql) {
    int nivel = 0;
    bool porNivel = true;
    // Column kinds all come back Unknown and every lookup finds no pairs, so the rewrite works
    // from the text alone.
    sql::DialectContext contexto{[](const QStringList&, const QString&) { return sql::ColumnKind::Unknown; },
                                 [](const QString&) { return std::vector<std::pair<QString, QString>>(); },
                                 &nivel, &porNivel};
    const QStringList reescrita = sql::RewriteForSqlite(sql, contexto);
    // Zero or several statements yield a one-line message instead of a plan, such as "rewritten as
    // 2 statements".
    if (reescrita.size() != 1) return {QStringLiteral("rewritten as %1 statements").arg(reescrita.size())};
    ado::RecordsetPtr rs = gConexion().Conexion()->ExecuteParams("EXPLAIN QUERY PLAN " + reescrita[0], {});
    QStringList pasos;
    for (; !rs->EOF_(); rs->MoveNext()) pasos << rs->Fields(QStringLiteral("detail")).Value().toString();
    return pasos;
}

}  // namespace qz::test
