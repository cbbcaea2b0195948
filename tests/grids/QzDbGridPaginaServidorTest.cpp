// The servers' page statements run on the embedded engine, each page against
// the query run directly: the SQL's own condition (an OR in it, a text holding
// "where ", a comment, a subquery with its own order or naming the SQL's
// table) repeated inside the page as the query has it; its own order however
// written (on a line of its own, after a tab, its words two blanks or a
// comment apart, a query laid out over lines, a closing ";"); a view over
// lines, searched (the count too); a name in brackets with a blank. A join or
// a grouping on any line is read whole on every page. SQL Server's form
// is run as the embedded engine reads T-SQL; it breaks no tie by the key, so
// only orders without ties are played with it. The engine has no ROWNUM:
// Oracle's is played as Oracle numbers rows, by the row's number among those
// its query block reads, in the order they come to it and before that block
// sorts them (ROW_NUMBER() OVER () in a query read in the block's place, its
// WHERE kept but for the ROWNUM term). Stored in an order that is neither the
// key's nor the sort's: a page numbered before it is sorted is the first rows
// found, sorted, not the sorted page.
#include <QRegularExpression>
#include <functional>
#include <utility>
#include <vector>

#include "QzDbGridFixture.h"
#include "RownumOracle.h"
#include "grids/AnalisisConsulta.h"
#include "grids/FormaConsulta.h"

namespace qz::test {
namespace {

enum class Forma { Ambas, SqlServer, Oracle };

struct CasoPagina {
    const char* nombre;
    const char* sql;
    const char* orderBy;   // the grid's ORDER BY text; nullptr for the SQL's own, as the grid reads it
    const char* filtro;    // the search filter
    const char* orden;     // the same order for the query run directly, the key last
    bool empates = false;  // rows tie in the order: not for SQL Server's form
    // The SQL's own condition as the query run directly writes it (else read from the SQL).
    const char* propia = nullptr;
    Forma forma = Forma::Ambas;  // an SQL of one server's dialect only
    const char* fuente = "T";    // the table or view the query run directly reads
    bool entera = false;         // shown whole: every page is the query's whole result
};

void PrintTo(const CasoPagina& c, std::ostream* os) {
    *os << c.nombre;
}

const CasoPagina kCasos[] = {
    {"PorNombre", "SELECT * FROM T ", " Order by [Nombre] Asc ", "", "Nombre, ID"},
    {"PorNombreDescendente", "SELECT * FROM T ", " Order by [Nombre] Desc ", "", "Nombre DESC, ID"},
    // Codigo takes three values: the key orders the rows of one.
    {"EmpatesPorCodigo", "SELECT * FROM T ", " Order by [Codigo] Asc ", "", "Codigo, ID", true},
    {"ConSuCondicionYUnaBusqueda", "SELECT * FROM T WHERE ID <> 7 ", " Order by [Nombre] Desc ",
     " CONVERT(NVARCHAR,[Nombre]) LIKE '%1%'", "Nombre DESC, ID"},
    {"ElOrdenDeLaConsulta", "SELECT * FROM T ", "", "", "ID", true},
    // The rows of two codes: each page holds the next rows of either.
    {"UnaCondicionConOr", "SELECT * FROM T WHERE Codigo='C1' OR Codigo='C2' ", " Order by [Nombre] Asc ", "",
     "Nombre, ID"},
    {"UnaCondicionConOrEnSuOrden", "SELECT * FROM T WHERE Codigo = 'C0' OR ID < 9 ", "", "", "ID", true},
    // The search holds for the rows of either term, not only for those of the last.
    {"UnaCondicionConOrYUnaBusqueda", "SELECT * FROM T WHERE Codigo = 'C0' OR ID > 5 ",
     " Order by [Nombre] Asc ", " CONVERT(NVARCHAR,[Codigo]) LIKE '%1%'", "Nombre, ID"},
    // Every row: the text "where " is the condition's, not its keyword.
    {"UnTextoConWhere", "SELECT * FROM T WHERE Nombre NOT LIKE 'where %' ", " Order by [Nombre] Asc ", "",
     "Nombre, ID"},
    {"UnTextoConWhereYUnaBusqueda", "SELECT * FROM T where Nombre NOT LIKE '%where %' AND ID > 3 ",
     " Order by [Nombre] Desc ", " CONVERT(NVARCHAR,[Nombre]) LIKE '%2%'", "Nombre DESC, ID"},
    // A line comment ends the SQL's condition, or names another table before its FROM.
    {"UnComentarioAlFinalDeSuCondicion", "SELECT * FROM T WHERE ID % 3 <> 0 -- sin los de tres",
     " Order by [Nombre] Asc ", "", "Nombre, ID", false, "ID % 3 <> 0"},
    {"UnComentarioQueNombraOtraTabla",
     "SELECT * -- from TA_CONFIGURACION where 1=0 order by 1\nFROM T WHERE ID % 3 <> 0",
     " Order by [Nombre] Desc ", "", "Nombre DESC, ID", false, "ID % 3 <> 0"},
    // A subquery with its own ORDER BY in the SQL's condition, in each server's words.
    {"UnaSubconsultaConSuOrden", "SELECT * FROM T WHERE ID IN (SELECT TOP 30 ID FROM T ORDER BY Nombre DESC)",
     " Order by [Nombre] Asc ", "", "Nombre, ID", false,
     "ID IN (SELECT ID FROM T ORDER BY Nombre DESC LIMIT 30)", Forma::SqlServer},
    {"UnaSubconsultaConSuOrdenEnOracle",
     "SELECT * FROM T WHERE ID IN (SELECT ID FROM (SELECT ID FROM T ORDER BY Nombre DESC) WHERE ROWNUM <= "
     "30)",
     " Order by [Nombre] Asc ", "", "Nombre, ID", false,
     "ID IN (SELECT ID FROM T ORDER BY Nombre DESC LIMIT 30)", Forma::Oracle},
    // A subquery that names the SQL's table for the row it compares.
    {"UnaSubconsultaCorrelacionada",
     "SELECT * FROM T WHERE ID > (SELECT MIN(O.ID) + 6 FROM T O WHERE O.Codigo = T.Codigo)",
     " Order by [Nombre] Desc ", " CONVERT(NVARCHAR,[Nombre]) NOT LIKE '%2%'", "Nombre DESC, ID", false,
     "ID > (SELECT MIN(O.ID) + 6 FROM T O WHERE O.Codigo = T.Codigo)"},
    // The SQL's own ORDER BY, however written.
    {"SuOrdenEnUnaLinea", "SELECT * FROM T WHERE ID <> 7\nORDER BY Nombre DESC", nullptr, "",
     "Nombre DESC, ID", false, "ID <> 7"},
    {"SuOrdenTrasUnTabulador", "SELECT * FROM T WHERE ID <> 7\tORDER BY Nombre DESC", nullptr, "",
     "Nombre DESC, ID", false, "ID <> 7"},
    {"SuOrdenConDosBlancos", "SELECT * FROM T WHERE ID <> 7 ORDER  BY Nombre DESC", nullptr, "",
     "Nombre DESC, ID", false, "ID <> 7"},
    {"UnComentarioEntreOrderYBy", "SELECT * FROM T WHERE ID <> 7 ORDER /* al revés */ BY Nombre DESC",
     nullptr, "", "Nombre DESC, ID", false, "ID <> 7"},
    {"UnaConsultaEnVariasLineas",
     "SELECT\n\tID,\n\tNombre,\n\tCodigo AS Cod\nFROM\n\tT\nWHERE\n\tID <> 7\n\tAND Codigo <> 'C2'\nORDER "
     "BY\n\tNombre DESC\n",
     nullptr, "", "Nombre DESC, ID", false, "ID <> 7 AND Codigo <> 'C2'"},
    {"UnPuntoYComaAlFinal", "SELECT * FROM T WHERE ID <> 7 ORDER BY Nombre DESC;\n", nullptr, "",
     "Nombre DESC, ID", false, "ID <> 7"},
    // A view over lines, searched; a bracketed name with a blank.
    {"UnaVistaEnVariasLineasYUnaBusqueda", "SELECT *\nFROM V\nWHERE Codigo <> 'C2'",
     " Order by [Nombre] Asc ", " CONVERT(NVARCHAR,[Nombre]) NOT LIKE '%5%'", "Nombre, ID", false,
     "Codigo <> 'C2'", Forma::Ambas, "V"},
    {"UnNombreEntreCorchetesConUnBlanco", "SELECT * FROM [Mi Tabla] WHERE ID <> 7",
     " Order by [Nombre] Desc ", "", "Nombre DESC, ID", false, "ID <> 7", Forma::Ambas, "[Mi Tabla]"},
    // Joins and a grouping on any line: the SQL itself, whole, on every page.
    {"UnJoinAlPrincipioDeUnaLinea", "SELECT T.ID, T.Nombre FROM T\nJOIN U ON U.ID = T.ID", "", "", "", false,
     nullptr, Forma::Ambas, "T", true},
    {"UnInnerJoinEnVariasLineas", "SELECT T.ID, T.Nombre\nFROM T\nINNER JOIN U\n\tON U.ID = T.ID", "", "", "",
     false, nullptr, Forma::Ambas, "T", true},
    {"UnLeftJoinPartido", "SELECT T.ID FROM T LEFT\nJOIN U ON U.ID = T.ID WHERE U.ID IS NULL", "", "", "",
     false, nullptr, Forma::Ambas, "T", true},
    {"UnGroupByEnSuLinea", "SELECT Nombre, COUNT(*) AS N FROM T\nGROUP BY Nombre", "", "", "", false, nullptr,
     Forma::Ambas, "T", true},
};

class PaginaServidor : public QzDbGridFixture, public ::testing::WithParamInterface<CasoPagina> {
protected:
    // Each page of `dialecto`'s statement, run on the embedded engine as `juega` reads it.
    void CadaPagina(Dialecto dialecto, const std::function<QString(const QString&)>& juega) {
        const CasoPagina& c = GetParam();
        DatosPagina d;
        // The SQL as the grid reads it.
        const QString escrita = QString::fromUtf8(c.sql);
        d.sql = TextoDeLaConsulta(escrita);
        d.primaryKey = QStringLiteral("ID");
        d.pagesize = 6;
        d.ultimaPagina = 8;
        d.filtro = QString::fromUtf8(c.filtro);
        d.condicion = ArmaCondicionFiltro(d.sql, d.filtro);
        d.orderBy = c.orderBy ? QString::fromUtf8(c.orderBy) : ArmaOrden(d.sql, QString(), 0, 1, QString());
        // The query run directly: the SQL's own condition and the search filter, each whole.
        static const QRegularExpression donde(QStringLiteral("^SELECT \\* FROM T WHERE (.*)$"),
                                              QRegularExpression::CaseInsensitiveOption);
        QStringList condiciones;
        const QRegularExpressionMatch propia = donde.match(d.sql);
        if (c.propia)
            condiciones << QStringLiteral("(%1)").arg(QString::fromUtf8(c.propia));
        else if (propia.hasMatch())
            condiciones << QLatin1Char('(') + propia.captured(1) + QLatin1Char(')');
        if (!d.filtro.isEmpty()) condiciones << QLatin1Char('(') + d.filtro + QLatin1Char(')');
        const QStringList esperadas =
            c.entera ? Claves(escrita)
                     : Claves(QStringLiteral("SELECT ID FROM %1 ").arg(QString::fromUtf8(c.fuente)) +
                              (condiciones.isEmpty()
                                   ? QString()
                                   : QStringLiteral("WHERE ") + condiciones.join(QStringLiteral(" AND "))) +
                              QStringLiteral(" ORDER BY ") + c.orden);
        ASSERT_GT(esperadas.size(), 12);
        // The count of the rows, search included, as the grid counts them.
        try {
            const QString conteo = TextoCuenta(dialecto, TextoConteo(d.sql, d.filtro, QStringLiteral("ID")));
            EXPECT_EQ(Claves(juega(conteo)).size(), esperadas.size()) << conteo.toStdString();
        } catch (const VbError& e) {
            ADD_FAILURE() << "count: " << e.Description.toStdString();
        }
        const auto paginas = (esperadas.size() + 5) / 6;
        for (qsizetype p = 1; p <= paginas; ++p) {
            d.paginaTexto = QString::number(p);
            const QString sentencia = SentenciaDePagina(dialecto, d, QStringLiteral("ID"), escrita);
            const QString jugada = juega(sentencia);
            QStringList pagina;
            try {
                pagina = Claves(jugada);
            } catch (const VbError& e) {
                ADD_FAILURE() << e.Description.toStdString() << "\n" << jugada.toStdString();
            }
            EXPECT_EQ(pagina, c.entera ? esperadas : esperadas.mid((p - 1) * 6, 6))
                << "page " << p << ": " << sentencia.toStdString();
        }
    }
    // 47 rows stored in the order of a shuffle of the keys; Nombre sorts in
    // a third order, Codigo repeats.
    void SetUp() override {
        QzDbGridFixture::SetUp();
        db.Exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 46), "
            "k(i) AS (SELECT (i * 19) % 47 + 1 FROM n) "
            "INSERT INTO T SELECT i, 'C' || (i % 3), 'Nombre ' || ((i * 29) % 47), '2024-01-01' FROM k"));
        db.Exec("CREATE VIEW V AS SELECT * FROM T");
        db.Exec(
            "CREATE TABLE [Mi Tabla] (ID INT PRIMARY KEY, Codigo NVARCHAR(20), Nombre NVARCHAR(60), "
            "Fecha DATETIME)");
        db.Exec("INSERT INTO [Mi Tabla] SELECT * FROM T");
        db.Exec("CREATE TABLE U (ID INT PRIMARY KEY, Dato NVARCHAR(20))");
        db.Exec("INSERT INTO U SELECT ID, Codigo FROM T WHERE ID % 2 = 0");
    }
};

class PaginaOracle : public PaginaServidor {};
class PaginaSqlServer : public PaginaServidor {};

TEST_P(PaginaOracle, CadaPaginaEsLaDeLaConsulta) {
    CadaPagina(Dialecto::Oracle, ConRownum);
}

TEST_P(PaginaSqlServer, CadaPaginaEsLaDeLaConsulta) {
    CadaPagina(Dialecto::SqlServer, [](const QString& s) { return s; });
}

// SQL Server's form plays no tie.
std::vector<CasoPagina> De(Forma forma) {
    std::vector<CasoPagina> casos;
    for (const CasoPagina& c : kCasos)
        if ((c.forma == Forma::Ambas || c.forma == forma) && !(forma == Forma::SqlServer && c.empates))
            casos.push_back(c);
    return casos;
}

INSTANTIATE_TEST_SUITE_P(Casos, PaginaOracle, ::testing::ValuesIn(De(Forma::Oracle)),
                         [](const auto& i) { return std::string(i.param.nombre); });
INSTANTIATE_TEST_SUITE_P(Casos, PaginaSqlServer, ::testing::ValuesIn(De(Forma::SqlServer)),
                         [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace qz::test
