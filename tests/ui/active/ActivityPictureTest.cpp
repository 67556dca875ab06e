// Pictures of the activity windows drawn from the kit's layouts and atlas: the timed tab with
// running, listed and over rows, and the detail window of a daily row with its awards.
#include <gtest/gtest.h>

#include "ActivityFixture.h"
#include "component/K3Tab.h"

namespace {

using activitytest::Activities;
using ui::active::activeDialog;
using ui::active::ActivityDetailDialog;

TEST_F(Activities, TimedTabPicture) {
    at(12, 40);
    activeDialog::setTimeOpenData({"32", "4", "6", "12"});
    activeDialog::setTimeStateData({"24", "4"});
    auto w = open();
    w->getTab(activeDialog::kTab)->setSelectIndex(1);
    stage.frames(2);
    EXPECT_TRUE(stage.matchesReference("activity_timed_tab"));
}

TEST_F(Activities, DetailPicture) {
    auto w = open();
    activeDialog::setDailyData({"22", "2=1"});
    auto d = ActivityDetailDialog::getme();
    d->setVisible(true);
    d->setActivity(w->m_dailyElementsMap["2"].lock());
    for (int i = 0; i < 100 && !d->parent(); ++i) stage.frame();
    stage.frames(2);
    EXPECT_TRUE(stage.matchesReference("activity_detail"));
}

}  // namespace
