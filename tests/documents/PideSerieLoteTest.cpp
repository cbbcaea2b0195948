// The engine's questions about a line's series, lots and positions, asked as a
// document window asks them: the shared dialogs are answered from a script
// or typed at, and every question must start on a fresh dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <map>
#include <utility>

#include "common/ScriptedDialogs.h"
#include "common/Teclado.h"
#include "common/TempDb.h"
#include "documents/ClsCmnCptes.h"
#include "documents/FrmCargaLotesySeries.h"
#include "documents/FrmLoteyPosicion.h"
#include "documents/GrillaTextos.h"
#include "platform/controls/FlexGrid.h"
#include "platform/data/VbError.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/Dialogs.h"
#include "platform/services/LiteralesSQL.h"

namespace qz::test::pide_serie_lote {
namespace {

// Par builds the item the lists hold for a lot: the lot followed by k255. A lone k255 item, with
// quantity 0, closes the outgoing lists, as the expectations below show.
const QChar k255(255);
// Every Stock row is for this article; the labels show it as given, before any padding CodigoSQL
// adds.
const QString kArt = QStringLiteral("PSL-ART");

QString Par(const QString& lote) {
    return lote + k255;
}

// A document grid of the test's own: anything with Rows and TextMatrix will do.
struct Tabla {
    // Row 0 is the header, so lines start at row 1 and Rows() counts the header as well.
    std::int32_t filas = 1;
    // Cells are sparse: any cell never set reads back as an empty QString through TextMatrix.
    std::map<std::pair<int, int>, QString> celdas;
    std::int32_t Rows() const { return filas; }
    QString TextMatrix(int r, int c) const {
        const auto it = celdas.find({r, c});
        return it == celdas.end() ? QString() : it->second;
    }
    // A line of the article with its pairs and quantities.
    Tabla& Linea(const QString& articulo, const QString& pares, const QString& cantidades) {
        // Columns 0, 21 and 22 are the ones CuentaLotesEnGrilla reads, the same ones the FlexGrid
        // test fills.
        celdas[{filas, 0}] = articulo;
        celdas[{filas, 21}] = pares;
        celdas[{filas, 22}] = cantidades;
        // Moving past the new line makes Rows() include it and sends the next Linea to the
        // following row.
        ++filas;
        // Returning *this lets a test chain lines, as the first test does.
        return *this;
    }
};

class PideSerieLoteTest : public ::testing::Test {
protected:
    // Both dialogs are shared instances. Unloading them here makes each test start on a fresh
    // dialog, whatever the test left behind.
    ~PideSerieLoteTest() override {
        FrmCargaLotesySeries::Descarga();
        FrmLoteyPosicion::Descarga();
    }

    // A balance of the article; a position also enters the warehouse's positions.
    static void Stock(const QString& deposito, const QString& lote, const QString& posicion, double cantidad,
                      int orden = 1) {
        // CANTIDAD and CANTIDADUD both take the same number. An empty lot or position is stored as
        // NULL, not as an empty text.
        gConexion().EjecutarSQL(
            QStringLiteral(
                "INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDARTICULO, IDDEPOSITO, NROLOTE, IDPOSICION, "
                "CANTIDAD, CANTIDADUD, IDUNIDADBASE) VALUES ('RE', '1', %1, %2, %3, %4, %5, %5, 'UN')")
                .arg(CodigoSQL(kArt, 25), CodigoSQL(deposito, 4),
                     lote.isEmpty() ? QStringLiteral("NULL") : TextoSQL(lote),
                     posicion.isEmpty() ? QStringLiteral("NULL") : TextoSQL(posicion), NumeroSQL(cantidad)));
        // A row without a position needs no entry in the warehouse's positions.
        if (posicion.isEmpty()) return;
        // INSERT OR IGNORE keeps the first order given to a position in a warehouse. The order
        // decides which position a spread fills first: A1 with order 1 before B2 with order 2.
        gConexion().EjecutarSQL(QStringLiteral("INSERT OR IGNORE INTO ma_posiciones VALUES (%1, %2, %3)")
                                    .arg(CodigoSQL(deposito, 4), TextoSQL(posicion), NumeroSQL(orden)));
    }
    // Writes a configuration setting, such as the default warehouse that outgoing lines fall back
    // on.
    static void Clave(const QString& clave, const QString& valor) {
        gConexion().EjecutarSQL(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES (%1, %2)")
                                    .arg(TextoSQL(clave), TextoSQL(valor)));
    }

    // The next modal dialog, handed to `usuario` with the focus in its grid.
    template <class Dialogo>
    void AlMostrar(const std::function<void(Dialogo&)>& usuario) {
        // Registers a handler for the next modal dialog only; each question that opens a dialog
        // needs its own AlMostrar before the call.
        dialogos_->ExpectModal([usuario](QDialog& d) {
            // The dialog is shown and made active before `usuario` runs, so keys sent by Pulsa and
            // Escribe reach it.
            d.show();
            d.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            auto& f = dynamic_cast<Dialogo&>(d);
            // With the focus in the grid, typed text lands in the current cell.
            f.MSFlexGrid1->setFocus();
            usuario(f);
            // The dialog's own buttons set its result, which becomes the modal's answer.
            return d.result();
        });
    }

    // Members are built in this order and destroyed in reverse, so cmn_ goes before the dialogs
    // and db_ last.
    ProgramDb db_;
    ScopedDialogs dialogos_;
    ClsCmnCptes cmn_;
};

// ---- Other lines of the document

TEST_F(PideSerieLoteTest, OtherLinesOfTheArticleAreJoinedIntoOnePipeString) {
    Tabla tabla;
    // "a1" in row 3 counts as the article, but " A1" and OTRO do not. For A1 the expected result
    // joins rows 1 and 3 only.
    tabla.Linea("A1", "|A|", "|2|")
        .Linea("OTRO", "|X|", "|9|")
        .Linea("a1", "|B|", "|1|")
        .Linea(" A1", "|C|", "|5|");  // column 0 is compared untrimmed
    const struct {
        QString articulo, pares, cantidades;
    } casos[] = {{"A1", "|A|B|", "|2|1|"}, {"NADA", "", ""}};
    for (const auto& c : casos) {
        // Starting from "viejo" shows the outputs are replaced, not appended to, even when no line
        // matches.
        QString pares = QStringLiteral("viejo"), cantidades = QStringLiteral("viejo");
        cmn_.CuentaLotesEnGrilla(tabla, c.articulo, pares, cantidades);
        EXPECT_EQ(pares, c.pares) << c.articulo.toStdString();
        EXPECT_EQ(cantidades, c.cantidades) << c.articulo.toStdString();
    }
}

TEST_F(PideSerieLoteTest, AFlexGridIsReadAsWellAndNoGridIsAFailure) {
    FlexGrid grilla;
    // Twenty-three columns are needed so that 21 and 22 exist. Row 2 is left empty and is skipped.
    grilla.SetCols(23);
    grilla.SetRows(4);
    grilla.SetTextMatrix(1, 0, "A1");
    grilla.SetTextMatrix(1, 21, "|A|");
    grilla.SetTextMatrix(1, 22, "|2|");
    grilla.SetTextMatrix(3, 0, "A1");
    grilla.SetTextMatrix(3, 21, "|B|C|");
    grilla.SetTextMatrix(3, 22, "|1|4|");
    QString pares, cantidades;
    cmn_.CuentaLotesEnGrilla(&grilla, "A1", pares, cantidades);
    EXPECT_EQ(pares, QStringLiteral("|A|B|C|"));
    // A line carrying two items adds both in order, so the rows give |2|, then |1|4|.
    EXPECT_EQ(cantidades, QStringLiteral("|2|1|4|"));
    // A GrillaTextos with nothing in it counts as no grid, and the count throws VbError.
    EXPECT_THROW(cmn_.CuentaLotesEnGrilla(GrillaTextos(), "A1", pares, cantidades), VbError);
}

// ---- Quantity 0

TEST_F(PideSerieLoteTest, AQuantityOfZeroOpensNothing) {
    Clave(QStringLiteral("DepositoDefault"), QStringLiteral("1"));
    QString serie = "S", lote = "L";
    // With quantity 0, serie and lote are cleared and no dialog opens.
    cmn_.PideSerieLote(kArt, 0, "|X|", "", serie, lote, true);
    EXPECT_TRUE(serie.isEmpty());
    EXPECT_TRUE(lote.isEmpty());

    QString posicion = "P", lotePos = "L";
    cmn_.PidePosicionLote(kArt, "UN", 0, "1", "|P1*1|", "", posicion, lotePos);
    EXPECT_TRUE(posicion.isEmpty());
    EXPECT_TRUE(lotePos.isEmpty());

    double cantidad = 0;
    QString pares = "antes", cantidades = "antes", deposito;
    // deposito starts empty, so the default warehouse from the configuration is written back to
    // it.
    cmn_.PideSerieLote_Salidas(Tabla{}, kArt, "Desc", cantidad, "|A|", "|1|", pares, cantidades, true, false,
                               false, &deposito);
    EXPECT_EQ(deposito, QStringLiteral("1")) << "only the warehouse is filled in";
    EXPECT_EQ(pares, QStringLiteral("antes"));
    EXPECT_EQ(cantidades, QStringLiteral("antes"));
    EXPECT_EQ(cantidad, 0);
    // None of the three calls with quantity 0 showed a dialog or a box.
    EXPECT_TRUE(dialogos_->Shown().empty());
}

// ---- Outgoing lines

TEST_F(PideSerieLoteTest, TheDefaultWarehouseIsListedAndTheDialogShownUnlessTold) {
    Clave(QStringLiteral("DepositoDefault"), QStringLiteral("1"));
    Stock("1", "L1", "", 3);
    // Warehouse 2's lot must not be listed, because the line's warehouse is 1.
    Stock("2", "L9", "", 5);
    AlMostrar<FrmCargaLotesySeries>([](FrmCargaLotesySeries& d) {
        EXPECT_EQ(d.Deposito, QStringLiteral("   1"));
        EXPECT_TRUE(d.EsConsultaDeSerieLote);
        EXPECT_TRUE(d.MostrarForm);
        EXPECT_EQ(d.MSFlexGrid1->TextMatrix(1, 0), QStringLiteral("L1"));
        // Three rows: the header, L1 and the closing row.
        EXPECT_EQ(d.MSFlexGrid1->Rows(), 3) << "L1 and the closing row; nothing of warehouse 2";
        // The earlier quantity of 2 for L1, passed in the call, appears again in column 3.
        EXPECT_EQ(d.MSFlexGrid1->TextMatrix(1, 3), QStringLiteral("2")) << "the earlier choice re-marked";
        EXPECT_EQ(d.lblArticulo->text(), kArt + QStringLiteral(" - Tornillo de ACERO"));
        QTest::mouseClick(d.CmdCancelar, Qt::LeftButton);
    });
    double cantidad = 2;
    QString deposito, pares, cantidades;
    cmn_.PideSerieLote_Salidas(Tabla{}, kArt, "Tornillo de ACERO", cantidad, "|" + Par("L1") + "|", "|2|",
                               pares, cantidades, true, false, false, &deposito);
    // The warehouse comes back trimmed ("1"), while the dialog held the padded "   1".
    EXPECT_EQ(deposito, QStringLiteral("1"));
    EXPECT_EQ(pares, "|" + Par("L1") + "|") << "cancelled: the earlier lists come back";
    EXPECT_EQ(cantidades, QStringLiteral("|2|"));
    EXPECT_EQ(cantidad, 2);
}

TEST_F(PideSerieLoteTest, ShownTheUserCanAdjustTheLinesQuantity) {
    Stock("1", "L1", "", 3);
    Stock("1", "L2", "", 4);
    AlMostrar<FrmCargaLotesySeries>([this](FrmCargaLotesySeries& d) {
        // The stock of 3 + 4 = 7 falls short of the 10 asked. Answering vbYes to this box accepts
        // the smaller quantity.
        dialogos_->ExpectMsgBox(vbYes, QStringLiteral("Es Menor a la solicitada"));
        Pulsa(Qt::Key_F2);
        EXPECT_TRUE(d.isHidden());
    });
    double cantidad = 10;
    QString deposito = QStringLiteral(" 1 "), pares, cantidades;
    cmn_.PideSerieLote_Salidas(Tabla{}, kArt, "", cantidad, "", "", pares, cantidades, true, false, false,
                               &deposito);
    // The line's quantity is lowered to what was taken, 7.
    EXPECT_EQ(cantidad, 7);
    EXPECT_EQ(pares, "|" + Par("L1") + "|" + Par("L2") + "|" + k255 + "|");
    EXPECT_EQ(cantidades, QStringLiteral("|3|4|0|"));
    EXPECT_EQ(deposito, QStringLiteral(" 1 ")) << "a given warehouse is not written back";
}

TEST_F(PideSerieLoteTest, UnshownTheSpreadIsAcceptedOrTheEarlierChoiceKept) {
    Stock("1", "L1", "", 3);
    Stock("1", "L2", "", 4);
    // Another line of the document already takes 2 of L1.
    Tabla tabla;
    // This other line already holds 2 of the 3 in L1, so only 1 of L1 is free for the new line.
    tabla.Linea(kArt, "|" + Par("L1") + "|", "|2|");
    const struct {
        double cantidad;
        QString paresAnt, cantAnt, pares, cantidades;
        double queda;
        bool aviso;
    } casos[] = {
        {5, "", "", "|" + Par("L1") + "|" + Par("L2") + "|" + k255 + "|", "|1|4|0|", 5, false},
        {9, "|" + Par("L2") + "|", "|4|", "|" + Par("L2") + "|", "|4|", 9, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cantidad);
        if (c.aviso)
            dialogos_->ExpectMsgBox(vbOK, QStringLiteral("El Stock es Menor a la cantidad solicitada "));
        double cantidad = c.cantidad;
        QString deposito = QStringLiteral("1"), pares = "x", cantidades = "x";
        cmn_.PideSerieLote_Salidas(tabla, kArt, "", cantidad, c.paresAnt, c.cantAnt, pares, cantidades, true,
                                   false, false, &deposito, false);
        EXPECT_EQ(pares, c.pares);
        EXPECT_EQ(cantidades, c.cantidades);
        EXPECT_EQ(cantidad, c.queda);
        EXPECT_TRUE(dialogos_->AllAnswered());
    }
}

TEST_F(PideSerieLoteTest, TheChoiceReadsBackItemByItem) {
    Stock("1", "L1", "", 3);
    Stock("1", "L2", "", 4);
    double cantidad = 6;
    QString deposito = QStringLiteral("1"), pares, cantidades;
    cmn_.PideSerieLote_Salidas(Tabla{}, kArt, "", cantidad, "", "", pares, cantidades, true, false, false,
                               &deposito, false);
    QStringList leidos;
    for (int i = 1; i <= cmn_.Cantidad_Series_Lotes(pares); ++i)
        leidos << cmn_.ExtraeSerieLote(pares, i) + "=" + cmn_.ExtraeSerieLote(cantidades, i);
    // 6 is spread as 3 from L1 and the remaining 3 from L2.
    EXPECT_EQ(leidos, (QStringList{Par("L1") + "=3", Par("L2") + "=3", QString(k255) + "=0"}));
}

TEST_F(PideSerieLoteTest, AFailureIsReportedByNameAndTheDialogStillUnloaded) {
    Stock("1", "L1", "", 3);
    const struct {
        int respuesta;
        QString pares;
    } casos[] = {{vbAbort, "antes"}, {vbIgnore, "|" + Par("L1") + "|" + k255 + "|"}};
    for (const auto& c : casos) {
        dialogos_->ExpectMsgBox(c.respuesta);
        double cantidad = 2;
        QString deposito = QStringLiteral("1"), pares = "antes", cantidades = "antes";
        // No grid: the count of the other lines fails.
        cmn_.PideSerieLote_Salidas(GrillaTextos(), kArt, "", cantidad, "", "", pares, cantidades, true, false,
                                   false, &deposito, false);
        // The error box's title names the failing routine.
        EXPECT_TRUE(dialogos_->Shown().back().title.contains(QStringLiteral("PideSerieLote_Salidas")));
        EXPECT_EQ(pares, c.pares);
        // After the failure, a new Instancia has no article and quantity 0: the used dialog was
        // unloaded, not reused.
        auto& fresco = FrmCargaLotesySeries::Instancia();
        EXPECT_TRUE(fresco.Articulo.isEmpty());
        EXPECT_EQ(fresco.Cantidad, 0);
        // Unloading again makes the next case check a fresh dialog too.
        FrmCargaLotesySeries::Descarga();
    }
}

// ---- Incoming lines

TEST_F(PideSerieLoteTest, AnIncomingLinesSerialsAreTypedAndComeBackAsAList) {
    AlMostrar<FrmCargaLotesySeries>([](FrmCargaLotesySeries& d) {
        EXPECT_FALSE(d.EsConsultaDeSerieLote);
        EXPECT_TRUE(d.Deposito.isEmpty());
        EXPECT_FALSE(d.MostrarForm);
        // The earlier serials passed in the call are handed to the dialog unchanged.
        EXPECT_EQ(d.SeriesAnteriores, QStringLiteral("|S0|"));
        EXPECT_EQ(d.lblArticulo->text(), kArt);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Números de Serie (Deposito: )"));
        d.MSFlexGrid1->SetRow(1);
        d.MSFlexGrid1->SetCol(1);
        // S7 is typed into the first data cell. With quantity 2, both serials come back as S7.
        Escribe(QStringLiteral("S7"));
        Pulsa(Qt::Key_Return);
        Pulsa(Qt::Key_F2);
        EXPECT_TRUE(d.isHidden());
    });
    QString serie, lote = "viejo";
    cmn_.PideSerieLote(kArt, 2, "|S0|", "", serie, lote, true);
    EXPECT_EQ(serie, QStringLiteral("|S7|S7|"));
    // An incoming line of serials clears the lot output.
    EXPECT_TRUE(lote.isEmpty());
}

TEST_F(PideSerieLoteTest, CancellingAnIncomingLineGivesNothing) {
    AlMostrar<FrmCargaLotesySeries>(
        [](FrmCargaLotesySeries& d) { QTest::mouseClick(d.CmdCancelar, Qt::LeftButton); });
    QString serie = "viejo", lote = "viejo";
    // The earlier lot "|L0|" given in the call does not survive a cancel.
    cmn_.PideSerieLote(kArt, 2, "", "|L0|", serie, lote, false, true);
    EXPECT_TRUE(serie.isEmpty());
    EXPECT_TRUE(lote.isEmpty());
}

TEST_F(PideSerieLoteTest, AnOutgoingQuestionLeavesNothingToTheNextOne) {
    Stock("1", "L1", "", 3);
    double cantidad = 1;
    QString deposito = QStringLiteral("1"), pares, cantidades;
    cmn_.PideSerieLote_Salidas(Tabla{}, kArt, "", cantidad, "", "", pares, cantidades, true, false, false,
                               &deposito, false);
    // This outgoing question fills the shared dialog's state without showing it. The incoming
    // question below must not see any of it.
    ASSERT_FALSE(pares.isEmpty());
    AlMostrar<FrmCargaLotesySeries>([](FrmCargaLotesySeries& d) {
        EXPECT_FALSE(d.EsConsultaDeSerieLote);
        EXPECT_TRUE(d.Deposito.isEmpty());
        EXPECT_TRUE(d.Lotes.isEmpty());
        EXPECT_TRUE(d.LotesExistentes.isEmpty());
        QTest::mouseClick(d.CmdCancelar, Qt::LeftButton);
    });
    QString serie, lote;
    cmn_.PideSerieLote(kArt, 1, "", "", serie, lote, false, true);
    EXPECT_TRUE(lote.isEmpty());
}

// ---- Positions

TEST_F(PideSerieLoteTest, LeftOutFlagsAskPositionsOnly) {
    // Rows without a lot give positions only. B2 has order 2, so it is filled after A1.
    Stock("D1", "", "A1", 3, 1);
    Stock("D1", "", "B2", 10, 2);
    AlMostrar<FrmLoteyPosicion>([](FrmLoteyPosicion& d) {
        EXPECT_TRUE(d.EsPosicion);
        EXPECT_FALSE(d.EsLote);
        EXPECT_FALSE(d.EsConsultaDePosicionLote) << "no earlier choice: a spreading is proposed";
        EXPECT_FALSE(d.MostrarForm);
        EXPECT_EQ(d.lblArticulo->text(), kArt);
        EXPECT_EQ(d.IUNIDAD, QStringLiteral("UN"));
        QTest::mouseClick(d.CmdAceptar, Qt::LeftButton);
        EXPECT_TRUE(d.isHidden());
    });
    QString posicion, lote = "viejo";
    // Without the trailing flags, only positions are asked.
    cmn_.PidePosicionLote(kArt, "UN", 5, "D1", "", "", posicion, lote);
    // Items read position*quantity: 5 is spread as 3 from A1, then 2 from B2.
    EXPECT_EQ(posicion, QStringLiteral("|A1*3|B2*2|"));
    EXPECT_TRUE(lote.isEmpty());
}

TEST_F(PideSerieLoteTest, EarlierPositionsAreShownAgainAndCancelGivesNothing) {
    Stock("D1", "L1", "A1", 3, 1);
    Stock("D1", "L2", "B2", 10, 2);
    AlMostrar<FrmLoteyPosicion>([](FrmLoteyPosicion& d) {
        EXPECT_TRUE(d.EsConsultaDePosicionLote);
        EXPECT_TRUE(d.EsLote);
        EXPECT_EQ(d.PosicionesAnteriores, QStringLiteral("|B2*4|"));
        EXPECT_EQ(d.LotesAnteriores, QStringLiteral("|L2|"));
        QTest::mouseClick(d.CmdCancelar, Qt::LeftButton);
    });
    QString posicion = "|B2*4|", lote = "|L2|";
    // The same variables serve as the earlier choice and as the outputs, so the earlier choice
    // reaches the dialog before the cancel clears them.
    cmn_.PidePosicionLote(kArt, "UN", 4, "D1", posicion, lote, posicion, lote, true, true);
    EXPECT_TRUE(posicion.isEmpty());
    EXPECT_TRUE(lote.isEmpty());
}

TEST_F(PideSerieLoteTest, TwoPositionQuestionsInARowEachGetAFreshDialog) {
    Stock("D1", "L1", "A1", 3, 1);
    AlMostrar<FrmLoteyPosicion>([](FrmLoteyPosicion& d) { QTest::mouseClick(d.CmdAceptar, Qt::LeftButton); });
    QString posicion, lote;
    // With both trailing flags, the lot is asked as well, and L1 comes back beside A1.
    cmn_.PidePosicionLote(kArt, "UN", 3, "D1", "", "", posicion, lote, true, true);
    EXPECT_EQ(posicion, QStringLiteral("|A1*3|"));
    EXPECT_EQ(lote, QStringLiteral("|L1|"));

    AlMostrar<FrmLoteyPosicion>([](FrmLoteyPosicion& d) {
        // The second question, without flags, finds no lot question and no positions or lots left
        // over from the first.
        EXPECT_FALSE(d.EsLote);
        EXPECT_TRUE(d.Posiciones.isEmpty());
        EXPECT_TRUE(d.Lotes.isEmpty());
        QTest::mouseClick(d.CmdCancelar, Qt::LeftButton);
    });
    cmn_.PidePosicionLote(kArt, "UN", 3, "D1", "", "", posicion, lote);
    EXPECT_TRUE(posicion.isEmpty());
    EXPECT_TRUE(lote.isEmpty());
}

}  // namespace
}  // namespace qz::test::pide_serie_lote
