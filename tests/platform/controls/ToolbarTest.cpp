/*
 * Checks Toolbar buttons numbered from 1. AddButton returns the new button's number and takes its
 * tooltip text plus an optional index into the ImageList set beforehand. A click emits ButtonClick
 * with that number, and Button outside the range throws VbError carrying kErrIndiceFueraDeLimites.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "platform/controls/ImageList.h"
#include "platform/controls/StatusBar.h"
#include "platform/controls/Toolbar.h"
#include "platform/data/VbError.h"

namespace qz {
namespace {

TEST(Toolbar, ButtonsFromOneWithPictureAndToolTipRaiseTheirIndex) {
    ImageList imagenes;
    QPixmap rojo(16, 16);
    rojo.fill(Qt::red);
    imagenes.Add(QIcon(rojo));
    Toolbar barra(nullptr, QStringLiteral("Toolbar1"));
    barra.SetImageList(&imagenes);
    // Index 1 names the only image in the list, so this button gets the red icon.
    EXPECT_EQ(barra.AddButton(QStringLiteral("uno"), 1), 1);
    // Without an image index the button has no icon.
    EXPECT_EQ(barra.AddButton(QStringLiteral("dos")), 2);
    EXPECT_EQ(barra.ToolTipText(1), QStringLiteral("uno"));
    EXPECT_FALSE(barra.Button(1)->icon().isNull());
    EXPECT_TRUE(barra.Button(2)->icon().isNull());
    barra.show();
    QSignalSpy clics(&barra, &Toolbar::ButtonClick);
    QTest::mouseClick(barra.Button(2), Qt::LeftButton);
    QTest::mouseClick(barra.Button(1), Qt::LeftButton);
    ASSERT_EQ(clics.size(), 2);
    // Signals arrive in click order, each with its own button's number.
    EXPECT_EQ(clics[0][0].toInt(), 2);
    EXPECT_EQ(clics[1][0].toInt(), 1);
}

TEST(Toolbar, AButtonThatDoesNotExistRaises35600) {
    Toolbar barra;
    barra.AddButton(QStringLiteral("uno"));
    // 0 is below the first button, and 2 is past the only one.
    for (int n : {0, 2}) {
        try {
            barra.Button(n);
            ADD_FAILURE() << n;
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number, kErrIndiceFueraDeLimites) << n;
        }
    }
}

}  // namespace
}  // namespace qz
