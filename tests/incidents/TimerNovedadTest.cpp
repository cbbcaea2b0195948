// The incident window's stopwatch, ticked by the test, and its visit button.
#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include "PruebaNovedades.h"
#include "common/Teclado.h"
#include "platform/controls/Toolbar.h"
#include "platform/services/Dialogs.h"

namespace qz::test {
namespace {

// Each test drives the stopwatch by calling Timer1_Timer itself. Hora replaces the fixture's fixed
// clock with another time on the same day, so the start and end labels read the times a test
// chooses.
class TimerNovedadTest : public PruebaNovedades {
protected:
    TimerNovedadTest() {
        f->Controles().Timer1->stop();  // the test ticks
    }
    // This is the stopwatch text as HH:MM:SS. During a pause it is empty on every other tick.
    QString Reloj() { return f->Controles().lblTimer->text(); }
    // Finds a toolbar button by its key and reports whether it is enabled. The result is
    // dereferenced, so the key must exist on that bar.
    bool Activo(Toolbar* barra, const char* clave) { return FrmNovedades::Boton(*barra, clave)->isEnabled(); }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) f->Timer1_Timer();
    }
    void Hora(int h, int m, int s) {
        // The lambda captures by value because it outlives this call.
        SetClock([=] { return QDateTime(QDate(2024, 5, 15), QTime(h, m, s)); });
    }
};

// Without Play, ticks leave the label at its starting "00:00:00".
TEST_F(TimerNovedadTest, ATickDoesNothingAtRest) {
    Ticks(3);
    EXPECT_EQ(Reloj(), "00:00:00");
}

// Traces one run. Play at 09:30:00 writes the start and "..." as the end, turns Play off, turns
// Stop and Pausa on, and disables Guardar. Five ticks take the label from 00:00:00 to 00:00:05.
// Stop at 09:30:05 writes the end and turns the buttons back, and ticks after that do not advance
// the label.
TEST_F(TimerNovedadTest, PlayFiveTicksStop) {
    ControlesNovedades& c = f->Controles();
    Hora(9, 30, 0);
    f->TbarTimer_ButtonClick(QStringLiteral("Play"));
    EXPECT_EQ(c.lblInicio->text(), "09:30:00");
    EXPECT_EQ(c.lblFin->text(), "...");
    EXPECT_FALSE(Activo(c.TbarTimer, "Play"));
    EXPECT_TRUE(Activo(c.TbarTimer, "Stop"));
    EXPECT_TRUE(Activo(c.TbarTimer, "Pausa"));
    EXPECT_FALSE(Activo(c.TBar, "Guardar"));
    Ticks(5);
    Hora(9, 30, 5);
    // "STOP" here and "pausa" below show that button keys match whatever their case.
    f->TbarTimer_ButtonClick(QStringLiteral("STOP"));
    EXPECT_EQ(Reloj(), "00:00:05");
    EXPECT_EQ(c.lblFin->text(), "09:30:05");
    EXPECT_TRUE(Activo(c.TbarTimer, "Play"));
    EXPECT_FALSE(Activo(c.TbarTimer, "Stop"));
    EXPECT_FALSE(Activo(c.TbarTimer, "Pausa"));
    EXPECT_TRUE(Activo(c.TBar, "Guardar"));
    Ticks(2);
    EXPECT_EQ(Reloj(), "00:00:05");
}

// While paused, each tick swaps the label between empty and the frozen 00:00:02 without advancing.
// A second Pausa resumes, so the next tick gives 00:00:03.
TEST_F(TimerNovedadTest, APauseBlinksWithoutAdvancingAndAPauseAgainGoesOn) {
    f->TbarTimer_ButtonClick(QStringLiteral("Play"));
    Ticks(2);
    f->TbarTimer_ButtonClick(QStringLiteral("pausa"));
    f->Timer1_Timer();
    EXPECT_EQ(Reloj(), "");
    f->Timer1_Timer();
    EXPECT_EQ(Reloj(), "00:00:02");
    f->Timer1_Timer();
    EXPECT_EQ(Reloj(), "");
    f->TbarTimer_ButtonClick(QStringLiteral("Pausa"));
    f->Timer1_Timer();
    EXPECT_EQ(Reloj(), "00:00:03");
}

// Stop during the blank phase puts the frozen 00:00:04 back instead of leaving the label empty.
TEST_F(TimerNovedadTest, StopInThePausesBlankPhaseKeepsTheElapsedTime) {
    f->TbarTimer_ButtonClick(QStringLiteral("Play"));
    Ticks(4);
    f->TbarTimer_ButtonClick(QStringLiteral("Pausa"));
    f->Timer1_Timer();
    ASSERT_EQ(Reloj(), "");
    f->TbarTimer_ButtonClick(QStringLiteral("Stop"));
    EXPECT_EQ(Reloj(), "00:00:04");
}

// Play after Stop resets the label to zero and takes a new start time from the clock.
TEST_F(TimerNovedadTest, PlayAfterStopStartsAgain) {
    Hora(9, 0, 0);
    f->TbarTimer_ButtonClick(QStringLiteral("Play"));
    Ticks(3);
    f->TbarTimer_ButtonClick(QStringLiteral("Stop"));
    Hora(10, 0, 0);
    f->TbarTimer_ButtonClick(QStringLiteral("Play"));
    EXPECT_EQ(Reloj(), "00:00:00");
    EXPECT_EQ(f->Controles().lblInicio->text(), "10:00:00");
    f->Timer1_Timer();
    EXPECT_EQ(Reloj(), "00:00:01");
}

// A tick adds one second to the label's text as a time of day, so 23:59:59 wraps to 00:00:00
// rather than reaching 24:00:00.
TEST_F(TimerNovedadTest, PastADayTheTimeOfDayStartsAgain) {
    f->TbarTimer_ButtonClick(QStringLiteral("Play"));
    f->Controles().lblTimer->setText(QStringLiteral("23:59:59"));
    f->Timer1_Timer();
    EXPECT_EQ(Reloj(), "00:00:00");
}

// F2 while running saves a row with TIEMPO 00:00:02 and FIN still "..." because the run was never
// stopped. It then resets the stopwatch: Play and Guardar are enabled, Stop is disabled, and
// further ticks stay at 00:00:00.
TEST_F(TimerNovedadTest, F2WhileRunningSavesAndLeavesPlayAndGuardarEnabled) {
    Abre();
    // Showing the form starts Timer1 again (see the last timer test), so it is stopped once more
    // to keep the ticks under the test's control.
    f->Controles().Timer1->stop();
    Campo("Detalle").SetText(QStringLiteral("Con reloj"));
    f->TbarTimer_ButtonClick(QStringLiteral("Play"));
    Ticks(2);
    // 113 is the F2 key code passed straight to Form_KeyDown. The next test sends the real key
    // instead.
    int tecla = 113;
    f->Form_KeyDown(tecla, 0);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES WHERE TIEMPO = '00:00:02' AND FIN = '...'"), 1);
    ControlesNovedades& c = f->Controles();
    EXPECT_TRUE(Activo(c.TbarTimer, "Play"));
    EXPECT_TRUE(Activo(c.TBar, "Guardar"));
    EXPECT_FALSE(Activo(c.TbarTimer, "Stop"));
    EXPECT_EQ(Reloj(), "00:00:00");
    Ticks(2);
    EXPECT_EQ(Reloj(), "00:00:00");
}

// F2 pressed during a pause's blank phase still saves the frozen 00:00:03, not the empty label.
TEST_F(TimerNovedadTest, F2InThePausesBlankPhaseSavesTheElapsedTime) {
    Abre();
    f->Controles().Timer1->stop();
    Campo("Detalle").SetText(QStringLiteral("En pausa"));
    f->TbarTimer_ButtonClick(QStringLiteral("Play"));
    Ticks(3);
    f->TbarTimer_ButtonClick(QStringLiteral("Pausa"));
    f->Timer1_Timer();
    ASSERT_EQ(Reloj(), "");
    Pulsa(Qt::Key_F2);
    EXPECT_EQ(
        Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES WHERE DETALLE = 'En pausa' AND TIEMPO = '00:00:03'"),
        1);
}

// Timer1 runs at 1000 ms only while the window is shown, and stops on hide.
TEST_F(TimerNovedadTest, TheTimerTicksEverySecondWhileTheWindowIsLoaded) {
    Abre();
    EXPECT_TRUE(f->Controles().Timer1->isActive());
    EXPECT_EQ(f->Controles().Timer1->interval(), 1000);
    f->hide();
    EXPECT_FALSE(f->Controles().Timer1->isActive());
}

using VisitaNovedadTest = PruebaNovedades;

// 250 hours at 42 a week is about 5.95 weeks, roughly 41.7 days. The expected 12/04/2024 is 42
// days after 01/03/2024.
TEST_F(VisitaNovedadTest, TheButtonWorksOutTheNextDatesFromTheBoxes) {
    f->CodigoMant = QStringLiteral("CMP-001");
    Campo("HsSemanales").SetText(QStringLiteral("42"));
    Campo("HsMantenimiento").SetText(QStringLiteral("250"));
    Campo("FhUltimoMantenimiento").SetText(QStringLiteral("01/03/2024"));
    f->CmdCalcularVisita_Click();
    EXPECT_EQ(Campo("FhProximoMantenimiento").Text(), "12/04/2024");
}

// One case gives a last date of 31/12/9999, so the next date cannot be written and the message
// names "Próximo mantenimiento". The other gives negative hours. Either way the box is named in
// quotes and the next date keeps "previo".
TEST_F(VisitaNovedadTest, ImpossibleValuesAreRefusedByTheBoxsNameAndChangeNothing) {
    f->CodigoMant = QStringLiteral("CMP-001");
    const struct {
        const char *horas, *ultima, *nombre;
    } casos[] = {{"250", "31/12/9999", "\"Próximo mantenimiento\""},
                 {"-500", "01/03/2024", "\"Hs. para Mantenimiento\""}};
    for (const auto& c : casos) {
        // Labels any failure with the name of the case's box.
        SCOPED_TRACE(c.nombre);
        Campo("HsSemanales").SetText(QStringLiteral("42"));
        Campo("HsMantenimiento").SetText(QString::fromLatin1(c.horas));
        Campo("FhUltimoMantenimiento").SetText(QString::fromLatin1(c.ultima));
        Campo("FhProximoMantenimiento").SetText(QStringLiteral("previo"));
        dialogos->ExpectMsgBox(vbOK, QString::fromUtf8(c.nombre));
        f->CmdCalcularVisita_Click();
        EXPECT_TRUE(dialogos->AllAnswered());
        EXPECT_EQ(Campo("FhProximoMantenimiento").Text(), "previo");
    }
}

// With no CodigoMant set the boxes are disabled (asserted below), so the click only reports the
// missing last date and writes no next date.
TEST_F(VisitaNovedadTest, WithTheBoxesDisabledItOnlySaysTheLastDateIsMissing) {
    Campo("HsSemanales").SetText(QStringLiteral("42"));
    ASSERT_FALSE(Campo("HsSemanales").isEnabled());
    dialogos->ExpectMsgBox(vbOK,
                           QStringLiteral("debe informar la fecha de la ultima visita, o fecha inicial"));
    f->CmdCalcularVisita_Click();
    EXPECT_EQ(Campo("FhProximoMantenimiento").Text(), "");
}

}  // namespace
}  // namespace qz::test
