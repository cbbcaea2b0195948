// The incident window: loading on first access, the new-entry state, the
// maintenance block, the lists, the status choice and the keys.
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "PruebaNovedades.h"
#include "common/Teclado.h"
#include "platform/controls/CampoVariasLineas.h"
#include "platform/controls/ControlVb.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/Toolbar.h"

namespace qz::test {
namespace {

using NovedadesTest = PruebaNovedades;

// Setting public members of the window must not load it; the first call to `Campo` does, using the
// members set so far. That is why `HsActuales` is enabled: a `CodigoMant` was already set.
TEST_F(NovedadesTest, SettingMembersLoadsNothingTheFirstAccessToAControlLoadsWithThem) {
    f->Id = QStringLiteral("0");
    f->CodigoMant = QStringLiteral("CMP-001");
    f->HsActuales = 5;
    EXPECT_FALSE(f->Cargado());
    EXPECT_EQ(Campo("CodigoMant").Text(), "CMP-001");
    EXPECT_TRUE(f->Cargado());
    EXPECT_TRUE(Campo("HsActuales").isEnabled());
}

// The dialog service must get the window before it loads, so `Cargado()` is still false inside the
// callback; only `show()` loads it.
TEST_F(NovedadesTest, ShowingModallyThroughTheDialogServiceLoadsTheWindowFirst) {
    bool cargada = false;
    dialogos->ExpectModal([&](QDialog& d) {
        cargada = static_cast<FrmNovedades&>(d).Cargado();
        return int(QDialog::Rejected);
    });
    Dialogs().ShowModal(*f);
    EXPECT_FALSE(cargada) << "the service got the window before it was shown";
    f->show();
    EXPECT_TRUE(f->Cargado());
}

// The date, time and number come from the fixture's data; the number box is read-only, and every
// label that depends on a choice shows "..." until one is made.
TEST_F(NovedadesTest, ANewEntryStartsWithTodayTheNextNumberAndNothingAssigned) {
    ControlesNovedades& c = f->Controles();
    EXPECT_EQ(Campo("Fecha").Text(), "15/05/2024");
    EXPECT_EQ(Campo("Hora").Text(), "10:20:30");
    EXPECT_EQ(Campo("Numero").Text(), "2") << "the demo unit holds incident 1";
    EXPECT_FALSE(Campo("Numero").isEnabled());
    EXPECT_EQ(c.cboUsuarios->currentText(), "");
    EXPECT_EQ(c.LblCuenta->text(), "...");
    EXPECT_EQ(c.lblTarea->text(), "...");
    EXPECT_EQ(c.lblEstado->text(), "...");
    EXPECT_TRUE(c.optPri2->isChecked());
    EXPECT_TRUE(c.optPri4->isHidden());
    EXPECT_EQ(c.lblTimer->text(), "00:00:00");
    EXPECT_FALSE(FrmNovedades::Boton(*c.TbarTimer, "Stop")->isEnabled());
    EXPECT_FALSE(FrmNovedades::Boton(*c.TbarTimer, "Pausa")->isEnabled());
    EXPECT_EQ(f->windowTitle(), "Novedades");
}

// `filas` is SQL run on an emptied table (skipped when empty); `esperado` is the number the window
// must offer.
struct CasoNumero {
    const char* filas;
    const char* esperado;
};

class NumeroNovedadTest : public PruebaNovedades, public ::testing::WithParamInterface<CasoNumero> {};

TEST_P(NumeroNovedadTest, TheNumberIsTheUnitsHighestPlusOne) {
    gConexion().EjecutarSQL(QStringLiteral("DELETE FROM MV_AGENDANOVEDADES"));
    if (*GetParam().filas) gConexion().EjecutarSQL(QString::fromLatin1(GetParam().filas));
    EXPECT_EQ(f->UltimoEvento(), GetParam().esperado);
    EXPECT_EQ(Campo("Numero").Text(), GetParam().esperado);
}

// Only the window's unit counts. With rows 4 and 9 in unit '   1' and 20 in unit '   2' the answer
// is 9 + 1 = 10. With rows only in '   2', the window's unit has none, so it gets 1.
INSTANTIATE_TEST_SUITE_P(
    Casos, NumeroNovedadTest,
    ::testing::Values(
        CasoNumero{"", "1"},
        CasoNumero{"INSERT INTO MV_AGENDANOVEDADES (Numero, Unegocio) VALUES (4, '   1'), (9, '   1'), "
                   "(20, '   2')",
                   "10"},
        CasoNumero{"INSERT INTO MV_AGENDANOVEDADES (Numero, Unegocio) VALUES (7, '   2')", "1"}));

// Once the equipment is found, its row wins over the members the caller set: 999 and "1" become
// 180 and 40. The special counters come from the UPDATE above. The detail box shrinks to 1800
// twips to make room for the block.
TEST_F(NovedadesTest, AKnownEquipmentShowsItsRowsCountersAndAccountWhateverTheCallerSet) {
    gConexion().EjecutarSQL(QStringLiteral(
        "UPDATE V_MA_MANTENIMIENTOS SET HsMantenimientoEsp = 1000, FhUltimoMantenimientoEsp = '02/01/2024' "
        "WHERE Codigo = 'CMP-001'"));
    f->CodigoMant = QStringLiteral("CMP-001");
    f->HsActuales = 999;
    f->HsSemanales = QStringLiteral("1");
    EXPECT_EQ(Campo("HsActuales").Text(), "180");
    EXPECT_EQ(Campo("HsSemanales").Text(), "40");
    EXPECT_EQ(Campo("HsMantenimiento").Text(), "250");
    EXPECT_EQ(Campo("FhUltimoMantenimiento").Text(), "10/01/2024");
    EXPECT_EQ(Campo("HsMantenimientoEsp").Text(), "1000");
    EXPECT_EQ(Campo("FhUltimoMantenimientoEsp").Text(), "02/01/2024");
    EXPECT_EQ(Campo("Cuenta").Text(), "000001");
    EXPECT_EQ(Campo("CodigoMant").Text(), "CMP-001");
    for (const char* c :
         {"HsActuales", "HsMantenimiento", "HsSemanales", "FhProximoMantenimiento", "FhUltimoMantenimiento",
          "CodigoMant", "HsMantenimientoEsp", "FhUltimoMantenimientoEsp"})
        EXPECT_TRUE(Campo(c).isEnabled()) << c;
    EXPECT_EQ(Campo("Detalle").height(), TwipsAPixelesY(1800, *f));
}

// For a code with no row, the caller's values stay as they were, and fields only the row could
// fill, such as `HsMantenimiento`, stay empty.
TEST_F(NovedadesTest, AnUnknownEquipmentKeepsTheCallersCounters) {
    f->CodigoMant = QStringLiteral("NO-EXISTE");
    f->HsActuales = 999;
    f->FhUltimoMantenimiento = QStringLiteral("01/02/2024");
    EXPECT_EQ(Campo("HsActuales").Text(), "999");
    EXPECT_EQ(Campo("FhUltimoMantenimiento").Text(), "01/02/2024");
    EXPECT_EQ(Campo("HsMantenimiento").Text(), "");
}

// With no code the counters are disabled and cleared, even the 999 the caller set. The detail
// grows to 2640 twips, which covers the block's area.
TEST_F(NovedadesTest, WithoutEquipmentTheCountersAreDisabledAndTheDetailCoversTheBlock) {
    f->HsActuales = 999;
    for (const char* c :
         {"HsActuales", "HsMantenimiento", "HsSemanales", "FhProximoMantenimiento", "FhUltimoMantenimiento"})
        EXPECT_FALSE(Campo(c).isEnabled()) << c;
    EXPECT_EQ(Campo("HsActuales").Text(), "");
    QWidget& bloque = *f->Controles().BloqueMantenimiento;
    EXPECT_GE(Campo("Detalle").geometry().bottom(), bloque.geometry().bottom());
    EXPECT_EQ(Campo("Detalle").height(), TwipsAPixelesY(2640, *f));
}

// With an equipment the detail is 1800 high and the block under it shows each
// of its boxes whole.
TEST_F(NovedadesTest, WithAnEquipmentTheBlockShowsItsBoxesWhole) {
    // `QRect::bottom()` is y + height − 1, so bottom() + 1 puts the block on the first pixel row
    // right under the detail. Each box must fit inside the block and be no shorter than its
    // minimum size hint.
    f->CodigoMant = QStringLiteral("CMP-001");
    Abre();
    EXPECT_EQ(Campo("Detalle").height(), TwipsAPixelesY(1800, *f));
    QWidget& bloque = *f->Controles().BloqueMantenimiento;
    EXPECT_EQ(bloque.y(), Campo("Detalle").geometry().bottom() + 1);
    for (const char* c : {"CodigoMant", "FhUltimoMantenimiento", "HsActuales", "HsMantenimiento",
                          "HsSemanales", "FhProximoMantenimiento", "FhUltimoMantenimientoEsp",
                          "HsMantenimientoEsp", "FhProximoMantenimientoEsp"}) {
        CampoTexto& caja = Campo(c);
        EXPECT_TRUE(bloque.rect().contains(caja.geometry())) << c;
        EXPECT_GE(caja.height(), caja.minimumSizeHint().height()) << c;
    }
}

// `ObligatorioMantenimiento` alone enables the block, with no `CodigoMant` set.
TEST_F(NovedadesTest, RequiredEquipmentMakesTheBlockActiveWithoutACode) {
    f->ObligatorioMantenimiento = true;
    EXPECT_TRUE(Campo("HsActuales").isEnabled());
    EXPECT_TRUE(Campo("FhUltimoMantenimiento").isEnabled());
}

// The list starts with an empty item so that nobody is assigned by default; the users follow.
TEST_F(NovedadesTest, TheUsersAreListedWithoutGroupsAfterABlankItem) {
    QComboBox& c = *f->Controles().cboUsuarios;
    ASSERT_EQ(c.count(), 3);
    EXPECT_EQ(c.itemText(0), "");
    EXPECT_EQ(c.itemText(1), "demo");
    EXPECT_EQ(c.itemText(2), "tecnico");
}

// The longest status, in bold, is not cut: its column and the grid's view hold it.
TEST_F(NovedadesTest, EveryStatusShowsWhole) {
    Abre();
    FlexGrid& g = *f->Controles().MSFlexGrid1;
    const QFontMetrics fm(g.font());
    ASSERT_TRUE(g.font().bold());
    for (int r = 0; r < g.Rows(); ++r) {
        const int texto = fm.horizontalAdvance(g.TextMatrix(r, 0));
        EXPECT_GE(TwipsAPixelesX(g.ColWidth(0), g), texto + 6) << g.TextMatrix(r, 0).toStdString();
        EXPECT_GE(g.viewport()->width(), texto + 6) << g.TextMatrix(r, 0).toStdString();
    }
    // The grid must lie wholly inside the window, and the detail's area must end to the left of
    // the grid, so the wider list does not overlap it.
    EXPECT_TRUE(f->rect().contains(QRect(g.mapTo(f.get(), QPoint(0, 0)), g.size())));
    // The wider list leaves the detail with its block whole beside it.
    QWidget& area = *Campo("Detalle").parentWidget();
    EXPECT_LT(area.mapTo(f.get(), QPoint(area.width() - 1, 0)).x(), g.mapTo(f.get(), QPoint(0, 0)).x());
}

// The rows are ordered by description, not by code: "En curso" (0002) comes before "Pendiente"
// (0001). Row 0's background colour is checked as stored.
TEST_F(NovedadesTest, TheStatusesAreListedByDescriptionInTheirColours) {
    FlexGrid& g = *f->Controles().MSFlexGrid1;
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(0, 0), "0002 - En curso");
    EXPECT_EQ(g.TextMatrix(3, 0), "0001 - Pendiente");
    g.SetRow(0);
    EXPECT_EQ(g.CellBackColor(), 33023);
    EXPECT_TRUE(g.font().bold());
}

// Clicking a grid with no rows must clear both the code and its label rather than keep the "0001"
// typed earlier.
TEST_F(NovedadesTest, NoStatusesLeaveAnEmptyGridWhoseClickEmptiesTheStatus) {
    gConexion().EjecutarSQL(QStringLiteral("DELETE FROM V_TA_STATUS"));
    Campo("CodigoEstado").SetText(QStringLiteral("0001"));
    EXPECT_EQ(f->Controles().MSFlexGrid1->Rows(), 0);
    f->MSFlexGrid1_Click();
    EXPECT_EQ(Campo("CodigoEstado").Text(), "");
    EXPECT_EQ(f->Controles().lblEstado->text(), "");
}

// A click takes row 2 (0004 Finalizada), and Enter on the focused grid takes row 0 (0002 En
// curso). Neither choice shows a box.
TEST_F(NovedadesTest, AStatusIsChosenByClickOrEnterWithoutACheck) {
    Abre();
    FlexGrid& g = *f->Controles().MSFlexGrid1;
    g.SetRow(2);
    f->MSFlexGrid1_Click();
    EXPECT_EQ(Campo("CodigoEstado").Text(), "0004");
    EXPECT_EQ(f->Controles().lblEstado->text(), "Finalizada");
    g.SetFocus();
    g.SetRow(0);
    Pulsa(Qt::Key_Return);
    EXPECT_EQ(Campo("CodigoEstado").Text(), "0002");
    EXPECT_EQ(f->Controles().lblEstado->text(), "En curso");
    EXPECT_TRUE(dialogos->Shown().empty());
}

// "Consultar" follows the focus: it is on in `Cuenta` and off in `Hora` and `Detalle`.
TEST_F(NovedadesTest, ConsultarIsEnabledOnlyInABoxWithALookup) {
    Abre();
    QToolButton& consultar = *FrmNovedades::Boton(*f->Controles().TBar, "Consultar");
    Campo("Cuenta").SetFocus();
    EXPECT_TRUE(consultar.isEnabled());
    Campo("Hora").SetFocus();
    EXPECT_FALSE(consultar.isEnabled());
    Campo("Detalle").SetFocus();
    EXPECT_FALSE(consultar.isEnabled());
}

// In the status box, F5 fills the label and moves the focus to the grid; in `Hora` the focus stays
// and no box appears.
TEST_F(NovedadesTest, F5InTheStatusBoxChecksItAndMovesOnInTheHourBoxItDoesNothing) {
    Abre();
    Campo("CodigoEstado").SetFocus();
    Campo("CodigoEstado").SetText(QStringLiteral("0002"));
    Pulsa(Qt::Key_F5);
    EXPECT_EQ(f->Controles().lblEstado->text(), "En curso");
    EXPECT_EQ(QApplication::focusWidget(), f->Controles().MSFlexGrid1);
    Campo("Hora").SetFocus();
    Pulsa(Qt::Key_F5);
    EXPECT_TRUE(Campo("Hora").hasFocus());
    EXPECT_TRUE(dialogos->Shown().empty());
}

// Enter checks each box before it moves on: "0004" fills the task label. The window staying
// visible shows that Enter pressed none of its buttons.
TEST_F(NovedadesTest, EnterChecksTheBoxAndFollowsTheFocusOrder) {
    Abre();
    EXPECT_TRUE(Campo("Fecha").hasFocus());
    Pulsa(Qt::Key_Return);
    EXPECT_TRUE(Campo("Hora").hasFocus());
    Pulsa(Qt::Key_Return);
    EXPECT_TRUE(Campo("Cuenta").hasFocus());
    Escribe(QStringLiteral("000002"));
    Pulsa(Qt::Key_Return);
    EXPECT_TRUE(Campo("IdTarea").hasFocus());
    Escribe(QStringLiteral("0004"));
    Pulsa(Qt::Key_Return);
    EXPECT_EQ(f->Controles().lblTarea->text(), "Atención de reclamo");
    EXPECT_TRUE(Campo("Detalle").hasFocus());
    EXPECT_TRUE(f->isVisible()) << "Enter pressed no button of the window";
}

// In the multi-line detail, Enter inserts "\n" and keeps the focus instead of moving on.
TEST_F(NovedadesTest, EnterInTheDetailIsALineBreakAndChecksNothing) {
    Abre();
    Campo("Detalle").SetFocus();
    Escribe(QStringLiteral("uno"));
    Pulsa(Qt::Key_Return);
    Escribe(QStringLiteral("dos"));
    EXPECT_EQ(Campo("Detalle").Text(), "uno\ndos");
    EXPECT_TRUE(Campo("Detalle").hasFocus());
}

// With nothing typed, both ways out close the window without a question.
TEST_F(NovedadesTest, EscapeAndSalirCloseTheWindow) {
    Abre();
    Pulsa(Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    Abre();
    f->TBar_ButtonClick(QStringLiteral("SALIR"));
    EXPECT_FALSE(f->isVisible());
}

// Escape or "Salir" on a typed entry asks the house question, No the default;
// No keeps the window and what was typed, Yes drops it.
struct SalidaConEntrada {
    // true closes with Escape, false with the "Salir" toolbar button.
    bool escape;  // else the "Salir" button
    int respuesta;
    bool sigueAbierta;
};
class AbandonoNovedadTest : public PruebaNovedades, public ::testing::WithParamInterface<SalidaConEntrada> {};

// Only typing in the detail makes the entry count as typed, which is what triggers the question.
TEST_P(AbandonoNovedadTest, ATypedEntryIsDroppedOnlyAfterTheQuestion) {
    Abre();
    Campo("Detalle").SetFocus();
    Escribe(QStringLiteral("Ruido en el motor"));
    dialogos->ExpectMsgBox(GetParam().respuesta,
                           QStringLiteral("¿Realmente desea abandonar la carga de datos?"));
    if (GetParam().escape)
        Pulsa(Qt::Key_Escape);
    else
        f->TBar_ButtonClick(QStringLiteral("Salir"));
    EXPECT_TRUE(dialogos->AllAnswered());
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown()[0].title, QStringLiteral("Aviso al Operador"));
    // The question must carry this icon, only Yes and No, and No as the default button.
    EXPECT_EQ(dialogos->Shown()[0].style, vbQuestion | vbYesNo | vbDefaultButton2);
    EXPECT_EQ(f->isVisible(), GetParam().sigueAbierta);
    if (GetParam().sigueAbierta) {
        EXPECT_EQ(Campo("Detalle").Text(), "Ruido en el motor");
    }
}

// Every pairing of the two ways out with the two answers: No always keeps the window open, Yes
// always closes it.
INSTANTIATE_TEST_SUITE_P(Salidas, AbandonoNovedadTest,
                         ::testing::Values(SalidaConEntrada{true, vbNo, true},
                                           SalidaConEntrada{true, vbYes, false},
                                           SalidaConEntrada{false, vbNo, true},
                                           SalidaConEntrada{false, vbYes, false}));

// What the caller writes into the boxes before showing the window is no typing.
TEST_F(NovedadesTest, EscapeOnAnUntouchedEntryWrittenByTheCallerClosesWithoutAsking) {
    // `SetText` before the window is shown counts as set by the caller, so the window closes with
    // no question.
    f->CodigoMant = QStringLiteral("CMP-001");
    Campo("HsActuales").SetText(QStringLiteral("1234"));
    Abre();
    Pulsa(Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(dialogos->Shown().empty());
}

// After a save the window shows a fresh entry with the equipment's counters:
// nothing typed yet, so Escape closes without the question.
TEST_F(NovedadesTest, EscapeAfterASaveClosesWithoutAsking) {
    // After F2 saves, the window clears the detail but keeps the equipment, and the fresh entry
    // counts as untouched.
    f->CodigoMant = QStringLiteral("CMP-001");
    Abre();
    Campo("Detalle").SetFocus();
    Escribe(QStringLiteral("Ruido en el motor"));
    Pulsa(Qt::Key_F2);
    ASSERT_TRUE(dialogos->Shown().empty());
    ASSERT_EQ(Campo("Detalle").Text(), "");
    ASSERT_EQ(Campo("CodigoMant").Text(), "CMP-001");
    Pulsa(Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(dialogos->Shown().empty());
}

// The first Enter in `HsSemanales` moves the focus to the button; the second presses it. With 250
// h at 42 h a week, just under six weeks, the date shown is 42 days after 01/03/2024.
TEST_F(NovedadesTest, EnterOnTheFocusedCalcularVstPressesIt) {
    f->CodigoMant = QStringLiteral("CMP-001");
    Abre();
    Campo("HsSemanales").SetText(QStringLiteral("42"));
    Campo("HsMantenimiento").SetText(QStringLiteral("250"));
    Campo("FhUltimoMantenimiento").SetText(QStringLiteral("01/03/2024"));
    Campo("HsSemanales").SetFocus();
    Pulsa(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f->Controles().CmdCalcularVisita);
    Pulsa(Qt::Key_Return);
    EXPECT_EQ(Campo("FhProximoMantenimiento").Text(), "12/04/2024");
    EXPECT_TRUE(f->isVisible());
}

TEST_F(NovedadesTest, TheAttachmentButtonsHaveNoAction) {
    Toolbar& adjuntos = *f->Controles().TbarAdj;
    EXPECT_FALSE(FrmNovedades::Boton(adjuntos, "Adjuntar")->isEnabled());
    EXPECT_FALSE(FrmNovedades::Boton(adjuntos, "VerAdjunto")->isEnabled());
}

// `Controles()` loads the window before the table is dropped, so only `InicializaNovedad` meets
// the failure. Its error box, answered with Cancel, names `UltimoEvento` in its title; the number
// stays empty while the date is still set.
TEST_F(NovedadesTest, AFailingNumberLeavesTheBoxAsClearedAndIsReportedByName) {
    f->Controles();
    gConexion().EjecutarSQL(QStringLiteral("DROP TABLE MV_AGENDANOVEDADES"));
    dialogos->ExpectMsgBox(vbCancel);
    f->InicializaNovedad();
    EXPECT_EQ(Campo("Numero").Text(), "");
    EXPECT_EQ(Campo("Fecha").Text(), "15/05/2024") << "the other steps ran";
    ASSERT_FALSE(dialogos->Shown().empty());
    EXPECT_TRUE(dialogos->Shown().back().title.contains("UltimoEvento"));
}

}  // namespace
}  // namespace qz::test
