// Select lists and orders read as the engine reads them: an alias with or
// without AS, quoted or bracketed, that may be another column's name; an
// expression (CASE ... END, a function, a correlated subquery) under its
// alias; a qualified name; "*" beside an alias; the SQL's own ORDER BY by a
// position or by an alias. Every page the grid shows, loaded, sorted by a
// heading, searched and back in the query's own order, holds the query's
// rows with every value, against the query run directly; on the embedded
// grid and on both server paging forms. A select list that folds its rows
// (an aggregate renamed as its column, HAVING without GROUP BY, a window)
// is shown whole, and a search over it marks cells without reading.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>

#include "GrillaDiferencial.h"
#include "RownumOracle.h"
#include "grids/AnalisisConsulta.h"
#include "grids/FormaConsulta.h"
#include "platform/services/ClsUtil.h"

namespace qz::test {
namespace {

struct CasoLista {
    const char* nombre;
    const char* sql;        // without its ORDER BY
    const char* orden;      // the SQL's own ORDER BY ("" for none)
    const char* clave;      // the grid's key, a column of the result
    const char* ordenaPor;  // the heading clicked
    const char* buscaEn;    // the heading searched
    const char* texto;      // the text searched
    bool empates = false;   // the heading's values repeat: not for SQL Server's form
    friend void PrintTo(const CasoLista& c, std::ostream* os) { *os << c.nombre; }
};

using Resultado = std::vector<QStringList>;

// 40 rows in T, Nombre unique and in another order than the key; U the even
// keys; the equipment view over equipment and the accounts, as the program's
// schema defines it.
class ListaFixture : public GrillaDiferencial {
protected:
    void SetUp() override {
        GrillaDiferencial::SetUp();
        db.Exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
            "INSERT INTO T SELECT i, 'C' || (i % 7), 'Nombre ' || ((i * 37) % 41), '2024-01-01' FROM n");
        db.Exec("CREATE TABLE U (ID INT PRIMARY KEY, Dato NVARCHAR(20))");
        db.Exec("INSERT INTO U SELECT ID, Codigo FROM T WHERE ID % 2 = 0");
        db.Exec("CREATE TABLE MA_CUENTAS (CODIGO NVARCHAR(6) PRIMARY KEY, DESCRIPCION NVARCHAR(60))");
        db.Exec(
            "INSERT INTO MA_CUENTAS VALUES ('000001', 'Transportes del Norte S.A.'), ('000002', 'Agro Sur'), "
            "('000003', 'Minera Oeste')");
        db.Exec(
            "CREATE TABLE V_MA_MANTENIMIENTOS (Codigo NVARCHAR(10) PRIMARY KEY, Descripcion NVARCHAR(60), "
            "CUENTA NVARCHAR(6))");
        db.Exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30) "
            "INSERT INTO V_MA_MANTENIMIENTOS SELECT printf('E%03d', i), 'Equipo ' || ((i * 7) % 31), "
            "printf('%06d', i % 3 + 1) FROM n");
        db.Exec(
            "CREATE VIEW VT_MANTENIMIENTOS AS SELECT M.Codigo, M.Descripcion, M.CUENTA AS Cuenta, "
            "C.DESCRIPCION AS NombreCuenta FROM V_MA_MANTENIMIENTOS M LEFT JOIN MA_CUENTAS C ON C.CODIGO = "
            "M.CUENTA");
    }
    // Every row of `sql` run directly: its columns' names first, then each row's values as the grid writes
    // them.
    static Resultado Directa(const QString& sql) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(sql, rs);
        Resultado filas;
        QStringList nombres;
        // A date the grid shows converted in its own style: compared elsewhere.
        std::vector<int> leidas;
        for (int c = 0; c < rs->FieldCount(); ++c)
            if (rs->Column(c).Name.compare(QLatin1String("Fecha"), Qt::CaseInsensitive) != 0) {
                nombres << rs->Column(c).Name;
                leidas.push_back(c);
            }
        filas.push_back(nombres);
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList fila;
            for (int c : leidas) fila << gUtil().ValorATexto(rs->Fields(c).Value());
            filas.push_back(fila);
        }
        return filas;
    }
    // The rows the grid shows, each value under the heading of `nombres`'s column; "" when all agree.
    static std::string Compara(const QzDbGrid& g, const Resultado& verdad, qsizetype desde,
                               qsizetype cuantas) {
        const FlexGrid& f = *g.MsFlexGrid;
        QStringList tiene, quiere;
        for (qsizetype r = desde; r < std::min<qsizetype>(verdad.size() - 1, desde + cuantas); ++r)
            quiere << verdad[static_cast<size_t>(r + 1)].join(QLatin1Char('|'));
        for (int r = 1; r < f.Rows(); ++r) {
            if (f.TextMatrix(r, 0).isEmpty()) continue;
            QStringList fila;
            for (const QString& nombre : verdad.front()) {
                const int c = Columna(g, nombre);
                fila << (c < 0 ? QStringLiteral("<no heading %1>").arg(nombre) : f.TextMatrix(r, c));
            }
            tiene << fila.join(QLatin1Char('|'));
        }
        if (tiene == quiere) return {};
        return "shown\n  " + tiene.join(QStringLiteral("\n  ")).toStdString() + "\nquery\n  " +
               quiere.join(QStringLiteral("\n  ")).toStdString();
    }
};

class ListaPaginada : public ListaFixture, public ::testing::WithParamInterface<CasoLista> {
protected:
    QString Sql() const {
        return QString::fromUtf8(GetParam().sql) + QLatin1Char(' ') + QString::fromUtf8(GetParam().orden);
    }
    // The query run directly, searched by `filtro` over its own columns, in
    // `orden` (its own when empty), its key breaking ties.
    Resultado Verdad(const QString& filtro, const QString& orden) const {
        const CasoLista& c = GetParam();
        const QString propia = QString::fromUtf8(c.orden);
        const QString clave = QStringLiteral("Q.[%1]").arg(QString::fromUtf8(c.clave));
        const QString o = !orden.isEmpty()   ? QStringLiteral("ORDER BY Q.[%1], %2").arg(orden, clave)
                          : propia.isEmpty() ? QStringLiteral("ORDER BY ") + clave
                                             : propia + QStringLiteral(", ") + clave;
        return Directa(
            QStringLiteral("SELECT * FROM (%1) AS Q %2 %3")
                .arg(QString::fromUtf8(c.sql), filtro.isEmpty() ? QString() : "WHERE " + filtro, o));
    }
    QString Busqueda() const {
        return QStringLiteral("CAST(Q.[%1] AS TEXT) LIKE '%%2%'")
            .arg(QString::fromUtf8(GetParam().buscaEn), QString::fromUtf8(GetParam().texto));
    }
    void CadaPagina(QzDbGrid& g, const Resultado& verdad) {
        ASSERT_GT(verdad.size(), 1u) << "no row";
        const auto filas = static_cast<long>(verdad.size() - 1);
        EXPECT_EQ(g.TotalRegistros(), filas);
        EXPECT_EQ(g.UltimaPagina(), (filas + 6) / 7);
        for (int p = 1; p <= g.UltimaPagina(); ++p) {
            g.CargarPagina(p);
            EXPECT_EQ(Compara(g, verdad, (p - 1) * 7, 7), "") << "page " << p;
        }
    }
};

TEST_P(ListaPaginada, EveryPageHoldsTheQuerysValuesAsLoadedSortedAndSearched) {
    const CasoLista& c = GetParam();
    auto g = Grilla(Sql(), 7, false);
    g->SetPrimaryKey(QString::fromUtf8(c.clave));
    ASSERT_TRUE(SinParar(*g, [&] { g->LoadQzDBGrid(); }));
    CadaPagina(*g, Verdad(QString(), QString()));
    Ordena(*g, Orden{QString::fromUtf8(c.ordenaPor), false}, QString::fromUtf8(c.clave));
    CadaPagina(*g, Verdad(QString(), QString::fromUtf8(c.ordenaPor)));
    ASSERT_TRUE(SinParar(*g, [&] { Busca(*g, QString::fromUtf8(c.buscaEn), QString::fromUtf8(c.texto)); }));
    EXPECT_NE(g->FiltroBusqueda(), "");
    CadaPagina(*g, Verdad(Busqueda(), QString::fromUtf8(c.ordenaPor)));
    // Back in the query's own order, the search still in force.
    ASSERT_TRUE(SinParar(*g, [&] { g->ImgOrdenN->click(); }));
    CadaPagina(*g, Verdad(Busqueda(), QString()));
    EXPECT_TRUE(dialogs->Shown().empty());
}

// Each server's page statement, built as the grid builds it from the
// probe's columns, run on the embedded engine: SQL Server's as it reads
// T-SQL, Oracle's with ROWNUM played as Oracle numbers rows.
TEST_P(ListaPaginada, EachServerFormsPagesHoldTheQuerysValues) {
    const CasoLista& c = GetParam();
    const QString sql = TextoDeLaConsulta(Sql());
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(TextoSonda(sql, Dialecto::SqlServer), rs);
    std::vector<ColumnaConsulta> columnas;
    QStringList nombres;
    for (int i = 0; i < rs->FieldCount(); ++i) {
        columnas.push_back({rs->Column(i).Name, rs->Column(i).Type});
        nombres << rs->Column(i).Name;
    }
    const auto lista = ColumnasDeLaLista(sql, nombres);
    ASSERT_TRUE(lista.has_value());
    const TablaEquivalencias tabla = CargaEquivalencias(sql, nombres);
    const QString campos = AplicaEquivalencias(tabla, ArmaListasCampos(columnas, c.clave, 103).Campos);
    const auto expresion = [&](const char* encabezado) {
        return EquiCampo(tabla, QStringLiteral("[%1]").arg(QString::fromUtf8(encabezado)), false);
    };
    for (const Dialecto dialecto : {Dialecto::SqlServer, Dialecto::Oracle}) {
        for (const bool porEncabezado : {false, true}) {
            // SQL Server's form breaks no tie by the key, nor orders rows no order names.
            if (dialecto == Dialecto::SqlServer && (porEncabezado ? c.empates : *c.orden == '\0')) continue;
            SCOPED_TRACE(std::string(dialecto == Dialecto::Oracle ? "Oracle" : "SQL Server") +
                         (porEncabezado ? ", sorted by its heading and searched" : ", in its own order"));
            DatosPagina d;
            d.sql = sql;
            d.primaryKey = QString::fromUtf8(c.clave);
            d.pagesize = 7;
            if (porEncabezado)
                d.filtro = QStringLiteral(" CONVERT(NVARCHAR,%1) LIKE '%%2%'")
                               .arg(expresion(c.buscaEn), QString::fromUtf8(c.texto));
            d.condicion = ArmaCondicionFiltro(sql, d.filtro);
            d.orderBy = porEncabezado ? ArmaOrden(sql, QString(), 1, 1, expresion(c.ordenaPor))
                                      : OrdenSobreLaTabla(ArmaOrden(sql, QString(), 0, 1, QString()), *lista);
            const Resultado verdad = porEncabezado ? Verdad(Busqueda(), QString::fromUtf8(c.ordenaPor))
                                                   : Verdad(QString(), QString());
            const int paginas = static_cast<int>(verdad.size() + 5) / 7;
            d.ultimaPagina = paginas;
            for (int p = 1; p <= paginas; ++p) {
                d.paginaTexto = QString::number(p);
                const QString sentencia = SentenciaDePagina(dialecto, d, campos, sql);
                Resultado leidas;
                try {
                    leidas = Directa(dialecto == Dialecto::Oracle ? ConRownum(sentencia) : sentencia);
                } catch (const VbError& e) {
                    ADD_FAILURE() << e.Description.toStdString() << "\n" << sentencia.toStdString();
                    continue;
                }
                QStringList tiene, quiere;
                for (size_t r = 1; r < leidas.size(); ++r) {
                    QStringList fila;
                    for (const QString& n : verdad.front())
                        fila << leidas[r].value(leidas.front().indexOf(n));
                    tiene << fila.join(QLatin1Char('|'));
                }
                for (size_t r = 1 + static_cast<size_t>((p - 1) * 7);
                     r < verdad.size() && r < 1 + static_cast<size_t>(p * 7); ++r)
                    quiere << verdad[r].join(QLatin1Char('|'));
                EXPECT_EQ(tiene, quiere) << "page " << p << ": " << sentencia.toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ListaPaginada,
    ::testing::Values(
        CasoLista{"OrderByAPosition", "SELECT ID, Nombre FROM T WHERE ID % 3 <> 0", "ORDER BY 2 DESC", "ID",
                  "Nombre", "Nombre", "1"},
        CasoLista{"AnAliasWithoutAsOverTheEquipmentView",
                  "SELECT Codigo, Descripcion, NombreCuenta Cuenta FROM VT_MANTENIMIENTOS", "", "Codigo",
                  "Cuenta", "Cuenta", "Norte", true},
        CasoLista{"AQuotedAlias",
                  "SELECT Codigo, Descripcion, NombreCuenta AS \"Cuenta\" FROM VT_MANTENIMIENTOS", "",
                  "Codigo", "Descripcion", "Cuenta", "Sur"},
        CasoLista{"ABracketedAlias", "SELECT ID, Nombre AS [Nombre Cliente] FROM T", "", "ID",
                  "Nombre Cliente", "Nombre Cliente", "2"},
        CasoLista{"AnAliasThatIsAnotherColumnsName", "SELECT ID, Codigo Nombre, Nombre Codigo FROM T", "",
                  "ID", "Codigo", "Nombre", "C1"},
        CasoLista{"ACaseWithoutAs",
                  "SELECT ID, CASE WHEN ID % 2 = 0 THEN Codigo ELSE 'impar' END Nombre FROM T", "", "ID",
                  "Nombre", "Nombre", "C1", true},
        CasoLista{"ACaseWithAs",
                  "SELECT ID, Nombre, CASE WHEN ID % 2 = 0 THEN 'par' ELSE 'impar' END AS Paridad FROM T", "",
                  "ID", "Nombre", "Paridad", "impar"},
        CasoLista{"OrderByAnAlias", "SELECT ID, Nombre AS Apellido, Codigo FROM T WHERE ID > 3",
                  "ORDER BY Apellido DESC", "ID", "Apellido", "Apellido", "2"},
        CasoLista{"OrderByThePositionOfAFunction", "SELECT ID, UPPER(Nombre) AS Mayus FROM T", "ORDER BY 2",
                  "ID", "Mayus", "Mayus", "3"},
        CasoLista{"ACorrelatedSubqueryInTheList",
                  "SELECT ID, Nombre, (SELECT COUNT(*) FROM U WHERE U.ID <= T.ID) AS Pares FROM T", "", "ID",
                  "Pares", "Nombre", "1", true},
        CasoLista{"AQualifiedNameAndItsAlias", "SELECT T.ID, T.Nombre N FROM T", "ORDER BY N DESC", "ID", "N",
                  "N", "3"},
        CasoLista{"AStarBesideAnAlias", "SELECT T.*, Nombre AS Otro FROM T WHERE ID <> 7", "ORDER BY 5", "ID",
                  "Otro", "Otro", "5"},
        CasoLista{"AnAliasOnItsOwnLine", "SELECT ID,\n\tNombre\n\tAS\n\tApellido\nFROM T", "ORDER BY\n\t2",
                  "ID", "Apellido", "Apellido", "1"}),
    [](const auto& i) { return std::string(i.param.nombre); });

struct CasoPliega {
    const char* nombre;
    const char* sql;
    friend void PrintTo(const CasoPliega& c, std::ostream* os) { *os << c.nombre; }
};

class ListaQuePliega : public ListaFixture, public ::testing::WithParamInterface<CasoPliega> {};

// The query's whole result on the screen, every value; a search reads
// nothing and shows no box.
TEST_P(ListaQuePliega, IsShownWholeWithItsOwnValues) {
    const QString sql = QString::fromUtf8(GetParam().sql);
    const Resultado verdad = Directa(sql);
    auto g = Grilla(sql, 7, false);
    ASSERT_TRUE(SinParar(*g, [&] { g->LoadQzDBGrid(); }));
    EXPECT_EQ(g->TotalRegistros(), static_cast<long>(verdad.size() - 1));
    EXPECT_EQ(Compara(*g, verdad, 0, 1000), "");
    const QStringList leidas = Sentencias([&] { Busca(*g, "Todos", "1"); });
    EXPECT_TRUE(leidas.isEmpty()) << leidas.join('\n').toStdString();
    EXPECT_EQ(Compara(*g, verdad, 0, 1000), "");
    EXPECT_TRUE(dialogs->Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ListaQuePliega,
    ::testing::Values(
        CasoPliega{"AnAggregateRenamedAsItsColumn", "SELECT MAX(ID) ID, MIN(Nombre) Nombre FROM T"},
        CasoPliega{"HavingWithoutGroupBy",
                   "SELECT COUNT(*) AS N, MAX(Nombre) AS Nombre FROM T "
                   "HAVING COUNT(*) > 5"},
        CasoPliega{"AWindow", "SELECT ID, ROW_NUMBER() OVER (ORDER BY Nombre) AS Puesto FROM T"}),
    [](const auto& i) { return std::string(i.param.nombre); });

// Two statements, the first with a join: refused in one box, and the second
// never runs (the file read back).
TEST_F(ListaFixture, TwoStatementsWhateverTheFirstHoldsAreRefusedAndNeitherRuns) {
    const int antes = Directa("SELECT ID FROM U").size();
    auto g = Grilla("SELECT * FROM T", 7);
    dialogs->ExpectMsgBox(vbOK, QStringLiteral("tiene varias sentencias"));
    g->SetSQL(
        QStringLiteral("SELECT T.ID, T.Nombre FROM T JOIN U ON U.ID = T.ID; DELETE FROM U WHERE ID = 2"));
    g->LoadQzDBGrid();
    g->cmdUltimo->click();
    g->BotonToolbar("ACTUALIZAR")->trigger();
    ASSERT_EQ(dialogs->Shown().size(), 1u);
    EXPECT_EQ(static_cast<int>(Directa("SELECT ID FROM U WHERE ID = 2").size()), 2);
    EXPECT_EQ(static_cast<int>(Directa("SELECT ID FROM U").size()), antes);
}

}  // namespace
}  // namespace qz::test
