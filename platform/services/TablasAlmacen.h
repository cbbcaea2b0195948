#pragma once
// The store of any table a caller names: the shared components' look-ups (a
// column by key, a row by key or condition, the largest value of a column,
// the catalogue, a table's columns), their search lists, the generic INSERT
// and UPDATE of a list of pairs and a report's query. Table and column names
// come from the program's own callers, as written there (the components keep
// checking those they check); every value arrives as a literal made by
// LiteralesSQL.h.
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/data/Ado.h"
#include "platform/services/ReporteDefinicion.h"
#include "platform/services/SeleccionRegistros.h"

namespace qz {

class ClsConexion;

// One column of the row whose key column holds `literal`, `condicion` (ready
// SQL, may be empty) added with AND.
QString SentenciaDescripcion(const QString& tabla, const QString& columnaResultado,
                             const QString& columnaClave, const QString& literal, const QString& condicion);
// Every row of the table, or those `condicion` selects (ready SQL, with or
// without its WHERE), or else those whose key column holds `literal` (no key
// column: the whole table).
QString SentenciaRegistro(const QString& tabla, const QString& condicion, const QString& columnaClave,
                          const QString& literal);
// The whole table.
QString SentenciaTabla(const QString& tabla);
// The search list: a table, or a SELECT taken as a sub-query when a condition narrows it.
QString SentenciaBusquedaTabla(const QString& tabla, const QString& condicion);
QString SentenciaBusquedaSelect(const QString& select, const QString& condicion);
// The description and key columns of a code table, `filtro` (ready SQL) after it.
QString SentenciaCodigos(const QString& tabla, const QString& descripcion, const QString& clave,
                         const QString& filtro);
// The catalogue: whether a table, a table's column exists; every table with its kind.
QString SentenciaExisteTabla(const QString& tabla);
QString SentenciaExisteCampo(const QString& tabla, const QString& campo);
QString SentenciaEsquemaTablas();
// Adds a column (names and type already checked); `defecto` is a ready literal.
QString SentenciaAgregaCampo(const QString& tabla, const QString& campo, const QString& tipo, bool nulos,
                             const std::optional<QString>& defecto);
// The largest value of a column, among the rows `condicion` (ready SQL) selects when given.
QString SentenciaMaximo(const QString& tabla, const QString& columna, const QString& condicion = QString());
// INSERT of the columns with their ready literals; UPDATE of "column = literal"
// pairs with a condition that already holds its WHERE.
QString SentenciaInsert(const QString& tabla, const QStringList& columnas, const QStringList& literales);
QString ValuesInsert(const QStringList& columnas, const QStringList& literales);
QString SentenciaUpdate(const QString& tabla, const QStringList& pares, const QString& condicion);
// A report's query: the fields (TABLA.CAMPO) as c0, c1... over the definition's
// tables and joins, with the print's record selection (its sort, else the definition's).
QString SentenciaFilasReporte(const reporte::Definicion& d, const QStringList& campos,
                              const SeleccionSQL& seleccion);

// The table's columns (name, type, size) as a row set with no rows.
ado::RecordsetPtr EstructuraTabla(ClsConexion& cn, const QString& tabla);

}  // namespace qz
