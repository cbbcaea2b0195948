/*
 * Checks that StatusBar numbers its panels from 1, in the order AddPanel adds them, with the key
 * as the first argument and the text as the second. Panels given a number outside 1 to PanelCount
 * throws VbError carrying kErrIndiceFueraDeLimites.
 */
#include <gtest/gtest.h>

#include "platform/controls/StatusBar.h"
#include "platform/data/VbError.h"

namespace qz {
namespace {

TEST(StatusBar, PanelsFromOneWithTextAndKey) {
    StatusBar barra;
    barra.AddPanel(QString(), QStringLiteral("uno"));
    barra.AddPanel(QStringLiteral("Stock"));
    barra.Panels(2).SetText(QStringLiteral("Stock: 3"));
    EXPECT_EQ(barra.PanelCount(), 2);
    EXPECT_EQ(barra.Panels(1).Text(), QStringLiteral("uno"));
    EXPECT_EQ(barra.Panels(2).Key(), QStringLiteral("Stock"));
    EXPECT_EQ(barra.Panels(2).Text(), QStringLiteral("Stock: 3"));
}

TEST(StatusBar, APanelNumberThatDoesNotExistRaises35600) {
    StatusBar barra;
    barra.AddPanel();
    // 0 and -1 fall below the first panel, and 2 is past the only one.
    for (int n : {0, 2, -1}) {
        try {
            barra.Panels(n);
            // Reached only if Panels returned instead of throwing.
            ADD_FAILURE() << n;
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number, kErrIndiceFueraDeLimites) << n;
        }
    }
}

}  // namespace
}  // namespace qz
