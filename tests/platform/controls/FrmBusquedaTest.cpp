// The search list: the filter box walks the list, Enter in the list accepts.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include "platform/controls/FrmBusqueda.h"

using namespace qz;

namespace {

// CargaFilas takes the headers, the rows and one key per row. The first row starts selected, so
// the key is "1".
TEST(FrmBusquedaTest, EnterInTheListAcceptsAndArrowsWalkFromTheFilterBox) {
    FrmBusqueda dialogo;
    dialogo.CargaFilas({QStringLiteral("A")}, {{QStringLiteral("uno")}, {QStringLiteral("dos")}},
                       {QStringLiteral("1"), QStringLiteral("2")});
    EXPECT_EQ(dialogo.ClaveElegida(), QStringLiteral("1"));
    QKeyEvent abajo(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // Down in the filter box moves the list's selection to the next row, key "2".
    QCoreApplication::sendEvent(dialogo.TxtFiltro, &abajo);
    EXPECT_EQ(dialogo.ClaveElegida(), QStringLiteral("2"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return sent to the list itself accepts the dialog.
    QCoreApplication::sendEvent(dialogo.LvwResultados, &enter);
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
}

}  // namespace
