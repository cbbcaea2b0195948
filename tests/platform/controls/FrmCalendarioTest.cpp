// The calendar behind the utility component: the picked day comes back day-first,
// a cancel gives nothing.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QDate>

#include "common/ScriptedDialogs.h"
#include "platform/controls/FrmCalendario.h"
#include "platform/services/ClsUtil.h"

using namespace qz;

namespace {

// Two modal runs are scripted in order. The first checks that the calendar opens on today, picks a
// day and accepts, so PideFecha returns it as dd/MM/yyyy. The second rejects, so PideFecha returns
// an empty string.
TEST(FrmCalendarioTest, PickedDayComesBackDayFirstAndCancelGivesNothing) {
    test::ScopedDialogs dialogos;
    dialogos->ExpectModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("FrmCalendario"));
        auto* calendario = d.findChild<QCalendarWidget*>(QStringLiteral("Calendario"));
        EXPECT_EQ(calendario->selectedDate(), QDate::currentDate());
        calendario->setSelectedDate(QDate(2026, 3, 5));
        return static_cast<int>(QDialog::Accepted);
    });
    dialogos->ExpectModal([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    EXPECT_EQ(gUtil().PideFecha(), QStringLiteral("05/03/2026"));
    EXPECT_EQ(gUtil().PideFecha(), QString());
}

}  // namespace
