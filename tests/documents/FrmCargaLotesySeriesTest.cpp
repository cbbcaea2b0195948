// The lots and series dialog, used as its callers use it (public variables,
// CargaDatos, shown modally or accepted unseen) and typed at as a user does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "common/ConLocale.h"
#include "common/ScriptedDialogs.h"
#include "common/Teclado.h"
#include "common/TempDb.h"
#include "documents/FrmCargaLotesySeries.h"
#include "platform/controls/QtDialogService.h"
#include "platform/controls/Toolbar.h"
#include "platform/data/VbError.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/Dialogs.h"
#include "platform/services/LiteralesSQL.h"

namespace qz::test::frm_carga_lotes_y_series {
namespace {

// Character 255 joins a lot to its serial inside one list entry; entries are joined by '|', with a
// '|' at each end.
const QChar k255(255);
QString Par(const QString& lote, const QString& serie = {}) {
    return lote + k255 + serie;
}

// Compared and printed so that a wrong grid position shows as (row,col) in a failure.
struct Celda {
    int row, col;
    bool operator==(const Celda&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Celda& c) {
    return o << "(" << c.row << "," << c.col << ")";
}

class FrmCargaLotesySeriesTest : public ::testing::Test {
protected:
    // If the view already exists the CREATE raises VbError, which is ignored so the existing view
    // is used.
    FrmCargaLotesySeriesTest() {
        // The stock balance view comes with the stock schema; a database without it gets the same one here.
        try {
            gConexion().EjecutarSQL(QStringLiteral(
                "CREATE VIEW STK_SERIES_Y_LOTES AS SELECT IDARTICULO, IDDEPOSITO, NROLOTE, NROSERIE, "
                "SUM(CANTIDAD) AS CANTIDAD FROM V_MV_STOCK GROUP BY IDARTICULO, IDDEPOSITO, NROLOTE, "
                "NROSERIE"));
        } catch (const VbError&) {
        }
    }
    // The dialog is one shared instance; unloading it after every test, as the case loops also do
    // between cases, keeps one test's public variables and grid out of the next.
    ~FrmCargaLotesySeriesTest() override { FrmCargaLotesySeries::Descarga(); }

    static void Stock(const QString& lote, const QString& serie, double cantidad,
                      const QString& articulo = QStringLiteral("A1")) {
        gConexion().EjecutarSQL(
            QStringLiteral(
                "INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDARTICULO, IDDEPOSITO, NROLOTE, NROSERIE, "
                "CANTIDAD) VALUES ('RE', '1', %1, 'D1', %2, %3, %4)")
                .arg(CodigoSQL(articulo, 25), TextoSQL(lote), TextoSQL(serie), NumeroSQL(cantidad)));
    }
    static void Clave(const QString& clave, const QString& valor) {
        // Writes a configuration value the dialog reads; the test that uses it writes it before
        // CargaDatos.
        gConexion().EjecutarSQL(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES (%1, %2)")
                                    .arg(TextoSQL(clave), TextoSQL(valor)));
    }

    // The shared instance set for a question: article A1, warehouse D1.
    static FrmCargaLotesySeries& Pregunta(bool eleccion, bool serie, bool lote, double cantidad) {
        auto& f = FrmCargaLotesySeries::Instancia();
        f.Deposito = QStringLiteral("D1");
        f.Articulo = QStringLiteral("A1");
        f.ArticuloDescripcion = QStringLiteral("TORNILLO de ACERO");
        // true is the choice mode, which lists the stock to take from; false is the entry mode,
        // with one row per unit to type.
        f.EsConsultaDeSerieLote = eleccion;
        f.EsSerie = serie;
        f.EsLote = lote;
        f.Cantidad = cantidad;
        return f;
    }
    // Shows the dialog modally; `usuario` acts on it with the focus in the grid.
    void Muestra(FrmCargaLotesySeries& f, const std::function<void(FrmCargaLotesySeries&)>& usuario) {
        f.MostrarForm = true;
        // ExpectModal hands the dialog to the callback when ShowModal opens it, and the dialog's
        // result, returned by the callback, is what the modal run ends with.
        dialogos_->ExpectModal([&](QDialog& d) {
            d.show();
            d.activateWindow();
            // Key presses from Pulsa and Escribe go to the active window, so typing waits for
            // activation.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            // Typing in the grid is what opens the cell editor, so the focus must start there.
            f.MSFlexGrid1->setFocus();
            usuario(f);
            return d.result();
        });
        ShowModal(f);
    }
    static QStringList Columna(const FrmCargaLotesySeries& f, int col) {
        QStringList v;
        // Starts at 1 to skip the heading row.
        for (int r = 1; r < f.MSFlexGrid1->Rows(); ++r) v << f.MSFlexGrid1->TextMatrix(r, col);
        return v;
    }
    static void VeA(FrmCargaLotesySeries& f, int row, int col) {
        f.MSFlexGrid1->SetRow(row);
        f.MSFlexGrid1->SetCol(col);
    }

    ProgramDb db_;
    ScopedDialogs dialogos_;
};

TEST_F(FrmCargaLotesySeriesTest, CaptionLabelAndFlagsFollowTheArticle) {
    const struct {
        bool talle, serie, lote;
        QString titulo;
        bool serieYLote, loteQueda;
    } casos[] = {
        {true, true, true, "Talles, Colores, Sexo (Deposito: D1)", false, false},
        {false, true, true, "Números de Lote y Serie (Deposito: D1)", true, true},
        {false, true, false, "Números de Serie (Deposito: D1)", false, false},
        {false, false, true, "Números de Lote (Deposito: D1)", false, true},
        {false, false, false, "Numeros de Serie", false, false},
    };
    // Only serial and lot together keep EsSerieYLote; the size-colour case drops the lot flag as
    // well; with neither flag the title names no warehouse.
    for (const auto& c : casos) {
        auto& f = Pregunta(false, c.serie, c.lote, 1);
        f.EsTalle = c.talle;
        // Set to the opposite of what is expected, so the check shows that CargaDatos sets the
        // flag and does not just leave it.
        f.EsSerieYLote = !c.serieYLote;
        f.CargaDatos();
        EXPECT_EQ(f.windowTitle(), c.titulo);
        EXPECT_EQ(f.EsSerieYLote, c.serieYLote) << c.titulo.toStdString();
        EXPECT_EQ(f.EsLote, c.loteQueda) << c.titulo.toStdString();
        // The description is shown with each word capitalised.
        EXPECT_EQ(f.lblArticulo->text(), QStringLiteral("Tornillo De Acero"));
        FrmCargaLotesySeries::Descarga();
    }
}

TEST_F(FrmCargaLotesySeriesTest, TheToolbarHasItsTwoButtons) {
    auto& f = FrmCargaLotesySeries::Instancia();
    // Buttons are counted from 1; asking for a third one raises VbError.
    ASSERT_EQ(f.Toolbar1->ButtonCount(), 2);
    EXPECT_EQ(f.Toolbar1->ToolTipText(1),
              QStringLiteral("Llenar las demas celdas con el valor de las seleccionadas"));
    EXPECT_EQ(f.Toolbar1->ToolTipText(2),
              QStringLiteral("Blanquear las Celdas a partir de la celda seleccionada"));
    EXPECT_THROW(f.Toolbar1->Button(3), VbError);
}

// ---- Entry mode

TEST_F(FrmCargaLotesySeriesTest, ASerialTypedInTheFirstRowFillsTheOthers) {
    auto& f = Pregunta(false, true, false, 3);
    f.CargaDatos();
    // One row per unit plus the heading: 3 gives 4 rows.
    EXPECT_EQ(f.MSFlexGrid1->Rows(), 4);
    EXPECT_EQ(f.MSFlexGrid1->TextMatrix(0, 1), QStringLiteral("Número de Serie"));
    Muestra(f, [&](FrmCargaLotesySeries& d) {
        VeA(d, 1, 1);
        Escribe(QStringLiteral("A"));
        // Enter in the first row copies the serial to every row below it.
        Pulsa(Qt::Key_Return);
        EXPECT_EQ(Columna(d, 1), (QStringList{"A", "A", "A"}));
        Pulsa(Qt::Key_F2);
        EXPECT_TRUE(d.isHidden());
    });
    // One entry per row, each between '|' marks; no lot is asked for, so Lotes stays empty.
    EXPECT_EQ(f.Series, QStringLiteral("|A|A|A|"));
    EXPECT_TRUE(f.Lotes.isEmpty());
}

// F2 while the last serial is still being typed: the typed serial is part of the result.
TEST_F(FrmCargaLotesySeriesTest, F2TakesTheSerialStillBeingTyped) {
    auto& f = Pregunta(false, true, false, 2);
    f.CargaDatos();
    Muestra(f, [&](FrmCargaLotesySeries& d) {
        VeA(d, 1, 1);
        Escribe(QStringLiteral("S1"));
        Pulsa(Qt::Key_Return);
        EXPECT_EQ(Columna(d, 1), (QStringList{"S1", "S1"}));
        // After the copy, Enter leaves the current cell one row down.
        EXPECT_EQ(d.MSFlexGrid1->Row(), 2);
        Escribe(QStringLiteral("S2"));
        ASSERT_TRUE(d.Editor()->Abierto());
        // The editor still holds S2; F2 commits it before the lists are built, so row 2 gives S2
        // and not the copied S1.
        Pulsa(Qt::Key_F2);
        EXPECT_TRUE(d.isHidden());
    });
    EXPECT_EQ(f.Series, QStringLiteral("|S1|S2|"));
}

TEST_F(FrmCargaLotesySeriesTest, EntryListsGoByTheArticlesFlags) {
    const struct {
        bool serie, lote;
        double cantidad;
        QString series, lotes;
    } casos[] = {
        {false, true, 2, "", "|-|-|"},
        {true, true, 2, "|-|-|", ""},
        {true, false, 0, "", ""},
    };
    for (const auto& c : casos) {
        auto& f = Pregunta(false, c.serie, c.lote, c.cantidad);
        f.CargaDatos();
        // A quantity of 0 gives only the heading row.
        EXPECT_EQ(f.MSFlexGrid1->Rows(), static_cast<int>(c.cantidad) + 1);
        // Accepted with nothing typed, each empty cell is written as "-": in the serial list when
        // the article has serials, in the lot list otherwise; with no rows both lists stay empty.
        f.CmdAceptar_Click();
        EXPECT_EQ(f.Series, c.series);
        EXPECT_EQ(f.Lotes, c.lotes);
        FrmCargaLotesySeries::Descarga();
    }
}

TEST_F(FrmCargaLotesySeriesTest, WithTheAsteriskFormatASerialNeedsItsQuantity) {
    // Turns on the serial*quantity format checked below.
    Clave(QStringLiteral("ART_FormatoSerieAsterisco"), QStringLiteral("si"));
    auto& f = Pregunta(false, true, false, 2);
    f.CargaDatos();
    Muestra(f, [&](FrmCargaLotesySeries& d) {
        VeA(d, 2, 1);
        Escribe(QStringLiteral("S1"));
        Pulsa(Qt::Key_Return);
        // Enter accepted S1 in row 2; the format is checked on F2, which shows this message and
        // keeps the dialog open.
        dialogos_->ExpectMsgBox(vbOK, QStringLiteral("debe informar NRODESERIE * CANTIDAD"));
        Pulsa(Qt::Key_F2);
        EXPECT_FALSE(d.isHidden());
        VeA(d, 2, 1);
        // "S1*2" carries the quantity, so the second F2 closes the dialog.
        Escribe(QStringLiteral("S1*2"));
        Pulsa(Qt::Key_Return);
        Pulsa(Qt::Key_F2);
        EXPECT_TRUE(d.isHidden());
    });
    EXPECT_EQ(f.Series, QStringLiteral("|-|S1*2|")) << "an empty cell passes the check";
}

TEST_F(FrmCargaLotesySeriesTest, EscapeBelongsToTheEditorAndCancelOnlyHides) {
    auto& f = Pregunta(false, true, false, 2);
    f.CargaDatos();
    Muestra(f, [&](FrmCargaLotesySeries& d) {
        VeA(d, 1, 1);
        Escribe(QStringLiteral("X"));
        // The first Escape closes only the cell editor.
        Pulsa(Qt::Key_Escape);
        EXPECT_FALSE(d.Editor()->Abierto());
        // A second Escape, with no editor open, does not close the dialog; only Cancel hides it,
        // and the lists stay empty.
        Pulsa(Qt::Key_Escape);
        EXPECT_FALSE(d.isHidden());
        QTest::mouseClick(d.CmdCancelar, Qt::LeftButton);
        EXPECT_TRUE(d.isHidden());
    });
    EXPECT_TRUE(f.Series.isEmpty());
    EXPECT_TRUE(f.Lotes.isEmpty());
}

TEST_F(FrmCargaLotesySeriesTest, ToolbarButtonsFillOrBlankTheRowsBelow) {
    auto& f = Pregunta(false, true, false, 4);
    f.CargaDatos();
    // Filled directly, without the editor.
    for (int r = 1; r <= 4; ++r) f.MSFlexGrid1->SetTextMatrix(r, 1, QStringLiteral("S%1").arg(r));
    Muestra(f, [&](FrmCargaLotesySeries& d) {
        VeA(d, 2, 1);
        // Button 2 at row 2 blanks the rows below it and keeps rows 1 and 2.
        QTest::mouseClick(d.Toolbar1->Button(2), Qt::LeftButton);
        EXPECT_EQ(Columna(d, 1), (QStringList{"S1", "S2", "", ""}));
        VeA(d, 1, 1);
        // Button 1 at row 1 copies its text to every other row.
        QTest::mouseClick(d.Toolbar1->Button(1), Qt::LeftButton);
        EXPECT_EQ(Columna(d, 1), (QStringList{"S1", "S1", "S1", "S1"}));
        // Cancel ends the modal run.
        d.CmdCancelar_Click();
    });
}

// ---- Choice mode

class EleccionTest : public FrmCargaLotesySeriesTest {
protected:
    EleccionTest() {
        // A1 in D1 holds L2 with 4 and L1 with 3; L3 belongs to another article and must not be
        // listed.
        Stock(QStringLiteral("L2"), QString(), 4);
        Stock(QStringLiteral("L1"), QString(), 3);
        Stock(QStringLiteral("L3"), QString(), 5, QStringLiteral("OTRO"));
    }
};

TEST_F(EleccionTest, TheGridListsTheStockAndSpreadsTheQuantity) {
    const struct {
        double cantidad;
        QStringList tomadas;
    } casos[] = {{5, {"3", "2", "0"}}, {10, {"3", "4", "0"}}, {3, {"3", "0", "0"}}};
    for (const auto& c : casos) {
        auto& f = Pregunta(true, false, true, c.cantidad);
        f.CargaDatos();
        // Lots come in name order, L1 before L2, followed by an empty row.
        EXPECT_EQ(Columna(f, 0), (QStringList{"L1", "L2", ""}));
        EXPECT_EQ(Columna(f, 2), (QStringList{"3", "4", ""}));
        EXPECT_EQ(Columna(f, 3), c.tomadas) << c.cantidad;
        FrmCargaLotesySeries::Descarga();
    }
}

// The one read lists the article's lots and series in stock in the
// warehouse, by lot and series.
TEST_F(EleccionTest, TheStockIsReadOnceForTheArticleAndWarehouse) {
    QStringList enviadas;
    // Records every statement the connection sends while the dialog loads; clearing the trace
    // right after keeps later statements out.
    gConexion().Conexion()->SetStatementTrace([&](const QString& sql) { enviadas << sql; });
    auto& f = Pregunta(true, false, true, 1);
    f.Deposito = QStringLiteral("D'1");  // a quote in the warehouse stays inside its literal
    f.CargaDatos();
    gConexion().Conexion()->SetStatementTrace({});
    const QStringList stock = enviadas.filter(QStringLiteral("STK_SERIES_Y_LOTES"));
    ASSERT_EQ(stock.size(), 1);
    // D'1 has no stock yet, so only the heading row is loaded.
    EXPECT_EQ(f.MSFlexGrid1->Rows(), 1) << "nothing in that warehouse";
    // Movements added afterwards for D'1 include L3 with 4 and −4, netting 0; the rest go to D1 or
    // to article A2.
    gConexion().EjecutarSQL(
        QStringLiteral(
            "INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDARTICULO, IDDEPOSITO, NROLOTE, NROSERIE, CANTIDAD) "
            "VALUES ('RE','1',%1,'D''1','L2','S1',3), ('RE','1',%1,'D''1','L1','S2',2), "
            "('RE','1',%1,'D''1','L1','S1',1), ('RE','1',%1,'D''1','L3','',4), "
            "('RE','2',%1,'D''1','L3','',-4), "
            "('RE','1',%1,'D1','L0','',5), ('RE','1',%2,'D''1','L0','',5)")
            .arg(CodigoSQL("A1", 25), CodigoSQL("A2", 25)));
    ado::RecordsetPtr rs;
    // Running the recorded statement again shows what it selects: the doubled quote finds D'1,
    // L3's zero balance and the other warehouse and article are left out, and rows come by lot,
    // then serial.
    gConexion().AbrirRecordsetSQL(stock[0], rs);
    QStringList leidos;
    for (; !rs->EOF_(); rs->MoveNext())
        leidos << rs->Fields(QStringLiteral("NROLOTE")).Text() + "/" +
                      rs->Fields(QStringLiteral("NROSERIE")).Text();
    EXPECT_EQ(leidos, (QStringList{"L1/S1", "L1/S2", "L2/S1"}));
}

TEST_F(EleccionTest, TheGridsHeadingsAndWidths) {
    auto& f = Pregunta(true, false, true, 1);
    f.EsTalle = true;
    f.CargaDatos();
    const FlexGrid& g = *f.MSFlexGrid1;
    // Four columns with the first two fixed; the size-colour mode changes the first heading.
    EXPECT_EQ(g.Cols(), 4);
    EXPECT_EQ(g.FixedCols(), 2);
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("TALLE-COLOR-SEXO"));
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("SERIE"));
    EXPECT_EQ(g.TextMatrix(0, 2), QStringLiteral("CANT. STOCK"));
    EXPECT_EQ(g.TextMatrix(0, 3), QStringLiteral("CANT. "));
    EXPECT_EQ(g.ColAlignment(0), 3);
    EXPECT_EQ(g.ColAlignment(1), 3);
    // The last step widens every column holding text, the serial column of a lot article included.
    EXPECT_GT(g.ColWidth(1), 0);
    EXPECT_GT(g.ColWidth(0), g.ColWidth(1));
}

TEST_F(EleccionTest, AcceptedUnseenWhenTheStockCoversTheLine) {
    auto& f = Pregunta(true, false, true, 5);
    f.CargaDatos();
    // The stock, 7, covers 5, so accepting without showing the dialog raises no message.
    f.CmdAceptar_Click();
    EXPECT_TRUE(dialogos_->Shown().empty());
    // Each lot is paired with an empty serial, and the last, empty row gives just the separator;
    // Series carries the taken quantities, not serials.
    EXPECT_EQ(f.Lotes, "|" + Par("L1") + "|" + Par("L2") + "|" + QString(k255) + "|");
    EXPECT_EQ(f.Series, QStringLiteral("|3|2|0|"));
    EXPECT_EQ(f.Cantidad, 5);
}

TEST_F(EleccionTest, AcceptedUnseenOverTheStockLeavesEverythingAsItWas) {
    auto& f = Pregunta(true, false, true, 10);
    f.CargaDatos();
    // The stock, 7, is below 10: the message is shown and nothing is written, so both lists stay
    // empty and Cantidad stays 10.
    dialogos_->ExpectMsgBox(vbOK, QStringLiteral("El Stock es Menor a la cantidad solicitada "));
    f.CmdAceptar_Click();
    EXPECT_TRUE(f.Lotes.isEmpty());
    EXPECT_TRUE(f.Series.isEmpty());
    EXPECT_EQ(f.Cantidad, 10);
}

TEST_F(EleccionTest, ShownTheUserAdjustsTheLineOrKeepsHisInputs) {
    auto& f = Pregunta(true, false, true, 10);
    f.CargaDatos();
    Muestra(f, [&](FrmCargaLotesySeries& d) {
        // First F2: "No" to keeping the smaller sum, then a notice that it must reach 10; the
        // dialog stays open with the spread 3, 4, 0.
        dialogos_->ExpectMsgBox(vbNo, QStringLiteral("Es Menor a la solicitada"))
            .ExpectMsgBox(vbOK, QStringLiteral("Debe Ajustar la suma de las cantidades a :10"));
        Pulsa(Qt::Key_F2);
        EXPECT_FALSE(d.isHidden());
        EXPECT_EQ(Columna(d, 3), (QStringList{"3", "4", "0"}));
        // Second F2: "Yes" to lowering the requested quantity, which becomes the sum, 7.
        dialogos_->ExpectMsgBox(vbYes,
                                QStringLiteral("¿Desea Ajustar la Cantidad Solicitada en el Formulario?"));
        Pulsa(Qt::Key_F2);
        EXPECT_TRUE(d.isHidden());
    });
    EXPECT_EQ(f.Cantidad, 7);
    EXPECT_EQ(f.Series, QStringLiteral("|3|4|0|"));
}

TEST_F(EleccionTest, AnotherLinesQuantityComesOffTheStock) {
    auto& f = Pregunta(true, false, true, 5);
    // Other lines already took 2 of "l1", matched to L1 regardless of case, and 7 of L9, which has
    // no stock and is ignored.
    f.LotesExistentes = "|" + Par("l1") + "|" + Par("L9") + "|";
    f.SeriesExistentes = QStringLiteral("|2|7|");
    f.CargaDatos();
    // L1 shows 3 − 2 = 1 left, so spreading 5 takes that 1 and 4 from L2.
    EXPECT_EQ(Columna(f, 2), (QStringList{"1", "4", ""}));
    EXPECT_EQ(Columna(f, 3), (QStringList{"1", "4", "0"}));
}

// Other lines already take more of L1 than its stock: nothing of it is left to
// take, and no negative quantity (stock put back) is proposed to make up the sum.
TEST_F(EleccionTest, ALotOverTakenByOtherLinesGivesNothing) {
    auto& f = Pregunta(true, false, true, 2);
    f.LotesExistentes = "|" + Par("L1") + "|";
    f.SeriesExistentes = QStringLiteral("|5|");
    f.CargaDatos();
    // L1 shows 3 − 5 = −2 yet proposes 0, and L2 alone supplies the 2.
    EXPECT_EQ(Columna(f, 2), (QStringList{"-2", "4", ""}));
    EXPECT_EQ(Columna(f, 3), (QStringList{"0", "2", "0"}));
    f.CmdAceptar_Click();
    EXPECT_EQ(f.Series, QStringLiteral("|0|2|0|"));
    EXPECT_EQ(f.Cantidad, 2);
}

TEST_F(EleccionTest, DecimalQuantitiesThatAddUpAreAcceptedUnseen) {
    // FR has 0.1 and 0.25, so 0.3 takes 0.1 and then 0.2.
    Stock(QStringLiteral("F1"), QString(), 0.1, QStringLiteral("FR"));
    Stock(QStringLiteral("F2"), QString(), 0.25, QStringLiteral("FR"));
    auto& f = Pregunta(true, false, true, 0.3);
    f.Articulo = QStringLiteral("FR");
    f.CargaDatos();
    f.CmdAceptar_Click();
    // As doubles, 0.1 + 0.2 is not exactly 0.3, yet the sum is accepted without a message.
    EXPECT_TRUE(dialogos_->Shown().empty());
    EXPECT_EQ(f.Series, QStringLiteral("|0.1|0.2|0|"));
}

TEST_F(EleccionTest, EarlierChoicesAreMarkedAgainAndNothingIsSpread) {
    auto& f = Pregunta(true, false, true, 5);
    // Earlier choices: 4 of L2, 1 of L9 and the empty last row.
    f.Lotes = "|" + Par("L2") + "|" + Par("L9") + "|" + QString(k255) + "|";
    f.Series = QStringLiteral("|4|1|-|");
    f.CargaDatos();
    // L9 has no stock but is listed, with stock 0, because it was chosen.
    EXPECT_EQ(Columna(f, 0), (QStringList{"L1", "L2", "L9", ""}));
    EXPECT_EQ(Columna(f, 2), (QStringList{"3", "4", "0", ""}));
    // Earlier quantities are marked again and nothing new is spread: L1 stays empty although 4 + 1
    // is short of 5.
    EXPECT_EQ(Columna(f, 3), (QStringList{"", "4", "1", "0"}));
}

// A serial chosen earlier that has no stock now (sold since) comes back as
// that serial with its quantity, not as a lot named after it.
TEST_F(EleccionTest, AnEarlierSerialWithoutStockKeepsItsPairAndQuantity) {
    // A serial without a lot, 1 unit of article SER.
    Stock(QString(), QStringLiteral("S1"), 1, QStringLiteral("SER"));
    auto& f = Pregunta(true, true, false, 2);
    f.Articulo = QStringLiteral("SER");
    f.Lotes = "|" + Par("", "S1") + "|" + Par("", "S9") + "|";
    f.Series = QStringLiteral("|1|1|");
    f.CargaDatos();
    EXPECT_EQ(Columna(f, 0), (QStringList{"", "", ""}));
    // Both serials come back in the serial column with an empty lot, S9 included although it has
    // no stock.
    EXPECT_EQ(Columna(f, 1), (QStringList{"S1", "S9", ""}));
    EXPECT_EQ(Columna(f, 3), (QStringList{"1", "1", ""}));
    f.CmdAceptar_Click();
    EXPECT_EQ(f.Lotes, "|" + Par("", "S1") + "|" + Par("", "S9") + "|" + QString(k255) + "|");
    // The empty last row adds an entry of just the separator, with "-" as its quantity.
    EXPECT_EQ(f.Series, QStringLiteral("|1|1|-|"));
}

TEST_F(EleccionTest, WithoutStockOnlyTheEarlierChoicesAreListed) {
    auto& f = Pregunta(true, false, true, 5);
    f.Articulo = QStringLiteral("SINSTOCK");
    f.Lotes = "|" + Par("L9") + "|";
    f.Series = QStringLiteral("|2|");
    // Only L9 is listed, proposing 0 rather than the earlier 2, and no empty row follows it.
    f.CargaDatos();
    EXPECT_EQ(Columna(f, 0), (QStringList{"L9"}));
    EXPECT_EQ(Columna(f, 3), (QStringList{"0"}));
}

// Under a comma separator the quantities the dialog writes (spread, re-marked,
// taken off by other lines) read back as the same numbers.
TEST_F(FrmCargaLotesySeriesTest, CommaQuantitiesReadBackAsTheSameNumbers) {
    // Argentine Spanish writes decimals with a comma for the rest of the test.
    const ConLocale coma(QLocale(QLocale::Spanish, QLocale::Argentina));
    Stock(QStringLiteral("L1"), QString(), 2.5);
    Stock(QStringLiteral("L2"), QString(), 4);
    const QString todos = "|" + Par("L1") + "|" + Par("L2") + "|" + QString(k255) + "|";
    // spread takes 2,5 of L1 and 1 of L2 for 3,5; re-marked reads "1,5" and "2" back as chosen;
    // taken off lowers L2 by 0,5 to 3,5, so 5 takes 2,5 from each.
    const struct {
        const char* caso;
        double cantidad;
        QString lotes, series, existentes, cantidadesExistentes;
        QStringList stock, tomadas;
        QString resultado;
    } casos[] = {
        {"spread", 3.5, {}, {}, {}, {}, {"2,5", "4", ""}, {"2,5", "1", "0"}, "|2,5|1|0|"},
        {"re-marked", 3.5, todos, "|1,5|2|0|", {}, {}, {"2,5", "4", ""}, {"1,5", "2", "0"}, "|1,5|2|0|"},
        {"taken off",
         5,
         {},
         {},
         "|" + Par("L2") + "|",
         "|0,5|",
         {"2,5", "3,5", ""},
         {"2,5", "2,5", "0"},
         "|2,5|2,5|0|"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        auto& f = Pregunta(true, false, true, c.cantidad);
        f.Lotes = c.lotes;
        f.Series = c.series;
        f.LotesExistentes = c.existentes;
        f.SeriesExistentes = c.cantidadesExistentes;
        f.CargaDatos();
        EXPECT_EQ(Columna(f, 2), c.stock);
        EXPECT_EQ(Columna(f, 3), c.tomadas);
        f.CmdAceptar_Click();
        // The comma quantities add up to the request, so no message is shown.
        EXPECT_TRUE(dialogos_->Shown().empty());
        EXPECT_EQ(f.Series, c.resultado);
        EXPECT_EQ(f.Cantidad, c.cantidad);
        FrmCargaLotesySeries::Descarga();
    }
}

TEST_F(EleccionTest, TheQuantityCellRefusesWhatCannotBeTaken) {
    // Adds a serial S1 without a lot, 3 units, for A1 in D1.
    Stock(QString(), QStringLiteral("S1"), 3);
    const struct {
        bool serie, lote;
        QString cantidad, mensaje;
    } casos[] = {
        {false, true, "-1", "La Cantidad no puede ser Menor a Cero"},
        {false, true, "1.5", "No Puede Informase Cantidades que no Sean Enteras"},
        {false, true, "5", "La Cantidad supera a la cantidad disponible en Stock"},
        {true, false, "5", ""},
        {false, true, "40000", "La Cantidad supera a la cantidad disponible en Stock"},
        {false, true, "2", ""},
    };
    // Negative, fractional and over-stock quantities are refused with a message and the editor
    // stays open; for the serial article 5 is accepted although its stock is 3.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cantidad.toStdString());
        auto& f = Pregunta(true, c.serie, c.lote, 1);
        f.CargaDatos();
        // Lot article: row 2 is L1 (stock 3); serial article: row 1 is the serial S1 (stock 3).
        const int fila = c.lote ? 2 : 1;
        ASSERT_EQ(f.MSFlexGrid1->TextMatrix(fila, 2), QStringLiteral("3"));
        Muestra(f, [&](FrmCargaLotesySeries& d) {
            VeA(d, fila, 3);
            // Typing "0" opens the cell editor; SetText then puts the case's quantity in it.
            Escribe(QStringLiteral("0"));
            ASSERT_TRUE(d.Editor()->Abierto());
            d.TxtEdit->SetText(c.cantidad);
            if (!c.mensaje.isEmpty()) dialogos_->ExpectMsgBox(vbOK, c.mensaje);
            Pulsa(Qt::Key_Return);
            EXPECT_EQ(d.Editor()->Abierto(), !c.mensaje.isEmpty());
            if (c.mensaje.isEmpty()) {
                EXPECT_EQ(d.MSFlexGrid1->TextMatrix(fila, 3), c.cantidad);
            }
            // Cancel ends the modal run, whatever the case.
            d.CmdCancelar_Click();
        });
        FrmCargaLotesySeries::Descarga();
    }
}

// F2 while a quantity is still being typed checks it first, as Enter would.
TEST_F(EleccionTest, F2ChecksTheQuantityStillBeingTyped) {
    auto& f = Pregunta(true, false, true, 5);
    f.CargaDatos();
    Muestra(f, [&](FrmCargaLotesySeries& d) {
        VeA(d, 1, 3);
        Escribe(QStringLiteral("5"));
        // L1 has 3, so 5 is refused on F2 just as on Enter, and the editor stays open.
        dialogos_->ExpectMsgBox(vbOK, QStringLiteral("La Cantidad supera a la cantidad disponible en Stock"));
        Pulsa(Qt::Key_F2);
        EXPECT_FALSE(d.isHidden());
        EXPECT_TRUE(d.Editor()->Abierto());
        d.TxtEdit->SetText(QStringLiteral("1"));
        Pulsa(Qt::Key_Return);
        // Once 1 is taken, Enter moves to row 2.
        EXPECT_EQ(d.MSFlexGrid1->Row(), 2);
        Escribe(QStringLiteral("4"));
        Pulsa(Qt::Key_F2);
        EXPECT_TRUE(d.isHidden());
    });
    // 1 from L1 and 4 from L2 make 5, matching the request.
    EXPECT_EQ(f.Series, QStringLiteral("|1|4|0|"));
    EXPECT_EQ(f.Cantidad, 5);
}

TEST_F(EleccionTest, EnterWalksTheDialogsGridByMode) {
    const struct {
        const char* modo;
        bool eleccion, serie, lote;
        Celda desde, hasta;
    } casos[] = {
        {"choice", true, false, true, {1, 3}, {2, 3}},
        {"choice, last row", true, false, true, {3, 3}, {3, 3}},
        {"choice, lots and series: column 2 is the last, the column stays 3",
         true,
         true,
         true,
         {1, 3},
         {1, 3}},
        {"entry", false, true, false, {1, 1}, {2, 1}},
        {"entry, last row", false, true, false, {3, 1}, {3, 1}},
        {"entry, lots and series", false, true, true, {3, 1}, {3, 1}},
    };
    // Choice mode moves down the quantity column and entry mode down the serial column; neither
    // moves past the last row, and in choice mode with lots and serials Enter keeps the cell.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo);
        auto& f = Pregunta(c.eleccion, c.serie, c.lote, 3);
        f.CargaDatos();
        ASSERT_EQ(f.MSFlexGrid1->Rows(), 4);
        Muestra(f, [&](FrmCargaLotesySeries& d) {
            VeA(d, c.desde.row, c.desde.col);
            Escribe(QStringLiteral("1"));
            ASSERT_TRUE(d.Editor()->Abierto());
            Pulsa(Qt::Key_Return);
            EXPECT_EQ((Celda{d.MSFlexGrid1->Row(), d.MSFlexGrid1->Col()}), c.hasta);
            // Wherever the cell moves, the typed 1 is written to the cell it was typed in.
            EXPECT_EQ(d.MSFlexGrid1->TextMatrix(c.desde.row, c.desde.col), QStringLiteral("1"));
            d.CmdCancelar_Click();
        });
        FrmCargaLotesySeries::Descarga();
    }
}

}  // namespace
}  // namespace qz::test::frm_carga_lotes_y_series
