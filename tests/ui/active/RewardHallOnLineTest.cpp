// The reward hall's online page built from the kit's layout "rewardHall" on the shell's headless
// stage: command 3's award cells, their count-downs on the stage timer and the request when one
// ends, today's running clock, the claim and weekly buttons, and the page cleared with its
// clocks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "ui/active/RewardHallFixture.h"
#include "ui/active/YunRewardHallDialog.h"
#include "ui/active/YunRewardHallOnLineCell.h"

namespace {

using ui::active::YunRewardHallDialog;
using Cell = ui::active::YunRewardHallOnLineCell;

const std::string kDots = "shifouyoujianglingqu(YunRewardHallDialog`12,1)";
const std::string kData = "zaixiangjiangli_minbandakai,0()";
const std::string kAwards = "+600-7001=1+1800-7002=1+3600-7003=1+7200-7001=2";
// Online 1200 s; award 1 claimed, 2 claimable, 3 and 4 not yet due.
const std::string kFirst = "3+5-1+300+1200+2+0+1+1" + kAwards;

class RewardHallOnLine : public rewardhalltest::Hall {
protected:
    // The clock moved by ms, then a frame on which the stage timer runs (every second one).
    void run(int64_t ms = 16) {
        stage.frame(ms);
        stage.frame(1);
    }
    void runs(int count, int64_t ms) {
        for (int i = 0; i < count; ++i) run(ms);
    }
    // The hall with the online page selected and built.
    static std::shared_ptr<YunRewardHallDialog> page() {
        auto d = hall();
        command("11+2+3");
        calls();
        return d;
    }
    static std::vector<int> states(const std::shared_ptr<YunRewardHallDialog>& d) {
        std::vector<int> out;
        for (const auto& c : d->m_onLineCells) out.push_back(c->state());
        return out;
    }
    static std::string time(const std::shared_ptr<YunRewardHallDialog>& d, int cell) {
        return d->m_onLineCells.at(static_cast<size_t>(cell - 1))->m_cTimeLabel->text();
    }
};

TEST_F(RewardHallOnLine, TheBuiltPageAsksOnceAndShowsTheAwardsCountingDown) {
    auto d = hall();
    command("11+2+3");
    EXPECT_EQ(calls(), (std::vector<std::string>{kData, kDots}));
    ASSERT_EQ(d->m_onLineCells.size(), 4u);
    EXPECT_EQ(d->m_onLineCells[3]->x(), 186 * 3);
    EXPECT_EQ(d->m_onLineCells[3]->index(), 4);
    EXPECT_FALSE(d->getLabel(141)->visible());
    EXPECT_NE(d->getLabel(97)->text().find("每日在线"), std::string::npos);

    command(kFirst);
    run();
    EXPECT_EQ(states(d), (std::vector<int>{Cell::STATE_GOT, Cell::STATE_CAN, Cell::STATE_CANT, Cell::STATE_CANT}));
    const auto& got = d->m_onLineCells[0];
    const auto& can = d->m_onLineCells[1];
    EXPECT_EQ(got->m_BgName, "rewardHall_onLine_awardGrayBg");
    EXPECT_TRUE(got->getComponent(116)->visible());
    EXPECT_FALSE(got->getComponent(89)->visible());
    EXPECT_EQ(got->m_cStateIcon->m_BgName, "rewardHall_onLine_got");
    EXPECT_FALSE(got->touchable());
    EXPECT_EQ(can->m_BgName, "rewardHall_onLine_awardBg");
    EXPECT_EQ(can->m_cStateIcon->m_BgName, "rewardHall_onLine_canGet");
    EXPECT_TRUE(can->touchable());
    EXPECT_TRUE(can->m_cCanGotAni->visible());
    EXPECT_TRUE(can->m_cCanGotAni->running());
    EXPECT_FALSE(can->m_cTimeLabel->visible());
    EXPECT_FALSE(d->m_onLineCells[2]->m_cStateIcon->visible());
    EXPECT_TRUE(d->m_onLineCells[2]->m_cTimeLabel->visible());
    EXPECT_FALSE(d->m_onLineCells[2]->m_cCanGotAni->running());
    EXPECT_EQ(time(d, 3), "00:40:00");
    EXPECT_EQ(time(d, 4), "01:40:00");
    EXPECT_EQ(d->m_curAwardIndex, 2);
    EXPECT_TRUE(d->getButton(92)->touchable());
    EXPECT_EQ(d->getLabel(36)->text(), "今日在线：20分");
    EXPECT_NE(d->getLabel(139)->text().find(">5<"), std::string::npos);
    EXPECT_NE(d->getLabel(140)->text().find(">300<"), std::string::npos);
    EXPECT_GT(d->getLabel(139)->width(), 0);

    // A minute and a half on: the clock and the count-downs follow the fake clock.
    run(90'000);
    EXPECT_EQ(d->getLabel(36)->text(), "今日在线：21分30秒");
    EXPECT_EQ(time(d, 3), "00:38:30");
    EXPECT_EQ(time(d, 4), "01:38:30");
    EXPECT_TRUE(calls().empty());

    // The rest of cell 3's time: it asks once, then the red dots, and stops.
    run(2'310'000);
    EXPECT_EQ(calls(), (std::vector<std::string>{kData, kDots}));
    EXPECT_FALSE(d->m_onLineCells[2]->countingDown());
    runs(3, 1000);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(d->m_onLineCells[3]->countingDown());
}

TEST_F(RewardHallOnLine, ClaimsGoForTheFirstClaimableAwardAndTheWeeklyOne) {
    auto d = page();
    command(kFirst);
    d->getButton(92)->dispatchEventWith("triggered", true);
    EXPECT_EQ(calls(), (std::vector<std::string>{"zaixiangjiangli_minbandakai,2()", kDots}));
    // A touched claimable cell claims itself; the others take no touches and ignore one.
    d->m_onLineCells[1]->dispatchEventWith("triggered", true);
    EXPECT_EQ(calls(), (std::vector<std::string>{"zaixiangjiangli_minbandakai,2()", kDots}));
    d->m_onLineCells[0]->dispatchEventWith("triggered", true);
    d->m_onLineCells[2]->dispatchEventWith("triggered", true);
    EXPECT_TRUE(calls().empty());
    // The weekly award is the position after the four awards, with no red-dot request.
    d->getButton(94)->dispatchEventWith("triggered", true);
    EXPECT_EQ(calls(), std::vector<std::string>{"zaixiangjiangli_minbandakai,5()"});
}

TEST_F(RewardHallOnLine, TheClaimButtonChangesItsLookOnlyWithItsFlag) {
    auto d = page();
    const auto b = d->getButton(92);
    b->setBgImage("mark", "1", false);
    command(kFirst);
    EXPECT_EQ(b->m_BgName, "mark") << "claimable as the layout has it: the look stays";
    // No claimable award (and a fifth state, which has no cell): grey, and pressing sends nothing.
    command("3+5-1+300+1200+2+2+1+1+0" + kAwards);
    EXPECT_EQ(states(d), (std::vector<int>{2, 2, 1, 1}));
    EXPECT_EQ(d->m_curAwardIndex, -1);
    EXPECT_FALSE(b->touchable());
    EXPECT_EQ(b->m_BgName, "rewardHall_btnGray2");
    EXPECT_EQ(b->text(), "已领取");
    EXPECT_EQ(b->textColor(), YunRewardHallDialog::COLOR_CANT);
    b->onClick();
    EXPECT_TRUE(calls().empty());
    command(kFirst);
    EXPECT_EQ(b->m_BgName, "rewardHall_btn2");
    EXPECT_EQ(b->text(), "领取");
    EXPECT_EQ(b->textColor(), YunRewardHallDialog::COLOR_CAN);
}

TEST_F(RewardHallOnLine, TheWeeklyButtonFollowsItsState) {
    struct Case {
        std::string week;
        std::string bg;
        std::string text;
        bool touchable;
        uint32_t colour;
    };
    const Case cases[] = {
        {"5-0", "rewardHall_btn2", "领取", true, 0xFFFFCC},
        {"5-2", "rewardHall_btnGray2", "已领取", false, 0x999999},
        {"5-1", "rewardHall_btnGray2", "领取", false, 0x999999},
        {"5", "rewardHall_btnGray2", "领取", false, 0x999999},
    };
    auto d = page();
    const auto b = d->getButton(94);
    for (const auto& c : cases) {
        command("3+" + c.week + "+300+1200+2+0+1+1" + kAwards);
        EXPECT_EQ(b->m_BgName, c.bg) << c.week;
        EXPECT_EQ(b->text(), c.text) << c.week;
        EXPECT_EQ(b->touchable(), c.touchable) << c.week;
        EXPECT_EQ(b->textColor(), c.colour) << c.week;
    }
}

TEST_F(RewardHallOnLine, TheClockAtZeroAndThePageSelectedAgain) {
    auto d = page();
    command("3+5-1+300+0+0+1+1+1" + kAwards);
    run();
    EXPECT_EQ(d->getLabel(36)->text(), "今日在线：") << "0 s shows the caption alone";
    // Another page and back: nothing asked, the clocks ran on.
    d->onCell(d->m_cells.at(3));
    calls();
    run(5000);
    d->onCell(d->m_cells.at(2));
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(d->onLineClockRuns());
    EXPECT_TRUE(d->m_onLineCells[1]->countingDown());
    EXPECT_EQ(d->getLabel(36)->text(), "今日在线：5秒");
    EXPECT_EQ(time(d, 2), "00:29:55");
    // A command without award fields keeps the award times.
    command("3+5-1+300+10+0+1+1+1");
    run();
    EXPECT_EQ(time(d, 2), "00:29:50");
}

TEST_F(RewardHallOnLine, AnAwardWithoutATimeCountsNothingAndAsksNothing) {
    auto d = page();
    command("3+5-1+300+1200+0+1");
    runs(3, 1000);
    EXPECT_EQ(d->m_onLineCells[1]->state(), Cell::STATE_CANT);
    EXPECT_FALSE(d->m_onLineCells[1]->countingDown());
    EXPECT_EQ(time(d, 2), "");
    EXPECT_TRUE(calls().empty());
}

TEST_F(RewardHallOnLine, ADueAwardAsksAtMostOnceASecond) {
    auto d = page();
    // Award 1 is due now, yet the server still says "not yet": one request.
    const std::string due = "3+5-1+300+600+1+1+1+1" + kAwards;
    command(due);
    EXPECT_EQ(calls(), (std::vector<std::string>{kData, kDots}));
    // The same answer within the second: nothing; once the second has passed, one more.
    run(300);
    command(due);
    run(300);
    EXPECT_TRUE(calls().empty());
    runs(3, 200);
    EXPECT_EQ(calls(), (std::vector<std::string>{kData, kDots}));
    runs(3, 200);
    EXPECT_TRUE(calls().empty());
    // A claimable state ends the wait.
    command("3+5-1+300+600+0+1+1+1" + kAwards);
    runs(5, 500);
    EXPECT_TRUE(calls().empty());
}

TEST_F(RewardHallOnLine, ThePageLeavingTheListTakesItsCellsAndClocks) {
    auto d = page();
    command(kFirst);
    const auto cell = d->m_onLineCells[2];
    ASSERT_TRUE(cell->countingDown());
    command("11+3");
    EXPECT_TRUE(d->m_onLineCells.empty());
    EXPECT_FALSE(d->onLineClockRuns());
    EXPECT_FALSE(cell->countingDown());
    EXPECT_TRUE(cell->isDisposed());
    calls();
    run(3'000'000);
    EXPECT_TRUE(calls().empty());
    // Listed again and selected: built again, with a request of its own.
    command("11+2+3");
    calls();
    d->onCell(d->m_cells.at(2));
    ASSERT_EQ(d->m_onLineCells.size(), 4u);
    EXPECT_EQ(calls().front(), kData);
    // The window gone: nothing left on the stage timer.
    const auto again = d->m_onLineCells[0];
    command(kFirst);
    d->Close();
    EXPECT_FALSE(again->countingDown());
}

}  // namespace
