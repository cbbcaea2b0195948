// Looking an article up by what was typed or scanned: the prefixes, the
// cascade of code and bar-code queries and the supplier's codes.
#include "ArticulosFixture.h"

namespace qz::test {
namespace {

// One prefix case: the typed entry, the lots setting, the code left after the prefixes, the
// quantity and batch expected, and whether the program runs as the article master.
struct Prefijo {
    const char* entrada;
    bool lotes;
    const char* codigo;  // what is looked up (and left in the argument, as nothing is found)
    double cantidad;
    const char* lote;
    bool maestro = false;  // running as the article-master program
};

// cantidad and lote stay at 99 and "L0" when no prefix applies. "n*" takes a quantity, negatives
// too, but 0 sets the quantity yet leaves the code whole, and "2*" with nothing after is ignored.
// With lots on, digits (possibly none) then A or a are split off as the batch only when digits
// follow the letter, so "12A", "AB12" and "XA12" stay whole; in the article-master program neither
// prefix is cut.
TEST_F(BuscaArticuloTest, QuantityAndBatchPrefixesComeOffTheCode) {
    const Prefijo casos[] = {
        {"3*ABC", false, "ABC", 3, "L0"},
        {"0*ABC", false, "0*ABC", 0, "L0"},
        {"2*", false, "2*", 99, "L0"},
        {"-2*ABC", false, "ABC", -2, "L0"},
        {"123A456", true, "456", 99, "123"},
        {"123a456", true, "456", 99, "123"},
        {"A456", true, "456", 99, ""},
        {"12A", true, "12A", 99, "L0"},
        {"AB12", true, "AB12", 99, "L0"},
        {"XA12", true, "XA12", 99, "L0"},
        {"123A456", false, "123A456", 99, "L0"},
        {"5*12A345", true, "345", 5, "12"},
        {"3*ABC", true, "3*ABC", 99, "L0", true},
        {"123A456", true, "123A456", 99, "L0", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.entrada) + (c.lotes ? " lots on" : " lots off"));
        gAsignacionAutomaticaDeLoteING = c.lotes;
        gProgramasSuite().MaestroArticulos = c.maestro ? QStringList{NombreEjecutable()} : QStringList{};
        const QString codigo = QString::fromLatin1(c.codigo);
        Busqueda b;
        b.codigo = QString::fromLatin1(c.entrada);
        // The table is still empty, so this first lookup shows the prefix handling alone and
        // leaves the stripped code in the argument.
        EXPECT_FALSE(b.Corre());
        EXPECT_EQ(b.codigo, codigo);
        EXPECT_EQ(b.cantidad, c.cantidad);
        EXPECT_EQ(b.lote, QString::fromLatin1(c.lote));
        // The article stored under what is left of the code is the one found.
        Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO,DESCRIPCION) VALUES (%1,'Hallado')")
                    .arg(Lit(Ancho25(codigo))));
        Busqueda h;
        h.codigo = QString::fromLatin1(c.entrada);
        EXPECT_TRUE(h.Corre());
        EXPECT_EQ(h.codigo, Ancho25(codigo));
        EXPECT_EQ(h.descripcion, QStringLiteral("Hallado"));
        // Emptying the table keeps each case's article out of the next case.
        Ejecuta(QStringLiteral("DELETE FROM V_MA_ARTICULOS"));
    }
}

// The main bar code first is tried only for codes over three characters; the
// article code comes again last.
TEST_F(BuscaArticuloTest, ACodeOfThreeCharactersOrFewerIsTriedAsArticleCodeFirst) {
    // Each short code is both an article code and another article's bar code, so the article found
    // shows which query ran first.
    Ejecuta(
        QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO,DESCRIPCION,CODIGOBARRA) VALUES "
                       "('AB','Codigo AB',NULL),('X1','Barra AB','AB'),('ABC','Codigo ABC',NULL),"
                       "('X2','Barra ABC','ABC'),('ABCD','Codigo ABCD',NULL),('X3','Barra ABCD','ABCD'),"
                       "('ABCDE','Codigo ABCDE',NULL)"));
    Enviadas();
    const struct {
        const char* codigo;
        bool barraPrimero;
        const char* hallado;
        int consultas;
    } casos[] = {{"AB", false, "AB", 1},
                 {"ABC", false, "ABC", 1},
                 {"ABCD", true, "X3", 1},
                 {"ABCDE", true, "ABCDE", 8}};
    // With barraPrimero asked for, "AB" and "ABC" clear it and find the article by code in one
    // query; "ABCD" keeps it and finds X3 by bar code; "ABCDE", with no bar code, takes all eight
    // queries to end at its article code.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        Busqueda b;
        b.codigo = QString::fromLatin1(c.codigo);
        b.barraPrimero = true;
        EXPECT_TRUE(b.Corre());
        EXPECT_EQ(b.barraPrimero, c.barraPrimero);
        EXPECT_EQ(b.codigo, QString::fromLatin1(c.hallado));
        EXPECT_EQ(Enviadas().size(), c.consultas);
    }
}

// Eight queries, each a miss: the code and description stay as given, the unit is left empty, the
// record set is handed back at BOF, and precio stays 12.5.
TEST_F(BuscaArticuloTest, AMissEndsAfterEightQueriesLeavingTheDescription) {
    Busqueda b;
    b.codigo = QStringLiteral("77");
    EXPECT_FALSE(b.Corre());
    EXPECT_EQ(Enviadas().size(), 8);
    EXPECT_EQ(b.codigo, QStringLiteral("77"));
    EXPECT_EQ(b.unidad, QString());
    EXPECT_EQ(b.descripcion, QStringLiteral("sin tocar"));
    ASSERT_TRUE(b.rs);
    EXPECT_TRUE(b.rs->BOF());
    EXPECT_EQ(b.precio, 12.5);
}

// A numeric code is looked up as it is stored: right-aligned in its width.
TEST_F(BuscaArticuloTest, EachCodeFindsTheArticleAtItsPlaceInTheCascade) {
    // The article "456" is stored right-aligned in 25 with one value in each bar-code column;
    // UD_TTE, UMCB1 and UMCB3 are the units those bar codes carry.
    Ejecuta(
        QStringLiteral(
            "INSERT INTO V_MA_ARTICULOS (IDARTICULO,DESCRIPCION,IDUNIDAD,CODIGOBARRA,CODIGOBARRADUN,UD_TTE,"
            "CODIGOBARRA1,UMCB1,CODIGOBARRA3,UMCB3,CODIGOBARRA4) VALUES (%1,'Filtro','UN',"
            "'B0','BD','CJ12','B1','PAR','B3','CAJ','B4')")
            .arg(Lit(Ancho25(QStringLiteral("456")))));
    Enviadas();
    const struct {
        const char* codigo;
        int consultas;
        const char* unidadBarra;  // the second IDUNIDAD column, "" when the query has none
    } casos[] = {{"456", 1, ""},   {"B0", 2, ""},    {"BD", 3, "CJ12"},
                 {"B1", 4, "PAR"}, {"B3", 6, "CAJ"}, {"B4", 7, "UN"}};
    // Query order, read from the counts: article code, main bar code, DUN, bar code 1, then bar
    // code 3 at the sixth and bar code 4 at the seventh; each hit still hands back the article's
    // own code, unit and description.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        Busqueda b;
        b.codigo = QString::fromLatin1(c.codigo);
        b.soloLectura = false;
        EXPECT_TRUE(b.Corre());
        EXPECT_EQ(b.codigo, Ancho25(QStringLiteral("456")));
        EXPECT_EQ(b.unidad, QStringLiteral("UN"));
        EXPECT_EQ(b.descripcion, QStringLiteral("Filtro"));
        EXPECT_EQ(Enviadas().size(), c.consultas);
        // The article query returns one IDUNIDAD column; the DUN and numbered bar-code queries
        // return a second, the bar code's unit, while UDBASE holds the base unit in every case
        // here.
        QStringList unidades;
        for (int i = 0; i < b.rs->FieldCount(); ++i)
            if (b.rs->Column(i).Name.compare(QStringLiteral("IDUNIDAD"), Qt::CaseInsensitive) == 0)
                unidades << b.rs->Fields(i).Text();
        QStringList esperadas{QStringLiteral("UN")};
        if (*c.unidadBarra) esperadas << QString::fromLatin1(c.unidadBarra);
        EXPECT_EQ(unidades, esperadas);
        EXPECT_EQ(b.rs->Fields(QStringLiteral("UDBASE")).Text(), QStringLiteral("UN"));
    }
}

// The padded bar code matches the unpadded "7790001" at the first query, and the argument becomes
// the article's code.
TEST_F(BuscaArticuloTest, TheMainBarCodeFirstFindsByBarCodeInOneQuery) {
    // A numeric bar code is stored as every numeric code is: right-aligned in its width.
    Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO,DESCRIPCION,IDUNIDAD,CODIGOBARRA) "
                           "VALUES ('ART-1','Uno','LT',%1)")
                .arg(Lit(Ancho25(QStringLiteral("7790001")))));
    Enviadas();
    Busqueda b;
    b.codigo = QStringLiteral("7790001");
    b.barraPrimero = true;
    EXPECT_TRUE(b.Corre());
    EXPECT_EQ(b.codigo, QStringLiteral("ART-1"));
    EXPECT_EQ(Enviadas().size(), 1);
}

// Read-only hands back rows the caller cannot change; otherwise the caller
// may edit the article it found.
TEST_F(BuscaArticuloTest, OnlyAReadWriteLookupHandsBackAnEditableRow) {
    // Writing a field of the returned row throws VbError for a read-only lookup and succeeds
    // otherwise.
    Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO,DESCRIPCION) VALUES ('ART-E','Antes')"));
    for (const bool soloLectura : {true, false}) {
        SCOPED_TRACE(soloLectura);
        Busqueda b;
        b.codigo = QStringLiteral("ART-E");
        b.soloLectura = soloLectura;
        ASSERT_TRUE(b.Corre());
        bool cambiado = true;
        try {
            b.rs->Fields(QStringLiteral("DESCRIPCION")) = QStringLiteral("Despues");
        } catch (const VbError&) {
            cambiado = false;
        }
        EXPECT_EQ(cambiado, !soloLectura);
    }
}

// The quote and semicolons must stay inside one literal: the lookup just misses, the table is
// still there, and later an article stored under such a code is found by it.
TEST_F(BuscaArticuloTest, TypedTextReachesTheStatementAsALiteral) {
    Busqueda b;
    b.codigo = QStringLiteral("X'; DROP TABLE V_MA_ARTICULOS; --");
    EXPECT_FALSE(b.Corre());
    EXPECT_TRUE(gConexion().ExisteTabla(QStringLiteral("V_MA_ARTICULOS")));
    // An article stored under such a code (within its width) is found by it.
    Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO,DESCRIPCION) VALUES (%1,'Raro')")
                .arg(Lit(QStringLiteral("X'; DROP TABLE T; --"))));
    b.codigo = QStringLiteral("X'; DROP TABLE T; --");
    EXPECT_TRUE(b.Corre());
    EXPECT_EQ(b.descripcion, QStringLiteral("Raro"));
}

// On the demo database: a plain bar code, a quantity prefix before a longer bar code, a numeric
// code found padded to 25, and supplier codes with an account, with a list (SP-77) and without one
// (CO-1001); each also fills the description.
TEST(BuscaArticuloDemo, TheDemoArticlesAreFoundByTheirCodes) {
    ProgramDb base(true);
    const struct {
        const char* entrada;
        const char* cuenta;
        const char* lista;
        const char* articulo;
        const char* unidad;
    } casos[] = {
        {"7790001000028", "", "", "FIL-ACE-01", "UN"},
        {"4*17790001000018", "", "", "FIL-ACE-01", "UN"},
        {"1001", "", "", "                     1001", "UN"},
        {"7790001000066", "", "", "ACE-SIN-20", "LT"},
        {"SP-77", "000101", "1", "SEP-ACE-01", "UN"},
        {"CO-1001", "000101", "", "                     1001", "UN"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada);
        Busqueda b;
        b.codigo = QString::fromLatin1(c.entrada);
        b.cuenta = QString::fromLatin1(c.cuenta);
        b.lista = QString::fromLatin1(c.lista);
        EXPECT_TRUE(b.Corre());
        EXPECT_EQ(b.codigo, QString::fromLatin1(c.articulo));
        EXPECT_EQ(b.unidad, QString::fromLatin1(c.unidad));
        EXPECT_NE(b.descripcion, QStringLiteral("sin tocar"));
    }
}

}  // namespace
}  // namespace qz::test
