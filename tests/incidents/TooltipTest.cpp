// The account alert: where its window goes, which alert shows, that it takes
// no focus and that it goes by itself five seconds after it was loaded.
#include <QLabel>
#include <QTimer>

#include "PruebaNovedades.h"
#include "incidents/Tooltip.h"
#include "incidents/frmToolTip.h"

namespace qz::test {
namespace {

// One placement case: the pointer, the window's size, and the top-left expected on an 800x600
// screen.
struct CasoPosicion {
    QPoint cursor;
    QSize ventana;
    QPoint esperada;
};

class PosicionToolTipTest : public ::testing::TestWithParam<CasoPosicion> {};

TEST_P(PosicionToolTipTest, BesideThePointerInsideTheScreen) {
    const CasoPosicion& c = GetParam();
    EXPECT_EQ(PosicionToolTip(c.cursor, c.ventana, QRect(0, 0, 800, 600)), c.esperada);
}

// The window sits 2 px right of and 20 px below the pointer: (100,100) gives (102,120). At x 790
// it does not fit, so its right edge goes 2 px left of the pointer: 790-2-150 = 638. At y 590 it
// goes above: 590-2-20 = 568. At x 648 the edge lands exactly on 800, which still fits, giving
// 650.
INSTANTIATE_TEST_SUITE_P(Casos, PosicionToolTipTest,
                         ::testing::Values(CasoPosicion{{790, 300}, {150, 20}, {638, 320}},
                                           CasoPosicion{{100, 100}, {150, 20}, {102, 120}},
                                           CasoPosicion{{100, 590}, {150, 20}, {102, 568}},
                                           CasoPosicion{{790, 590}, {150, 20}, {638, 568}},
                                           CasoPosicion{{648, 300}, {150, 20}, {650, 320}}));

using AlertaTest = PruebaNovedades;

// The demo accounts 000002 and 000003 have no active alert. No window is made and the pointer
// source is never read, so the query runs before any positioning.
TEST_F(AlertaTest, AnAccountWithoutActiveAlertShowsNothingAndReadsNoPointer) {
    MuestraAlertaCuenta(QStringLiteral("000002"));
    MuestraAlertaCuenta(QStringLiteral("000003"));
    EXPECT_FALSE(frmToolTip::HayInstancia());
    EXPECT_EQ(lecturasPuntero, 0);
}

// With two active messages only "primera" shows, trimmed and then padded by one space on each
// side. The window takes the label's size, sits left of the pointer at x 790 per the placement
// rule, and the pointer is read exactly once.
TEST_F(AlertaTest, OneTrimmedMessageInAWindowAsLargeAsItsLabel) {
    gConexion().EjecutarSQL(QStringLiteral(
        "INSERT INTO MV_ALERTA (CUENTA, ACTIVO, Mensaje) VALUES ('000003', 1, '   primera   '), "
        "('000003', 1, 'segunda')"));
    puntero = {790, 300};
    MuestraAlertaCuenta(QStringLiteral("000003"));
    ASSERT_TRUE(frmToolTip::HayInstancia());
    frmToolTip& t = frmToolTip::Instancia();
    EXPECT_EQ(t.lblTip->text(), " primera ");
    EXPECT_EQ(t.size(), t.lblTip->size());
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(t.pos(), QPoint(790 - 2 - t.width(), 320));
    EXPECT_EQ(lecturasPuntero, 1);
}

// The quoted text is used as an account value, matches nothing, and so shows no window.
TEST_F(AlertaTest, AHostileAccountReachesTheQueryAsALiteral) {
    MuestraAlertaCuenta(QStringLiteral("x' OR '1'='1"));
    EXPECT_FALSE(frmToolTip::HayInstancia());
}

// The alert shows with WA_ShowWithoutActivating, so the incident window stays active and the
// account box keeps the focus.
TEST_F(AlertaTest, TheIncidentWindowKeepsTheFocusWhileTheAlertShows) {
    Abre();
    CampoTexto& cuenta = Campo("Cuenta");
    cuenta.SetFocus();
    cuenta.SetText(QStringLiteral("TRANSNORTE"));
    f->ValidaCampoNovedad(cuenta);
    ASSERT_TRUE(frmToolTip::HayInstancia());
    EXPECT_TRUE(frmToolTip::Instancia().isVisible());
    EXPECT_TRUE(frmToolTip::Instancia().testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(QApplication::activeWindow(), f.get());
    EXPECT_TRUE(cuenta.hasFocus());
}

// An account refused by its check, with its box answered, shows no alert.
TEST_F(AlertaTest, ARefusedAccountShowsNoAlert) {
    Abre();
    Campo("Cuenta").SetText(QStringLiteral("NOEXISTE"));
    dialogos->ExpectMsgBox(vbOK);
    f->ValidaCampoNovedad(Campo("Cuenta"));
    EXPECT_FALSE(frmToolTip::HayInstancia());
}

// A second alert reuses the same window and changes its text but does not restart the 5-second
// single-shot timer. One firing of that timer unloads the window, and a later alert creates a new
// one.
TEST_F(AlertaTest, ASecondAlertReusesTheWindowAndItsTimerWhichUnloadsItOnce) {
    MuestraToolTip(QStringLiteral("uno"), {100, 100});
    frmToolTip* primera = &frmToolTip::Instancia();
    EXPECT_TRUE(primera->Timer1->isActive());
    EXPECT_EQ(primera->Timer1->interval(), 5000);
    EXPECT_TRUE(primera->Timer1->isSingleShot());
    const int antes = primera->Timer1->remainingTime();
    MuestraToolTip(QStringLiteral("dos más largo"), {200, 200});
    EXPECT_EQ(&frmToolTip::Instancia(), primera);
    EXPECT_EQ(primera->lblTip->text(), " dos más largo ");
    EXPECT_LE(primera->Timer1->remainingTime(), antes) << "the second alert did not restart the timer";
    primera->Timer1_Timer();
    EXPECT_FALSE(frmToolTip::HayInstancia());
    MuestraToolTip(QStringLiteral("tres"), {100, 100});
    EXPECT_TRUE(frmToolTip::HayInstancia());
}

}  // namespace
}  // namespace qz::test
