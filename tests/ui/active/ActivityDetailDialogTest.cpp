// The activity detail window: a daily row's count and a timed row's times, the award slots, the
// introduction pushing the panel below it, the count following new daily counts, and the touch
// outside that closes it with the activity window left modal.
#include <gtest/gtest.h>

#include "ActivityFixture.h"
#include "support/starling/Finger.h"
#include "support/Wait.h"
#include "ui/control.h"
#include "ui/item/itembox.h"

namespace {

using activitytest::Activities;
using ui::active::activeDialog;
using ui::active::ActivityDetailDialog;
using ui::active::ActivityElement;

TEST_F(Activities, TheDetailShowsADailyCountOrTheTimedTimes) {
    auto w = open();
    activeDialog::setDailyData({"22", "1=2"});
    auto daily = w->m_dailyElementsMap["1"].lock();
    auto d = ActivityDetailDialog::getme();
    d->setActivity(daily);
    EXPECT_EQ(d->getLabel(ActivityDetailDialog::kName)->text(), "押镖");
    EXPECT_EQ(d->getLabel(ActivityDetailDialog::kCount)->text(), "3/5");
    EXPECT_FALSE(d->getPanel(ActivityDetailDialog::kTimesPanel)->visible());
    EXPECT_EQ(d->getPanel(ActivityDetailDialog::kPanel37)->y(), d->getPanel(ActivityDetailDialog::kTimesPanel)->y());
    EXPECT_EQ(d->getLabel(ActivityDetailDialog::kLiveness)->text(), "10");
    // New counts reach the open window.
    activeDialog::updateDailyData({"23", "1", "4"});
    EXPECT_EQ(d->getLabel(ActivityDetailDialog::kCount)->text(), "1/5");
    d->Close();

    auto timedRow = row(timed(4), ActivityElement::TYPE_TIME);
    d = ActivityDetailDialog::getme();
    d->setActivity(timedRow);
    EXPECT_EQ(d->getLabel(ActivityDetailDialog::kCount)->text(), "");
    EXPECT_TRUE(d->getPanel(ActivityDetailDialog::kTimesPanel)->visible());
    EXPECT_EQ(d->getLabel(ActivityDetailDialog::kTimes)->text(), "10:00 12:30 20:00");
    // The sample's row 4 after its icon: the rewards the contest panel shows too, one of each.
    std::vector<std::pair<int, int>> items;
    for (const auto& box : d->m_items) items.emplace_back(box->m_cItem()->dwBaseID, box->getCount());
    EXPECT_EQ(items, (std::vector<std::pair<int, int>>{{41, 1}, {41, 1}, {12, 1}}));
    d->updateDailyTime();
    EXPECT_EQ(d->getLabel(ActivityDetailDialog::kCount)->text(), "");
    // A row gone meanwhile reads as none.
    timedRow->dispose();
    timedRow.reset();
    d->updateDailyTime();
    d->setActivity(nullptr);
}

TEST_F(Activities, AwardsAreSlotsSixPixelsApartAndTheIntroductionPushesThePanelBelow) {
    open();
    auto d = ActivityDetailDialog::getme();
    auto r = row(record({{"id", "1"}, {"name", "长"}, {"award", "12=2#21##41=10"}, {"icon", "40"},
                         {"introduce", "一行"}}));
    d->setActivity(r);
    ASSERT_EQ(d->m_awardSlots.size(), 3u);
    const double w = d->m_awardSlots[0]->width();
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(d->m_awardSlots[k]->x(), k * (w + ActivityDetailDialog::AWARD_GAP));
    std::vector<std::pair<int, int>> items;
    for (const auto& box : d->m_items) items.emplace_back(box->m_cItem()->dwBaseID, box->getCount());
    EXPECT_EQ(items, (std::vector<std::pair<int, int>>{{40, 1}, {12, 2}, {21, 1}, {41, 10}}));
    const double shortY = d->getPanel(ActivityDetailDialog::kAfterIntro)->y();
    d->Close();

    std::string longText;
    for (int i = 0; i < 12; ++i) longText += "很长的活动介绍文字，会换到下一行。";
    d = ActivityDetailDialog::getme();
    d->setActivity(row(record({{"id", "1"}, {"introduce", longText.c_str()}})));
    EXPECT_GT(d->getPanel(ActivityDetailDialog::kAfterIntro)->y(), shortY + 20);
}

TEST_F(Activities, ATouchOutsideClosesTheDetailAndKeepsTheActivityWindowModal) {
    auto w = open();
    ui::control::getme()->setBGpanelVisible(true, 1);
    activeDialog::setDailyData({"22", "1=2"});
    auto r = w->m_dailyElementsMap["1"].lock();
    // A tap on the icon opens nothing; one elsewhere on the row opens the detail.
    r->getPanel(ActivityElement::kIconHolder)->dispatchEventWith("triggered", true);
    EXPECT_FALSE(ActivityDetailDialog::instance());
    r->dispatchEventWith("triggered", true);
    auto d = ActivityDetailDialog::instance();
    ASSERT_TRUE(d);
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(d->parent()); }, [&] { stage.frame(); });
    ASSERT_TRUE(d->parent());
    EXPECT_EQ(d->m_cActivity.lock(), r);

    testsupport::Finger finger(stage);
    finger.tap(10, 10);
    stage.frame();
    EXPECT_FALSE(ActivityDetailDialog::instance());
    EXPECT_TRUE(activeDialog::instance());
    EXPECT_TRUE(ui::control::getme()->showBGPanel);
}

}  // namespace
