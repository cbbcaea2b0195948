#pragma once
// The text work of the data grid (QzDbGrid) on its SELECT: whether it joins or
// groups, the alias pairs of its select list, the table named after FROM, the
// column lists of the page statement, the count text, the WHERE and ORDER BY
// texts and the page statement of each dialect. Nothing here reads the
// database: the grid feeds these functions what it read and runs what they give.
// Every search for a keyword ignores case, as the grid's texts are typed by hand.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace qz {

// ---- Alias pairs of the select list ----------------------------------------

struct Equivalencia {
    QString Expresion;  // the column before " as ", in brackets
    QString Alias;      // the name after it, in brackets
};
using TablaEquivalencias = std::vector<Equivalencia>;

// The select list read against the result's columns, whose names the
// engine gave them (`nombres`, in order): for each column, the expression a
// page statement reads it by from the table's row, or "" where it is the
// table's column of that name. Nothing when the list cannot be matched with
// the columns (several "*", a column the engine names otherwise, a name two
// columns share, an expression the engine gives no name): such a query is
// shown whole.
struct ColumnaDeLista {
    QString Nombre;     // as the engine names it
    QString Expresion;  // "[column]", "T.column" or "(expression)"; "" for the table's column of its name
};
std::optional<std::vector<ColumnaDeLista>> ColumnasDeLaLista(const QString& sql, const QStringList& nombres);

// The alias pairs of the SQL's select list, in order; the table always ends
// with one empty pair. A pair for each item whose name (its alias, AS or
// not, quoted or bracketed) is not the table's column of that name; with the
// result's `nombres`, one for each column the engine names that is not
// (an expression without an alias too).
TablaEquivalencias CargaEquivalencias(const QString& sql, const QStringList& nombres = {});
// The alias pairs of a select list matched with its columns: one for each
// column read by an expression; the empty pair last.
TablaEquivalencias EquivalenciasDe(const std::vector<ColumnaDeLista>& columnas);
// The SQL's ORDER BY text `orden` with each term that names a column of its
// select list by position or by alias written as that column's expression
// over the table (ColumnasDeLaLista): the table's rows are ordered as the
// query's. Other terms stay as written.
QString OrdenSobreLaTabla(const QString& orden, const std::vector<ColumnaDeLista>& columnas);

// With `equivalencia` true, the alias of the first pair whose expression is
// `campo`; with false, the expression of the first pair whose alias is
// `campo`; `campo` itself when none matches.
QString EquiCampo(const TablaEquivalencias& tabla, const QString& campo, bool equivalencia);

// The column list (items joined by ", ") with each aliased column written as
// its expression & " as " & its alias; in a date column's conversion the
// expression takes the alias's place.
QString AplicaEquivalencias(const TablaEquivalencias& tabla, const QString& lista);

// ---- What the SQL is ---------------------------------------------------------

// The SQL joins (the word JOIN), groups (GROUP BY) or folds its rows (an
// aggregate, a window or a HAVING of its own: PliegaFilas), read as words on
// any line: it is neither paged, nor ordered, nor given a column choice.
bool UneOAgrupa(const QString& sql);
// Such a query, or a procedure call (EXEC), is shown whole on every page.
bool SeMuestraEntera(const QString& sql);
// The table of the SQL's own FROM, for the column chooser's probe (the
// sixth character on when there is no FROM).
QString TablaConsulta(const QString& sql);
// The table of the SQL's own FROM, its whole name as written: the table the
// page statement reads.
QString TablaPaginada(const QString& sql);

// ---- Column lists ------------------------------------------------------------

struct ColumnaConsulta {
    QString Nombre;
    int Tipo = 0;  // ADO type code
};

struct ListasCampos {
    QString Campos;              // select list of the page statement, key last
    QString ListaCampos;         // bracketed names, key last
    QString CamposFecha;         // "|name|" for each date-time column
    QStringList CamposBusqueda;  // the search-field list: "Todos", then names
};

// The lists when no column choice is active. Long texts and binaries (203,
// 205) are left out; date-times (135) are converted in style `formatDate`.
ListasCampos ArmaListasCampos(const std::vector<ColumnaConsulta>& columnas, const QString& primaryKey,
                              int formatDate);
// The lists while a choice is active: the same walk with the conversion in
// lower case, no date list, and the search fields taken from `listaCamposSel`.
ListasCampos ArmaListasCamposSeleccion(const std::vector<ColumnaConsulta>& columnas,
                                       const QString& primaryKey, int formatDate,
                                       const QString& listaCamposSel);
// Whether `nombre` is among the date-time columns of `camposFecha`. Columns
// are flagged by name, so columns left out of the lists shift nothing.
bool EsCampoFecha(const QString& camposFecha, const QString& nombre);

// ---- WHERE, count and ORDER BY -------------------------------------------------

// The WHERE text of the page statement: the SQL's own WHERE part joined with
// the search filter, or " where " & filter, or "".
QString ArmaCondicionFiltro(const QString& sql, const QString& filtro);
// The text whose rows are counted; `listaColumnas` is the select list (already
// through AplicaEquivalencias) used when the filter needs a rebuilt select.
QString TextoConteo(const QString& sql, const QString& filtro, const QString& listaColumnas);
// The ORDER BY text of a page load. `ordenSent`: 0 the SQL's own order, 1
// ascending, 2 descending, 3 unchanged; `order` 1 one column, 2 several;
// `campo` the table expression of the ordered column.
QString ArmaOrden(const QString& sql, const QString& orderBy, int ordenSent, int order, const QString& campo);

// ---- The page statement --------------------------------------------------------

enum class Dialecto { SqlServer, Oracle, Sqlite };

// The text opened to learn the result's columns, reading one row: the SQL
// before its "Order by", its first SELECT [DISTINCT] taking TOP 1; as it is
// with a "SELECT TOP" of its own, and on Oracle (no TOP) without an order.
QString TextoSonda(const QString& sql, Dialecto dialecto = Dialecto::SqlServer);
// The count of the rows of `texto` (a TextoConteo): on the embedded engine
// the engine counts them; elsewhere `texto` itself, whose rows are counted as read.
// With a `tope` above 0 the engine stops at tope + 1 rows: more than `tope`
// says only that the rows go on.
QString TextoCuenta(Dialecto dialecto, const QString& texto, long long tope = 0);

struct DatosPagina {
    QString sql;         // the grid's SQL
    QString primaryKey;  // the key column (never empty here)
    long long pagesize = 0;
    QString paginaTexto;         // the page list's text
    long long ultimaPagina = 1;  // the page list's last page
    QString condicion;           // CondicionFiltro
    QString orderBy;             // OrderBy
    QString filtro;              // FiltroBusqueda
    // Embedded engine: the literal keys of the page's rows, in page order,
    // when they could be collected (`conClaves`).
    bool conClaves = false;
    QStringList claves;
    // The name of the page's rows (NombrePaginacion of `sql`, read from it when empty).
    QString nombre;
};

// Rows before the page: (page list text as a number) x n - n. A page past
// the last is the last, as the page list makes a current page past its end
// (the list always has page 1); a text below 0 (or none) reads as 0, so the
// result runs from -n to (last - 1) x n, whatever the text holds.
long long FilasASaltar(const QString& paginaTexto, long long pagesize, long long ultimaPagina);
// The FROM part of the page statement, or "" for a query shown whole. On
// Oracle, which numbers rows (ROWNUM) before it sorts them, the page and the
// rows skipped are each numbered outside a query that sorts them.
QString ArmaConsultaPaginada(Dialecto dialecto, const DatosPagina& datos);
// The whole page statement: "SELECT " & " " & the select list & " " & the
// FROM part & the WHERE text & " " & the closing ORDER BY.
QString ArmaSentenciaPagina(const QString& lista, const QString& desde, const QString& condicion,
                            const QString& orden);
// What a page load runs: the page statement of `dialecto` over the select
// list `lista`, closed by the page's order over its rows; or, for a query
// shown whole (SeMuestraEntera of `d.sql`), the SQL as its host wrote it
// (`escrita`), on every page alike.
QString SentenciaDePagina(Dialecto dialecto, const DatosPagina& d, const QString& lista,
                          const QString& escrita);
// The ORDER BY that closes the page statement. On the embedded engine and on
// Oracle the key is always the last term, so that pages neither overlap nor
// skip rows.
QString OrdenDePagina(Dialecto dialecto, const QString& orderBy, const QString& clave);
// The same ORDER BY for the statement around the page ("FROM (...) AS
// Paginacion"): each term that names a column names Paginacion's, the value
// as stored, never the select list's converted text under the same name (a
// date column shown day-first would sort as text), in every dialect.
// `nombre` is that table's (NombrePaginacion, FormaConsulta.h).
QString OrdenSobrePaginacion(Dialecto dialecto, const QString& orderBy, const QString& clave,
                             const QString& nombre = QStringLiteral("Paginacion"));
// Embedded engine: the keys of every row of the paged table, in page order.
QString ConsultaClaves(const QString& sql, const QString& clave, const QString& condicion,
                       const QString& orderBy);
// The keys of the `cuantas` rows after the first `saltar` in page order, as the engine holds them.
QString TextoClavesPorPosicion(const QString& sql, const QString& clave, const QString& condicion,
                               const QString& orderBy, long long cuantas, long long saltar);

// ---- The walk in key order (embedded engine) -----------------------------------
// A table whose key names its rows one each is walked by that key a step at a
// time, so that a count or a search lets the window answer between its steps,
// and its pages are read from keys already known. Keys reach these texts as
// SQL literals; an empty literal stands for "from the first (or last) row".

// The SQL reads one table's rows one each: "SELECT list FROM t", then at most
// a WHERE and an ORDER BY; no DISTINCT, TOP, LIMIT, OFFSET, aggregate, window,
// join, grouping, union, subquery or procedure. Its count is then the count of t's rows under its condition.
bool LeeUnaTabla(const QString& sql);
// The WHERE text of a page statement (ArmaCondicionFiltro) without its WHERE.
QString CondicionSinWhere(const QString& condicionFiltro);
// `orderBy` orders by the key alone, ascending: it is empty, or "Order by"
// the key (with or without brackets) and at most "Asc".
bool OrdenaPorClave(const QString& orderBy, const QString& clave);
// `orderBy` orders by the key alone, descending ("Order by" the key "Desc").
bool OrdenaPorClaveDescendente(const QString& orderBy, const QString& clave);
// A column name without the square brackets around it.
QString NombreSinCorchetes(const QString& nombre);
// The columns of `texto` (a TextoConteo) without its rows, read at once.
QString TextoSinFilas(const QString& texto);
// One row: the kind of t's least key and of its greatest (integer and real
// alike "integer"); the engine orders numbers before texts, texts before blobs.
QString TextoClasesDeClaves(const QString& tabla, const QString& clave);
// One row, its number 1 when a row of t has a Null key.
QString TextoClaveNula(const QString& tabla, const QString& clave);
// One row: how many of the next `filas` rows of t in key order after key
// `desde` there are, the last one's key, and the least and greatest rowid
// among them (the rowid is in the key's index: nothing else is read).
QString TextoTramo(const QString& tabla, const QString& clave, const QString& desde, long long filas);
// The key of the `filas`-th row of t in key order after key `desde` (no row
// when there are fewer), read from the key's index alone.
QString TextoClaveTras(const QString& tabla, const QString& clave, const QString& desde, long long filas);
// One row: how many rows of t come after key `desde` in key order, and the last one's key.
QString TextoCuentaTras(const QString& tabla, const QString& clave, const QString& desde);
// One row: the least and the greatest rowid of t (Nulls when t has no row).
QString TextoExtremosFilas(const QString& tabla);
// One row: the least rowid of t from `fila` on (Null when there is none).
QString TextoFilaSiguiente(const QString& tabla, long long fila);
// One row: how many rows of t from rowid `desdeFila` to `hastaFila` are under `condicion`.
QString TextoCuentaPorFila(const QString& tabla, const QString& condicion, long long desdeFila,
                           long long hastaFila);
// The keys of the rows of t from rowid `desdeFila` to `hastaFila` under
// `condicion`, in key order, each with 1 when it comes after key `ultima`
// (always 1 when `ultima` is empty), else 0.
QString TextoEncontradasPorFila(const QString& tabla, const QString& clave, const QString& condicion,
                                long long desdeFila, long long hastaFila, const QString& ultima);
// The rows of t whose key is past `desde` and at most `hasta`, or, when
// `primeraFila` is not empty, whose rowid runs from `primeraFila` to
// `ultimaFila` (the same rows, read in the table's own order), under
// `condicion` (a bare condition, or ""): their keys in key order, at most
// `limite` when above 0, or, with `soloCuenta`, their number and the greatest of them.
struct RangoTramo {
    QString desde, hasta;
    QString primeraFila, ultimaFila;
};
QString TextoEncontradas(const QString& tabla, const QString& clave, const QString& condicion,
                         const RangoTramo& rango, bool soloCuenta, long long limite = 0);
// The keys of `cuantas` rows of t under `condicion` in key order: forward,
// the rows past key `ancla` after skipping `saltar`; or backward, the rows up
// to key `ancla` from the last one down, after skipping `saltar`.
QString TextoClavesDesde(const QString& tabla, const QString& clave, const QString& condicion,
                         const QString& ancla, bool adelante, long long cuantas, long long saltar);
// The keys of at most `cuantas` rows of t under `condicion` in key order
// past key `desde` and before key `hasta` ("" for no bound there): the first
// ones, or with `desdeElFinal` the last ones, from the last down.
QString TextoClavesEntre(const QString& tabla, const QString& clave, const QString& condicion,
                         const QString& desde, const QString& hasta, bool desdeElFinal, long long cuantas);

}  // namespace qz
