// The positions and lots dialog, used as its driver uses it (public
// variables, CargaDatos, shown modally) and typed at as a user does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "common/ConLocale.h"
#include "common/ScriptedDialogs.h"
#include "common/Teclado.h"
#include "common/TempDb.h"
#include "documents/FrmLoteyPosicion.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/QtDialogService.h"
#include "platform/controls/Toolbar.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/Dialogs.h"
#include "platform/services/LiteralesSQL.h"

namespace qz::test {
namespace {

class FrmLoteyPosicionTest : public ::testing::Test {
protected:
    // Instancia hands out one shared dialog, so every public variable and grid row from a test
    // would carry into the next; Descarga here unloads it so each test starts from a fresh
    // instance.
    ~FrmLoteyPosicionTest() override { FrmLoteyPosicion::Descarga(); }

    // A balance of article A1 in warehouse D1; an empty position is stock without position.
    static void Stock(const QString& posicion, const QString& lote, double cantidad, int orden = 1,
                      const QString& unidad = QStringLiteral("UN"),
                      const QString& articulo = QStringLiteral("A1")) {
        // CANTIDAD and CANTIDADUD both take %5, so the balance reads the same in either field; an
        // empty lot or position is written as SQL NULL rather than as an empty text.
        gConexion().EjecutarSQL(
            QStringLiteral(
                "INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDARTICULO, IDDEPOSITO, NROLOTE, IDPOSICION, "
                "CANTIDAD, CANTIDADUD, IDUNIDADBASE) VALUES ('RE', '1', %1, %2, %3, %4, %5, %5, %6)")
                .arg(CodigoSQL(articulo, 25), CodigoSQL(QStringLiteral("D1"), 4),
                     lote.isEmpty() ? QStringLiteral("NULL") : TextoSQL(lote),
                     posicion.isEmpty() ? QStringLiteral("NULL") : TextoSQL(posicion), NumeroSQL(cantidad),
                     CodigoSQL(unidad, 4)));
        // Only positioned stock is recorded in ma_posiciones, with its order; INSERT OR IGNORE
        // lets a later balance on a position already recorded, such as B2 with both L1 and L2, go
        // through without the statement failing.
        if (posicion.isEmpty()) return;
        gConexion().EjecutarSQL(
            QStringLiteral("INSERT OR IGNORE INTO ma_posiciones VALUES (%1, %2, %3)")
                .arg(CodigoSQL(QStringLiteral("D1"), 4), TextoSQL(posicion), NumeroSQL(orden)));
    }

    // Sets the fields the driver fills before CargaDatos: warehouse D1, article A1, unit UN,
    // positions always on, lots as asked. It returns the shared instance, so anything a test set
    // earlier stays until Descarga.
    static FrmLoteyPosicion& Pregunta(bool lote, double cantidad) {
        auto& f = FrmLoteyPosicion::Instancia();
        f.Deposito = QStringLiteral("D1");
        f.Articulo = QStringLiteral("A1");
        f.IUNIDAD = QStringLiteral("UN");
        f.EsPosicion = true;
        f.EsLote = lote;
        f.Cantidad1 = cantidad;
        return f;
    }
    // The scripted handler must be registered before ShowModal, which hands it the dialog. It
    // shows and activates the dialog, puts the focus on the grid and runs the user's steps. The
    // dialog's result then becomes the modal's return value.
    void Muestra(FrmLoteyPosicion& f, const std::function<void(FrmLoteyPosicion&)>& usuario) {
        dialogos_->ExpectModal([&](QDialog& d) {
            d.show();
            d.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            f.MSFlexGrid1->setFocus();
            usuario(f);
            return d.result();
        });
        ShowModal(f);
    }
    // Reads the data rows only: row 0 holds the headings, so a grid of Rows() == 1 gives an empty
    // list.
    static QStringList Columna(const FrmLoteyPosicion& f, int col) {
        QStringList v;
        for (int r = 1; r < f.MSFlexGrid1->Rows(); ++r) v << f.MSFlexGrid1->TextMatrix(r, col);
        return v;
    }
    // Moves the grid's current cell, as a user's click would, so the next keystroke or toolbar
    // call acts on that row and column.
    static void VeA(FrmLoteyPosicion& f, int row, int col) {
        f.MSFlexGrid1->SetRow(row);
        f.MSFlexGrid1->SetCol(col);
    }

    ProgramDb db_;
    ScopedDialogs dialogos_;
};

// With no stock the grid holds only its heading row. Aceptar compares a sum of 0 with the 5 asked
// for, shows the message and keeps the dialog open. Cancelar then leaves Posiciones empty.
TEST_F(FrmLoteyPosicionTest, NoStockShowsHeadingsAndAceptarIsRefused) {
    auto& f = Pregunta(true, 5);
    f.CargaDatos();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Posiciones y Lotes (Deposito: D1)"));
    EXPECT_EQ(f.MSFlexGrid1->Rows(), 1);
    EXPECT_EQ(f.MSFlexGrid1->TextMatrix(0, 1), QStringLiteral("LOTE"));
    Muestra(f, [&](FrmLoteyPosicion& d) {
        dialogos_->ExpectMsgBox(
            vbOK, QStringLiteral("La suma de cantidades informadas es Menor a la cantidad solicitada "));
        QTest::mouseClick(d.CmdAceptar, Qt::LeftButton);
        EXPECT_FALSE(d.isHidden());
        QTest::mouseClick(d.CmdCancelar, Qt::LeftButton);
    });
    EXPECT_TRUE(f.Posiciones.isEmpty());
}

// Column 4 is the proposed quantity and column 3 the available. With 5 asked over A1 (3) and B2
// (10), A1 takes all 3 and B2 the remaining 2, and the warehouse row gets 0. With only A1, all 7
// are proposed on it even above its 3.
TEST_F(FrmLoteyPosicionTest, TheProposalSpreadsOverThePositionsAndTheWarehouse) {
    const struct {
        double deposito;
        bool conDeposito;
        double cantidad;
        QStringList cant, disponible;
    } casos[] = {
        {0, false, 7, {"7"}, {"3"}},
        {0, true, 5, {"3", "2", "0"}, {"3", "10", "0"}},
        // A negative balance without position is shown, but nothing is proposed from it.
        {-4, true, 14, {"3", "10", "0"}, {"3", "10", "-4"}},
    };
    for (const auto& c : casos) {
        // Clears the balances so each case sees only its own rows.
        gConexion().EjecutarSQL(QStringLiteral("DELETE FROM V_MV_STOCK"));
        Stock(QStringLiteral("A1"), {}, 3, 1);
        // The first case, asking for 7, is the one run without B2.
        if (c.cantidad != 7) Stock(QStringLiteral("B2"), {}, 10, 2);
        if (c.conDeposito) Stock({}, {}, c.deposito);
        auto& f = Pregunta(false, c.cantidad);
        f.CargaDatos();
        EXPECT_EQ(Columna(f, 4), c.cant);
        EXPECT_EQ(Columna(f, 3), c.disponible);
        // After the proposal the cursor rests on the last row, in the quantity column.
        EXPECT_EQ(f.MSFlexGrid1->Row(), f.MSFlexGrid1->Rows() - 1);
        EXPECT_EQ(f.MSFlexGrid1->Col(), 4);
        if (c.conDeposito) {
            EXPECT_EQ(f.MSFlexGrid1->TextMatrix(f.MSFlexGrid1->Rows() - 1, 0), QStringLiteral("DEPOSITO D1"));
        }
        FrmLoteyPosicion::Descarga();
    }
}

// Under a comma separator both the shown balances and the text of Posiciones use the comma; 3.5 is
// spread as A1 2.5 (all of it) and B2 1.
TEST_F(FrmLoteyPosicionTest, UnderACommaSeparatorTheSpreadReadsItsOwnBalances) {
    const ConLocale coma(QLocale(QLocale::Spanish, QLocale::Argentina));
    Stock(QStringLiteral("A1"), {}, 2.5, 1);
    Stock(QStringLiteral("B2"), {}, 4, 2);
    auto& f = Pregunta(false, 3.5);
    f.CargaDatos();
    EXPECT_EQ(Columna(f, 3), (QStringList{"2,5", "4"}));
    EXPECT_EQ(Columna(f, 4), (QStringList{"2,5", "1"}));
    f.CmdAceptar_Click();
    EXPECT_EQ(f.Posiciones, QStringLiteral("|A1*2,5|B2*1|"));
}

// Decimal quantities that add up to the line's quantity pass the total check,
// whatever binary rounding their sum carries (0.1 + 0.2 against 0.3).
TEST_F(FrmLoteyPosicionTest, DecimalQuantitiesThatAddUpAreAccepted) {
    // 0.3 asked: A1 gives its 0.1 and B2 the remaining 0.2, not its whole 0.25.
    Stock(QStringLiteral("A1"), {}, 0.1, 1);
    Stock(QStringLiteral("B2"), {}, 0.25, 2);
    auto& f = Pregunta(false, 0.3);
    f.CargaDatos();
    EXPECT_EQ(Columna(f, 4), (QStringList{"0.1", "0.2"}));
    f.CmdAceptar_Click();
    // No message means the sum passed the total check. Cantidad1 keeps the 0.3 asked for.
    EXPECT_TRUE(dialogos_->Shown().empty());
    EXPECT_EQ(f.Posiciones, QStringLiteral("|A1*0.1|B2*0.2|"));
    EXPECT_EQ(f.Cantidad1, 0.3);
}

// 0.1 and 0.7 cover 0.8: the rounding left over by their binary sum is not
// proposed on the next row as a tiny quantity.
TEST_F(FrmLoteyPosicionTest, APositionThatCompletesTheQuantityEndsTheProposal) {
    Stock(QStringLiteral("A1"), {}, 0.1, 1);
    Stock(QStringLiteral("B2"), {}, 0.7, 2);
    Stock(QStringLiteral("C3"), {}, 5, 3);
    auto& f = Pregunta(false, 0.8);
    f.CargaDatos();
    // C3's quantity stays blank, and a blank row is left out of Posiciones.
    EXPECT_EQ(Columna(f, 4), (QStringList{"0.1", "0.7", ""}));
    f.CmdAceptar_Click();
    EXPECT_EQ(f.Posiciones, QStringLiteral("|A1*0.1|B2*0.7|"));
}

// An article code with an apostrophe stays inside its literal in the three stock queries.
TEST_F(FrmLoteyPosicionTest, AnApostropheInTheArticleCodeIsQuoted) {
    // The same code goes both to the lot balance on A1 and to the balance without position, so the
    // grid lists A1 and the warehouse row; 4 asked gives 3 on A1 and 1 on the warehouse.
    const QString codigo = QStringLiteral("O'RING");
    Stock(QStringLiteral("A1"), QStringLiteral("L1"), 3, 1, QStringLiteral("UN"), codigo);
    Stock({}, {}, 2, 1, QStringLiteral("UN"), codigo);
    auto& f = Pregunta(true, 4);
    f.Articulo = codigo;
    f.CargaDatos();
    EXPECT_EQ(Columna(f, 0), (QStringList{"A1", "DEPOSITO D1"}));
    EXPECT_EQ(Columna(f, 4), (QStringList{"3", "1"}));
}

// In a query with no quantity the positioned row starts at "0" in lot mode and blank otherwise;
// the warehouse row starts at "0" in both modes. The lot column is hidden (width 0) only without
// lots.
TEST_F(FrmLoteyPosicionTest, StartValuesFollowTheModeAndNothingChosenGivesABar) {
    Stock(QStringLiteral("A1"), QStringLiteral("L1"), 3);
    Stock({}, {}, 2);
    for (bool lote : {false, true}) {
        auto& f = Pregunta(lote, 0);
        f.EsConsultaDePosicionLote = true;
        f.CargaDatos();
        EXPECT_EQ(Columna(f, 4), (QStringList{lote ? "0" : "", "0"}));
        EXPECT_EQ(f.MSFlexGrid1->ColWidth(1) == 0, !lote);
        f.CmdAceptar_Click();
        // With nothing chosen Posiciones is a lone bar, and Lotes is too in lot mode; without lots
        // Lotes stays empty.
        EXPECT_EQ(f.Posiciones, QStringLiteral("|"));
        EXPECT_EQ(f.Lotes, lote ? QStringLiteral("|") : QString());
        FrmLoteyPosicion::Descarga();
    }
}

// Widths go by the count of letters; a heading of letters wider than an "X"
// ("UNIDAD") is still read whole, with the cell's margins.
TEST_F(FrmLoteyPosicionTest, EveryHeadingAndValueFitsItsColumn) {
    Stock(QStringLiteral("A-01-02"), QStringLiteral("L1"), 1);
    for (bool lote : {false, true}) {
        auto& f = Pregunta(lote, 1);
        f.CargaDatos();
        const FlexGrid& g = *f.MSFlexGrid1;
        for (int c = 0; c < g.Cols(); ++c) {
            if (g.ColWidth(c) == 0) continue;
            // The test takes ColWidth / 15 as pixels and allows 6 of them for the cell's margins
            // around the text.
            for (int r = 0; r < g.Rows(); ++r)
                EXPECT_LE(g.fontMetrics().horizontalAdvance(g.TextMatrix(r, c)) + 6, g.ColWidth(c) / 15)
                    << g.TextMatrix(r, c).toStdString();
        }
        FrmLoteyPosicion::Descarga();
    }
}

// The earlier lists pair by place: A1/L1 2, B2/L2 3, and a blank position with a blank lot, the
// warehouse, 1. Rows come by position order, then lot. The B2/L1 row, never chosen, shows 0.
TEST_F(FrmLoteyPosicionTest, EarlierChoicesAreReMarked) {
    Stock(QStringLiteral("A1"), QStringLiteral("L1"), 5, 1);
    Stock(QStringLiteral("B2"), QStringLiteral("L2"), 5, 2);
    Stock(QStringLiteral("B2"), QStringLiteral("L1"), 5, 2);
    Stock({}, {}, 9);
    auto& f = Pregunta(true, 6);
    f.EsConsultaDePosicionLote = true;
    f.PosicionesAnteriores = QStringLiteral("|A1*2|B2*3|*1|");
    f.LotesAnteriores = QStringLiteral("|L1|L2||");
    f.CargaDatos();
    EXPECT_EQ(Columna(f, 0), (QStringList{"A1", "B2", "B2", "DEPOSITO D1"}));
    EXPECT_EQ(Columna(f, 1), (QStringList{"L1", "L1", "L2", ""}));
    EXPECT_EQ(Columna(f, 4), (QStringList{"2", "0", "3", "1"}));
    // Aceptar writes back the same two lists it was given.
    f.CmdAceptar_Click();
    EXPECT_EQ(f.Posiciones, QStringLiteral("|A1*2|B2*3|*1|"));
    EXPECT_EQ(f.Lotes, QStringLiteral("|L1|L2||"));
}

// A1 has 3 available: -1 fails the below-zero check and 4 fails the availability check. Both are
// raised on leaving the cell with Down, and the field is left marked in error.
TEST_F(FrmLoteyPosicionTest, TypedQuantitiesAreCheckedAgainstTheAvailable) {
    Stock(QStringLiteral("A1"), {}, 3, 1);
    Stock(QStringLiteral("B2"), {}, 10, 2);
    for (const char* texto : {"-1", "4"}) {
        auto& f = Pregunta(false, 5);
        f.CargaDatos();
        Muestra(f, [&](FrmLoteyPosicion& d) {
            VeA(d, 1, 4);
            Escribe(QString::fromLatin1(texto));
            dialogos_->ExpectMsgBox(
                vbOK, QString::fromLatin1(texto[0] == '-' ? "La Cantidad no puede ser Menor a Cero"
                                                          : "No hay disponible para esa posicion"));
            Pulsa(Qt::Key_Down);
            EXPECT_TRUE(d.HayErrorCampo());
            QTest::mouseClick(d.CmdCancelar, Qt::LeftButton);
        });
        FrmLoteyPosicion::Descarga();
    }
}

// Enter on row 1 moves down to row 2 in the same column; on the last row it adds no row and gives
// the focus to Aceptar, and Space then presses it.
TEST_F(FrmLoteyPosicionTest, EnterOnTheLastQuantityGivesTheFocusToAceptar) {
    Stock(QStringLiteral("A1"), QStringLiteral("L1"), 3, 1);
    Stock(QStringLiteral("B2"), QStringLiteral("L2"), 10, 2);
    auto& f = Pregunta(true, 5);
    f.CargaDatos();
    Muestra(f, [&](FrmLoteyPosicion& d) {
        VeA(d, 1, 4);
        Escribe(QStringLiteral("1"));
        Pulsa(Qt::Key_Return);
        EXPECT_EQ(d.MSFlexGrid1->Row(), 2);
        EXPECT_EQ(d.MSFlexGrid1->Col(), 4);
        Escribe(QStringLiteral("4"));
        Pulsa(Qt::Key_Return);  // the last row: no row is added, Aceptar is next
        EXPECT_EQ(d.MSFlexGrid1->Rows(), 3);
        EXPECT_EQ(QApplication::focusWidget(), d.CmdAceptar);
        Pulsa(Qt::Key_Space);
        EXPECT_TRUE(d.isHidden());
    });
    EXPECT_EQ(f.Posiciones, QStringLiteral("|A1*1|B2*4|"));
    EXPECT_EQ(f.Lotes, QStringLiteral("|L1|L2|"));
}

// Aceptar clicked while a quantity is still being typed: the typed quantity counts.
TEST_F(FrmLoteyPosicionTest, AceptarTakesTheQuantityStillBeingTyped) {
    // The 4 typed into row 2 is never committed by a key, yet Aceptar counts it: 1 + 4 reaches the
    // 5 asked and the dialog closes.
    Stock(QStringLiteral("A1"), {}, 3, 1);
    Stock(QStringLiteral("B2"), {}, 10, 2);
    auto& f = Pregunta(false, 5);
    f.CargaDatos();
    Muestra(f, [&](FrmLoteyPosicion& d) {
        VeA(d, 1, 4);
        Escribe(QStringLiteral("1"));
        Pulsa(Qt::Key_Return);
        Escribe(QStringLiteral("4"));
        QTest::mouseClick(d.CmdAceptar, Qt::LeftButton);
        EXPECT_TRUE(d.isHidden());
    });
    EXPECT_EQ(f.Posiciones, QStringLiteral("|A1*1|B2*4|"));
}

// Button 2 acts only when the cursor is in the quantity column. From row 3 it zeroes rows 4 and 5
// and keeps row 3. Button 3 proposes again, 1 on each position, and leaves the cursor on the last
// row.
TEST_F(FrmLoteyPosicionTest, ToolbarTwoZeroesTheRowsBelowOnlyOnTheQuantityColumn) {
    for (int i = 1; i <= 5; ++i) Stock(QStringLiteral("P%1").arg(i), {}, 1, i);
    auto& f = Pregunta(false, 5);
    f.CargaDatos();
    ASSERT_EQ(f.Toolbar1->ButtonCount(), 3);
    EXPECT_EQ(f.Toolbar1->ToolTipText(3), QStringLiteral("Proponer Automaticamente"));
    VeA(f, 3, 3);
    f.Toolbar1_ButtonClick(2);
    EXPECT_EQ(Columna(f, 4), (QStringList{"1", "1", "1", "1", "1"}));
    VeA(f, 3, 4);
    f.Toolbar1_ButtonClick(2);
    EXPECT_EQ(Columna(f, 4), (QStringList{"1", "1", "1", "0", "0"}));
    f.Toolbar1_ButtonClick(3);
    EXPECT_EQ(Columna(f, 4), (QStringList{"1", "1", "1", "1", "1"}));
    EXPECT_EQ(f.MSFlexGrid1->Row(), 5);
}

// With one CJ equal to 12 UN, the 24 UN in stock are shown as 24 / 12 = 2 in the line's unit, CJ.
TEST_F(FrmLoteyPosicionTest, BalancesAreConvertedIntoTheLinesUnit) {
    Stock(QStringLiteral("A1"), {}, 24);
    gConexion().EjecutarSQL(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, "
                                           "COEFICIENTE) VALUES (%1, %2, %3, 12)")
                                .arg(CodigoSQL(QStringLiteral("A1"), 25), CodigoSQL(QStringLiteral("UN"), 4),
                                     CodigoSQL(QStringLiteral("CJ"), 4)));
    auto& f = Pregunta(false, 1);
    f.IUNIDAD = QStringLiteral("CJ");
    f.CargaDatos();
    EXPECT_EQ(Columna(f, 3), (QStringList{"2"}));
    EXPECT_EQ(Columna(f, 2), (QStringList{"CJ"}));
}

}  // namespace
}  // namespace qz::test
