// The grid's pages against the query run directly: every page the grid
// shows holds the rows "ORDER BY ..., key LIMIT n OFFSET m" gives (rows tied
// in the order compared as a set), and the count is the query's. Cases the
// walk by the key once got wrong, then seeded random tables, orders,
// searches and page moves; then another station's changes between page moves.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "GrillaDiferencial.h"
#include "OtraEstacion.h"

namespace qz::test {
namespace {

// ---- Static tables ------------------------------------------------------------------------------

struct CasoDiferencial {
    const char* nombre;
    const char* clases;   // of the key and Nombre, in table X (key, Nombre, Fila)
    const char* llenado;  // key and Nombre of row i, i from 1 to `filas`
    int filas;
    const char* clave;
    long pagesize;
    const char* orden;  // a column to sort by, or ""
    const char* campo;  // a search's field, or ""
    const char* texto;
    const char* otra = "";       // a row more: an INSERT INTO X's columns and VALUES
    const char* donde = "";      // the SQL's own condition, or ""
    bool vista = false;          // the grid reads a view over X (counted by the engine, not walked)
    const char* columnas = "*";  // the SQL's select list
};

// Keys a, B, c, D, ... Z, then "Éa27", "éB28", "0c29", "_D30", " e31", ... with Nombre "N" || i.
constexpr const char* kClavesMixtas =
    "CASE WHEN i <= 26 THEN char((i - 1) + CASE i % 2 WHEN 1 THEN 97 ELSE 65 END) "
    "ELSE substr('_ Éé0', 1 + i % 5, 1) || char((i - 1) % 26 + CASE i % 2 WHEN 1 THEN 97 ELSE 65 END) || i "
    "END, 'N' || i";

class Diferencial : public GrillaDiferencial, public ::testing::WithParamInterface<CasoDiferencial> {};

TEST_P(Diferencial, EveryPageIsTheQuerysPage) {
    const CasoDiferencial& c = GetParam();
    db.Exec(QStringLiteral("CREATE TABLE X (%1, Fila INT)").arg(c.clases));
    // A file may hold what the server's checks would refuse (an INT past 32 bits).
    db.Exec(QStringLiteral("PRAGMA ignore_check_constraints = 1"));
    db.Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO X SELECT %2, i FROM n")
                .arg(c.filas)
                .arg(c.llenado));
    if (*c.otra) db.Exec(QStringLiteral("INSERT INTO X ") + c.otra);
    if (c.vista) db.Exec(QStringLiteral("CREATE VIEW VX AS SELECT * FROM X"));
    // Steps of one row make every key a place the walk goes on from.
    for (const int filasPorPaso : {1, 7}) {
        SCOPED_TRACE(filasPorPaso);
        const QString clave = c.clave;
        const Orden orden{c.orden, false};
        const QString donde = *c.donde ? QStringLiteral(" WHERE ") + c.donde : QString();
        auto g = Grilla(QStringLiteral("SELECT %1 FROM %2").arg(c.columnas, c.vista ? "VX" : "X") + donde,
                        c.pagesize, false);
        g->SetPrimaryKey(clave);
        g->Modelo().SetConteoInmediato(12);
        g->Modelo().SetFilasPorPaso(filasPorPaso);
        EXPECT_TRUE(SinParar(*g, [&] { g->LoadQzDBGrid(); })) << "the load never ended";
        Ordena(*g, orden, clave);
        QString condicion = QStringLiteral("(%1)").arg(*c.donde ? c.donde : "1=1");
        if (*c.campo) {
            EXPECT_TRUE(SinParar(*g, [&] { Busca(*g, c.campo, c.texto); })) << "the search never ended";
            if (!g->FiltroBusqueda().isEmpty()) condicion += " AND (" + g->FiltroBusqueda() + ")";
        }
        const QString columnaOrden = orden.columna.isEmpty() ? "Fila" : orden.columna;
        const auto esperadas =
            Filas(QStringLiteral("SELECT Fila, %1 FROM X WHERE %2 ORDER BY %3%4")
                      .arg(columnaOrden, condicion,
                           orden.columna.isEmpty() ? QString() : orden.columna + ", ", clave));
        const int paginas =
            static_cast<int>((static_cast<long>(esperadas.size()) + c.pagesize - 1) / c.pagesize);
        std::vector<int> moves;
        for (int p = 1; p <= paginas; ++p) moves.push_back(p);
        for (int p = paginas; p >= 1; --p) moves.push_back(p);
        ComparaPaginas(*g, esperadas, c.pagesize, orden, moves);
    }
    EXPECT_TRUE(dialogs->Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Diferencial,
    ::testing::Values(
        CasoDiferencial{"ASearchOnRowidsAllBelowZero", "ID INTEGER PRIMARY KEY, Nombre NVARCHAR(60)",
                        "i - 61, 'Nombre ' || i", 60, "ID", 10, "Nombre", "Nombre", "1"},
        CasoDiferencial{"ASearchFindsTheRowAtTheLeastRowid", "ID INT PRIMARY KEY, Nombre NVARCHAR(60)",
                        "i, 'Nombre ' || i", 40, "ID", 10, "", "Nombre", "1",
                        "(rowid, ID, Nombre, Fila) VALUES (-9223372036854775808, 0, 'Nombre 1 primero', 0)"},
        CasoDiferencial{"KeysPast15Digits", "ID BIGINT PRIMARY KEY, Nombre NVARCHAR(60)",
                        "1700000000000000001 + i, 'Nombre ' || i", 40, "ID", 10, "", "", ""},
        CasoDiferencial{"KeysPast15DigitsSevenApart", "ID BIGINT PRIMARY KEY, Nombre NVARCHAR(60)",
                        "1000000000000000 + 7 * i, 'Nombre ' || i", 50, "ID", 10, "", "", ""},
        CasoDiferencial{"KeysPast15DigitsSearched", "ID BIGINT PRIMARY KEY, Nombre NVARCHAR(60)",
                        "1000000000000000 + 7 * i, 'Nombre ' || i", 50, "ID", 10, "", "Nombre", "1"},
        CasoDiferencial{"FractionKeys", "ID FLOAT PRIMARY KEY, Nombre NVARCHAR(60)",
                        "i / 7.0, 'Nombre ' || i", 30, "ID", 10, "", "", ""},
        CasoDiferencial{"FractionKeysSortedByAnotherColumn", "ID FLOAT PRIMARY KEY, Nombre NVARCHAR(60)",
                        "i / 7.0, 'N' || (i % 4)", 30, "ID", 10, "Nombre", "", ""},
        CasoDiferencial{"DateTimeKeysWithMilliseconds", "ID DATETIME PRIMARY KEY, Nombre NVARCHAR(60)",
                        "'2024-01-01 10:00:' || substr('0' || (i % 60), -2) || '.' || substr('00' || i, -3), "
                        "'Nombre ' || i",
                        45, "ID", 10, "", "", ""},
        CasoDiferencial{"ANullKeySortedByAnotherColumn", "ID INT PRIMARY KEY, Nombre NVARCHAR(60)",
                        "CASE i WHEN 1 THEN NULL ELSE i - 2 END, "
                        "CASE i WHEN 1 THEN 'a' WHEN 2 THEN 'z' WHEN 3 THEN 'b' ELSE 'c' END",
                        4, "ID", 2, "Nombre", "", ""},
        // Both cases, accents, "_", digits and blanks: the column's collation orders them, not their codes.
        CasoDiferencial{"TextKeysOfBothCases", "ID NVARCHAR(20) PRIMARY KEY, Nombre NVARCHAR(60)",
                        kClavesMixtas, 45, "ID", 4, "", "", ""},
        CasoDiferencial{"TextKeysOfBothCasesUnderTheSqlsCondition",
                        "ID NVARCHAR(20) PRIMARY KEY, Nombre NVARCHAR(60)", kClavesMixtas, 45, "ID", 4, "",
                        "", "", "", "Fila % 3 <> 0"},
        // The search holds for every row the SQL's condition gives, not only for its last OR term.
        CasoDiferencial{"ASearchUnderTheSqlsConditionWithAnOr", "ID INT PRIMARY KEY, Nombre NVARCHAR(60)",
                        "i, 'Nombre ' || i", 60, "ID", 4, "", "Nombre", "1", "", "Fila < 20 OR Fila > 40"},
        CasoDiferencial{"ASearchUnderTheSqlsConditionWithAnOrSortedByAnotherColumn",
                        "ID INT PRIMARY KEY, Nombre NVARCHAR(60)", "i, 'N' || (i % 7) || ' ' || i", 60, "ID",
                        4, "Nombre", "Nombre", "1", "", "Fila < 20 OR Fila > 40"},
        CasoDiferencial{"ASearchUnderAViewsConditionWithAnOr", "ID INT PRIMARY KEY, Nombre NVARCHAR(60)",
                        "i, 'Nombre ' || i", 60, "ID", 4, "", "Nombre", "1", "", "Fila < 20 OR Fila > 40",
                        true},
        // A column whose name holds the letters of WHERE before the SQL's own WHERE: the search holds
        // under that condition, whole; a table walked by its key and a view the engine counts.
        CasoDiferencial{"ASearchUnderTheSqlsConditionAfterAColumnNamedNowhere",
                        "ID INT PRIMARY KEY, Nombre NVARCHAR(60), Nowhere INT", "i, 'Nombre ' || i, i % 2",
                        60, "ID", 4, "", "Nombre", "1", "", "Fila < 20 OR Fila > 40", false,
                        "ID, Nowhere, Nombre, Fila"},
        CasoDiferencial{"ASearchUnderAViewsConditionAfterAColumnNamedNowhere",
                        "ID INT PRIMARY KEY, Nombre NVARCHAR(60), Nowhere INT", "i, 'Nombre ' || i, i % 2",
                        60, "ID", 4, "", "Nombre", "1", "", "Fila < 20 OR Fila > 40", true,
                        "ID, Nowhere, Nombre, Fila"}),
    [](const ::testing::TestParamInfo<CasoDiferencial>& i) { return std::string(i.param.nombre); });

// Keys of every kind a table may hold, whatever its declared type says: each
// page still holds the query's rows, and the count is the query's.
INSTANTIATE_TEST_SUITE_P(
    ClavesDeCualquierClase, Diferencial,
    ::testing::Values(
        CasoDiferencial{"IntKeysPast32Bits", "ID INT PRIMARY KEY, Nombre NVARCHAR(60)",
                        "4294967296 + i, 'Nombre ' || i", 20, "ID", 4, "", "", ""},
        CasoDiferencial{"IdentityKeysPast32Bits", "ID INT IDENTITY(1,1), Nombre NVARCHAR(60)",
                        "8589934592 + i, 'Nombre ' || i", 20, "ID", 4, "", "", ""},
        CasoDiferencial{"IntKeysHoldingFractions", "ID INT PRIMARY KEY, Nombre NVARCHAR(60)",
                        "i / 4.0, 'Nombre ' || i", 20, "ID", 4, "", "", ""},
        CasoDiferencial{"UntypedKeysHoldingIntegers", "ID PRIMARY KEY, Nombre NVARCHAR(60)",
                        "3 * i, 'Nombre ' || i", 20, "ID", 4, "", "", ""},
        CasoDiferencial{"BlobKeys", "ID VARBINARY(16) PRIMARY KEY, Nombre NVARCHAR(60)",
                        "CAST(char(i % 3, 65 + i) AS BLOB), 'Nombre ' || i", 20, "ID", 4, "", "", ""},
        CasoDiferencial{"TextKeysHoldingANul", "ID NVARCHAR(20) PRIMARY KEY, Nombre NVARCHAR(60)",
                        "'K' || char(0) || i, 'Nombre ' || i", 20, "ID", 4, "", "", ""},
        CasoDiferencial{
            "TextsAndBlobsOfTheSameBytes", "ID NVARCHAR(20) PRIMARY KEY, Nombre NVARCHAR(60)",
            "CASE WHEN i <= 10 THEN 'k' || i ELSE CAST('k' || (i - 10) AS BLOB) END, 'Nombre ' || i", 20,
            "ID", 4, "", "", ""},
        // Not UTF-8: the text read names no row, after a first page that does.
        CasoDiferencial{"TextKeysThatAreNoUtf8", "ID NVARCHAR(20) PRIMARY KEY, Nombre NVARCHAR(60)",
                        "CASE WHEN i <= 4 THEN 'a' || i ELSE CAST(X'FF' || i AS TEXT) END, 'Nombre ' || i",
                        20, "ID", 4, "", "", ""},
        CasoDiferencial{"FloatKeysBelow1e290", "ID FLOAT PRIMARY KEY, Nombre NVARCHAR(60)",
                        "CASE WHEN i <= 4 THEN i - 5 ELSE i * 8.1e-294 END, 'Nombre ' || i", 20, "ID", 4, "",
                        "", ""}),
    [](const ::testing::TestParamInfo<CasoDiferencial>& i) { return std::string(i.param.nombre); });

// Seeded random tables: integer keys with gaps to the ends of their range,
// fraction keys, text keys; ties and Nulls in the sorted column; every
// order, a search or none, any page size, the pages in any order.
TEST_F(GrillaDiferencial, RandomTablesOrdersSearchesAndPageMoves) {
    std::mt19937 azar(20261215);
    const auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
    for (int caso = 0; caso < 24 && !HasFailure(); ++caso) {
        SCOPED_TRACE("case " + std::to_string(caso));
        const QString x = QStringLiteral("X%1").arg(caso);
        const int tipo = entre(0, 2);
        db.Exec(QStringLiteral("CREATE TABLE %1 (ID %2 PRIMARY KEY, Nombre NVARCHAR(60), Fila INT)")
                    .arg(x, tipo == 0   ? "BIGINT"
                            : tipo == 1 ? "FLOAT"
                                        : "NVARCHAR(20)"));
        const int filas = entre(0, 45);
        QString lote = "BEGIN TRANSACTION\r";
        std::set<QString> usadas;
        for (int i = 0; i < filas; ++i) {
            QString k;
            if (tipo == 0) {
                const long long extremos[] = {std::numeric_limits<long long>::min(),
                                              std::numeric_limits<long long>::max(), 0, -1};
                k = entre(0, 9) == 0 ? QString::number(extremos[entre(0, 3)])
                                     : QString::number(static_cast<long long>(entre(-1000, 1000)) *
                                                       (entre(0, 1) ? 1 : 1000000000007LL));
            } else if (tipo == 1) {
                k = QString::number(entre(-500, 500) / 7.0, 'g', 17);
            } else {
                k = QStringLiteral("'K%1'").arg(entre(0, 999));
            }
            if (!usadas.insert(k).second) continue;
            const int n = entre(0, 9);
            lote += QStringLiteral("INSERT INTO %1 VALUES (%2, %3, %4)\r")
                        .arg(x, k, n == 0 ? QStringLiteral("NULL") : QStringLiteral("'N%1'").arg(n % 4))
                        .arg(i);
        }
        db.Exec(lote + "COMMIT TRANSACTION");
        const long pagesize = entre(1, 12);
        const Orden orden{entre(0, 1) ? QStringLiteral("Nombre") : QString(), entre(0, 2) == 0};
        auto g = Grilla("SELECT * FROM " + x, pagesize, false);
        g->Modelo().SetConteoInmediato(entre(1, 20));
        g->Modelo().SetFilasPorPaso(entre(1, 9));
        ASSERT_TRUE(SinParar(*g, [&] { g->LoadQzDBGrid(); }));
        Ordena(*g, orden, "ID");
        QString condicion = "1=1";
        if (entre(0, 2) == 0 && filas > 0) {
            ASSERT_TRUE(SinParar(*g, [&] { Busca(*g, "Nombre", QStringLiteral("N%1").arg(entre(1, 3))); }));
            // A search that finds nothing is dropped, its count read at the next load: other tests.
            if (g->FiltroBusqueda().isEmpty()) continue;
            condicion = g->FiltroBusqueda();
        }
        const QString dir = orden.descendente ? " DESC" : "";
        const auto esperadas =
            Filas(QStringLiteral("SELECT Fila, %1 FROM %2 WHERE %3 ORDER BY %4")
                      .arg(orden.columna.isEmpty() ? "Fila" : orden.columna, x, condicion,
                           orden.columna.isEmpty() ? "ID" + dir : orden.columna + dir + ", ID"));
        if (esperadas.empty()) continue;  // the empty result drops the search: other tests
        SCOPED_TRACE(QStringLiteral("%1 rows, page size %2, sorted by %3%4, %5")
                         .arg(filas)
                         .arg(pagesize)
                         .arg(orden.columna.isEmpty() ? "ID" : orden.columna, dir, condicion)
                         .toStdString() +
                     "\n" + lote.toStdString());
        const int paginas = static_cast<int>((static_cast<long>(esperadas.size()) + pagesize - 1) / pagesize);
        std::vector<int> moves;
        for (int m = 0; m < 2 * paginas; ++m) moves.push_back(entre(1, paginas));
        moves.push_back(paginas);
        moves.push_back(1);
        ComparaPaginas(*g, esperadas, pagesize, orden, moves);
    }
    EXPECT_TRUE(dialogs->Shown().empty());
}

// ---- A page read between the pages around it ----------------------------------------------------

// Keys 10..120, the SQL's own condition leaving out 30, 60, 90 and 120, pages
// of 3; another station deletes 20 after the last page was shown: the first
// page then ends before the row the second page begins with.
TEST_F(GrillaDiferencial, APageBetweenItsNeighboursTakesNoRowOfTheNext) {
    db.Exec("CREATE TABLE G (ID INT PRIMARY KEY, Grupo INT)");
    db.Exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12) "
        "INSERT INTO G SELECT 10 * i, CASE i % 3 WHEN 0 THEN 1 ELSE 2 END FROM n");
    auto g = Grilla("SELECT * FROM G WHERE Grupo > 1", 3, false);
    g->Modelo().SetFilasPorPaso(1);
    ASSERT_TRUE(SinParar(*g, [&] { g->LoadQzDBGrid(); }));
    g->cmdUltimo->click();
    db.Exec("DELETE FROM G WHERE ID = 20");
    g->cmdPrimero->click();
    const std::vector<Fila> primera = Pagina(*g, "ID", "ID");
    g->cmdSiguiente->click();
    for (const Fila& f : Pagina(*g, "ID", "ID")) {
        EXPECT_EQ(std::find(primera.begin(), primera.end(), f), primera.end()) << "row " << f.first;
    }
    CadaFilaUnaVez(*g, {"10", "40", "50", "70", "80", "100", "110"}, "ID");
    EXPECT_TRUE(dialogs->Shown().empty());
}

// ---- A search stopped at its first turn ---------------------------------------------------------

TEST_F(GrillaDiferencial, ASearchCancelledAtItsFirstTurnIsUndone) {
    db.Exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
        "INSERT INTO T SELECT i, 'C' || i, 'Nombre ' || i, '2024-01-01' FROM n");
    auto g = Grilla("SELECT * FROM T", 20, false);
    g->LoadQzDBGrid();
    const QStringList filas = QzDbGridFixture::Columna(*g, 1);
    ASSERT_EQ(g->TotalRegistros(), 300);
    QTimer::singleShot(0, g.get(), [&] { g->CmdCancel->click(); });
    Busca(*g, "Nombre", "Nombre 1");
    EXPECT_EQ(g->FiltroBusqueda(), "");
    EXPECT_EQ(g->TotalRegistros(), 300);
    EXPECT_EQ(QzDbGridFixture::Columna(*g, 1), filas);
    EXPECT_EQ(g->txtBuscar->text(), "Nombre 1");
    EXPECT_FALSE(g->CmdCancel->isVisibleTo(g.get()));
    g->cmdSiguiente->click();
    EXPECT_EQ(QzDbGridFixture::Columna(*g, 1), Numeros(21, 40));
    EXPECT_TRUE(dialogs->Shown().empty());
}

// ---- A first sort stopped while its keys are read ------------------------------------------------

// Names in the reverse of the keys' order, so that a sort by them moves every row.
class OrdenDetenido : public GrillaDiferencial {
protected:
    void SetUp() override {
        GrillaDiferencial::SetUp();
        db.Exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
            "INSERT INTO T SELECT i, 'C' || i, 'Nombre ' || (1000 - i), '2024-01-01' FROM n");
    }
    static std::vector<std::string> Nombres(const QzDbGrid& g) {
        std::vector<std::string> nombres;
        for (const auto& f : Pagina(g, "ID", "Nombre")) nombres.push_back(f.second);
        return nombres;
    }
    static std::vector<std::string> Nombres(int desde, int hasta) {
        std::vector<std::string> nombres;
        const int paso = desde <= hasta ? 1 : -1;
        for (int i = desde; i != hasta + paso; i += paso) nombres.push_back("Nombre " + std::to_string(i));
        return nombres;
    }
};

TEST_F(OrdenDetenido, ASortCancelledAtItsFirstTurnLeavesTheGridAsItWas) {
    auto g = Grilla("SELECT * FROM T", 20, false);
    ASSERT_TRUE(SinParar(*g, [&] { g->LoadQzDBGrid(); }));
    g->cmdSiguiente->click();
    const QStringList filas = QzDbGridFixture::Columna(*g, 1);
    const QString orden = g->OrderBy();
    const int sentido = g->OrdenSent();
    QTimer::singleShot(0, g.get(), [&] { g->CmdCancel->click(); });
    Ordena(*g, Orden{"Nombre", false}, "ID");
    EXPECT_EQ(QzDbGridFixture::Columna(*g, 1), filas);
    EXPECT_EQ(g->OrderBy(), orden);
    EXPECT_EQ(g->OrdenSent(), sentido);
    EXPECT_EQ(g->PaginaActual(), 2);
    EXPECT_FALSE(g->CmdCancel->isVisibleTo(g.get()));
    // Sorted again without a stop: the names' order.
    Ordena(*g, Orden{"Nombre", false}, "ID");
    g->cmdPrimero->click();
    EXPECT_EQ(Nombres(*g), Nombres(700, 719));
    EXPECT_TRUE(dialogs->Shown().empty());
}

TEST_F(OrdenDetenido, ASearchStoppedWhileItsRowsAreSortedIsUndone) {
    auto g = Grilla("SELECT * FROM T", 20, false);
    ASSERT_TRUE(SinParar(*g, [&] { g->LoadQzDBGrid(); }));
    Ordena(*g, Orden{"Nombre", true}, "ID");
    const std::vector<std::string> nombres = Nombres(*g);
    ASSERT_EQ(nombres, Nombres(999, 980));
    // Stopped once the search has counted its rows and waits for their keys.
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (g->Ocupado() && g->TotalRegistros() > 0 && !g->FiltroBusqueda().isEmpty()) g->CmdCancel->click();
    });
    vigia.start(0);
    Busca(*g, "Nombre", "Nombre 9");
    vigia.stop();
    EXPECT_EQ(g->FiltroBusqueda(), "");
    EXPECT_EQ(g->TotalRegistros(), 300);
    EXPECT_EQ(g->UltimaPagina(), 15);
    EXPECT_EQ(Nombres(*g), nombres);
    EXPECT_EQ(g->txtBuscar->text(), "Nombre 9");
    g->cmdSiguiente->click();
    EXPECT_EQ(Nombres(*g), Nombres(979, 960));
    EXPECT_TRUE(dialogs->Shown().empty());
}

// ---- Another station's changes between page moves -----------------------------------------------

struct CasoCambio {
    const char* nombre;
    const char* orden;   // "" for the key
    bool busca;          // a search for "1" in Nombre first
    const char* cambio;  // what another station does after the first page
};

class CambioEntrePaginas : public GrillaDiferencial, public ::testing::WithParamInterface<CasoCambio> {};

// Keys 10..300, page size 10: after the change, Last, Previous, Previous,
// Next, Next; then a walk over every page shows each row there is once.
TEST_P(CambioEntrePaginas, AWalkOverEveryPageShowsEachRowOnce) {
    const CasoCambio& c = GetParam();
    db.Exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30) "
        "INSERT INTO T SELECT 10 * i, 'C' || i, 'Nombre ' || substr('00' || (10 * i), -3), '2024-01-01' FROM "
        "n");
    auto g = Grilla("SELECT * FROM T", 10, false);
    ASSERT_TRUE(SinParar(*g, [&] { g->LoadQzDBGrid(); }));
    Ordena(*g, Orden{c.orden, false}, "ID");
    if (c.busca) {
        ASSERT_TRUE(SinParar(*g, [&] { Busca(*g, "Nombre", "1"); }));
    }
    const QString condicion = c.busca ? g->FiltroBusqueda() : "1=1";
    const auto antes = Filas("SELECT ID, Nombre FROM T WHERE " + condicion);
    db.Exec(c.cambio);
    // Each page as last seen in the moves: no row on two of them, nor on two pages seen one after the other.
    std::map<int, std::vector<Fila>> vistas;
    std::vector<Fila> anterior;
    int paginaAnterior = 0;
    for (QToolButton* b : {g->cmdUltimo, g->cmdAnterior, g->cmdAnterior, g->cmdSiguiente, g->cmdSiguiente}) {
        b->click();
        Llega(*g);
        const std::vector<Fila> pagina = Pagina(*g, "ID", "ID");
        for (const Fila& f : pagina) {
            if (g->PaginaActual() == paginaAnterior) break;
            EXPECT_EQ(std::find(anterior.begin(), anterior.end(), f), anterior.end()) << "row " << f.first;
        }
        anterior = pagina;
        paginaAnterior = g->PaginaActual();
        vistas[g->PaginaActual()] = pagina;
    }
    std::map<std::string, int> paginas;
    for (const auto& [p, filas] : vistas)
        for (const Fila& f : filas)
            EXPECT_EQ(paginas.emplace(f.first, p).first->second, p) << "row " << f.first;
    // A row added meanwhile may be missing until the grid is refreshed; a row there before and after may not.
    const auto despues = Filas("SELECT ID, Nombre FROM T WHERE " + condicion);
    QStringList claves;
    for (const Fila& f : antes)
        if (std::find(despues.begin(), despues.end(), f) != despues.end())
            claves << QString::fromStdString(f.first);
    CadaFilaUnaVez(*g, claves, "ID");
    EXPECT_TRUE(dialogs->Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CambioEntrePaginas,
    ::testing::Values(CasoCambio{"ARowAddedInKeyOrder", "", false,
                                 "INSERT INTO T VALUES (55, 'C', 'Nombre 055', '2024-01-01')"},
                      CasoCambio{"ARowAddedBeforeTheLastPage", "", false,
                                 "INSERT INTO T VALUES (205, 'C', 'Nombre 205', '2024-01-01')"},
                      CasoCambio{"ARowDeletedInKeyOrder", "", false, "DELETE FROM T WHERE ID = 50"},
                      CasoCambio{"ARowDeletedSortedByAnotherColumn", "Nombre", false,
                                 "DELETE FROM T WHERE ID = 50"},
                      CasoCambio{"ARowAddedSortedByAnotherColumn", "Nombre", false,
                                 "INSERT INTO T VALUES (55, 'C', 'Nombre 055', '2024-01-01')"},
                      CasoCambio{"ARowEditedOutOfASearchSortedByAnotherColumn", "Nombre", true,
                                 "UPDATE T SET Nombre = 'Otro' WHERE ID = 100"},
                      CasoCambio{"ARowEditedOutOfASearchInKeyOrder", "", true,
                                 "UPDATE T SET Nombre = 'Otro' WHERE ID = 10"}),
    [](const ::testing::TestParamInfo<CasoCambio>& i) { return std::string(i.param.nombre); });

// ---- Another connection's deletes and additions during a walk ------------------------------------

// Key order, 30 rows, 5 a page, the user on page 2; another station deletes
// page 1's rows: First and Next show the query's pages under its count.
TEST_F(OtraEstacion, PageOnesRowsDeletedLeaveNoEmptyScreen) {
    TablaGrillaFixture::Filas(1, 30);
    auto g = Grilla("SELECT * FROM T", 5, false);
    ASSERT_TRUE(SinParar(*g, [&] { g->LoadQzDBGrid(); }));
    // Nobody changed the file: the page costs no count.
    EXPECT_FALSE(Cuenta([&] { Pulsa(*g, g->cmdSiguiente); }));
    ASSERT_EQ(EsLaPaginaDeLaConsulta(*g), "");
    otra_->Execute("DELETE FROM T WHERE ID <= 5");
    Pulsa(*g, g->cmdPrimero);
    EXPECT_EQ(EsLaPaginaDeLaConsulta(*g), "") << "First";
    EXPECT_EQ(Columna(*g, 1).join(' '), Numeros(6, 10).join(' '));
    Pulsa(*g, g->cmdSiguiente);
    EXPECT_EQ(EsLaPaginaDeLaConsulta(*g), "") << "Next";
    EXPECT_EQ(g->TotalRegistros(), 25);
    EXPECT_TRUE(dialogs->Shown().empty());
}

// The count goes on after the first page when another station deletes the
// first rows: it starts again, and once it arrives the page shown is read
// again, under its count. Walked by the key, and a view the engine counts.
TEST_F(OtraEstacion, ACountGoingOnWhenRowsGoStartsAgainAndThePageIsReadAgain) {
    TablaGrillaFixture::Filas(1, 300);
    db.Exec("CREATE VIEW V AS SELECT * FROM T");
    for (const char* sql : {"SELECT * FROM T", "SELECT * FROM V"}) {
        SCOPED_TRACE(sql);
        otra_->Execute("DELETE FROM T");
        otra_->Execute(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
            "INSERT INTO T SELECT i, 'C', 'Nombre', '2024-01-01' FROM n");
        auto g = Grilla(sql, 10, false);
        g->Modelo().SetConteoInmediato(20);
        g->Modelo().SetFilasPorPaso(30);
        g->LoadQzDBGrid();
        ASSERT_TRUE(g->ConteoPendiente());
        otra_->Execute("DELETE FROM T WHERE ID <= 5");
        Llega(*g);
        EXPECT_EQ(EsLaPaginaDeLaConsulta(*g), "");
        EXPECT_EQ(Columna(*g, 1).join(' '), Numeros(6, 15).join(' '));
        CadaFilaUnaVez(*g, Claves("SELECT ID FROM T ORDER BY ID"), "ID");
    }
    EXPECT_TRUE(dialogs->Shown().empty());
}

// Another station commits to a table of its own at every turn of the event
// loop, so between every two steps of the count's walk, more often than a
// whole walk takes: the count still arrives, after a few starts again, and
// is the query's; so does the one a page move takes again because the file
// moved under the count.
TEST_F(OtraEstacion, ACountArrivesWhileAnotherStationWritesBetweenItsSteps) {
    TablaGrillaFixture::Filas(1, 300);
    otra_->Execute("CREATE TABLE Otra (N INT)");
    auto g = Grilla("SELECT * FROM T", 10, false);
    g->Modelo().SetConteoInmediato(20);
    g->Modelo().SetFilasPorPaso(30);
    QTimer escritor;
    QObject::connect(&escritor, &QTimer::timeout, [&] { otra_->Execute("INSERT INTO Otra VALUES (1)"); });
    escritor.start(0);
    EXPECT_TRUE(SinParar(*g, [&] { g->LoadQzDBGrid(); })) << "the count never arrived";
    EXPECT_EQ(EsLaPaginaDeLaConsulta(*g), "");
    for (QToolButton* b : {g->cmdSiguiente, g->cmdUltimo}) {
        EXPECT_TRUE(SinParar(*g, [&] { b->click(); })) << "the count never arrived";
        EXPECT_EQ(EsLaPaginaDeLaConsulta(*g), "");
    }
    EXPECT_EQ(g->PaginaActual(), 30);
    escritor.stop();
    EXPECT_TRUE(dialogs->Shown().empty());
}

struct CasoOtraEstacion {
    const char* nombre;
    std::vector<int> borradas, agregadas;  // keys, the table's are 3, 6, ... 87
    friend void PrintTo(const CasoOtraEstacion& c, std::ostream* os) { *os << c.nombre; }
};

// The count's walk in steps of one row, of a page and sized by its time;
// every row counted before the first page or most of them after it.
class CambiosEnUnRecorrido
    : public OtraEstacion,
      public ::testing::WithParamInterface<std::tuple<CasoOtraEstacion, long long, long long>> {};

// 29 rows, 3 a page, the user on page 5; another station deletes and adds
// rows; then Next, page 1, Last, Previous twice and every page from the
// first: each screen the query's page under its count, each row once.
TEST_P(CambiosEnUnRecorrido, EveryScreenIsTheQuerysPageUnderItsCount) {
    const auto& [caso, filasPorPaso, inmediato] = GetParam();
    db.Exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 29) "
        "INSERT INTO T SELECT 3 * i, 'C', 'Nombre', '2024-01-01' FROM n");
    auto g = Grilla("SELECT * FROM T", 3, false);
    g->Modelo().SetFilasPorPaso(filasPorPaso);
    g->Modelo().SetConteoInmediato(inmediato);
    ASSERT_TRUE(SinParar(*g, [&] { g->LoadQzDBGrid(); }));
    int cinco = 5;
    g->CargarPagina(cinco);
    Llega(*g);
    ASSERT_EQ(EsLaPaginaDeLaConsulta(*g), "");
    QStringList borradas;
    for (int k : caso.borradas) borradas << QString::number(k);
    if (!borradas.isEmpty()) otra_->Execute("DELETE FROM T WHERE ID IN (" + borradas.join(',') + ")");
    Inserta(caso.agregadas);
    Pulsa(*g, g->cmdSiguiente);
    EXPECT_EQ(EsLaPaginaDeLaConsulta(*g), "") << "Next";
    g->cboPagSelect->setCurrentIndex(0);
    Llega(*g);
    EXPECT_EQ(EsLaPaginaDeLaConsulta(*g), "") << "page 1 chosen";
    Pulsa(*g, g->cmdUltimo);
    EXPECT_EQ(EsLaPaginaDeLaConsulta(*g), "") << "Last";
    EXPECT_EQ(g->PaginaActual(), g->UltimaPagina()) << "Last";
    for (int i = 1; i <= 2; ++i) {
        Pulsa(*g, g->cmdAnterior);
        EXPECT_EQ(EsLaPaginaDeLaConsulta(*g), "") << "Previous " << i;
    }
    CadaFilaUnaVez(*g, Claves("SELECT ID FROM T ORDER BY ID"), "ID");
    EXPECT_TRUE(dialogs->Shown().empty());
}

const CasoOtraEstacion kCambios[] = {
    {"RowsDeletedBeforeThePage", {6, 12, 18, 21}, {}},
    {"RowsDeletedAroundThePage", {9, 42, 48, 81}, {}},
    {"RowsAddedBeforeAndPastTheLast", {}, {1, 50, 195, 1001}},
    {"RowsDeletedAndAdded", {3, 15, 45, 87}, {2, 44, 195, 1001}},
};

INSTANTIATE_TEST_SUITE_P(Casos, CambiosEnUnRecorrido,
                         ::testing::Combine(::testing::ValuesIn(kCambios), ::testing::Values(1LL, 3LL, 0LL),
                                            ::testing::Values(0LL, 1LL, 10LL)),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).nombre) + "_Steps" +
                                    std::to_string(std::get<1>(i.param)) + "_AtOnce" +
                                    std::to_string(std::get<2>(i.param));
                         });

}  // namespace
}  // namespace qz::test
