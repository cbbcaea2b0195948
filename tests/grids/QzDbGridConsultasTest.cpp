// SQL whose text the page statements once read wrong (a line comment ending
// its WHERE, or naming another table before its FROM; a subquery with its own
// ORDER BY in the WHERE; a correlated subquery naming the SQL's table; a
// column name ending in "from" before its FROM; an ORDER BY on a line of its
// own, after a tab, with two blanks or a comment between its words; a query
// laid out over lines; a view over lines, searched; a closing ";"; a
// bracketed name with a blank), and the shapes the grid pages besides: every
// page the grid shows is the query's page, as loaded, sorted by a heading,
// searched and back in the query's own order, against the query run
// directly. A join or a grouping, on one line or over several, and a
// procedure are shown whole on every page, and a search over all pages marks
// the cells of that page that hold its text. An SQL the grid does not page (a
// WITH, a UNION, DISTINCT or TOP, a subquery or several tables after FROM,
// several statements) is told in one box and nothing of it is shown.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "OtraEstacion.h"
#include "PantallaGrilla.h"
#include "platform/services/Dialogs.h"

namespace qz::test {
namespace {

struct CasoConsulta {
    const char* nombre;
    const char* sql;
    const char* propia;        // the SQL's own condition, as the query run directly writes it
    const char* orden = "";    // the SQL's own order, so written ("" for none: the key's)
    const char* fuente = "T";  // the table or view the query run directly reads
    friend void PrintTo(const CasoConsulta& c, std::ostream* os) { *os << c.nombre; }
};

// 60 rows in T, the same in [Mi Tabla], and V a view of them; U holds the
// even keys. Codigo takes 7 values, Nombre sorts in another order than the key.
class TablasDelGrid : public OtraEstacion {
protected:
    void SetUp() override {
        OtraEstacion::SetUp();
        db.Exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
            "INSERT INTO T SELECT i, 'C' || (i % 7), 'Nombre ' || ((i * 37) % 61), '2024-01-01' FROM n");
        db.Exec(
            "CREATE TABLE [Mi Tabla] (ID INT PRIMARY KEY, Codigo NVARCHAR(20), Nombre NVARCHAR(60), "
            "Fecha DATETIME)");
        db.Exec("INSERT INTO [Mi Tabla] SELECT * FROM T");
        db.Exec("CREATE VIEW V AS SELECT * FROM T");
        db.Exec("CREATE TABLE U (ID INT PRIMARY KEY, Dato NVARCHAR(20))");
        db.Exec("INSERT INTO U SELECT ID, Codigo FROM T WHERE ID % 2 = 0");
    }
};

class ConsultaDelGrid : public TablasDelGrid, public ::testing::WithParamInterface<CasoConsulta> {
protected:
    // Every page, first to last, is the query's, under `propia` and `filtro` in `orden`.
    void CadaPagina(QzDbGrid& g, const QString& filtro, const QString& orden) {
        const QString consulta =
            QStringLiteral("SELECT ID FROM %1 WHERE (%2)%3 ORDER BY %4ID")
                .arg(QString::fromUtf8(GetParam().fuente), QString::fromUtf8(GetParam().propia),
                     filtro.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(filtro),
                     orden.isEmpty() ? QString() : orden + QStringLiteral(", "));
        const long filas = Claves(consulta).size();
        ASSERT_GT(filas, 7) << "fewer rows than two pages";
        for (int p = 1; p <= g.UltimaPagina(); ++p) {
            g.CargarPagina(p);
            EXPECT_EQ(EsLaPaginaDeLaConsulta(g, consulta), "") << "page " << p;
        }
    }
};

TEST_P(ConsultaDelGrid, EveryPageIsTheQuerysAsLoadedSortedAndSearched) {
    const QString propio = QString::fromUtf8(GetParam().orden);
    auto g = Grilla(QString::fromUtf8(GetParam().sql), 7, false);
    ASSERT_TRUE(SinParar(*g, [&] { g->LoadQzDBGrid(); }));
    CadaPagina(*g, QString(), propio);
    Ordena(*g, Orden{"Nombre", false}, "ID");
    CadaPagina(*g, QString(), "Nombre");
    ASSERT_TRUE(SinParar(*g, [&] { Busca(*g, "Nombre", "5"); }));
    EXPECT_NE(g->FiltroBusqueda(), "");
    CadaPagina(*g, "Nombre LIKE '%5%'", "Nombre");
    // Back in the query's own order, the search still in force.
    ASSERT_TRUE(SinParar(*g, [&] { g->ImgOrdenN->click(); }));
    CadaPagina(*g, "Nombre LIKE '%5%'", propio);
    EXPECT_TRUE(dialogs->Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ConsultaDelGrid,
    ::testing::Values(
        CasoConsulta{"ALineCommentEndingItsWhere", "SELECT * FROM T WHERE ID % 3 <> 0 -- sin los de tres",
                     "ID % 3 <> 0"},
        CasoConsulta{"ACommentNamingAnotherTableBeforeItsFrom",
                     "SELECT * -- from TA_CONFIGURACION where 1=0 order by 1\nFROM T WHERE ID % 3 <> 0",
                     "ID % 3 <> 0"},
        CasoConsulta{"ASubqueryWithItsOwnOrderBy",
                     "SELECT * FROM T WHERE ID IN (SELECT TOP 40 ID FROM T ORDER BY Nombre DESC)",
                     "ID IN (SELECT ID FROM T ORDER BY Nombre DESC LIMIT 40)"},
        CasoConsulta{
            "ACorrelatedSubqueryNamingItsTable",
            "SELECT * FROM T WHERE ID > (SELECT MIN(O.ID) + 14 FROM T AS O WHERE O.Codigo = T.Codigo)",
            "ID > (SELECT MIN(O.ID) + 14 FROM T AS O WHERE O.Codigo = T.Codigo)"},
        CasoConsulta{"AColumnNameEndingInFrom",
                     "SELECT ID, Nombre, Codigo AS ValidFrom FROM T WHERE ID % 3 <> 0", "ID % 3 <> 0"},
        // Its own ORDER BY however written: the pages in its order, not the key's.
        CasoConsulta{"AnOrderByOnALineOfItsOwn", "SELECT * FROM T WHERE ID % 3 <> 0\nORDER BY Nombre DESC",
                     "ID % 3 <> 0", "Nombre DESC"},
        CasoConsulta{"AnOrderByAfterATab", "SELECT * FROM T WHERE ID % 3 <> 0\tORDER BY Nombre DESC",
                     "ID % 3 <> 0", "Nombre DESC"},
        CasoConsulta{"AnOrderByWithTwoBlanks", "SELECT * FROM T WHERE ID % 3 <> 0 ORDER  BY Nombre DESC",
                     "ID % 3 <> 0", "Nombre DESC"},
        CasoConsulta{"ACommentBetweenOrderAndBy",
                     "SELECT * FROM T WHERE ID % 3 <> 0 ORDER /* al revés */ BY Nombre DESC", "ID % 3 <> 0",
                     "Nombre DESC"},
        CasoConsulta{"ALineCommentBetweenOrderAndBy",
                     "SELECT * FROM T WHERE ID % 3 <> 0 ORDER -- al revés\nBY Nombre DESC", "ID % 3 <> 0",
                     "Nombre DESC"},
        // Laid out over lines, an alias ending its line.
        CasoConsulta{"AQueryLaidOutOverLines",
                     "SELECT\n\tID,\n\tNombre,\n\tCodigo AS Cod\nFROM\n\tT\nWHERE\n\tID % 3 <> 0\n\tAND "
                     "Codigo <> 'C2'\nORDER BY\n\tNombre DESC,\n\tID\n",
                     "ID % 3 <> 0 AND Codigo <> 'C2'", "Nombre DESC"},
        // The search's count reads the view's own FROM, on its line.
        CasoConsulta{"AViewOverLines", "SELECT *\nFROM V\nWHERE Codigo <> 'C2'", "Codigo <> 'C2'", "", "V"},
        // A closing ";" ends the statement; a name in brackets holds a blank.
        CasoConsulta{"AClosingSemicolon", "SELECT * FROM T WHERE ID % 3 <> 0 ORDER BY Nombre DESC;\n",
                     "ID % 3 <> 0", "Nombre DESC"},
        CasoConsulta{"ABracketedNameWithABlank", "SELECT * FROM [Mi Tabla] WHERE ID % 3 <> 0", "ID % 3 <> 0",
                     "", "[Mi Tabla]"},
        // Shapes the grid paged already.
        CasoConsulta{"LowerCase", "select * from t where id % 3 <> 0 order by nombre desc", "ID % 3 <> 0",
                     "Nombre DESC"},
        CasoConsulta{"FromAndWhereOnLinesOfTheirOwn", "SELECT *\nFROM T\nWHERE ID % 3 <> 0", "ID % 3 <> 0"},
        CasoConsulta{"BracketedAndQuotedNames",
                     "SELECT [ID], \"Nombre\", [Codigo] FROM [T] WHERE [ID] % 3 <> 0", "ID % 3 <> 0"},
        CasoConsulta{"AView", "SELECT * FROM V WHERE ID % 3 <> 0", "ID % 3 <> 0", "", "V"},
        CasoConsulta{"LiteralsHoldingWhereAndDashes",
                     "SELECT * FROM T WHERE Nombre NOT LIKE '%where -- %' AND ID % 3 <> 0", "ID % 3 <> 0"},
        CasoConsulta{
            "NestedParenthesesAndAnInSubquery",
            "SELECT * FROM T WHERE ((ID % 3) <> 0 AND (ID IN (SELECT ID FROM T WHERE Codigo <> 'C2')))",
            "ID % 3 <> 0 AND Codigo <> 'C2'"}),
    [](const auto& i) { return std::string(i.param.nombre); });

struct CasoEntera {
    const char* nombre;
    const char* sql;
    bool sinOrden = true;  // no ordering offered (a join, a grouping)
    friend void PrintTo(const CasoEntera& c, std::ostream* os) { *os << c.nombre; }
};

class ConsultaEntera : public TablasDelGrid, public ::testing::WithParamInterface<CasoEntera> {};

// Every page shows the query's whole result, as run directly, under the
// page list of its count; a search over all pages reads nothing and shows no
// box: it marks the cells of the page that hold its text, and only those.
TEST_P(ConsultaEntera, EveryPageShowsTheWholeQueryAndASearchMarksItsCells) {
    const QString sql = QString::fromUtf8(GetParam().sql);
    const QStringList filas = Claves(sql);
    const long paginas = (static_cast<long>(filas.size()) + 6) / 7;
    ASSERT_GT(paginas, 1);
    auto g = Grilla(sql, 7, false);
    g->SetColumnas(true);
    ASSERT_TRUE(SinParar(*g, [&] { g->LoadQzDBGrid(); }));
    EXPECT_EQ(g->ImgOrdenAsc->isHidden(), GetParam().sinOrden);
    EXPECT_EQ(g->cmdColumnas->isHidden(), GetParam().sinOrden);
    EXPECT_EQ(g->TotalRegistros(), filas.size());
    for (int p = 1; p <= paginas; ++p) {
        g->CargarPagina(p);
        EXPECT_EQ(g->lblPaginas->text().simplified(), QStringLiteral("Página %1 de %2").arg(p).arg(paginas));
        EXPECT_EQ(Columna(*g, 1), filas) << "page " << p;
        // The rows shown are the query's, numbered from 1 whatever the page.
        EXPECT_EQ(Columna(*g, 0).join(' '), Numeros(1, static_cast<int>(filas.size())).join(' '))
            << "page " << p;
    }
    const QStringList leidas = Sentencias([&] { Busca(*g, "Nombre", "5"); });
    EXPECT_TRUE(leidas.isEmpty()) << leidas.join('\n').toStdString();
    EXPECT_EQ(g->TotalRegistros(), filas.size());
    EXPECT_EQ(Columna(*g, 1), filas);
    const int nombre = GrillaDiferencial::Columna(*g, "Nombre");
    ASSERT_GT(nombre, 0);
    FlexGrid& f = *g->MsFlexGrid;
    for (int r = 1; r < f.Rows(); ++r)
        for (int c = 1; c < f.Cols(); ++c)
            EXPECT_EQ(ColorDeCelda(f, r, c) == kColorEncontrado,
                      c == nombre && f.TextMatrix(r, c).contains(QLatin1Char('5')))
                << r << "," << c;
    EXPECT_EQ(g->txtBuscar->text(), "");
    EXPECT_TRUE(dialogs->Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ConsultaEntera,
    ::testing::Values(
        CasoEntera{"AJoinBeginningALine", "SELECT T.ID, T.Nombre FROM T\nJOIN U ON U.ID = T.ID"},
        CasoEntera{"AnInnerJoinOverLines",
                   "SELECT T.ID, T.Nombre\nFROM T\nINNER JOIN U\n\tON U.ID = T.ID\nWHERE T.ID > 10"},
        CasoEntera{"ALeftJoinBrokenOverTwoLines",
                   "SELECT T.ID, T.Nombre, U.Dato FROM T LEFT\nJOIN U ON U.ID = T.ID"},
        CasoEntera{"AGroupByOnALineOfItsOwn", "SELECT Nombre, COUNT(*) AS N FROM T\nGROUP BY Nombre"},
        // Shown whole already, but a search read the engine an error.
        CasoEntera{"AJoinOnOneLine", "SELECT T.ID, T.Nombre FROM T JOIN U ON U.ID = T.ID"},
        CasoEntera{"AProcedure", "exec ('SELECT ID, Nombre FROM T WHERE ID < 40')", false}),
    [](const auto& i) { return std::string(i.param.nombre); });

struct CasoSinPaginas {
    const char* nombre;
    const char* sql;
    const char* motivo;  // what the box says of it
    friend void PrintTo(const CasoSinPaginas& c, std::ostream* os) { *os << c.nombre; }
};

class ConsultaSinPaginas : public GrillaDiferencial, public ::testing::WithParamInterface<CasoSinPaginas> {};

// The grid says in one box that it cannot page the SQL and why, reads
// nothing and shows no row, on the embedded engine and on Oracle's form
// alike; its commands after it read nothing either, and say nothing more.
TEST_P(ConsultaSinPaginas, IsToldInOneBoxAndNothingOfItIsShown) {
    TablaGrillaFixture::Filas(1, 40);
    for (const bool oracle : {false, true}) {
        SCOPED_TRACE(oracle ? "Oracle's form" : "the embedded engine");
        gConexion().ProveedorDatos = oracle ? QStringLiteral("OraOLEDB.Oracle") : QString();
        auto g = Grilla("SELECT * FROM T", 7, !oracle);
        if (!oracle) {
            ASSERT_EQ(g->TotalRegistros(), 40);
        }
        const size_t antes = dialogs->Shown().size();
        dialogs->ExpectMsgBox(vbOK, QStringLiteral("no puede mostrar esta consulta por páginas: ") +
                                        QString::fromUtf8(GetParam().motivo));
        g->SetSQL(QString::fromUtf8(GetParam().sql));
        const QStringList leidas = Sentencias([&] {
            g->LoadQzDBGrid();
            g->cmdUltimo->click();
            g->BotonToolbar("ACTUALIZAR")->trigger();
            Busca(*g, "Todos", "1");
            g->ImgOrdenAsc->click();
        });
        EXPECT_TRUE(leidas.isEmpty()) << leidas.join('\n').toStdString();
        ASSERT_EQ(dialogs->Shown().size(), antes + 1);
        EXPECT_EQ(dialogs->Shown().back().title, "Aviso al Usuario");
        EXPECT_EQ(g->TotalRegistros(), 0);
        EXPECT_EQ(g->FiltroBusqueda(), "");
        EXPECT_TRUE(LeeMostrado(*g).filas.empty());
        EXPECT_EQ(g->lblPaginas->text(), "");
    }
    gConexion().ProveedorDatos.clear();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ConsultaSinPaginas,
    ::testing::Values(
        CasoSinPaginas{"AWith", "WITH V AS (SELECT * FROM T WHERE ID % 3 <> 0) SELECT * FROM V",
                       "empieza con WITH"},
        CasoSinPaginas{"AUnion", "SELECT * FROM T WHERE ID < 5 UNION SELECT * FROM T WHERE ID > 30",
                       "une varias consultas"},
        CasoSinPaginas{"ADistinct", "SELECT DISTINCT Codigo FROM T", "elige o limita sus filas"},
        CasoSinPaginas{"ATop", "SELECT TOP 10 * FROM T ORDER BY Nombre", "elige o limita sus filas"},
        CasoSinPaginas{"ASubqueryAfterFrom", "SELECT * FROM (SELECT * FROM T WHERE ID > 3) AS S",
                       "lee sus filas de una subconsulta"},
        CasoSinPaginas{"TwoTables", "SELECT * FROM T, TA_CONFIGURACION", "lee de varias tablas"},
        CasoSinPaginas{"TwoStatements", "SELECT * FROM T;\nSELECT * FROM TA_CONFIGURACION;",
                       "tiene varias sentencias"}),
    [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace qz::test
