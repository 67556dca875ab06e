// Pictures of the activity windows drawn from the kit's layouts and atlas: the timed tab with
// running, listed and over rows, the detail window of a daily row with its awards, the recycle
// tab with its rows and reward bar, and the tip window of the kit's announced activity.
#include <gtest/gtest.h>

#include "ActivityFixture.h"
#include "component/K3Tab.h"
#include "ui/active/ActiveTipDialog.h"
#include "support/Wait.h"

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
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(d->parent()); }, [&] { stage.frame(); });
    stage.frames(2);
    EXPECT_TRUE(stage.matchesReference("activity_detail"));
}

TEST_F(Activities, RecycleTabPicture) {
    shelltest::loadTable(dir, "clientdb_recycle_activity_tbl",
                         testsupport::hudKitSource("assets/tables/clientdb_recycle_activity_tbl.csv"));
    mydb_gamecfg::Init_mydb_cfg();
    hero->set_m_nLevel(60);
    auto w = open();
    w->getTab(activeDialog::kTab)->setSelectIndex(2);
    // No cell claimable: the picture shows no animation frame.
    w->OnScriptMsg({"2+150+400+1=2+2=1+3=1+1-100-12=1+2-200-21=1+3-400-41=1"});
    stage.frames(2);
    EXPECT_TRUE(stage.matchesReference("activity_recycle_tab"));
    activeDialog::m_recAwardData.clear();
}

TEST_F(Activities, TipPicture) {
    testsupport::installKitLayout(dir, "activeTipDialog");
    auto d = ui::active::ActiveTipDialog::getme();
    d->setVisible(true);
    d->setInfo(timed(14));
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(d->parent()); }, [&] { stage.frame(); });
    stage.frames(2);
    EXPECT_TRUE(stage.matchesReference("activity_tip"));
    d->Close();
}

}  // namespace
