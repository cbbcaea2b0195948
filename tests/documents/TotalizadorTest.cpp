// The summary grid of a document window.
#include <QLabel>

#include "GrillasCpteFixture.h"
#include "common/ScriptedDialogs.h"
#include "platform/controls/SSTab.h"
#include "startup/Formatos.h"

namespace qz::test {
namespace {

// Expected background values of the summary rows, compared cell by cell through Color in Colores.
constexpr long kAmarillo = 12648447, kNaranja = 12640511, kAzul = 16711680;

class TotalizadorTest : public GrillasCpteTest {
protected:
    // Three tabs in this order give the block order of the summary. The grid starts at 3 columns
    // by 5 rows, so each test sees the summary resized to what it writes. One category FIL named
    // Filtros is there for the lookup.
    TotalizadorTest() {
        for (const char* c : {"Tareas", "Artículos", "Otros Conceptos"})
            tab.addTab(new QLabel, QString::fromUtf8(c));
        resumen.SetCols(3);
        resumen.SetRows(5);
        Exec(QStringLiteral("INSERT INTO V_ta_Rubros (IdRubro, Descripcion) VALUES ('FIL', 'Filtros')"));
    }
    void Muestra(bool tareas, bool articulos, bool otros) {
        // Tab visibility alone decides which of the three blocks TotalizadorControl writes,
        // whatever grids are passed.
        tab.setTabVisible(0, tareas);
        tab.setTabVisible(1, articulos);
        tab.setTabVisible(2, otros);
    }
    // The summary's rows 1 to Rows - 1: the three cells joined by "|".
    QStringList Filas() {
        // Row 0 is skipped, so the list shows only the rows TotalizadorControl fills.
        QStringList filas;
        for (int r = 1; r < resumen.Rows(); ++r)
            filas << resumen.TextMatrix(r, 0) + "|" + resumen.TextMatrix(r, 1) + "|" +
                         resumen.TextMatrix(r, 2);
        return filas;
    }
    std::vector<long> Colores() {
        std::vector<long> colores;
        for (int r = 1; r < resumen.Rows(); ++r) {
            // Column 0 gives each row's colour. Columns 1 and 2 must match it, so a row is always
            // coloured whole.
            colores.push_back(Color(resumen, r, 0));
            for (int c = 1; c < 3; ++c) EXPECT_EQ(Color(resumen, r, c), colores.back()) << r << "," << c;
        }
        return colores;
    }
    void Totaliza(FlexGrid* tareas, FlexGrid* articulos, FlexGrid* otros, bool porRubro = false,
                  bool porTipo = false) {
        // Passing null for a grid whose tab is visible is a case tested below.
        m.TotalizadorControl(tareas, articulos, otros, &resumen, &tab, porRubro, porTipo);
    }

    SSTab tab;
    FlexGrid resumen;
};

TEST_F(TotalizadorTest, AllTabsHiddenLeavesTwoRowsAndRowOneBlueWithoutClearingIt) {
    Muestra(false, false, false);
    resumen.SetTextMatrix(1, 0, QStringLiteral("anterior"));
    // Row 1 keeps "anterior", so with no visible block the call only resizes to two rows and
    // colours the closing row.
    Totaliza(nullptr, nullptr, nullptr);
    EXPECT_EQ(resumen.Rows(), 2);
    EXPECT_EQ(resumen.TextMatrix(1, 0), QStringLiteral("anterior"));
    EXPECT_EQ(Colores(), std::vector<long>{kAzul});
}

TEST_F(TotalizadorTest, TasksTimeIsCarriedIntoHoursWithTheConfiguredSeparator) {
    Muestra(true, false, false);
    // Column 0 is the code and column 2 the time. The row with a blank code is not counted: 2
    // tasks, and 1:30 + 0:45 = 135 minutes, shown as 02:15. The 5:00 is left out.
    auto tareas = Grilla({{{0, "T1"}, {2, "1:30"}}, {{0, "  "}, {2, "5:00"}}, {{0, "T2"}, {2, "0:45"}}});
    Totaliza(tareas.get(), nullptr, nullptr);
    EXPECT_EQ(Filas(), (QStringList{"Tareas|2|02:15", "||"}));
    EXPECT_EQ(Colores(), (std::vector<long>{kAmarillo, kAzul}));

    // With the separator set to ".", the same 135 minutes show as MinutosAHora(135), which reads
    // 2.25 once spaces are removed.
    Exec(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('SeparadorHora', '.')"));
    Totaliza(tareas.get(), nullptr, nullptr);
    EXPECT_EQ(resumen.TextMatrix(1, 2), MinutosAHora(135));
    EXPECT_EQ(resumen.TextMatrix(1, 2).remove(' '), QStringLiteral("2.25"));
}

TEST_F(TotalizadorTest, ArticlesByCategoryListEntryZeroForArticlesWithoutOne) {
    Muestra(false, true, false);
    // Column 7 is the quantity and column 25 the category. The row with an empty code is skipped,
    // so its 9 is not added. "fil" joins "FIL" (2 + 1 = 3). A2's blank category goes to the "-"
    // row with 1.5, for a total of 3 articles and 4.5.
    auto articulos = Grilla({{{0, "A1"}, {7, "2"}, {25, "FIL"}},
                             {{0, "A2"}, {7, "1.5"}, {25, " "}},
                             {{0, ""}, {7, "9"}, {25, "FIL"}},
                             {{0, "A3"}, {7, "1"}, {25, "fil"}}});
    Totaliza(nullptr, articulos.get(), nullptr, true);
    EXPECT_EQ(Filas(), (QStringList{"Artículos|3|4.5", "-||1.5", "FIL-Filtros||3", "||"}));
    // The block row, its breakdown rows and the closing row each get their own colour.
    EXPECT_EQ(Colores(), (std::vector<long>{kAmarillo, kNaranja, kNaranja, kAzul}));
    ASSERT_EQ(gListaNombres.size(), 2u);
}

TEST_F(TotalizadorTest, WhenEveryArticleHasACategoryTheFirstBreakdownRowIsStillThere) {
    Muestra(false, true, false);
    auto articulos = Grilla({{{0, "A1"}, {7, "2"}, {25, "FIL"}}});
    Totaliza(nullptr, articulos.get(), nullptr, true);
    // The "-" row for articles without a category is written even when empty, before the
    // categories.
    EXPECT_EQ(Filas(), (QStringList{"Artículos|1|2", "-||", "FIL-Filtros||2", "||"}));
}

TEST_F(TotalizadorTest, ByArticleTypeDescriptionsComeFromTheTypes) {
    Exec(QStringLiteral("INSERT INTO V_ta_TipoArticulo (IDTIPO, DESCRIPCION) VALUES ('REP', 'Repuestos')"));
    Muestra(false, true, false);
    // By type the key is column 24. " rep " is trimmed and upper-cased into REP, and REP's
    // description comes from V_ta_TipoArticulo.
    auto articulos = Grilla({{{0, "A1"}, {7, "2"}, {24, "REP"}}, {{0, "A2"}, {7, "3"}, {24, " rep "}}});
    Totaliza(nullptr, articulos.get(), nullptr, false, true);
    EXPECT_EQ(Filas(), (QStringList{"Artículos|2|5", "-||", "REP-Repuestos||5", "||"}));
}

TEST_F(TotalizadorTest, WithoutGroupingTheBreakdownIsPerCodeWithNoLookup) {
    Muestra(false, true, false);
    auto articulos = Grilla({{{0, "A1"}, {7, "2"}}, {{0, "a1"}, {7, "1"}}, {{0, "B1"}, {7, "0.25"}}});
    QStringList enviadas;
    // Every statement sent during the call is collected, to show that grouping per code reads no
    // table.
    gConexion().Conexion()->SetStatementTrace([&](const QString& sql) { enviadas << sql; });
    Totaliza(nullptr, articulos.get(), nullptr);
    gConexion().Conexion()->SetStatementTrace({});
    // Codes join ignoring case (A1 and a1 give 3). Each code's row has an empty description after
    // the "-".
    EXPECT_EQ(Filas(), (QStringList{"Artículos|3|3.25", "-||", "A1-||3", "B1-||0.25", "||"}));
    EXPECT_TRUE(enviadas.isEmpty()) << enviadas.join('\n').toStdString();
}

TEST_F(TotalizadorTest, NoArticlesGiveTheBlockRowOnlyAndTheBlocksStackInTabOrder) {
    Muestra(true, true, true);
    // Codigos gives grids of codes only. An empty task grid still gives a zero row. A blank
    // article code gives a zero block with no breakdown at all, not even "-". Other concepts count
    // only the 2 non-empty codes and show no total.
    auto tareas = Codigos({});
    auto articulos = Codigos({" "});
    auto otros = Codigos({"Flete", "", "Seguro"});
    Totaliza(tareas.get(), articulos.get(), otros.get());
    EXPECT_EQ(Filas(), (QStringList{"Tareas|0|00:00", "Artículos|0|0", "Otros Conceptos|2|", "||"}));
    EXPECT_EQ(Colores(), (std::vector<long>{kAmarillo, kAmarillo, kAmarillo, kAzul}));
}

TEST_F(TotalizadorTest, AFailureIsReportedAndIgnoringGoesOn) {
    Muestra(false, true, true);
    auto articulos = Grilla({{{0, "A1"}, {7, "2"}, {25, "FIL"}}});
    auto otros = Codigos({"Flete"});
    // Without the category table the lookup fails inside the call.
    Exec(QStringLiteral("DROP TABLE V_ta_Rubros"));
    ScopedDialogs dialogos;
    // Both boxes are answered 5, and the call carries on. FIL is written with no description, and
    // the other concepts block still follows.
    dialogos->ExpectMsgBox(5).ExpectMsgBox(5);
    Totaliza(nullptr, articulos.get(), otros.get(), true);
    EXPECT_EQ(Filas(), (QStringList{"Artículos|1|2", "-||", "FIL-||2", "Otros Conceptos|1|", "||"}));
    ASSERT_EQ(dialogos->Shown().size(), 2u);
    EXPECT_TRUE(dialogos->Shown()[0].title.contains("TotalizadorControl"));
}

TEST_F(TotalizadorTest, LeavingAfterAFailureKeepsTheSummaryAsFarAsItGot) {
    Muestra(false, true, true);
    auto articulos = Grilla({{{0, "A1"}, {7, "2"}, {25, "FIL"}}});
    Exec(QStringLiteral("DROP TABLE V_ta_Rubros"));
    ScopedDialogs dialogos;
    dialogos->ExpectMsgBox(3);
    // The temporary grid from Codigos lives until the end of this full expression, so it is valid
    // for the whole call.
    Totaliza(nullptr, articulos.get(), Codigos({"Flete"}).get(), true);
    // Answering 3 leaves at the failure. The summary keeps the rows written so far, the breakdown
    // rows are gone, and no Otros Conceptos block appears.
    EXPECT_EQ(Filas(), (QStringList{"Artículos|1|2", "||"}));
    FlexGrid nueva;
    // The last row keeps a new grid's default colour, so the closing colouring is not reached on
    // this path.
    EXPECT_EQ(Colores(), (std::vector<long>{kAmarillo, Color(nueva, 1, 1)}));
}

TEST_F(TotalizadorTest, AVisibleTabWithoutItsGridIsReportedAndGoingOnCountsNothing) {
    Muestra(true, false, true);
    ScopedDialogs dialogos;
    // Each visible tab whose grid is null raises a box mentioning "(91)". Answering 5 writes that
    // block with zero counts.
    dialogos->ExpectMsgBox(5, QStringLiteral("(91)")).ExpectMsgBox(5, QStringLiteral("(91)"));
    Totaliza(nullptr, nullptr, nullptr);
    EXPECT_EQ(Filas(), (QStringList{"Tareas|0|00:00", "Otros Conceptos|0|", "||"}));
}

}  // namespace
}  // namespace qz::test
