#pragma once
// The grid's SQL read as words (SqlTokenizer), never taking for its own the
// same letters in a name, a quoted text, a comment or a subquery: its own
// WHERE and ORDER BY, its text without comments, whether the grid pages it,
// and the name a page statement gives the rows of its page.
#include <QString>
#include <string_view>

namespace qz {

// The SQL with each comment a blank: what it asks for, as the grid reads it
// (a comment's "where", "order by", "from" or line end never taken for the SQL's).
QString SinComentarios(const QString& sql);
// Where the SQL's own `palabra` starts (outside parentheses, quotes and
// comments), from `desde` on, followed by the word `siguiente` when one is
// given; -1 when it does not.
int PosPropia(const QString& sql, std::string_view palabra, std::string_view siguiente = {}, int desde = 0);
// The SQL's own ORDER BY, from `desde` on, never a subquery's; or -1.
int PosOrden(const QString& sql, int desde = 0);

// Why the page statements, which read one table's rows a page at a time,
// would not give the SQL's pages. An SQL shown whole (a join, a grouping, a
// procedure) is paged as it always was.
enum class SinPaginas {
    Ninguno,          // the grid pages it: SELECT columns FROM one table [WHERE] [ORDER BY]
    With,             // a common table expression: the pages would read a table inside it
    VariasConsultas,  // UNION, EXCEPT, INTERSECT: the pages would read the first one's table
    Recortada,        // DISTINCT, TOP, LIMIT: the pages would read every row of the table
    Subconsulta,      // FROM (SELECT ...): no table to read the pages from
    VariasTablas,     // FROM T, U: the pages would read the first table
};
SinPaginas PorQueNoSePagina(const QString& sql);
inline bool SePagina(const QString& sql) {
    return PorQueNoSePagina(sql) == SinPaginas::Ninguno;
}

// The name of the derived table a page statement reads its page from:
// "Paginacion", or the SQL's table's own name when the SQL names a column by
// it (T.x, a subquery's reference to the row of T), so that such a name
// means the row of the page there too.
QString NombrePaginacion(const QString& sql);

}  // namespace qz
