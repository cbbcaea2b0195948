// The progress window: shown, updated, closed by code or by the user.
#include <gtest/gtest.h>

#include <QLabel>

#include "platform/controls/ClsProgreso.h"

namespace qz {
namespace {

TEST(ClsProgresoTest, ShowsUpdatesAndClosesWithoutTouchingTheFlag) {
    int bandera = 0;
    gProgreso().MostrarProgreso(QStringLiteral("Cargando"), bandera);
    ASSERT_NE(gProgreso().Ventana(), nullptr);
    EXPECT_TRUE(gProgreso().Ventana()->isVisible());
    EXPECT_EQ(gProgreso().Ventana()->windowTitle(), QStringLiteral("Cargando"));
    gProgreso().ActualizarProgreso(bandera, QStringLiteral("Artículos"), QStringLiteral("1 de 3"),
                                   QStringLiteral("A-1"));
    EXPECT_EQ(gProgreso().Ventana()->windowTitle(), QStringLiteral("Artículos"));
    EXPECT_EQ(gProgreso().Ventana()->Texto1->text(), QStringLiteral("1 de 3"));
    EXPECT_EQ(gProgreso().Ventana()->Texto2->text(), QStringLiteral("A-1"));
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
    gProgreso().Ventana()->close();
    EXPECT_EQ(bandera, -1);
    EXPECT_FALSE(gProgreso().Ventana()->isVisible());
    // Shown again for the next task, with that task's flag.
    int otra = 0;
    gProgreso().MostrarProgreso(QStringLiteral("Otra"), otra);
    EXPECT_TRUE(gProgreso().Ventana()->isVisible());
    gProgreso().CerrarProgreso();
    EXPECT_EQ(otra, 0);
    EXPECT_EQ(gProgreso().Ventana(), nullptr);
}

}  // namespace
}  // namespace qz
