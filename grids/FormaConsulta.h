#pragma once
// The grid's SQL read as words (SqlTokenizer), never taking for its own the
// same letters in a name, a quoted text, a comment or a subquery, on
// whatever line they stand and however they are spaced: its own WHERE,
// ORDER BY and table, its text without comments and its closing ";", the
// words it holds anywhere (a join, a grouping, a procedure call), whether the
// grid pages it and why not, and the name a page statement gives the rows of
// its page. Every part of the grid asks this reading.
#include <QString>
#include <string_view>
#include <vector>

namespace qz {

// The SQL with each comment a blank: what it asks for, as the grid reads it
// (a comment's "where", "order by", "from" or line end never taken for the SQL's).
QString SinComentarios(const QString& sql);
// The SQL as the grid reads it: each comment a blank, and the ";" that ends
// it a blank too (it ends the statement; the query is what comes before it).
QString TextoDeLaConsulta(const QString& sql);
// Where the SQL's own `palabra` starts (outside parentheses, quotes and
// comments), from `desde` on, followed by the word `siguiente` when one is
// given; -1 when it does not.
int PosPropia(const QString& sql, std::string_view palabra, std::string_view siguiente = {}, int desde = 0);
// The SQL's own ORDER BY, from `desde` on, never a subquery's; or -1.
int PosOrden(const QString& sql, int desde = 0);
// The SQL holds the word `palabra`, followed by the word `siguiente` when
// one is given, at any depth: a subquery's too, never a name's letters, a
// quoted text's or a comment's (JOIN, GROUP BY, EXEC on any line).
bool TienePalabra(const QString& sql, std::string_view palabra, std::string_view siguiente = {});
// A SELECT of the SQL's picks its first rows itself (SELECT [DISTINCT] TOP).
bool EligeSusPrimeras(const QString& sql);
// The SQL calls a procedure (the word EXEC or EXECUTE).
bool LlamaProcedimiento(const QString& sql);
// The SQL calls a procedure or holds a statement after a ";": the engine
// cannot read it as one table of rows.
bool NoEsUnaTablaDeFilas(const QString& sql);
// The table or view the SQL's own FROM names, as written ("dbo.T",
// "[Mi Tabla]"); "" when its FROM names none.
QString TablaDelFrom(const QString& sql);

// Why the page statements, which read one table's rows a page at a time,
// would not give the SQL's pages. An SQL shown whole (a join, a grouping, a
// procedure) is paged as it always was.
enum class SinPaginas {
    Ninguno,           // the grid pages it: SELECT columns FROM one table [WHERE] [ORDER BY]
    With,              // a common table expression: the pages would read a table inside it
    VariasConsultas,   // UNION, EXCEPT, INTERSECT: the pages would read the first one's table
    Recortada,         // DISTINCT, TOP, LIMIT: the pages would read every row of the table
    Subconsulta,       // FROM (SELECT ...): no table to read the pages from
    VariasTablas,      // FROM T, U: the pages would read the first table
    VariasSentencias,  // a statement after a ";": the pages would read the first one's table
};
SinPaginas PorQueNoSePagina(const QString& sql);
// What the user is told of an SQL the grid does not page: why, in words.
QString MotivoSinPaginas(SinPaginas motivo);
inline bool SePagina(const QString& sql) {
    return PorQueNoSePagina(sql) == SinPaginas::Ninguno;
}

// One item of the SQL's own select list, read as the engine reads it.
struct ElementoSeleccion {
    QString expresion;      // as written, without its alias
    QString alias;          // the name given it, AS or not (without brackets or quotes); "" for none
    QString columna;        // the column it is when it is a name alone ("T.x", "[x]"); else ""
    bool estrella = false;  // * or T.*
};
// The items of the SQL's own select list, from its first SELECT (past
// DISTINCT, ALL or TOP n) to its own FROM, split at the commas outside
// parentheses; none when the SQL does not begin with SELECT.
std::vector<ElementoSeleccion> ListaDeSeleccion(const QString& sql);
// The SQL folds its rows into fewer, or numbers them over its whole result:
// an aggregate or a window in its own select list (a subquery's aside), or a
// HAVING of its own. Its pages are no page of its rows read a page at a time.
bool PliegaFilas(const QString& sql);

// The name of the derived table a page statement reads its page from:
// "Paginacion", or the SQL's table's own name when the SQL names a column by
// it (T.x, a subquery's reference to the row of T), so that such a name
// means the row of the page there too.
QString NombrePaginacion(const QString& sql);

}  // namespace qz
