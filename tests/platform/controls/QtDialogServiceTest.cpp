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

}  // namespace
