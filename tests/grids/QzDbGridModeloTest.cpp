// The data grid's model on the embedded engine, with no widget: the probe,
// the count, the page list and the pages as read, and the search filter.
#include <QApplication>
#include <algorithm>
#include <set>

#include "TablaGrillaFixture.h"
#include "grids/QzDbGridModelo.h"

namespace qz::test {
namespace {

class ModeloGrilla : public TablaGrillaFixture {
protected:
    // A model loaded as the grid loads it: analysis, probe and count.
    void Carga(const QString& sql, long pagesize) {
        m.SetPrimaryKey(QStringLiteral("ID"));
        m.SetPagesize(pagesize);
        m.SetSQL(sql + QLatin1Char(' '));
        m.Analiza();
        ErrorAnswer pasos(ReportaErrorGrilla);
        m.CargarCampos(pasos);
        m.Cuenta(pasos);
        m.ArmaListaPaginas();
        ASSERT_FALSE(pasos.Left());
    }

    // One page as a page load reads it; `encabezado` is the ordered column's heading.
    PaginaLeida Pagina(const QString& texto, const QString& encabezado = QString()) {
        m.ArmaOrden(encabezado);
        m.ArmaCondicionFiltro();
        return m.LeePagina(m.ArmaSentencia(m.ListaColumnas(), texto));
    }

    static QString Celda(const PaginaLeida& p, int fila, const QString& columna) {
        return p.Filas.at(fila).at(p.Columnas.indexOf(columna));
    }

    QzDbGridModelo m;
};

QStringList Impares(int desde, int hasta) {
    QStringList n;
    for (int i = desde; i <= hasta; i += 2) n << QString::number(i);
    return n;
}

QStringList Invertida(QStringList lista) {
    std::reverse(lista.begin(), lista.end());
    return lista;
}

TEST_F(ModeloGrilla, PagesOf23RowsWithAConditionAndAnOrderNeitherOverlapNorSkip) {
    Filas(1, 30);
    // Rows 1 to 23 take one of two names, so the order by name is full of ties.
    db.Exec(
        "UPDATE T SET Nombre = CASE WHEN ID > 23 THEN 'Otro' WHEN ID % 2 = 1 THEN 'Grupo A' "
        "ELSE 'Grupo B' END");
    const int widgetsAntes = static_cast<int>(QApplication::allWidgets().size());
    struct Caso {
        const char* nombre;
        QString sql, busqueda;
        int ordenSent;  // 0: the SQL's own order; 1: ascending by Nombre
        QStringList esperadas;
    };
    const Caso casos[] = {
        {"the SQL's WHERE and ORDER BY", "SELECT * FROM T WHERE ID > 7 ORDER BY Codigo DESC", "", 0,
         Invertida(Numeros(8, 30))},
        {"a search, ordered by a tied column", "SELECT * FROM T", "grupo", 1,
         Impares(1, 23) + Impares(2, 22)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        m = QzDbGridModelo();
        m.SetOrdenSent(c.ordenSent);
        Carga(c.sql, 5);
        if (!c.busqueda.isEmpty()) {
            ASSERT_TRUE(m.AgregaFiltroBusqueda("Nombre", c.busqueda, {}));
            m.OlvidaConteo();
            ErrorAnswer pasos(ReportaErrorGrilla);
            m.Cuenta(pasos);
            m.ArmaListaPaginas();
        }
        EXPECT_EQ(m.TotalRegistros(), 23);
        EXPECT_EQ(m.Paginas(), QStringList({"1", "2", "3", "4", "5"}));
        EXPECT_EQ(m.UltimaPagina(), 5);
        QStringList leidas;
        std::set<QString> vistas;
        for (const QString& p : m.Paginas()) {
            const PaginaLeida pagina = Pagina(p, "Nombre");
            EXPECT_EQ(pagina.Filas.size(), p == "5" ? 3u : 5u) << p.toStdString();
            for (size_t f = 0; f < pagina.Filas.size(); ++f) {
                const QString id = Celda(pagina, static_cast<int>(f), "ID");
                EXPECT_TRUE(vistas.insert(id).second) << "row " << id.toStdString() << " on two pages";
                leidas << id;
            }
        }
        EXPECT_EQ(leidas, c.esperadas);
    }
    EXPECT_EQ(QApplication::allWidgets().size(), widgetsAntes);
}

// The first page is read with its own keys only; the others ask for the
// whole key list, and the first reads alike after them.
TEST_F(ModeloGrilla, TheFirstPageReadsAlikeBeforeAndAfterALaterPage) {
    Filas(1, 12);
    Carga("SELECT * FROM T WHERE ID > 1 ORDER BY Codigo DESC", 5);
    EXPECT_EQ(m.TotalRegistros(), 11);
    auto ids = [&](const QString& pagina) {
        const PaginaLeida p = Pagina(pagina);
        QStringList leidas;
        for (size_t f = 0; f < p.Filas.size(); ++f) leidas << Celda(p, static_cast<int>(f), "ID");
        return leidas;
    };
    const QStringList primera = Invertida(Numeros(8, 12));
    EXPECT_EQ(ids("1"), primera);
    EXPECT_EQ(ids("3"), QStringList({"2"}));
    EXPECT_EQ(ids("1"), primera);
    EXPECT_EQ(ids("2"), Invertida(Numeros(3, 7)));
}

// A page text past the last page, however large, reads the last page, as the
// page list makes a current page past its end the last one.
TEST_F(ModeloGrilla, APageTextPastTheLastReadsTheLastPage) {
    Filas(1, 10);
    Carga("SELECT * FROM T", 4);
    ASSERT_EQ(m.UltimaPagina(), 3);
    for (const char* texto : {"3", "4", "2e17", "99999999999999999999", "1e400"}) {
        const PaginaLeida p = Pagina(QString::fromLatin1(texto));
        QStringList ids;
        for (size_t f = 0; f < p.Filas.size(); ++f) ids << Celda(p, static_cast<int>(f), "ID");
        EXPECT_EQ(ids, QStringList({"9", "10"})) << texto;
    }
}

TEST_F(ModeloGrilla, TheProbeGivesTheColumnListsAndTheSearchFields) {
    Filas(1, 3);
    m.SetPrimaryKey("ID");
    m.SetSQL("SELECT Codigo AS Cod, Nombre, Fecha FROM T ORDER BY Nombre ");
    m.Analiza();
    ErrorAnswer pasos(ReportaErrorGrilla);
    EXPECT_EQ(m.CargarCampos(pasos), QStringList({"Cod", "Nombre", "Fecha"}));
    EXPECT_EQ(m.Campos(), "[Cod], [Nombre], CONVERT(NVARCHAR,[Fecha],103) AS [Fecha], ID");
    EXPECT_EQ(m.ListaColumnas(), "[Codigo] as [Cod], [Nombre], CONVERT(NVARCHAR,[Fecha],103) AS [Fecha], ID");
    EXPECT_TRUE(EsCampoFecha(m.CamposFecha(), "Fecha"));
    EXPECT_EQ(m.TablaConsultaActual(), "T");
}

TEST_F(ModeloGrilla, APageOfAQueryShownWholeIsTheWholeResult) {
    Filas(1, 7);
    Carga("SELECT Codigo, COUNT(*) AS N FROM T group by Codigo", 3);
    EXPECT_TRUE(m.UneOAgrupa());
    const PaginaLeida pagina = Pagina("2");
    EXPECT_EQ(m.UltimaSentencia(), m.SQL());
    EXPECT_EQ(pagina.Filas.size(), 7u);
    EXPECT_EQ(pagina.Columnas, QStringList({"Codigo", "N"}));
}

TEST_F(ModeloGrilla, ASearchThatFindsNothingReachesThePageAndThenAsksForACount) {
    Filas(1, 12);
    Carga("SELECT * FROM T", 4);
    ASSERT_TRUE(m.AgregaFiltroBusqueda("Nombre", "zzz", {}));
    m.OlvidaConteo();
    ErrorAnswer pasos(ReportaErrorGrilla);
    const ConteoLeido conteo = m.Cuenta(pasos);
    EXPECT_TRUE(conteo.Vacio);
    EXPECT_EQ(conteo.Columnas, QStringList({"ID", "Codigo", "Nombre", "Fecha"}));
    EXPECT_NE(m.FiltroBusqueda(), "");  // the page load still applies it
    m.ArmaListaPaginas();
    EXPECT_EQ(m.Paginas(), QStringList({"1"}));
    EXPECT_TRUE(Pagina("1").Vacia);
    EXPECT_EQ(m.FiltroBusqueda(), "");
    EXPECT_TRUE(m.DebeRecontar());
    m.Cuenta(pasos);
    EXPECT_FALSE(m.DebeRecontar());
    EXPECT_EQ(m.TotalRegistros(), 12);
}

TEST_F(ModeloGrilla, ADateFieldTakesOnlyADate) {
    db.Exec(
        "INSERT INTO T VALUES (1, 'C1', 'uno', '2024-03-04 23:59:00')\r"
        "INSERT INTO T VALUES (2, 'C2', 'dos', '2024-03-05 10:30:00')\r"
        "INSERT INTO T VALUES (3, 'C3', 'tres', '2024-03-06 00:00:00')");
    Carga("SELECT * FROM T", 5);
    EXPECT_FALSE(m.AgregaFiltroBusqueda("Fecha", "abc", {}));
    EXPECT_EQ(m.FiltroBusqueda(), "");
    EXPECT_TRUE(m.AgregaFiltroBusqueda("Fecha", "05/03/2024", {}));
    m.OlvidaConteo();
    ErrorAnswer pasos(ReportaErrorGrilla);
    m.Cuenta(pasos);
    EXPECT_EQ(m.TotalRegistros(), 1);
    EXPECT_EQ(Celda(Pagina("1"), 0, "ID"), "2");
}

// Cells read as the program writes values elsewhere: day-first dates (with the
// time only when there is one) and numbers in full.
TEST_F(ModeloGrilla, CellsShowDayFirstDatesAndWholeNumbers) {
    db.Exec(
        "INSERT INTO T VALUES (1, 'C1', 'uno', '2024-03-11 08:30:00')\r"
        "INSERT INTO T VALUES (2, 'C2', 'dos', '2024-03-12 00:00:00')");
    // Shown whole, its dates read as stored (a paged one converts them in the grid's style).
    Carga("SELECT ID, Fecha, 1234567.25 AS Importe FROM T GROUP BY ID, Fecha", 5);
    const PaginaLeida p = Pagina("1");
    ASSERT_EQ(p.Filas.size(), 2u);
    EXPECT_EQ(Celda(p, 0, "Fecha"), "11/03/2024 08:30:00");
    EXPECT_EQ(Celda(p, 1, "Fecha"), "12/03/2024");
    EXPECT_EQ(Celda(p, 0, "Importe"), "1234567.25");
}

// A count that stops past its first rows and is completed later gives the
// same count, page list and pages as one read at once, and the pages read
// before it arrives are the same pages.
struct CasoConteoDiferido {
    const char* nombre;
    const char* sql;
    const char* busqueda;  // in Nombre, over all pages
    int ordenSent;         // 0: the SQL's own order; 1: ascending by Nombre
};

class ConteoDiferidoQzDbGridModelo : public ModeloGrilla,
                                     public ::testing::WithParamInterface<CasoConteoDiferido> {
protected:
    // Loads the case with a count read at once from `inmediato` rows (0: every row).
    void CargaCaso(long long inmediato) {
        const CasoConteoDiferido& c = GetParam();
        m = QzDbGridModelo();
        m.SetOrdenSent(c.ordenSent);
        m.SetConteoInmediato(inmediato);
        Carga(QString::fromLatin1(c.sql), 5);
        if (QString::fromLatin1(c.busqueda).isEmpty()) return;
        ASSERT_TRUE(m.AgregaFiltroBusqueda("Nombre", QString::fromLatin1(c.busqueda), {}));
        m.OlvidaConteo();
        ErrorAnswer pasos(ReportaErrorGrilla);
        m.Cuenta(pasos);
        m.ArmaListaPaginas();
    }
    QStringList Ids(const QString& pagina) {
        const PaginaLeida p = Pagina(pagina, "Nombre");
        QStringList ids;
        for (size_t f = 0; f < p.Filas.size(); ++f) ids << Celda(p, static_cast<int>(f), "ID");
        return ids;
    }
};

TEST_P(ConteoDiferidoQzDbGridModelo, TheCountThePageListAndThePagesMatchACountReadAtOnce) {
    Filas(1, 30);
    db.Exec(
        "UPDATE T SET Nombre = CASE WHEN ID > 23 THEN 'Otro' WHEN ID % 2 = 1 THEN 'Grupo A' "
        "ELSE 'Grupo B' END");
    CargaCaso(0);
    ASSERT_FALSE(m.ConteoPendiente());
    const long total = m.TotalRegistros();
    const QStringList paginas = m.Paginas();
    std::vector<QStringList> esperadas;
    for (const QString& p : paginas) esperadas.push_back(Ids(p));
    ASSERT_GE(paginas.size(), 3);

    CargaCaso(7);  // seven rows at once: pages 1 and 2 are known
    EXPECT_TRUE(m.ConteoPendiente());
    EXPECT_EQ(m.TotalRegistros(), 0);
    EXPECT_EQ(m.Paginas(), QStringList({"1", "2"}));
    EXPECT_EQ(Ids("1"), esperadas[0]);
    EXPECT_EQ(Ids("2"), esperadas[1]);  // a jump before the count arrives
    ErrorAnswer pasos(ReportaErrorGrilla);
    m.CompletaConteo(pasos);
    m.ArmaListaPaginas();
    EXPECT_FALSE(m.ConteoPendiente());
    EXPECT_EQ(m.TotalRegistros(), total);
    EXPECT_EQ(m.Paginas(), paginas);
    EXPECT_EQ(m.UltimaPagina(), paginas.size());
    for (int i = static_cast<int>(paginas.size()) - 1; i >= 0; --i)
        EXPECT_EQ(Ids(paginas[i]), esperadas[static_cast<size_t>(i)]) << i + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ConteoDiferidoQzDbGridModelo,
    ::testing::Values(CasoConteoDiferido{"WholeTable", "SELECT * FROM T", "", 0},
                      CasoConteoDiferido{"OwnWhereAndOrder",
                                         "SELECT * FROM T WHERE ID > 7 ORDER BY Codigo DESC", "", 0},
                      CasoConteoDiferido{"SearchOrderedByATiedColumn", "SELECT * FROM T", "grupo", 1}),
    [](const ::testing::TestParamInfo<CasoConteoDiferido>& i) { return std::string(i.param.nombre); });

// The page keys are read up to the page asked for; a longer list is read again
// at least twice as far, and no further than the rows go.
TEST_F(ModeloGrilla, ThePageKeysAreReadAsFarAsThePageAskedFor) {
    Filas(1, 1000);
    ClavesPaginas claves;
    const QString sql = "SELECT * FROM T ";
    auto prepara = [&](long long hasta) { return claves.Prepara(sql, "ID", "", "", hasta); };
    ASSERT_TRUE(prepara(10));
    EXPECT_EQ(claves.Cantidad(), 10);
    ASSERT_TRUE(prepara(8));
    EXPECT_EQ(claves.Cantidad(), 10);
    ASSERT_TRUE(prepara(200));
    EXPECT_EQ(claves.Cantidad(), 200);
    ASSERT_TRUE(prepara(210));
    EXPECT_EQ(claves.Cantidad(), 400);
    EXPECT_EQ(claves.Literales(205, 3), QStringList({"206", "207", "208"}));
    ASSERT_TRUE(prepara(5000));
    EXPECT_EQ(claves.Cantidad(), 1000);
    EXPECT_EQ(claves.Literales(998, 5), QStringList({"999", "1000"}));
}

}  // namespace
}  // namespace qz::test
