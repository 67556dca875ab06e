// The open-server window's consume snatch and consume rank pages on the kit's layout and texts:
// the period tabs following the server's running period, the rows made once and reused, the
// stored award entries, the count-downs and the claims; the rank page's places and stored awards.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "support/LogCapture.h"
#include "support/game/ShownNotices.h"
#include "ui/active/OpenSerFixture.h"
#include "ui/active/YunConsumeSnatchCell.h"
#include "ui/active/YunOpenSerCell.h"
#include "ui/item/itembox.h"

namespace {

using namespace ui::active;
using opensertest::OpenSer;

std::string snatchCall(int period, int rank = 0) {
    return "xiaofeipazmo_sys(yunOpenserDialog`9," + std::to_string(period) + "," + std::to_string(rank) + ")";
}
const std::string kRankCall = "xiaofeipaihang_sys(yunOpenserDialog`10,0)";

// Reply 9 of that many seconds and running period, the five ranks' states and, when asked, the
// five award entries (rank r has r items).
std::string snatch(int seconds, int running, const std::string& states, bool awards = true) {
    std::string out = "9+" + std::to_string(seconds) + "+" + std::to_string(running) + "+0+12+" + states;
    if (awards)
        for (int r = 1; r <= 5; ++r) {
            out += "+" + std::to_string(r);
            for (int i = 0; i < r; ++i) out += "-20015=" + std::to_string(10 * r) + "=0";
        }
    return out;
}
const std::string kStates = "1=0=[2区]龙哥+2=1=小明+3=2=null+4=1=阿木+5=1=null";

std::vector<std::string> notices() { return testsupport::shownNotices(); }

class OpenSerConsume : public OpenSer {
protected:
    void SetUp() override {
        OpenSer::SetUp();
        yunOpenserDialog::clearStores();
        testsupport::clearShownNotices();
        d = open();
        ASSERT_TRUE(d);
        forgetCalls();
        reply("1+8+9");
    }

public:
    using OpenSer::calls;
    using OpenSer::text;
    std::shared_ptr<component::K3Button> button(int id) const { return d->getButton(id); }
    std::string label(int id) const { return d->getLabel(id)->text(); }
    std::shared_ptr<component::K3Button> tab(int period) const {
        return button(yunOpenserDialog::SNATCH_TBL().at(std::to_string(period)));
    }
    void tapTab(int period) {
        forgetCalls();
        tab(period)->onClick();
    }
    void tick(int64_t ms) {
        stage.frame(ms);
        stage.frame(1);
    }

    std::shared_ptr<yunOpenserDialog> d;
};

TEST_F(OpenSerConsume, ThePageFollowsTheRunningPeriodAndFillsItsRows) {
    // The first tab's page asked for period 1; the reply names period 2, which is selected and asked.
    EXPECT_EQ(calls(), (std::vector<std::string>{snatchCall(1)}));
    EXPECT_TRUE(tab(1)->isSelected());
    forgetCalls();
    reply(snatch(3725, 2, kStates));
    EXPECT_EQ(calls(), (std::vector<std::string>{snatchCall(2)}));
    EXPECT_TRUE(tab(2)->isSelected());
    EXPECT_FALSE(tab(1)->isSelected());
    EXPECT_EQ(d->getSnatchPeriod(), 2);
    // The first reply's awards belong to period 1; period 2's reply fills the same five rows.
    ASSERT_EQ(d->m_snatchCells.size(), 5u);
    const auto first = d->m_snatchCells[0];
    forgetCalls();
    reply(snatch(3725, 2, kStates));
    EXPECT_TRUE(calls().empty());
    ASSERT_EQ(d->m_snatchCells.size(), 5u);
    EXPECT_EQ(d->m_snatchCells[0], first);
    const std::vector<std::string> badges = {"1", "2", "3", "4-5", "6-10"};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d->m_snatchCells[i]->y(), 109.0 * double(i));
        EXPECT_EQ(d->m_snatchCells[i]->m_cRankLabel->text(), badges[i]);
        EXPECT_EQ(d->m_snatchCells[i]->awards().size(), i + 1);
    }
    EXPECT_EQ(d->m_snatchCells[4]->awards()[1]->x(), 101);
    EXPECT_EQ(d->m_snatchCells[0]->m_cNameLabel->text(), "龙哥");
    EXPECT_TRUE(d->m_snatchCells[0]->m_cGotBtn->touchable());
    EXPECT_TRUE(d->m_snatchCells[2]->m_cGotLabel->visible());
    // The own values ("0" reads "openSer" 1) and the count-down in label 213.
    EXPECT_EQ(label(220), text("openSer", 1));
    EXPECT_EQ(label(221), "12");
    EXPECT_TRUE(d->getLabel(213)->visible());
    EXPECT_FALSE(d->getLabel(214)->visible());
    tick(16);
    EXPECT_EQ(label(213), d->formatTime(3725));

    // The claim of rank 1 asks with the period on show.
    forgetCalls();
    d->m_snatchCells[0]->m_cGotBtn->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{snatchCall(2, 1)}));

    // At the count-down's end the period on show is asked again, once.
    reply(snatch(2, 2, kStates, false));
    forgetCalls();
    for (int i = 0; i < 4; ++i) tick(1000);
    EXPECT_EQ(calls(), (std::vector<std::string>{snatchCall(2)}));
    EXPECT_FALSE(d->countDownRunning());
}

TEST_F(OpenSerConsume, TabsOfPeriodsNotBegunShowTheNoticeAndTheShownTabSendsNothing) {
    reply(snatch(600, 2, kStates));
    reply(snatch(600, 2, kStates));
    // Period 3 while two have begun: the notice, period 2 kept, nothing sent.
    tapTab(3);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(notices(), (std::vector<std::string>{text("openSer", 3)}));
    EXPECT_EQ(d->getSnatchPeriod(), 2);
    EXPECT_TRUE(tab(2)->isSelected());
    // The shown period's tab sends nothing; period 1's asks for it.
    tapTab(2);
    EXPECT_TRUE(calls().empty());
    tapTab(1);
    EXPECT_EQ(calls(), (std::vector<std::string>{snatchCall(1)}));
    // The reply after a tap is shown as it is, though it names period 2; the next one switches.
    forgetCalls();
    reply(snatch(600, 2, kStates, false));
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(d->getSnatchPeriod(), 1);
    reply(snatch(600, 2, kStates, false));
    EXPECT_EQ(calls(), (std::vector<std::string>{snatchCall(2)}));
}

TEST_F(OpenSerConsume, SnatchEdgeCases) {
    struct Case {
        const char* what;
        std::vector<std::string> replies;
        std::function<void(OpenSerConsume&)> check;
    };
    const Case cases[] = {
        {"a running period of 5 allows periods 1 to 3 and, without a tap, shows the notice",
         {snatch(600, 5, kStates)},
         [](OpenSerConsume& f) {
             EXPECT_EQ(f.d->maxPeriod(), 3);
             EXPECT_EQ(notices(), (std::vector<std::string>{f.text("openSer", 3)}));
             EXPECT_EQ(f.d->getSnatchPeriod(), 1);
             EXPECT_TRUE(f.tab(1)->isSelected());
             f.tapTab(3);
             EXPECT_EQ(f.calls(), (std::vector<std::string>{snatchCall(3)}));
         }},
        {"no time left shows label 214 and runs no count-down",
         {snatch(0, 1, kStates)},
         [](OpenSerConsume& f) {
             EXPECT_TRUE(f.d->getLabel(214)->visible());
             EXPECT_EQ(f.d->getLabel(214)->text(), f.text("openSer", 0));
             EXPECT_FALSE(f.d->getLabel(212)->visible());
             EXPECT_FALSE(f.d->getLabel(213)->visible());
             EXPECT_FALSE(f.d->countDownRunning());
         }},
        {"a state of a rank another row holds changes nothing",
         {snatch(600, 1, "1=1=甲+1=0=乙")},
         [](OpenSerConsume& f) {
             EXPECT_EQ(f.d->m_snatchCells[0]->m_cNameLabel->text(), "甲");
             EXPECT_FALSE(f.d->m_snatchCells[0]->m_cGotBtn->touchable());
             EXPECT_NE(f.d->m_snatchCells[1]->m_cNameLabel->text(), "乙");
         }},
        {"a running period of 0 selects nothing and sends nothing",
         {snatch(600, 0, kStates)},
         [](OpenSerConsume& f) {
             EXPECT_TRUE(f.calls().empty());
             EXPECT_EQ(f.d->getSnatchPeriod(), 1);
             EXPECT_TRUE(notices().empty());
         }},
        {"a reply without award entries keeps the stored ones; states past the rows are ignored",
         {snatch(600, 1, kStates), "9+600+1+3+4+1=2=甲+2=0=乙+3=1=丙+4=1=丁+5=1=戊+6=0=己"},
         [](OpenSerConsume& f) {
             EXPECT_EQ(f.d->m_snatchCells.size(), 5u);
             EXPECT_EQ(f.d->m_snatchCells[3]->awards().size(), 4u);
             EXPECT_TRUE(f.d->m_snatchCells[1]->m_cGotBtn->touchable());
             EXPECT_EQ(f.label(220), "3");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d->Close();
        yunOpenserDialog::clearStores();
        testsupport::clearShownNotices();
        d = open();
        reply("1+8");
        forgetCalls();
        for (const auto& r : c.replies) reply(r);
        c.check(*this);
    }
}

TEST_F(OpenSerConsume, TheRankPageShowsPlacesAwardsAndTheStoredDataOfAnEarlierWindow) {
    d->cellOf("9")->m_cBtn->onClick();
    EXPECT_EQ(calls().back(), kRankCall);
    reply("10+7200+0+9+1=1=[3区]阿木+2=0=青青+3=1=null+1-8353=1=1-20015=1000=0+2-8357=1=1+3-20015=300=0+按排名发奖");
    EXPECT_EQ(label(225), "阿木");
    EXPECT_EQ(label(227), text("openSer", 2));
    EXPECT_TRUE(button(229)->touchable());
    EXPECT_FALSE(button(228)->touchable());
    EXPECT_EQ(d->getLabel(241)->text(), "按排名发奖");
    EXPECT_EQ(label(244), text("openSer", 1));
    EXPECT_EQ(d->m_rankItems.size(), 4u);
    EXPECT_TRUE(d->getPanel(yunOpenserDialog::kCountDownPanel)->visible());
    // Place 2's claim.
    forgetCalls();
    button(229)->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"xiaofeipaihang_sys(yunOpenserDialog`10,2)"}));
    // At the count-down's end the page is asked once.
    reply("10+2+5+9+2=2=青青");
    EXPECT_FALSE(button(229)->visible());
    EXPECT_TRUE(d->getLabel(371)->visible());
    forgetCalls();
    for (int i = 0; i < 4; ++i) tick(1000);
    EXPECT_EQ(calls(), (std::vector<std::string>{kRankCall}));

    // Closed and reopened: an answer of states only shows the stored awards and description.
    d->Close();
    d = open();
    reply("1+9");
    reply("10+600+5+9+1=1=阿木");
    EXPECT_EQ(d->m_rankItems.size(), 4u);
    EXPECT_EQ(d->getLabel(241)->text(), "按排名发奖");
    EXPECT_EQ(label(244), "5");
}

// Each page draws only its own answers and keeps its own count-down: a late snatch answer on the
// rank page changes nothing there, and the snatch count-down ends with its page.
TEST_F(OpenSerConsume, ALateAnswerOfAnotherPageLeavesTheShownPageAndItsCountDown) {
    reply(snatch(2, 1, kStates));
    EXPECT_TRUE(d->countDownRunning());
    d->cellOf("9")->m_cBtn->onClick();
    // The snatch page's count-down of 2 s went with its page: its end asks nothing of the rank page.
    forgetCalls();
    tick(3000);
    EXPECT_FALSE(d->countDownRunning());
    EXPECT_TRUE(calls().empty());
    reply("10+100+0+9+1=1=阿木");
    tick(16);
    EXPECT_EQ(d->getLabel(291)->text(), "1" + d->m_sMinute + "40" + d->m_sSecond);
    const std::string snatchTime = label(yunOpenserDialog::kSnatchTime);

    // The snatch page's answer arriving late is dropped.
    testsupport::LogCapture log;
    reply(snatch(50, 1, kStates));
    EXPECT_FALSE(log.traces().empty());
    EXPECT_EQ(label(yunOpenserDialog::kSnatchTime), snatchTime);
    tick(1000);
    EXPECT_EQ(d->getLabel(291)->text(), "1" + d->m_sMinute + "39" + d->m_sSecond);
    EXPECT_EQ(d->shownPage(), 9);
}

class OpenSerConsumePicture : public OpenSerConsume {
protected:
    std::vector<std::string> atlases() const override { return {"ui_base", "ui_yunOpenSer", "itemicons"}; }
};

TEST_F(OpenSerConsumePicture, SnatchPeriod2) {
    reply(snatch(3725, 2, kStates));
    reply(snatch(3725, 2, kStates));
    stage.frames(10, 50);
    EXPECT_TRUE(stage.matchesReference("yunopenser_snatch"));
}

TEST_F(OpenSerConsumePicture, ConsumeRank) {
    d->cellOf("9")->m_cBtn->onClick();
    reply("10+7200+0+9+1=1=[3区]阿木+2=0=青青+3=1=null+1-8353=1=1-20015=1000=0+2-8357=1=1+3-20015=300=0+按排名发奖");
    stage.frames(10, 50);
    EXPECT_TRUE(stage.matchesReference("yunopenser_consume_rank"));
}

}  // namespace
