// The experience refining window built from the kit's layout "yunexpdialog" on the shell's
// headless stage with the kit's player table (levels 1 to 120; 10, 11 and 12 at 100, 200 and
// 300): the offer's fields and colours, the level reached, the count-down on the stage timer,
// the purchase and the server's next-offer command, closing and opening again; its picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "rt/ByteArray.h"
#include "starling/core/Starling.h"
#include "support/HudLayout.h"
#include "support/ScriptCalls.h"
#include "support/Wait.h"
#include "ui/active/yunexplvlDialog.h"
#include "ui/control.h"

namespace {

using ui::active::yunexplvlDialog;

rt::Value int64Field(int64_t v) {
    auto b = std::make_shared<rt::ByteArray>();
    for (int i = 0; i < 8; ++i) b->writeByte(static_cast<int>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF));
    b->setPosition(0);
    return rt::Value(b);
}

class ExpRefining : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_active"}, {"adobeblack"});
        testsupport::installKitLayout(dir, "yunexpdialog");
        startGame();
        shelltest::loadTable(dir, "mydb_playerability_tbl",
                             testsupport::hudKitSource("assets/tables/mydb_playerability_tbl.csv"));
        mydb_gamecfg::Init_mydb_cfg();
        hero = Game::mainPlayer();
        at(10, 50, 100);
        hero->set_m_dwMoney(300);
        testsupport::forgetScriptCalls();
    }
    void TearDown() override {
        if (auto d = yunexplvlDialog::instance()) d->Close();
        Shell::TearDown();
    }
    // The hero at a level with now of max experience.
    void at(int level, int64_t now, int64_t max) {
        hero->set_m_nLevel(level);
        hero->baseability->SetValue("i64NowExp", int64Field(now));
        hero->baseability->SetValue("i64MaxExp", int64Field(max));
    }
    std::shared_ptr<yunexplvlDialog> open() {
        auto d = yunexplvlDialog::getme();
        d->setVisible(true);
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(d->parent()); }, [&] { stage.frame(); });
        EXPECT_TRUE(d->parent());
        return d;
    }
    static std::string label(const yunexplvlDialog& d, int id) { return d.getLabel(id)->text(); }
    static std::vector<std::string> calls() { return testsupport::sentScriptCalls(); }
    bool counting(yunexplvlDialog& d) const { return s.hasStageEnterFrameListener(rt::fn(&d, &yunexplvlDialog::onFrames)); }

    std::shared_ptr<creatures::MainPlayer> hero;
};

TEST_F(ExpRefining, TheOfferShowsItsFieldsAndCountsDown) {
    auto d = open();
    EXPECT_EQ(calls(), (std::vector<std::string>{"jingyanlianzhi_sys(yunexplvlDialog`1,0)"}));
    EXPECT_TRUE(d->needSpaceClose);
    d->OnScriptMsg({"1+2+5000+300+3725"});
    EXPECT_EQ(label(*d, yunexplvlDialog::kGradeLabel), "2");
    EXPECT_EQ(d->getButton(yunexplvlDialog::kRefineBtn)->getRecordID(), 182);
    EXPECT_EQ(label(*d, yunexplvlDialog::kExpLabel), "5000");
    EXPECT_EQ(label(*d, yunexplvlDialog::kPriceLabel), "300");
    EXPECT_EQ(label(*d, yunexplvlDialog::kLevelLabel), yunexplvlDialog::getlvl(5000));
    EXPECT_EQ(d->getLabel(yunexplvlDialog::kPriceLabel)->textColor(), yunexplvlDialog::kCovered);

    // Redrawn every 61 frames, from the seconds and the clock at the answer.
    d->steps = yunexplvlDialog::kSteps;
    const auto run = [&](int n) {
        for (int i = 0; i < n; ++i) d->onFrames();
    };
    run(60);
    EXPECT_EQ(label(*d, yunexplvlDialog::kTimeLabel), "");
    run(1);
    EXPECT_EQ(label(*d, yunexplvlDialog::kTimeLabel), "01:02:05");
    stage.driver().clock().advance(3600 * 1000);
    run(60);
    EXPECT_EQ(label(*d, yunexplvlDialog::kTimeLabel), "01:02:05");
    run(1);
    EXPECT_EQ(label(*d, yunexplvlDialog::kTimeLabel), "00:02:05");
    // The stage timer runs it.
    EXPECT_TRUE(counting(*d));
    stage.driver().clock().advance(5 * 1000);
    for (int i = 0; i < 200 && label(*d, yunexplvlDialog::kTimeLabel) == "00:02:05"; ++i) stage.frame();
    EXPECT_EQ(label(*d, yunexplvlDialog::kTimeLabel).substr(0, 5), "00:01") << label(*d, yunexplvlDialog::kTimeLabel);

    // The purchase asks nothing; the server's command 2 brings one new ask.
    testsupport::forgetScriptCalls();
    d->getButton(yunexplvlDialog::kRefineBtn)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    EXPECT_EQ(calls(), (std::vector<std::string>{"jingyanlianzhi_sys(yunexplvlDialog`2,1)"}));
    d->OnScriptMsg({"2"});
    d->OnScriptMsg({"7+1+1+1+1"});
    EXPECT_EQ(calls(), (std::vector<std::string>{"jingyanlianzhi_sys(yunexplvlDialog`2,1)",
                                                 "jingyanlianzhi_sys(yunexplvlDialog`1,0)"}));
}

TEST_F(ExpRefining, GradesMoneyAndShortReplies) {
    auto d = open();
    // Each grade's record id; any other grade keeps the one there is.
    for (const auto& [grade, id] : std::vector<std::pair<std::string, int>>{
             {"4", 180}, {"3", 181}, {"2", 182}, {"1", 183}, {"5", 183}, {"", 183}}) {
        d->OnScriptMsg({"1+" + grade + "+10+1+10"});
        EXPECT_EQ(d->getButton(yunexplvlDialog::kRefineBtn)->getRecordID(), id) << grade;
        EXPECT_EQ(label(*d, yunexplvlDialog::kGradeLabel), grade);
    }
    // The price against the money: red only below it.
    for (const auto& [money, colour] : std::vector<std::pair<uint32_t, uint32_t>>{
             {299, yunexplvlDialog::kShort}, {300, yunexplvlDialog::kCovered}, {301, yunexplvlDialog::kCovered},
             {4000000000u, yunexplvlDialog::kCovered}}) {
        hero->set_m_dwMoney(money);
        d->OnScriptMsg({"1+2+5000+300+3725"});
        EXPECT_EQ(d->getLabel(yunexplvlDialog::kPriceLabel)->textColor(), colour) << money;
    }
    // Without the price and the seconds: empty texts, a price of 0 covered, the count at zero.
    hero->set_m_dwMoney(0);
    d->OnScriptMsg({"1+3+700"});
    EXPECT_EQ(label(*d, yunexplvlDialog::kPriceLabel), "");
    EXPECT_EQ(d->getLabel(yunexplvlDialog::kPriceLabel)->textColor(), yunexplvlDialog::kCovered);
    EXPECT_EQ(d->remtime, 0);
    // Fields that are no numbers read as 0; an empty answer does nothing.
    d->OnScriptMsg({"1+2+abc+x9+zz"});
    EXPECT_EQ(label(*d, yunexplvlDialog::kExpLabel), "abc");
    EXPECT_EQ(label(*d, yunexplvlDialog::kLevelLabel), "10");
    d->OnScriptMsg({});
    d->OnScriptMsg({""});
}

TEST_F(ExpRefining, TheCountDownStopsAtZero) {
    auto d = open();
    for (const auto& [seconds, after, shown] : std::vector<std::tuple<int, int, std::string>>{
             {0, 0, "00:00:00"}, {5, 3, "00:00:02"}, {5, 5, "00:00:00"}, {5, 9, "00:00:00"}, {3725, 0, "01:02:05"},
             {360000, 0, "100:00:00"}}) {
        d->OnScriptMsg({"1+1+1+1+" + std::to_string(seconds)});
        stage.driver().clock().advance(after * 1000);
        d->steps = 0;
        testsupport::forgetScriptCalls();
        d->onFrames();
        EXPECT_EQ(label(*d, yunexplvlDialog::kTimeLabel), shown) << seconds << " after " << after;
        EXPECT_TRUE(calls().empty());
    }
}

TEST_F(ExpRefining, LevelReached) {
    struct Case {
        int level;
        int64_t now, max;
        double offer;
        std::string level_;
    };
    for (const Case& c : std::vector<Case>{
             {10, 50, 100, 50, "10"},            // exactly full
             {10, 50, 100, 51, "11"},
             {10, 50, 100, 250, "11"},           // level 11 exactly full again
             {10, 50, 100, 251, "12"},
             {10, 50, 100, 0, "10"},
             {10, 50, 100, -5, "10"},
             {10, 50, 100, 3000000000.0, "121"},  // past the table's last row, counted no further
             {119, 0, 100, 1e15, "121"},
             {120, 0, 100, 101, "121"},
             {10, 0, 10000000000, 9000000000.0, "10"},  // 64-bit experience
         }) {
        at(c.level, c.now, c.max);
        EXPECT_EQ(yunexplvlDialog::getlvl(c.offer), c.level_) << c.level << " " << c.now << "/" << c.max << " + " << c.offer;
    }
}

TEST_F(ExpRefining, ClosingStopsTheCountAndOpeningAgainStartsIt) {
    auto d = open();
    EXPECT_TRUE(counting(*d));
    d->onClose();
    EXPECT_FALSE(yunexplvlDialog::instance());
    EXPECT_FALSE(counting(*d));

    testsupport::forgetScriptCalls();
    auto again = open();
    EXPECT_NE(again, d);
    EXPECT_EQ(calls(), (std::vector<std::string>{"jingyanlianzhi_sys(yunexplvlDialog`1,0)"}));
    EXPECT_TRUE(counting(*again));
    // The toolkit's Close disposes the window, which takes its entry off too.
    again->Close();
    EXPECT_FALSE(counting(*again));
}

TEST_F(ExpRefining, Picture) {
    auto d = open();
    d->OnScriptMsg({"1+2+5000+300+3725"});
    d->steps = 0;
    d->onFrames();
    stage.frames(2);
    EXPECT_TRUE(stage.matchesReference("exp_refining"));
}

}  // namespace
