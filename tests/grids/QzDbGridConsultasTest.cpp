// SQL whose text the page statements once read wrong (a line comment ending
// its WHERE, or naming another table before its FROM; a subquery with its own
// ORDER BY in the WHERE; a correlated subquery naming the SQL's table; a
// column name ending in "from" before its FROM): every
// page the grid shows is the query's page, as loaded, sorted by a heading and
// searched, against the query run directly. An SQL the grid does not page (a
// WITH, a UNION, DISTINCT or TOP, a subquery or several tables after FROM) is
// told in one box and nothing of it is shown.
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
    const char* propia;  // the SQL's own condition, as the query run directly writes it
    friend void PrintTo(const CasoConsulta& c, std::ostream* os) { *os << c.nombre; }
};

// 60 rows; Codigo takes 7 values, Nombre sorts in another order than the key.
class ConsultaDelGrid : public OtraEstacion, public ::testing::WithParamInterface<CasoConsulta> {
protected:
    void SetUp() override {
        OtraEstacion::SetUp();
        db.Exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
            "INSERT INTO T SELECT i, 'C' || (i % 7), 'Nombre ' || ((i * 37) % 61), '2024-01-01' FROM n");
    }
    // Every page, first to last, is the query's, under `propia` and `filtro` in `orden`.
    void CadaPagina(QzDbGrid& g, const QString& filtro, const QString& orden) {
        const QString consulta =
            QStringLiteral("SELECT ID FROM T WHERE (%1)%2 ORDER BY %3ID")
                .arg(QString::fromUtf8(GetParam().propia),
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
    auto g = Grilla(QString::fromUtf8(GetParam().sql), 7, false);
    ASSERT_TRUE(SinParar(*g, [&] { g->LoadQzDBGrid(); }));
    CadaPagina(*g, QString(), QString());
    Ordena(*g, Orden{"Nombre", false}, "ID");
    CadaPagina(*g, QString(), "Nombre");
    ASSERT_TRUE(SinParar(*g, [&] { Busca(*g, "Nombre", "5"); }));
    EXPECT_NE(g->FiltroBusqueda(), "");
    CadaPagina(*g, "Nombre LIKE '%5%'", "Nombre");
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
                     "SELECT ID, Nombre, Codigo AS ValidFrom FROM T WHERE ID % 3 <> 0", "ID % 3 <> 0"}),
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
        CasoSinPaginas{"TwoTables", "SELECT * FROM T, TA_CONFIGURACION", "lee de varias tablas"}),
    [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace qz::test
