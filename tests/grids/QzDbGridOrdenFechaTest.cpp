// A date column shown day-first (CONVERT(NVARCHAR,[Fecha],103) AS [Fecha])
// sorts by its stored date, inside each page as across them, and a date-time
// key breaks ties by its date: each page against the query run directly. The
// grid is driven on the embedded engine; the SQL Server form of the page
// statement is run on it too, through the connection's translation, as the
// server binds an ORDER BY name to the select list's alias the same way.
#include <QToolButton>

#include "QzDbGridFixture.h"
#include "grids/PaginadorGrilla.h"

namespace qz::test {
namespace {

struct CasoFecha {
    const char* nombre;
    const char* clave;  // the grid's key
    const char* orden;  // the heading clicked
    bool descendente;
    const char* esperado;  // the ORDER BY that gives the query's own order of the keys
};

void PrintTo(const CasoFecha& c, std::ostream* os) {
    *os << c.nombre;
}

const CasoFecha kCasos[] = {
    {"PorFecha", "ID", "Fecha", false, "ORDER BY Fecha, ID"},
    {"PorFechaDescendente", "ID", "Fecha", true, "ORDER BY Fecha DESC, ID"},
    // Codigo repeats: the date-time key orders the rows of one code.
    {"EmpatesPorClaveFecha", "Fecha", "Codigo", false, "ORDER BY Codigo, Fecha"},
};

class OrdenPorFecha : public QzDbGridFixture, public ::testing::WithParamInterface<CasoFecha> {
protected:
    // 40 rows whose days cross months: day-first text order is not date order
    // (01/02/2024 before 31/01/2024). Codigo takes 3 values; each Fecha is
    // another day, so that it can be the key.
    void SetUp() override {
        QzDbGridFixture::SetUp();
        db.Exec(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
                           "INSERT INTO T SELECT i, 'C' || (i % 3), 'Nombre ' || i, "
                           "date('2024-01-20', '+' || ((i * 17) % 40) || ' days') || ' 10:00:00' FROM n"));
    }
    static int ColumnaDe(const QzDbGrid& g, const QString& nombre) {
        for (int c = 1; c < g.MsFlexGrid->Cols(); ++c)
            if (g.MsFlexGrid->TextMatrix(0, c).compare(nombre, Qt::CaseInsensitive) == 0) return c;
        return -1;
    }
};

TEST_P(OrdenPorFecha, CadaPaginaEnElOrdenDeLoGuardado) {
    const CasoFecha& c = GetParam();
    auto g = Grilla(QStringLiteral("SELECT * FROM T"), 7, false);
    g->SetPrimaryKey(QString::fromUtf8(c.clave));
    g->LoadQzDBGrid();
    g->MsFlexGrid->SetCol(ColumnaDe(*g, QString::fromUtf8(c.orden)));
    (c.descendente ? g->ImgOrdenDesc : g->ImgOrdenAsc)->click();
    const QStringList ids = Claves(QStringLiteral("SELECT ID FROM T ") + QString::fromUtf8(c.esperado));
    ASSERT_EQ(g->TotalRegistros(), ids.size());
    const int id = ColumnaDe(*g, QStringLiteral("ID"));
    for (int p = 1; p <= g->UltimaPagina(); ++p) {
        g->CargarPagina(p);
        EXPECT_EQ(Columna(*g, id), ids.mid((p - 1) * 7, 7)) << "page " << p;
    }
}

// The SQL Server form of each page, run as the embedded engine reads it.
TEST_P(OrdenPorFecha, LaFormaDeSqlServerOrdenaIgual) {
    const CasoFecha& c = GetParam();
    auto g = Grilla(QStringLiteral("SELECT * FROM T"), 7, false);
    g->SetPrimaryKey(QString::fromUtf8(c.clave));
    g->LoadQzDBGrid();
    g->MsFlexGrid->SetCol(ColumnaDe(*g, QString::fromUtf8(c.orden)));
    (c.descendente ? g->ImgOrdenDesc : g->ImgOrdenAsc)->click();
    // SQL Server's TOP takes the rows tied at the page's edge in any order: the key orders them.
    const QString orderBy = g->OrderBy().trimmed() + QStringLiteral(", ") + QString::fromUtf8(c.clave);
    const QStringList ids = Claves(QStringLiteral("SELECT ID FROM T ") + QString::fromUtf8(c.esperado));
    for (int p = 1; p <= 6; ++p) {
        DatosPagina d;
        d.sql = g->SQL();
        d.primaryKey = QString::fromUtf8(c.clave);
        d.pagesize = 7;
        d.paginaTexto = QString::number(p);
        d.ultimaPagina = 6;
        d.orderBy = QLatin1Char(' ') + orderBy + QLatin1Char(' ');
        const QString sentencia = ArmaSentenciaPagina(
            g->Modelo().ListaColumnas(), ArmaConsultaPaginada(Dialecto::SqlServer, d), QString(),
            OrdenSobrePaginacion(Dialecto::SqlServer, d.orderBy, d.primaryKey));
        // The select list begins with ID.
        const QStringList pagina = Claves(sentencia);
        EXPECT_EQ(pagina, ids.mid((p - 1) * 7, 7)) << "page " << p << ": " << sentencia.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, OrdenPorFecha, ::testing::ValuesIn(kCasos),
                         [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace qz::test
