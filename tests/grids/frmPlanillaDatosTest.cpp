// The data sheet over the demo equipment table: it opens on 2000 rows a page
// with the column chooser, pages, leaves the chooser off for a join, and its
// grid follows the window.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "grids/QzDbGrid.h"
#include "grids/frmPlanillaDatos.h"
#include "platform/controls/ControlVb.h"
#include "platform/controls/FlexGrid.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {
namespace {

const QString kEquipos = "SELECT * FROM V_MA_Mantenimientos";

class PlanillaDatos : public ::testing::Test {
protected:
    // `n` more pieces of equipment after the three demo ones.
    static void Equipos(int n) {
        // Codes are EQ- plus the number padded to four digits, as in EQ-0029. Purchase dates cycle
        // over May 1 to 28, so i=29 falls on the 1st again. All the inserts go in one transaction.
        QString lote = "BEGIN TRANSACTION\r";
        for (int i = 1; i <= n; ++i)
            lote += QString(
                        "INSERT INTO V_MA_MANTENIMIENTOS (Codigo, Descripcion, FHCOMPRA) VALUES "
                        "('EQ-%1', 'Equipo %2', '2023-05-%3')\r")
                        .arg(i, 4, 10, QLatin1Char('0'))
                        .arg(i)
                        .arg((i - 1) % 28 + 1, 2, 10, QLatin1Char('0'));
        gConexion().Conexion()->Execute(lote + "COMMIT TRANSACTION");
    }
    // Starts at column 1, because column 0 holds the row's running number, as the paging test
    // reads it.
    static QStringList Cabeceras(const QzDbGrid& g) {
        QStringList t;
        for (int c = 1; c < g.MsFlexGrid->Cols(); ++c) t << g.MsFlexGrid->TextMatrix(0, c);
        return t;
    }
    ProgramDb db{true};
    ScopedDialogs dialogs;
};

TEST_F(PlanillaDatos, TheEquipmentSheetOpensOnTwoThousandRowsAPageAndPages) {
    Equipos(2100);
    frmPlanillaDatos w;
    w.PrimaryKey = "Codigo";
    w.SQL = kEquipos;
    w.Form_Load();
    QzDbGrid& g = *w.QzDbGrid1;
    FlexGrid& f = *g.MsFlexGrid;
    EXPECT_EQ(w.windowTitle(), "Planilla de Datos");
    EXPECT_EQ(g.PrimaryKey(), "Codigo");
    EXPECT_EQ(g.Pagesize(), 2000);
    EXPECT_TRUE(g.pColorIntercalado);
    EXPECT_FALSE(g.cmdColumnas->isHidden());
    EXPECT_EQ(g.pConnString, gConexion().CadenaConexion());
    // The 2100 added rows plus the three demo rows. Pages of 2000 give two pages, and the first
    // page holds 2000 rows plus the header row.
    EXPECT_EQ(g.TotalRegistros(), 2103);
    EXPECT_EQ(g.UltimaPagina(), 2);
    EXPECT_EQ(f.Rows(), 2001);
    EXPECT_EQ(Cabeceras(g).first(), "Codigo");
    EXPECT_TRUE(Cabeceras(g).contains("FHCOMPRA"));
    EXPECT_FALSE(Cabeceras(g).contains("Imagen"));  // a picture column is never shown
    // The expected codes follow Codigo's order: CMP-001 first, EQ-0001 third and GEN-001 last.
    EXPECT_EQ(f.TextMatrix(1, 1), "CMP-001");
    EXPECT_EQ(f.TextMatrix(3, 1), "EQ-0001");
    // The stored '2023-05-01' is shown day-first.
    EXPECT_EQ(f.TextMatrix(3, Cabeceras(g).indexOf("FHCOMPRA") + 1), "01/05/2023");

    g.cmdSiguiente_Click();
    EXPECT_EQ(g.PaginaActual(), 2);
    // The second page holds the 103 rows left plus the header, and column 0 continues the count
    // from 2001.
    EXPECT_EQ(f.Rows(), 104);
    EXPECT_EQ(f.TextMatrix(1, 0), "2001");
    EXPECT_EQ(f.TextMatrix(1, 1), "EQ-1999");
    EXPECT_EQ(f.TextMatrix(103, 0), "2103");
    EXPECT_EQ(f.TextMatrix(103, 1), "GEN-001");
}

TEST_F(PlanillaDatos, TheOpenerShowsItModallyAndReleasesIt) {
    QPointer<QDialog> abierta;
    // Muestra runs the sheet modally. The scripted handler checks the sheet while it is open and
    // rejects it, and the null QPointer afterwards shows the sheet was destroyed.
    dialogs->ExpectModal([&](QDialog& d) {
        auto& w = dynamic_cast<frmPlanillaDatos&>(d);
        abierta = &w;
        // Only the three demo rows are there, since Equipos is not called.
        EXPECT_EQ(w.QzDbGrid1->TotalRegistros(), 3);
        EXPECT_EQ(w.QzDbGrid1->MsFlexGrid->TextMatrix(3, 1), "GEN-001");
        return static_cast<int>(QDialog::Rejected);
    });
    frmPlanillaDatos::Muestra("Codigo", kEquipos);
    EXPECT_TRUE(abierta.isNull());
}

TEST_F(PlanillaDatos, AJoinShowsNoChooserAlthoughItIsOffered) {
    frmPlanillaDatos w;
    w.PrimaryKey = "Codigo";
    w.SQL =
        "SELECT M.Codigo, C.DESCRIPCION FROM V_MA_MANTENIMIENTOS M LEFT JOIN MA_CUENTAS C ON C.CODIGO = "
        "M.CUENTA";
    w.Form_Load();
    EXPECT_TRUE(w.QzDbGrid1->cmdColumnas->isHidden());
    // The header plus the three demo rows.
    EXPECT_EQ(w.QzDbGrid1->MsFlexGrid->Rows(), 4);
}

TEST_F(PlanillaDatos, TheGridFollowsTheWindowButNeverBelowNothing) {
    frmPlanillaDatos w;
    w.show();
    w.resize(800, 600);
    // The grid sits at the origin and is 100 twips smaller than the window each way.
    const QSize esperado(800 - TwipsAPixelesX(100, w), 600 - TwipsAPixelesY(100, w));
    EXPECT_EQ(w.QzDbGrid1->size(), esperado);
    EXPECT_EQ(w.QzDbGrid1->pos(), QPoint(0, 0));
    w.resize(3, 3);  // smaller than the margin: the grid keeps its size
    EXPECT_EQ(w.QzDbGrid1->size(), esperado);
}

}  // namespace
}  // namespace qz::test

namespace qz::test {
namespace {

TEST_F(PlanillaDatos, EnterInTheSearchBoxSearchesAndPressesNoButtonOfTheWindow) {
    frmPlanillaDatos w;
    w.PrimaryKey = "Codigo";
    w.SQL = kEquipos;
    w.Form_Load();
    w.show();
    QzDbGrid& g = *w.QzDbGrid1;
    g.txtBuscar->setText("GEN");
    QTest::keyClick(g.txtBuscar, Qt::Key_Return);  // no chooser opens: none is scripted
    // Only GEN-001 matches GEN. The window staying visible shows that Enter closed no dialog
    // through a default button.
    EXPECT_EQ(g.TotalRegistros(), 1);
    EXPECT_TRUE(w.isVisible());
}

}  // namespace
}  // namespace qz::test
