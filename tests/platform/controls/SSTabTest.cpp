/*
 * Checks that SSTab's Click signal carries the index of the page that was in front before the
 * change. Also checks the caption, visibility and enabled accessors, which are addressed by
 * zero-based page index.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>

#include "platform/controls/SSTab.h"

namespace qz {
namespace {

TEST(SSTab, ClickOnlyWhenAnotherPageComesToTheFront) {
    SSTab tab;
    for (const char* c : {"A", "B", "C"}) tab.addTab(new QLabel, c);
    QSignalSpy click(&tab, &SSTab::Click);

    tab.setTab(2);
    // Choosing the page already in front emits nothing, hence two signals for three calls.
    tab.setTab(2);  // already in front
    tab.setTab(0);

    ASSERT_EQ(click.count(), 2);
    // Each signal carries the page that was left: 0 when page 2 came forward, then 2.
    EXPECT_EQ(click.at(0).at(0).toInt(), 0);
    EXPECT_EQ(click.at(1).at(0).toInt(), 2);
    EXPECT_EQ(tab.Tab(), 0);
}

TEST(SSTab, CaptionsVisibilityAndEnabling) {
    SSTab tab;
    for (const char* c : {"Tareas", "Articulos"}) tab.addTab(new QLabel, c);
    tab.setTabCaption(1, "Insumos");
    tab.setTabVisible(1, false);
    tab.setTabEnabled(0, false);
    EXPECT_EQ(tab.TabCaption(1), "Insumos");
    EXPECT_FALSE(tab.TabVisible(1));
    EXPECT_TRUE(tab.TabVisible(0));
    EXPECT_FALSE(tab.TabEnabled(0));
    // A hidden page is still counted by Tabs.
    EXPECT_EQ(tab.Tabs(), 2);
}

}  // namespace
}  // namespace qz
