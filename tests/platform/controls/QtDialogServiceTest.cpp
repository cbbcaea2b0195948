// The real message box of the running program: its title is never cut.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>

#include "platform/controls/QtDialogService.h"

namespace {

TEST(QtDialogService, AMessageBoxWithAShortTextShowsItsWholeTitle) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Aviso al operador..."), QStringLiteral("Sí"),
                    QMessageBox::Ok);
    qz::AnchoParaTitulo(box);
    const QFontMetrics fm(QApplication::font("QMdiSubWindowTitleBar"));
    EXPECT_GT(box.layout()->totalSizeHint().width(),
              fm.horizontalAdvance(box.windowTitle()) + 3 * fm.height());
}

// A window manager draws the title bold and larger than the program's text:
// the box leaves room for that and for the bar's icon and buttons.
TEST(QtDialogService, TheTitleIsMeasuredAsAWindowManagerMayDrawIt) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("mantenimiento"), QStringLiteral("Sí"),
                    QMessageBox::Ok);
    qz::AnchoParaTitulo(box);
    QFont grande = QApplication::font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.2);
    const QFontMetrics fm(grande);
    EXPECT_TRUE(qz::FuenteTitulo().bold());
    EXPECT_GE(box.layout()->totalMinimumSize().width(),
              fm.horizontalAdvance(box.windowTitle()) + 6 * fm.height());
}

}  // namespace
