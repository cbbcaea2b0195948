// The progress window: shown, updated, closed by code or by the user.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "common/ScriptedDialogs.h"

#include "platform/controls/ClsProgreso.h"

namespace qz {
namespace {

TEST(ClsProgresoTest, ShowsUpdatesAndClosesWithoutTouchingTheFlag) {
    int bandera = 0;
    // gProgreso is shared by every test, so each test closes the window and the next starts with
    // none. The flag passed here is the one a user's cancel or close writes -1 into.
    gProgreso().MostrarProgreso(QStringLiteral("Cargando"), bandera);
    ASSERT_NE(gProgreso().Ventana(), nullptr);
    EXPECT_TRUE(gProgreso().Ventana()->isVisible());
    EXPECT_EQ(gProgreso().Ventana()->windowTitle(), QStringLiteral("Cargando"));
    // The first text becomes the caption; the other two go to Texto1 and Texto2.
    gProgreso().ActualizarProgreso(bandera, QStringLiteral("Artículos"), QStringLiteral("1 de 3"),
                                   QStringLiteral("A-1"));
    EXPECT_EQ(gProgreso().Ventana()->windowTitle(), QStringLiteral("Artículos"));
    EXPECT_EQ(gProgreso().Ventana()->Texto1->text(), QStringLiteral("1 de 3"));
    EXPECT_EQ(gProgreso().Ventana()->Texto2->text(), QStringLiteral("A-1"));
    // Closing by code drops the window, so Ventana is null, and leaves the flag at 0.
    gProgreso().CerrarProgreso();
    EXPECT_EQ(gProgreso().Ventana(), nullptr);
    EXPECT_EQ(bandera, 0);
    // Nothing shown: updating and closing do nothing.
    gProgreso().ActualizarProgreso(bandera, QStringLiteral("x"));
    gProgreso().CerrarProgreso();
    EXPECT_EQ(gProgreso().Ventana(), nullptr);
}

TEST(ClsProgresoTest, TheUserClosingTheWindowSetsTheTasksFlagToMinusOne) {
    int bandera = 0;
    gProgreso().MostrarProgreso(QStringLiteral("Cargando"), bandera);
    ASSERT_NE(gProgreso().Ventana(), nullptr);
    // A user's close writes -1 but keeps the window, now hidden, unlike CerrarProgreso.
    gProgreso().Ventana()->close();
    EXPECT_EQ(bandera, -1);
    EXPECT_FALSE(gProgreso().Ventana()->isVisible());
    // Shown again for the next task, with that task's flag.
    int otra = 0;
    // Showing again reuses the window and binds the new task's flag, which a close by code leaves
    // at 0.
    gProgreso().MostrarProgreso(QStringLiteral("Otra"), otra);
    EXPECT_TRUE(gProgreso().Ventana()->isVisible());
    gProgreso().CerrarProgreso();
    EXPECT_EQ(otra, 0);
    EXPECT_EQ(gProgreso().Ventana(), nullptr);
}

TEST(ClsProgresoTest, TheCancelButtonSetsTheFlagThatEveryLaterUpdateReports) {
    int bandera = 0;
    gProgreso().MostrarProgreso(QStringLiteral("Cargando Datos"), bandera);
    ASSERT_NE(gProgreso().Ventana(), nullptr);
    // The window is not modal, so the task keeps running and calling updates while it is shown.
    EXPECT_FALSE(gProgreso().Ventana()->isModal());
    QPushButton* cancelar = gProgreso().Ventana()->cmdCancelar;
    ASSERT_TRUE(cancelar->isVisible());
    gProgreso().ActualizarProgreso(bandera, QString(), QStringLiteral("Espere por Favor..."));
    EXPECT_EQ(bandera, 0);
    // An empty caption keeps the one the window was shown with.
    EXPECT_EQ(gProgreso().Ventana()->windowTitle(), QStringLiteral("Cargando Datos"));
    // The click writes -1 at once into the flag given to MostrarProgreso.
    cancelar->click();
    EXPECT_EQ(bandera, -1);
    // A flag passed after the cancel hears of it at the next update.
    int otra = 0;
    // The cancel is remembered: each later update writes -1 into whatever flag it is handed, until
    // the window is closed.
    gProgreso().ActualizarProgreso(otra, QString(), QStringLiteral("Espere por Favor..."));
    EXPECT_EQ(otra, -1);
    gProgreso().CerrarProgreso();
    // Shown again: a new task starts uncancelled.
    int nueva = 0;
    // After CerrarProgreso and a new show, the cancel is forgotten and the update leaves 0.
    gProgreso().MostrarProgreso(QStringLiteral("Otra"), nueva);
    gProgreso().ActualizarProgreso(nueva, QString(), QStringLiteral("x"));
    EXPECT_EQ(nueva, 0);
    gProgreso().CerrarProgreso();
}

TEST(ClsProgresoTest, ATaskThatCannotStopShowsNoCancelButton) {
    int bandera = 0;
    // false hides the cancel button; without the argument it is shown.
    gProgreso().MostrarProgreso(QStringLiteral("Exportando a Excel"), bandera, false);
    EXPECT_FALSE(gProgreso().Ventana()->cmdCancelar->isVisible());
    gProgreso().CerrarProgreso();
    gProgreso().MostrarProgreso(QStringLiteral("Cargando Datos"), bandera);
    EXPECT_TRUE(gProgreso().Ventana()->cmdCancelar->isVisible());
    gProgreso().CerrarProgreso();
}

TEST(ClsProgresoTest, AScriptedServicePressesCancelAtTheUpdateItWasToldOf) {
    test::ScopedDialogs dialogos;
    int vueltas = 0;
    // The script presses cancel at the first update where the condition holds. The loop therefore
    // ends after the third update, with 10 only bounding it should the cancel never come.
    dialogos->CancelProgressWhen([&] { return vueltas == 3; });
    int bandera = 0;
    gProgreso().MostrarProgreso(QStringLiteral("Cargando Datos"), bandera);
    while (bandera == 0 && vueltas < 10) {
        ++vueltas;
        gProgreso().ActualizarProgreso(bandera, QString(), QStringLiteral("Espere por Favor..."));
    }
    EXPECT_EQ(vueltas, 3);
    EXPECT_EQ(bandera, -1);
    EXPECT_EQ(dialogos->ProgressUpdates(), 3);
    gProgreso().CerrarProgreso();
}

}  // namespace
}  // namespace qz
