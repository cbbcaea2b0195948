/*
 * Reads and changes a database's schema bookkeeping with plain statements on the connection passed
 * in. It covers the embedded file's version in SQLite's user_version, a server's version in a
 * TA_CONFIGURACION row, and lookups in sqlite_master or in the table's column list. QuitaObjeto
 * drops only what it finds, while the column routines run ALTER TABLE without checking first.
 */
#include "startup/EsquemaAlmacen.h"

namespace qz {

int VersionDelArchivo(ado::Connection& conn) {
    return conn.Execute(QStringLiteral("SELECT user_version FROM pragma_user_version"))
        ->Fields(0)
        .Value()
        .toInt();
}

void GrabaVersionDelArchivo(ado::Connection& conn, int version) {
    conn.Execute(QStringLiteral("PRAGMA user_version = ") + QString::number(version));
}

int VersionDelServidor(ado::Connection& conn) {
    // The configuration key under which a server keeps its schema version.
    auto rs =
        conn.Execute(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'VersionEsquema'"));
    // A blank or non-numeric VALOR reads as 0 through toInt, the same as a missing row.
    return rs->EOF_() ? 0 : rs->Fields(0).Text().trimmed().toInt();
}

bool ExisteObjeto(ado::Connection& conn, const QString& tipo, const QString& nombre) {
    // Names are lowered on both sides before they are compared, but the type is compared exactly,
    // so it must be lower case as sqlite_master stores it.
    return !conn.ExecuteParams(QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? AND "
                                              "lower(name) = lower(?)"),
                               {tipo, nombre})
                ->EOF_();
}

bool ExisteColumna(ado::Connection& conn, const QString& tabla, const QString& columna) {
    for (const ado::ColumnInfo& c : conn.TableColumns(tabla))
        if (c.Name.compare(columna, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void QuitaObjeto(ado::Connection& conn, const QString& tipo, const QString& nombre) {
    if (ExisteObjeto(conn, tipo, nombre))
        conn.Execute(QStringLiteral("DROP ") + tipo.toUpper() + QLatin1Char(' ') + nombre);
}

void QuitaColumna(ado::Connection& conn, const QString& tabla, const QString& columna) {
    conn.Execute(QStringLiteral("ALTER TABLE ") + tabla + QStringLiteral(" DROP COLUMN ") + columna);
}

void AgregaColumna(ado::Connection& conn, const QString& tabla, const QString& definicion) {
    conn.Execute(QStringLiteral("ALTER TABLE ") + tabla + QStringLiteral(" ADD ") + definicion);
}

}  // namespace qz
