// The data grid's text work on its SELECT: alias pairs, tables, column lists,
// WHERE, count and ORDER BY texts, and the page statement of each dialect.
#include <gtest/gtest.h>

#include "grids/AnalisisConsulta.h"
#include "grids/PaginadorGrilla.h"

namespace qz {
namespace {

using Pares = std::vector<std::pair<QString, QString>>;

// Flattens the table into plain (expression, alias) pairs so that a whole table can be compared
// with EXPECT_EQ, with a readable message when a case fails.
Pares ParesDe(const TablaEquivalencias& t) {
    Pares p;
    for (const auto& e : t) p.emplace_back(e.Expresion, e.Alias);
    return p;
}

// Every table ends with an empty pair, even when the SELECT list has no alias at all. Plain names
// come back bracketed, a qualified name keeps its written form, and an expression comes back
// wrapped in parentheses.
TEST(AnalisisEquivalencias, PairsOfTheSelectListEndWithAnEmptyOne) {
    const std::vector<std::pair<QString, Pares>> casos = {
        {"SELECT * FROM VT_MANTENIMIENTOS", {{"", ""}}},
        {"select Codigo as Cod, [Nombre] as [Nombre Cliente] from t ",
         {{"[Codigo]", "[Cod]"}, {"[Nombre]", "[Nombre Cliente]"}, {"", ""}}},
        {"select Descripcion as Desc from t ", {{"[Descripcion]", "[Desc]"}, {"", ""}}},
        // A qualified name as written, an expression whole: what the page statement reads by.
        {"select c.Codigo as Cod from t c ", {{"c.Codigo", "[Cod]"}, {"", ""}}},
        {"select convert(varchar,fecha,103) as Fecha from t ",
         {{"(convert(varchar,fecha,103))", "[Fecha]"}, {"", ""}}},
        // AS or not, quoted or bracketed; a column under its own name is no pair.
        {"select NombreCuenta Cuenta, \"Nombre\" \"N\", Codigo AS Codigo, "
         "case when a = 1 then 'x' else b end Paridad from t ",
         {{"[NombreCuenta]", "[Cuenta]"},
          {"[Nombre]", "[N]"},
          {"(case when a = 1 then 'x' else b end)", "[Paridad]"},
          {"", ""}}},
        {"select a AS b, c as d from t ", {{"[a]", "[b]"}, {"[c]", "[d]"}, {"", ""}}},
    };
    // Each SQL text is printed beside a failing comparison, so the failing case can be found in
    // the list.
    for (const auto& [sql, esperado] : casos)
        EXPECT_EQ(ParesDe(CargaEquivalencias(sql)), esperado) << sql.toStdString();
}

// These texts cannot be read pair by pair to the end. The reading stops, but the table still
// closes with its empty pair, so a caller can rely on `back()` being the terminator.
TEST(AnalisisEquivalencias, EndsWhenAPairCannotBeFoundAgain) {
    // Two blanks before "as", a tab after it, and "as" closing the text.
    for (const QString sql : {"select x  as y, z as w from t ", "select x as\ty from t ", "select x as",
                              "select a as as b from t "}) {
        const auto tabla = CargaEquivalencias(sql);
        EXPECT_FALSE(tabla.empty());
        EXPECT_TRUE(tabla.back().Expresion.isEmpty() && tabla.back().Alias.isEmpty());
    }
    // With two blanks before "as", the table holds three entries, the last being the empty
    // terminator.
    EXPECT_EQ(CargaEquivalencias("select x  as y, z as w from t ").size(), 3u);
}

// The boolean chooses the direction. False maps an alias back to its expression ("[Cod]" gives
// "[Codigo]"). True maps an expression to its alias, and the match ignores case ("[codigo]" gives
// "[Cod]"). An unknown or empty name passes through unchanged.
TEST(AnalisisEquivalencias, EquiCampoAndTheRewriteOfAColumnList) {
    const auto t = CargaEquivalencias("select Codigo as Cod, [Nombre] as [Nombre Cliente] from t ");
    EXPECT_EQ(EquiCampo(t, "[Cod]", false), "[Codigo]");
    EXPECT_EQ(EquiCampo(t, "[codigo]", true), "[Cod]");
    EXPECT_EQ(EquiCampo(t, "[Otro]", false), "[Otro]");
    EXPECT_EQ(EquiCampo(t, "", false), "");
    // AplicaEquivalencias rewrites each aliased entry of a column list as "expression as alias".
    // Entries without a pair, and every entry of a list read from a table with no pairs, are left
    // as written.
    EXPECT_EQ(AplicaEquivalencias(t, "[Cod], [Nombre]"), "[Codigo] as [Cod], [Nombre]");
    EXPECT_EQ(AplicaEquivalencias(CargaEquivalencias("SELECT * FROM T"), "[A], [B], ID"), "[A], [B], ID");
}

TEST(AnalisisConsulta, TablesAndJoins) {
    EXPECT_EQ(TablaConsulta("SELECT * FROM VT_MANTENIMIENTOS  "), "VT_MANTENIMIENTOS");
    EXPECT_EQ(TablaConsulta("SELECT * FROM vt_mantenimientos where cuenta = 'X' "), "vt_mantenimientos");
    EXPECT_EQ(TablaConsulta("SELECT a, b\nFROM T "), "T");  // no " FROM ": from the sixth character
    EXPECT_EQ(TablaPaginada("SELECT * FROM T\nWHERE a = 1"), "T");
    // UneOAgrupa reports a JOIN or a GROUP BY. SeMuestraEntera reports an EXEC statement.
    EXPECT_TRUE(UneOAgrupa("select * from a INNER JOIN b on a.x = b.x"));
    EXPECT_TRUE(UneOAgrupa("select x, count(*) from a GROUP BY x"));
    EXPECT_FALSE(UneOAgrupa("select * from a"));
    EXPECT_TRUE(SeMuestraEntera("exec ('select 1')"));
}

// Read as words on whatever line they stand; a name's, a quoted text's or a
// comment's letters are no word of the SQL's.
TEST(AnalisisConsulta, JoinsGroupsProceduresAndTablesReadAsWords) {
    // The word boundaries covered here include a newline or tab before JOIN, LEFT split from JOIN
    // by a newline, and a double blank inside GROUP BY. The keyword letters inside a quoted text,
    // inside a longer name, or inside a bracketed name do not count.
    const std::vector<std::pair<QString, bool>> uneOAgrupa = {
        {"SELECT T.ID FROM T\nJOIN U ON U.ID = T.ID", true},
        {"SELECT T.ID FROM T LEFT\nJOIN U ON U.ID = T.ID", true},
        {"SELECT T.ID FROM T\tINNER JOIN U ON U.ID = T.ID", true},
        {"SELECT Codigo FROM T\nGROUP BY Codigo", true},
        {"SELECT Codigo FROM T GROUP  BY Codigo", true},
        {"SELECT * FROM T WHERE Nombre <> ' join ' AND Nota <> 'group by x'", false},
        {"SELECT Joined, GroupBy FROM T", false},
        {"SELECT * FROM [Group By]", false},
    };
    for (const auto& [sql, si] : uneOAgrupa) EXPECT_EQ(UneOAgrupa(sql), si) << sql.toStdString();
    EXPECT_TRUE(SeMuestraEntera("EXEC\nsp_lista 1"));
    EXPECT_TRUE(SeMuestraEntera("execute sp_lista"));
    EXPECT_FALSE(SeMuestraEntera("SELECT * FROM T WHERE Nota LIKE '%exec %'"));
    // A bracketed table name with a blank in it is returned whole, brackets included, and a schema
    // prefix stays attached.
    EXPECT_EQ(TablaPaginada("SELECT * FROM [Mi Tabla] WHERE ID > 1"), "[Mi Tabla]");
    EXPECT_EQ(TablaConsulta("SELECT *\nFROM\n\tdbo.[Mi Tabla]\nWHERE ID > 1"), "dbo.[Mi Tabla]");
}

// The probe reads one row whatever the order: TOP 1 after the first SELECT
// and its DISTINCT, the order cut off.
TEST(AnalisisConsulta, TheProbeReadsOneRow) {
    // The ORDER BY is cut off before TOP 1 goes in. A SELECT that already has a TOP is left
    // untouched, order and all.
    EXPECT_EQ(TextoSonda("SELECT * FROM T Order by Nombre "), "SELECT TOP 1 * FROM T ");
    EXPECT_EQ(TextoSonda("SELECT TOP 5 * FROM T ORDER BY X "), "SELECT TOP 5 * FROM T ORDER BY X ");
    EXPECT_EQ(TextoSonda("SELECT * FROM T "), "SELECT TOP 1 * FROM T ");
    // TOP 1 goes after DISTINCT, since the distinct keyword has to come first.
    EXPECT_EQ(TextoSonda("select distinct a, b from T "), "select distinct TOP 1 a, b from T ");
    // Only the first SELECT gets TOP. A subquery's SELECT stays as written.
    EXPECT_EQ(TextoSonda("SELECT * FROM T WHERE a IN (SELECT a FROM U) "),
              "SELECT TOP 1 * FROM T WHERE a IN (SELECT a FROM U) ");
    // An EXEC text and a UNION are returned unchanged.
    EXPECT_EQ(TextoSonda("exec ('select 1') "), "exec ('select 1') ");
    EXPECT_EQ(TextoSonda("SELECT a FROM T union SELECT a FROM U "), "SELECT a FROM T union SELECT a FROM U ");
    // Oracle has no TOP: without an order the SQL goes as it is.
    EXPECT_EQ(TextoSonda("SELECT * FROM T ", Dialecto::Oracle), "SELECT * FROM T ");
}

// Only the Sqlite dialect wraps the SQL in a COUNT(*) over a derived table, after a newline so
// that a trailing comment cannot swallow the closing parenthesis. The other dialects, an EXEC, and
// a text with several statements come back as given.
TEST(AnalisisConsulta, TheEmbeddedEngineCountsTheRowsItself) {
    EXPECT_EQ(TextoCuenta(Dialecto::Sqlite, "SELECT * FROM T WHERE a = 1 "),
              "SELECT COUNT(*) FROM (SELECT * FROM T WHERE a = 1 \n) AS Conteo");
    EXPECT_EQ(TextoCuenta(Dialecto::SqlServer, "SELECT * FROM T "), "SELECT * FROM T ");
    EXPECT_EQ(TextoCuenta(Dialecto::Oracle, "SELECT * FROM T "), "SELECT * FROM T ");
    EXPECT_EQ(TextoCuenta(Dialecto::Sqlite, "exec ('select 1')"), "exec ('select 1')");
    EXPECT_EQ(TextoCuenta(Dialecto::Sqlite, "SELECT 1; SELECT 2"), "SELECT 1; SELECT 2");
}

// Three columns given as (name, type code). The expected texts below show the column typed 135
// being converted and those typed 202 being taken plainly.
const std::vector<ColumnaConsulta> kCodigoFechaNombre = {{"Codigo", 202}, {"Fecha", 135}, {"Nombre", 202}};

TEST(AnalisisListasCampos, DateColumnsConvertedKeyLast) {
    // The last argument is the style number placed inside each CONVERT. The key is appended after
    // the columns.
    const ListasCampos l = ArmaListasCampos(kCodigoFechaNombre, "ID", 103);
    EXPECT_EQ(l.Campos, "[Codigo], CONVERT(NVARCHAR,[Fecha],103) AS [Fecha], [Nombre], ID");
    EXPECT_EQ(l.ListaCampos, "[Codigo],[Fecha], [Nombre], ID");
    EXPECT_EQ(l.CamposBusqueda, QStringList({"Todos", "Codigo", "Fecha", "Nombre"}));
    // A single date column keeps its leading blank, because no separator comes before it.
    EXPECT_EQ(ArmaListasCampos({{"Fecha", 135}}, "ID", 112).Campos,
              " CONVERT(NVARCHAR,[Fecha],112) AS [Fecha], ID");
}

// Only a column named ID stops the key from being appended. A key named after an existing column
// ("Codigo") is appended anyway. An empty key falls back to ID.
TEST(AnalisisListasCampos, TheKeyIsAppendedUnlessAColumnIsNamedId) {
    EXPECT_EQ(ArmaListasCampos({{"ID", 3}, {"Nombre", 202}}, "ID", 103).Campos, "[ID], [Nombre]");
    EXPECT_EQ(ArmaListasCampos({{"Codigo", 202}, {"Nombre", 202}}, "Codigo", 103).Campos,
              "[Codigo], [Nombre], Codigo");
    EXPECT_EQ(ArmaListasCampos({{"Nombre", 202}}, "", 103).ListaCampos, "[Nombre], ID");
}

TEST(AnalisisListasCampos, LongColumnsLeftOutAndDatesFlaggedByName) {
    // The columns typed 203 and 205 are missing from the column and search lists, while the one
    // typed 135 is recorded in CamposFecha.
    const ListasCampos l =
        ArmaListasCampos({{"Notas", 203}, {"Foto", 205}, {"Alta", 135}, {"Nombre", 202}}, "ID", 103);
    EXPECT_EQ(l.ListaCampos, "[Alta], [Nombre], ID");
    EXPECT_EQ(l.CamposBusqueda, QStringList({"Todos", "Alta", "Nombre"}));
    // EsCampoFecha matches names without regard to case.
    EXPECT_TRUE(EsCampoFecha(l.CamposFecha, "Alta"));
    EXPECT_TRUE(EsCampoFecha(l.CamposFecha, "alta"));
    EXPECT_FALSE(EsCampoFecha(l.CamposFecha, "Nombre"));
}

TEST(AnalisisListasCampos, WithAChoiceTheSearchFieldsAreTheChosenColumns) {
    const ListasCampos l = ArmaListasCamposSeleccion(kCodigoFechaNombre, "ID", 103, "[Codigo], [Nombre], ID");
    EXPECT_EQ(l.Campos, "[Codigo],convert(nvarchar,[Fecha],103) as [Fecha], [Nombre], ID");
    EXPECT_EQ(l.CamposBusqueda, QStringList({"Todos", "Codigo", "Nombre"}));
    EXPECT_TRUE(l.CamposFecha.isEmpty());
    EXPECT_EQ(ArmaListasCamposSeleccion(kCodigoFechaNombre, "ID", 103, "").CamposBusqueda,
              QStringList({"Todos"}));
}

// The SQL's own WHERE condition is put in parentheses, with a newline before the closing
// parenthesis, and ANDed with the filter. Without a condition the filter stands alone behind "
// where ". With neither, the result is empty.
TEST(AnalisisCondiciones, WhereAndCountTexts) {
    const QString conWhere = "SELECT * FROM T WHERE a = 1 ORDER BY b ";
    EXPECT_EQ(ArmaCondicionFiltro(conWhere, ""), "WHERE a = 1 ");
    EXPECT_EQ(ArmaCondicionFiltro(conWhere, "x=2"), "WHERE ( a = 1 \n) AND x=2");
    EXPECT_EQ(ArmaCondicionFiltro("SELECT * FROM T ", "x=2"), " where x=2");
    EXPECT_EQ(ArmaCondicionFiltro("SELECT * FROM T ", ""), "");
    // TextoConteo drops the ORDER BY. A one-column list "[a]" keeps the star, while "[a], ID"
    // replaces it with the columns.
    EXPECT_EQ(TextoConteo(conWhere, "", "[a]"), "SELECT * FROM T WHERE a = 1 ");
    EXPECT_EQ(TextoConteo(conWhere, "x=2", "[a]"), "SELECT * FROM T WHERE ( a = 1 \n) and x=2");
    EXPECT_EQ(TextoConteo("SELECT * FROM T WHERE a = 1 ", "x=2", "[a], ID"),
              "SELECT [a], ID FROM T WHERE ( a = 1 \n) and x=2");
    EXPECT_EQ(TextoConteo("SELECT * FROM T ", "x=2", "[a], ID"), "SELECT [a], ID FROM T  where x=2");
}

// The arguments are the SQL, the previous order text, a state, a mode and a column. State 3 keeps
// the previous order. State 0 takes the SQL's own ORDER BY, or nothing when there is none.
TEST(AnalisisOrden, ByStateAndMode) {
    const QString sql = "SELECT * FROM T Order by Nombre ";
    EXPECT_EQ(ArmaOrden(sql, " viejo", 3, 1, "[A]"), " viejo");
    EXPECT_EQ(ArmaOrden(sql, " viejo", 0, 1, ""), " Order by Nombre ");
    EXPECT_EQ(ArmaOrden("SELECT * FROM T ", " viejo", 0, 1, ""), "");
    EXPECT_EQ(ArmaOrden("SELECT * FROM T\nOrder by X", " viejo", 0, 1, ""), " Order by X");
    // State 1 replaces the whole order with the column ascending.
    EXPECT_EQ(ArmaOrden(sql, " Order by [B] Asc ", 1, 1, "[A]"), " Order by [A] Asc ");
    EXPECT_EQ(ArmaOrden(sql, "", 2, 2, "[A]"), " Order by [A] Desc ");
    // State 2 with mode 2 drops the column's earlier entry and appends it descending at the end.
    // Here "[A] Asc" goes, "[B] Asc" moves first, and "[A] Desc" closes the order.
    EXPECT_EQ(ArmaOrden(sql, " Order by [A] Asc , [B] Asc ", 2, 2, "[A]"), " Order by  [B] Asc , [A] Desc ");
}

// Builds paging input for one page of `n` rows. The condition is derived from the SQL's own WHERE,
// with no filter.
DatosPagina Datos(const QString& sql, const QString& clave, long long n, const QString& pagina) {
    DatosPagina d;
    d.sql = sql;
    d.primaryKey = clave;
    d.pagesize = n;
    d.paginaTexto = pagina;
    d.ultimaPagina = 10;  // a page list of ten pages
    d.condicion = ArmaCondicionFiltro(sql, "");
    return d;
}

TEST(AnalisisPaginaSqlServer, TheWholeStatementToTheBlank) {
    const QString sql = "SELECT * FROM VT_MANTENIMIENTOS  ";  // as the control stores it after a load
    // Page "2" of 5000 rows skips (2 - 1) * 5000 = 5000 keys through NOT IN, then takes TOP 5000
    // of what remains.
    const QString desde = ArmaConsultaPaginada(Dialecto::SqlServer, Datos(sql, "Codigo", 5000, "2"));
    EXPECT_EQ(
        ArmaSentenciaPagina("[Codigo], [Nombre], Codigo", desde, "", ""),
        "SELECT  [Codigo], [Nombre], Codigo  FROM (SELECT TOP 5000 *  FROM VT_MANTENIMIENTOS WHERE Codigo "
        "NOT IN (SELECT TOP 5000 Codigo FROM VT_MANTENIMIENTOS  )  ) AS Paginacion  ");
    // Page 3 of 4 rows: TOP 4 after skipping (3 - 1) * 4 = 8 keys.
    const QString tercera =
        ArmaConsultaPaginada(Dialecto::SqlServer, Datos("SELECT * FROM T  ", "ID", 4, "3"));
    EXPECT_TRUE(tercera.contains("SELECT TOP 4 ")) << tercera.toStdString();
    EXPECT_TRUE(tercera.contains("NOT IN (SELECT TOP 8 ")) << tercera.toStdString();
}

// Numbered (ROWNUM) outside the query that sorts, the key last in its order.
TEST(AnalisisPaginaOracle, TheFromPartToTheBlank) {
    // For page 1 the inner ROWNUM<=0 skips nothing and the outer ROWNUM<=100 keeps one page. Both
    // queries sort by the key "k".
    EXPECT_EQ(
        ArmaConsultaPaginada(Dialecto::Oracle, Datos("SELECT * FROM t  ", "k", 100, "1")),
        " FROM (SELECT * FROM (SELECT *  FROM t WHERE k NOT IN (SELECT k FROM (SELECT k FROM t   ORDER BY "
        "k) WHERE ROWNUM<=0)   ORDER BY k) WHERE ROWNUM<=100)  Paginacion ");
}

// The filter in force, whatever the search mode is now (the one left from an
// all-pages search holds for the statement around the page too).
TEST(AnalisisPaginaSqlServer, TheSearchFilterAndTheSqlsConditionAreRepeatedInsideThePage) {
    DatosPagina d = Datos("SELECT * FROM T  ", "ID", 10, "1");
    d.filtro = "x=1";
    d.condicion = ArmaCondicionFiltro(d.sql, d.filtro);
    const QString r = ArmaConsultaPaginada(Dialecto::SqlServer, d);
    // The search filter must appear once in the result, not twice.
    EXPECT_EQ(r.count(" and x=1"), 1) << r.toStdString();
    d = Datos("SELECT * FROM T WHERE a = 1 ", "ID", 10, "1");
    // The SQL's own condition is repeated, in parentheses with its trailing newline, ANDed inside
    // the page.
    EXPECT_TRUE(ArmaConsultaPaginada(Dialecto::SqlServer, d).contains(" and (a = 1\n)"));
    d.sql = "SELECT T.a FROM T inner join U on U.a = T.a ";
    // A SQL with a join gets no paged statement, only an empty text.
    EXPECT_EQ(ArmaConsultaPaginada(Dialecto::SqlServer, d), "");
}

TEST(AnalisisPaginaEmbebida, ByThePageKeysOrInAFullOrder) {
    // Page 3 of 4 rows. With the page's keys given, the page is read through IN over those keys.
    // An empty key list reads no row at all (1=0).
    DatosPagina d = Datos("SELECT * FROM T  ", "ID", 4, "3");
    d.conClaves = true;
    d.claves = {"9", "10"};
    EXPECT_EQ(ArmaConsultaPaginada(Dialecto::Sqlite, d),
              " FROM (SELECT * FROM T WHERE ID IN (9,10)) AS Paginacion ");
    d.claves.clear();
    EXPECT_EQ(ArmaConsultaPaginada(Dialecto::Sqlite, d), " FROM (SELECT * FROM T WHERE 1=0) AS Paginacion ");
    // Without keys, Sqlite sorts by the key and skips with LIMIT 4 OFFSET (3 - 1) * 4 = 8.
    d.conClaves = false;
    EXPECT_EQ(ArmaConsultaPaginada(Dialecto::Sqlite, d),
              " FROM (SELECT * FROM T   ORDER BY ID LIMIT 4 OFFSET 8) AS Paginacion ");
    // Sqlite and Oracle append the key as the last sort term, so that rows with equal values keep
    // a fixed place. SqlServer leaves the order as given.
    EXPECT_EQ(OrdenDePagina(Dialecto::Sqlite, " Order by [A] Asc ", "ID"), " Order by [A] Asc , ID");
    EXPECT_EQ(OrdenDePagina(Dialecto::Oracle, " Order by [A] Asc ", "ID"), " Order by [A] Asc , ID");
    EXPECT_EQ(OrdenDePagina(Dialecto::SqlServer, " Order by [A] Asc ", "ID"), " Order by [A] Asc ");
    // ConsultaClaves selects only the key, under the given condition, sorted by the key.
    EXPECT_EQ(ConsultaClaves("SELECT * FROM T WHERE a = 1 ", "ID", "WHERE a = 1 ", ""),
              "SELECT ID FROM T WHERE a = 1   ORDER BY ID");
}

// Only an SQL whose rows are one table's rows one each is walked by the key.
TEST(AnalisisRecorrido, TheQueriesThatReadOneTablesRows) {
    // True only for a plain read of one unaliased table. DISTINCT, TOP, an alias, a second table,
    // a join, a subquery, a UNION, a second statement and an EXEC all give false. A column alias
    // such as "Agrupado" does not count as a grouping.
    const std::vector<std::pair<QString, bool>> casos = {
        {"SELECT * FROM T ", true},
        {"SELECT ID, Nombre FROM T WHERE ID > 3 ORDER BY Nombre ", true},
        {"select Codigo as Cod, CONVERT(NVARCHAR,[Fecha],103) AS [Fecha] from dbo.T where x = 'a' ", true},
        {"SELECT DISTINCT Nombre FROM T ", false},
        {"SELECT TOP 10 * FROM T ", false},
        {"SELECT * FROM T x ", false},
        {"SELECT * FROM T, U ", false},
        {"SELECT * FROM T INNER JOIN U ON U.ID = T.ID ", false},
        {"SELECT Codigo, COUNT(*) AS N FROM T group by Codigo ", false},
        {"SELECT * FROM T WHERE ID IN (SELECT ID FROM U) ", false},
        {"SELECT * FROM T UNION SELECT * FROM U ", false},
        {"SELECT * FROM (SELECT * FROM T) AS S ", false},
        {"SELECT * FROM T; DELETE FROM T ", false},
        {"exec ('SELECT ID FROM T')", false},
        // Rows folded or cut: an aggregate, a window, a grouping however spaced, a limit.
        {"SELECT COUNT(*) FROM T ", false},
        {"SELECT max (ID) AS M FROM T WHERE ID > 3 ", false},
        {"SELECT ID, SUM(ID) OVER (ORDER BY ID) AS S FROM T ", false},
        {"SELECT * FROM T LIMIT 5 ", false},
        {"SELECT * FROM T ORDER BY ID LIMIT 10 OFFSET 5 ", false},
        {"SELECT * FROM T WHERE ID > 3 ORDER BY ID limit 10 ", false},
        {"SELECT Codigo FROM T\nGROUP BY Codigo ", false},
        {"SELECT Codigo FROM T WHERE ID > 3  group  by Codigo ", false},
        {"SELECT Codigo FROM T WHERE ID > 3 GROUP\r\nBY Codigo HAVING Codigo > 'C' ", false},
        {"SELECT Codigo, Nombre AS Agrupado FROM T WHERE Nombre LIKE '%a%' ", true},
    };
    for (const auto& [sql, una] : casos) EXPECT_EQ(LeeUnaTabla(sql), una) << sql.toStdString();
}

// True only when the order is empty or is the key alone ascending. Brackets and case do not
// matter, and a bracketed key matches its bracketed name. A descending key, another column, or the
// key as a secondary term give false.
TEST(AnalisisRecorrido, KeyOrderAndTheBareCondition) {
    const std::vector<std::tuple<QString, QString, bool>> ordenes = {
        {"", "ID", true},
        {" Order by [ID] Asc ", "ID", true},
        {" ORDER BY id", "ID", true},
        {" Order by [Codigo]", "[Codigo]", true},
        {" Order by [ID] Desc ", "ID", false},
        {" Order by [Nombre] Asc ", "ID", false},
        {" Order by [Nombre] Asc , ID", "ID", false},
    };
    for (const auto& [orden, clave, porClave] : ordenes)
        EXPECT_EQ(OrdenaPorClave(orden, clave), porClave) << orden.toStdString();
    // Blanks after the keyword are dropped, and the condition is trimmed at both ends.
    EXPECT_EQ(CondicionSinWhere(" where  X = 1"), "X = 1");
    // Only the leading keyword: a text or a name holding the same letters stays.
    EXPECT_EQ(CondicionSinWhere("WHERE Nota = 'where x' OR [where] = 2"), "Nota = 'where x' OR [where] = 2");
    EXPECT_EQ(CondicionSinWhere("Whereas = 1"), "Whereas = 1");
    EXPECT_EQ(CondicionSinWhere("WHERE a > 1 AND  (b LIKE '%c%') "), "a > 1 AND  (b LIKE '%c%')");
    EXPECT_EQ(CondicionSinWhere(""), "");
}

TEST(AnalisisPaginas, CountsAndRowsToSkip) {
    // The page count rounds up: 10 rows of 4 give 3 pages, 8 give 2, and 0 rows give none. A page
    // size of 0 gives a single page.
    EXPECT_EQ(CuentaPaginas(10, 4), 3);
    EXPECT_EQ(CuentaPaginas(8, 4), 2);
    EXPECT_EQ(CuentaPaginas(0, 4), 0);
    EXPECT_EQ(CuentaPaginas(5, 0), 1);
    EXPECT_EQ(CuentaPaginas(70000, 1), 70000);  // beyond 16 bits
    // TextosPaginas numbers the pages from "1" up to the count.
    EXPECT_EQ(TextosPaginas(3), QStringList({"1", "2", "3"}));
}

// One case: the page text, the page size, the last page in the list, and the number of rows
// expected to be skipped.
struct CasoSalto {
    const char* pagina;
    long long pagesize;
    long long ultima;
    long long filas;
};

class FilasASaltarTest : public ::testing::TestWithParam<CasoSalto> {};

// Any page text gives a defined number (the sanitizer build stops at an
// overflow): a page past the last reads as the last, below 0 or none as 0.
TEST_P(FilasASaltarTest, DefinidasParaCualquierTexto) {
    // The expected skip is (page - 1) * pagesize after the page is bounded. For example, "3" with
    // 4 rows gives 8. "2.5" gives 1.5 * 4 = 6. An empty or non-numeric text reads as page 0 and
    // gives -4.
    const CasoSalto& c = GetParam();
    EXPECT_EQ(FilasASaltar(QString::fromUtf8(c.pagina), c.pagesize, c.ultima), c.filas) << c.pagina;
}

// Pages past the last are cut to it: "4", "2e17", a number too large for 64 bits and "1e400" all
// read as page 3. The last case shows a huge page size still giving a defined count,
// 9000000000000000000.
INSTANTIATE_TEST_SUITE_P(
    Casos, FilasASaltarTest,
    ::testing::Values(CasoSalto{"3", 4, 3, 8}, CasoSalto{"1", 100, 1, 0}, CasoSalto{"", 4, 3, -4},
                      CasoSalto{"2.5", 4, 3, 6}, CasoSalto{"4", 4, 3, 8}, CasoSalto{"2e17", 50, 3, 100},
                      CasoSalto{"300000000000000000", 5000, 7, 30000},
                      CasoSalto{"99999999999999999999999999999", 4, 3, 8}, CasoSalto{"1e400", 4, 3, 8},
                      CasoSalto{"-1e300", 4, 3, -4}, CasoSalto{"-2", 4, 3, -4}, CasoSalto{"página", 4, 3, -4},
                      // The page list always holds page 1, also before any row is counted.
                      CasoSalto{"1", 4, 0, 0}, CasoSalto{"2", 4, 0, 0},
                      CasoSalto{"3", 9223372036854775807LL, 3, 9000000000000000000LL}));

}  // namespace
}  // namespace qz
