/*
 * Reads the grid's SQL as a list of tokens rather than as text, so that words inside names, quoted
 * strings, comments or parentheses are told apart from the statement's own clauses. Most functions
 * get their tokens from Palabras, a per-thread cache of the last two texts read, and walk them
 * with the tokenizer's helpers (NextSig, PrevSig, MatchParen, FindTopLevelWord), counting
 * parenthesis depth where only top-level words matter. PorQueNoSePagina chains these checks in a
 * fixed order to decide whether a query can be paged. ListaDeSeleccion and Elemento split the
 * select list into items with their aliases, and NombrePaginacion picks the name for a page's
 * derived table.
 */
#include "grids/FormaConsulta.h"

#include "grids/AnalisisConsulta.h"
#include "platform/data/SqlDialectPasses.h"
#include "platform/data/SqlTokenizer.h"

namespace qz {
namespace {

// Indexes the token list with an int, since every loop here counts with int while the list itself
// is indexed by size_t.
const sql::Token& En(const sql::Tokens& t, int i) {
    return t[static_cast<size_t>(i)];
}

// The words of `sql`: the grid asks of the same SQL at every page load, so
// the last two read are kept (the SQL's and that of a text built from it,
// such as a count's, asked of in turn).
const sql::Tokens& Palabras(const QString& sql) {
    struct Leida {
        QString texto;
        sql::Tokens palabras;
    };
    // Each thread keeps its own two slots, and ultima is the one read or hit last. A lookup tries
    // that slot first, then the other; a slot whose text is still null has never been filled and
    // never matches.
    thread_local Leida leidas[2];
    thread_local int ultima = 0;
    for (int i : {ultima, 1 - ultima})
        if (!leidas[i].texto.isNull() && leidas[i].texto == sql) {
            ultima = i;
            return leidas[i].palabras;
        }
    // On a miss the older slot is overwritten, so the two most recent texts stay. A returned
    // reference holds only until two other texts have been read on the same thread, so a caller
    // that may read other texts in between asks again.
    ultima = 1 - ultima;
    leidas[ultima].palabras = sql::Tokenize(sql);
    leidas[ultima].texto = sql;
    return leidas[ultima].palabras;
}

// The first significant token after `i` is the word `palabra`.
bool Sigue(const sql::Tokens& t, int i, std::string_view palabra) {
    const int k = sql::NextSig(t, i);
    return k >= 0 && sql::IsWord(En(t, k), palabra);
}

}  // namespace

QString SinComentarios(const QString& sql) {
    // Texts with neither comment marker come back as they are, without tokenizing.
    if (!sql.contains(QLatin1String("--")) && !sql.contains(QLatin1String("/*"))) return sql;
    sql::Tokens t = sql::Tokenize(sql);
    for (sql::Token& p : t)
        if (p.kind == sql::TokenKind::Comment) p.text = QStringLiteral(" ");
    return sql::Join(t);
}

QString TextoDeLaConsulta(const QString& sql) {
    QString texto = SinComentarios(sql);
    // With no ';' character anywhere, there is nothing to blank.
    if (!texto.contains(QLatin1Char(';'))) return texto;
    sql::Tokens t = sql::Tokenize(texto);
    // Walks back from the last significant token over a run of ";" only, blanking each one:
    // "SELECT 1;;" loses both, while a ";" between two statements stays.
    for (int i = sql::LastSig(t); i >= 0 && sql::IsSymbol(En(t, i), ";"); i = sql::PrevSig(t, i))
        t[static_cast<size_t>(i)].text = QStringLiteral(" ");
    return sql::Join(t);
}

int PosPropia(const QString& sql, std::string_view palabra, std::string_view siguiente, int desde) {
    const sql::Tokens& t = Palabras(sql);
    // nivel counts open parentheses, and only words at depth 0 are taken. pos is the character
    // offset of token i (the summed lengths of the tokens before it), so desde and the result are
    // offsets, not token indexes. In "SELECT a FROM (SELECT b ORDER BY b) x ORDER BY a", PosOrden
    // finds the second ORDER.
    int nivel = 0;
    qsizetype pos = 0;
    for (int i = 0; i < static_cast<int>(t.size()); pos += En(t, i).text.size(), ++i) {
        const sql::Token& p = En(t, i);
        if (sql::IsSymbol(p, "("))
            ++nivel;
        else if (sql::IsSymbol(p, ")"))
            --nivel;
        else if (nivel == 0 && pos >= desde && sql::IsWord(p, palabra) &&
                 (siguiente.empty() || Sigue(t, i, siguiente)))
            return static_cast<int>(pos);
    }
    return -1;
}

int PosOrden(const QString& sql, int desde) {
    return PosPropia(sql, "ORDER", "BY", desde);
}

bool TienePalabra(const QString& sql, std::string_view palabra, std::string_view siguiente) {
    const sql::Tokens& t = Palabras(sql);
    // Unlike PosPropia, no depth is tracked here, so a word inside a subquery counts too.
    for (int i = 0; i < static_cast<int>(t.size()); ++i)
        if (sql::IsWord(En(t, i), palabra) && (siguiente.empty() || Sigue(t, i, siguiente))) return true;
    return false;
}

bool EligeSusPrimeras(const QString& sql) {
    const sql::Tokens& t = Palabras(sql);
    for (int i = 0; i < static_cast<int>(t.size()); ++i) {
        if (!sql::IsWord(En(t, i), "SELECT")) continue;
        // Every SELECT is checked, subqueries' included, and one DISTINCT may stand between it and
        // TOP, as in "SELECT DISTINCT TOP 5".
        int k = sql::NextSig(t, i);
        if (k >= 0 && sql::IsWord(En(t, k), "DISTINCT")) k = sql::NextSig(t, k);
        if (k >= 0 && sql::IsWord(En(t, k), "TOP")) return true;
    }
    return false;
}

namespace {
// A statement follows a ";" of the SQL's (one that ends it follows none).
bool SentenciaTrasPuntoYComa(const sql::Tokens& t) {
    // "A; B" gives true, while "A;" and "A;;" give false. A ";" counts only when its next
    // significant token exists and is not another ";", so in "A;; B" it is the second ";" that
    // finds B.
    for (int i = 0; i < static_cast<int>(t.size()); ++i)
        if (sql::IsSymbol(En(t, i), ";") && sql::NextSig(t, i) >= 0 &&
            !sql::IsSymbol(En(t, sql::NextSig(t, i)), ";"))
            return true;
    return false;
}
}  // namespace

bool LlamaProcedimiento(const QString& sql) {
    return TienePalabra(sql, "EXEC") || TienePalabra(sql, "EXECUTE");
}

bool NoEsUnaTablaDeFilas(const QString& sql) {
    return LlamaProcedimiento(sql) || SentenciaTrasPuntoYComa(Palabras(sql));
}

QString TablaDelFrom(const QString& sql) {
    const sql::Tokens& t = Palabras(sql);
    // Only a top-level FROM counts, and the token after it must be a name. The name's tokens are
    // joined up to NameEnd, so a dotted name comes back whole; "FROM (SELECT ...)" gives a null
    // string.
    const int desde = sql::pass::FindTopLevelWord(t, "FROM");
    const int nombre = desde < 0 ? -1 : sql::NextSig(t, desde);
    if (nombre < 0 || !sql::IsName(En(t, nombre))) return QString();
    return sql::Join(t, nombre, sql::NameEnd(t, nombre));
}

SinPaginas PorQueNoSePagina(const QString& sql) {
    // Whatever the first holds: the count and every page would run them all.
    if (SentenciaTrasPuntoYComa(Palabras(sql))) return SinPaginas::VariasSentencias;
    if (SeMuestraEntera(sql)) return SinPaginas::Ninguno;
    const sql::Tokens& t = Palabras(sql);
    const int primera = sql::FirstSig(t);
    // An SQL with no significant token is paged.
    if (primera < 0) return SinPaginas::Ninguno;
    // The first check that matches decides, so an SQL that starts with WITH and also holds a UNION
    // reports With. Set operators count only at the top level, and DISTINCT or TOP only right
    // after the first SELECT.
    if (sql::IsWord(En(t, primera), "WITH")) return SinPaginas::With;
    for (const char* union_ : {"UNION", "EXCEPT", "INTERSECT"})
        if (sql::pass::FindTopLevelWord(t, union_) >= 0) return SinPaginas::VariasConsultas;
    if (sql::IsWord(En(t, primera), "SELECT") && (Sigue(t, primera, "DISTINCT") || Sigue(t, primera, "TOP")))
        return SinPaginas::Recortada;
    // A LIMIT or OFFSET inside a subquery does not count; only the top level's does.
    if (sql::pass::FindTopLevelWord(t, "LIMIT") >= 0 || sql::pass::FindTopLevelWord(t, "OFFSET") >= 0)
        return SinPaginas::Recortada;
    const int desde = sql::pass::FindTopLevelWord(t, "FROM");
    const int tabla = desde < 0 ? -1 : sql::NextSig(t, desde);
    if (tabla >= 0 && sql::IsSymbol(En(t, tabla), "(")) return SinPaginas::Subconsulta;
    // Up to the clause after the FROM's tables, a comma outside parentheses starts another table.
    int nivel = 0;
    // With no FROM, or nothing after it, the loop starts at the end and does not run. It stops at
    // a top-level WHERE, ORDER or GROUP, so "FROM T WHERE f(a, b)" stays Ninguno while "FROM T, U"
    // gives VariasTablas. Commas inside parentheses, such as a join's ON g(x, y), are passed over
    // by the depth count.
    for (int i = tabla < 0 ? static_cast<int>(t.size()) : tabla; i < static_cast<int>(t.size()); ++i) {
        const sql::Token& p = En(t, i);
        if (sql::IsSymbol(p, "(")) ++nivel;
        if (sql::IsSymbol(p, ")")) --nivel;
        if (nivel != 0) continue;
        if (sql::IsWord(p, "WHERE") || sql::IsWord(p, "ORDER") || sql::IsWord(p, "GROUP")) break;
        if (sql::IsSymbol(p, ",")) return SinPaginas::VariasTablas;
    }
    return SinPaginas::Ninguno;
}

// Ninguno, the only case with no reason, gives a null string.
QString MotivoSinPaginas(SinPaginas motivo) {
    switch (motivo) {
        case SinPaginas::With:
            return QStringLiteral("empieza con WITH");
        case SinPaginas::VariasConsultas:
            return QStringLiteral("une varias consultas (UNION, EXCEPT o INTERSECT)");
        case SinPaginas::Recortada:
            return QStringLiteral("elige o limita sus filas (DISTINCT, TOP, LIMIT)");
        case SinPaginas::Subconsulta:
            return QStringLiteral("lee sus filas de una subconsulta");
        case SinPaginas::VariasTablas:
            return QStringLiteral("lee de varias tablas separadas por comas");
        case SinPaginas::VariasSentencias:
            return QStringLiteral("tiene varias sentencias separadas por punto y coma");
        case SinPaginas::Ninguno:
            break;
    }
    return QString();
}

namespace {

// Words that end no operand: a name after one of them is no alias.
bool AntesDeUnOperando(const sql::Token& p) {
    // Checked on the token before a candidate alias. In "a AND b" or "CASE WHEN x", the last name
    // starts an operand, so it is no alias.
    for (const char* w : {"AND",    "OR",       "NOT",    "IS",      "IN",     "LIKE", "GLOB", "REGEXP",
                          "MATCH",  "BETWEEN",  "ESCAPE", "COLLATE", "CASE",   "WHEN", "THEN", "ELSE",
                          "SELECT", "DISTINCT", "ALL",    "AS",      "EXISTS", "ON",   "BY"})
        if (sql::IsWord(p, w)) return true;
    return false;
}

// Words that are never a bare alias.
bool Reservada(const sql::Token& p) {
    // Checked on the candidate alias and on an expression's first token. In "CASE WHEN a THEN 1
    // END", END stays in the expression, and a lone NULL is no column.
    for (const char* w :
         {"END",  "NULL", "AND",  "OR",  "NOT",  "IS",     "IN",      "LIKE", "BETWEEN", "THEN",
          "ELSE", "WHEN", "CASE", "ASC", "DESC", "ESCAPE", "COLLATE", "FROM", "WHERE",   "EXISTS"})
        if (sql::IsWord(p, w)) return true;
    return false;
}

// The item of the select list between `desde` and `hasta` (significant tokens both).
ElementoSeleccion Elemento(const sql::Tokens& t, int desde, int hasta) {
    ElementoSeleccion e;
    const sql::Token& ultima = En(t, hasta);
    const int antes = desde == hasta ? -1 : sql::PrevSig(t, hasta);
    // A star item is "*" alone or "T.*". In "a * b" the last token is b, so that item is no star.
    if (sql::IsSymbol(ultima, "*") && (antes < 0 || sql::IsSymbol(En(t, antes), "."))) {
        e.estrella = true;
        e.expresion = sql::Join(t, desde, hasta + 1);
        return e;
    }
    int finExpresion = hasta;  // the expression's last token
    // With an explicit AS, a name or a quoted string may follow. A string's value becomes the
    // alias, and the expression ends before AS.
    if (antes >= 0 && sql::IsWord(En(t, antes), "AS") &&
        (sql::IsName(ultima) || ultima.kind == sql::TokenKind::String)) {
        e.alias = ultima.kind == sql::TokenKind::String ? sql::StringValue(ultima) : sql::NameOf(ultima);
        finExpresion = sql::PrevSig(t, antes);
    } else if (antes >= 0 && sql::IsName(ultima) && !Reservada(ultima)) {
        // A name right after an operand ends, with no operator between: its alias.
        const sql::Token& p = En(t, antes);
        // The token before counts as the end of an operand when it is an identifier, number,
        // string, ")" or a word not in AntesDeUnOperando. So "price total" gives expression
        // "price" with alias "total", "CASE ... END flag" gives alias "flag", and "a AND b" gives
        // none.
        const bool operando = p.kind == sql::TokenKind::Identifier || p.kind == sql::TokenKind::Number ||
                              p.kind == sql::TokenKind::String || sql::IsSymbol(p, ")") ||
                              (p.kind == sql::TokenKind::Word && !AntesDeUnOperando(p));
        if (operando) {
            e.alias = sql::NameOf(ultima);
            finExpresion = antes;
        }
    }
    // An item that is only "AS x" ends before it starts, so it keeps its alias and has no
    // expression.
    if (finExpresion < desde) return e;
    e.expresion = sql::Join(t, desde, finExpresion + 1).trimmed();
    // columna is set only when the whole expression is one name, dotted or not, that is not
    // reserved. "T.x AS y" has one; "T.x + 1" has none.
    if (sql::IsName(En(t, desde)) && !Reservada(En(t, desde)) && sql::NameEnd(t, desde) == finExpresion + 1)
        e.columna = sql::LastNamePart(t, desde);
    return e;
}

// The first significant token of the SQL's own select list, or -1.
int InicioDeLaLista(const sql::Tokens& t) {
    const int primera = sql::FirstSig(t);
    // Only an SQL whose first significant token is SELECT has a list here, so one that starts with
    // WITH or "(" gives -1.
    if (primera < 0 || !sql::IsWord(En(t, primera), "SELECT")) return -1;
    int i = sql::NextSig(t, primera);
    if (i >= 0 && (sql::IsWord(En(t, i), "DISTINCT") || sql::IsWord(En(t, i), "ALL"))) i = sql::NextSig(t, i);
    // TOP's count is skipped whole: "(n)" up to its matching ")", otherwise the single token after
    // TOP; PERCENT and WITH TIES are skipped when present. For "SELECT TOP (10) PERCENT a" the
    // list starts at a, and running out of tokens gives -1.
    if (i >= 0 && sql::IsWord(En(t, i), "TOP")) {
        i = sql::NextSig(t, i);
        if (i >= 0 && sql::IsSymbol(En(t, i), "(")) i = sql::MatchParen(t, i);
        if (i >= 0) i = sql::NextSig(t, i);
        if (i >= 0 && sql::IsWord(En(t, i), "PERCENT")) i = sql::NextSig(t, i);
        if (i >= 0 && sql::IsWord(En(t, i), "WITH")) i = sql::NextSig(t, i);  // TIES
        if (i >= 0 && sql::IsWord(En(t, i), "TIES")) i = sql::NextSig(t, i);
    }
    return i;
}

// Where the select list ends: its own FROM, or the SQL's end.
int FinDeLaLista(const sql::Tokens& t, int inicio) {
    // The search starts at the list and keeps to the top level, so a FROM inside a subquery of the
    // list is passed over. With no FROM, the list runs to the end.
    const int desde = sql::pass::FindTopLevelWord(t, "FROM", inicio);
    return desde < 0 ? static_cast<int>(t.size()) : desde;
}

bool EsAgregado(const sql::Token& p) {
    for (const char* w : {"COUNT", "COUNT_BIG", "SUM", "AVG", "MIN", "MAX", "TOTAL", "GROUP_CONCAT",
                          "STRING_AGG", "LISTAGG", "STDEV", "STDEVP", "VAR", "VARP", "CHECKSUM_AGG"})
        if (sql::IsWord(p, w)) return true;
    return false;
}

}  // namespace

std::vector<ElementoSeleccion> ListaDeSeleccion(const QString& sql) {
    const sql::Tokens& t = Palabras(sql);
    const int inicio = InicioDeLaLista(t);
    if (inicio < 0) return {};
    const int fin = FinDeLaLista(t, inicio);
    std::vector<ElementoSeleccion> lista;
    int desde = inicio, nivel = 0;
    // i runs up to fin inclusive so the last item closes there, and En is never read at fin, which
    // may equal the token count. A comma splits only at depth 0: "SELECT a, f(b, c) x FROM T"
    // gives "a" and "f(b, c)" with alias x.
    for (int i = inicio; i <= fin; ++i) {
        const bool cierra = i == fin || (nivel == 0 && sql::IsSymbol(En(t, i), ","));
        if (i < fin && sql::IsSymbol(En(t, i), "(")) ++nivel;
        if (i < fin && sql::IsSymbol(En(t, i), ")")) --nivel;
        if (!cierra) continue;
        const int ultima = sql::PrevSig(t, i);
        // Empty items, such as one between ",," or after a trailing comma, are skipped.
        if (desde >= 0 && desde < i && ultima >= desde) lista.push_back(Elemento(t, desde, ultima));
        // After the last item desde becomes -1, and so it does after a comma with no significant
        // token behind it.
        desde = i < fin ? sql::NextSig(t, i) : -1;
    }
    return lista;
}

bool PliegaFilas(const QString& sql) {
    const sql::Tokens& t = Palabras(sql);
    // A top-level HAVING is checked before the list, so it counts even when the SQL does not start
    // with SELECT.
    if (sql::pass::FindTopLevelWord(t, "HAVING") >= 0) return true;
    const int inicio = InicioDeLaLista(t);
    if (inicio < 0) return false;
    const int fin = FinDeLaLista(t, inicio);
    for (int i = inicio; i >= 0 && i < fin; i = sql::NextSig(t, i)) {
        const sql::Token& p = En(t, i);
        const int k = sql::NextSig(t, i);
        // A subquery's own aggregates fold its rows, not the SQL's.
        if (sql::IsSymbol(p, "(") && k >= 0 && sql::IsWord(En(t, k), "SELECT")) {
            // Jumps to the subquery's closing ")" and goes on after it. An unmatched "(" ends the
            // scan with false.
            i = sql::MatchParen(t, i);
            if (i < 0) return false;
            continue;
        }
        if (sql::IsWord(p, "OVER")) return true;
        // OVER anywhere in the list counts, while an aggregate's name counts only when "(" follows
        // it, so a column named COUNT does not.
        if (EsAgregado(p) && k >= 0 && sql::IsSymbol(En(t, k), "(")) return true;
    }
    return false;
}

QString NombrePaginacion(const QString& sql) {
    const QString paginacion = QStringLiteral("Paginacion");
    const sql::Tokens& t = Palabras(sql);
    const int desde = sql::pass::FindTopLevelWord(t, "FROM");
    const int nombre = desde < 0 ? -1 : sql::NextSig(t, desde);
    if (nombre < 0 || !sql::IsName(En(t, nombre))) return paginacion;
    const int fin = sql::NameEnd(t, nombre);
    // tabla is the name's last part, so for "FROM dbo.T" it is T.
    const sql::Token& ultima = En(t, fin - 1);
    const QString tabla = sql::NameOf(ultima);
    for (int i = 0; i < static_cast<int>(t.size()); ++i) {
        // Every name outside the FROM's own name is checked at any depth, including inside
        // subqueries.
        if ((i >= nombre && i < fin) || !sql::IsName(En(t, i))) continue;
        // A column named by the table: the name, not a part of a longer one.
        const int antes = sql::PrevSig(t, i), despues = sql::NextSig(t, i);
        // A match is a name followed by "." and not preceded by one, whose NameOf equals the
        // table's, ignoring case. "t.a" in "SELECT t.a FROM dbo.T" matches, while the T of
        // "dbo.T.a" does not. The token is returned as written, not its NameOf.
        if (despues >= 0 && sql::IsSymbol(En(t, despues), ".") &&
            !(antes >= 0 && sql::IsSymbol(En(t, antes), ".")) &&
            sql::NameOf(En(t, i)).compare(tabla, Qt::CaseInsensitive) == 0)
            return ultima.text;
    }
    return paginacion;
}

}  // namespace qz
