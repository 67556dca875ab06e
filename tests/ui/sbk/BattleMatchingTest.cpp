// The match notices of the main screen's reply 63: the hall's matching flags, its personal
// match buttons, the count-up window and the found-match prompt with its two answers; and the
// count-up window itself on the fake clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "starling/core/Starling.h"
#include "starling/display/Sprite.h"
#include "starling/utils/BdfManager.h"
#include "ui/sbk/BattleFixture.h"

namespace {

using battletest::kf_sbkdialog;
using battletest::KfyzMatching;
using battletest::Strings;
using starling::utils::BdfManager;

class Matching : public battletest::BattleShell {
protected:
    void SetUp() override {
        BattleShell::SetUp();
        hud = ui::control::getme();
        stage.root()->addChild(hud);
    }
    static void notice(const std::string& fields) { hudtest::reply(fields); }
    std::shared_ptr<ui::control> hud;
};

// Whether the count-up is open and counting.
bool counting() {
    const auto w = KfyzMatching::instance();
    return w && w->m_bIsMatching && w->isVisible();
}

TEST_F(Matching, NoticesSetTheFlagsAndDriveTheCountUp) {
    struct Case {
        const char* notice;
        bool team, person, countUp;
    };
    const Case cases[] = {
        {"63+0+1", true, false, true},   // team matching starts
        {"63+1+1", false, false, false},  // and ends
        {"63+0+2", false, true, true},   // personal matching starts
        {"63+3+2", false, false, false},  // not entered: ends as well
        {"63+0+7", false, false, true},  // an unknown type changes no flag, yet counts
        {"63+1+7", false, false, false},
        {"63", false, false, false},      // a notice without fields does nothing
        {"63+0", false, false, true},     // no type: type 0
    };
    for (const auto& c : cases) {
        notice(c.notice);
        EXPECT_EQ(kf_sbkdialog::s_bTIsMatching, c.team) << c.notice;
        EXPECT_EQ(kf_sbkdialog::s_bPIsMatching, c.person) << c.notice;
        EXPECT_EQ(counting(), c.countUp) << c.notice;
        EXPECT_EQ(KfyzMatching::instance() != nullptr, c.countUp) << c.notice;
    }
}

TEST_F(Matching, TheCountUpStartsAtZeroAndStaysOnTop) {
    notice("63+0+1");
    const auto w = countUp();
    ASSERT_TRUE(w && w->stage());
    // The stage timer runs on every second frame.
    stage.frames(2);
    EXPECT_EQ(w->getLabel(KfyzMatching::kTimeLabel)->text(), "00:00");
    EXPECT_FALSE(w->touchable());
    // A window opened later goes above it; the next frame puts the count-up back on top.
    auto* layer = w->parent();
    ASSERT_TRUE(layer);
    layer->addChild(std::make_shared<starling::display::Sprite>());
    stage.frame(2000);
    stage.frames(2, 0);
    EXPECT_EQ(layer->getChildIndex(w.get()), layer->numChildren() - 1);
    EXPECT_EQ(w->getLabel(KfyzMatching::kTimeLabel)->text(), "00:02");
    // A second start notice counts from 00:00 again.
    notice("63+0+1");
    EXPECT_EQ(KfyzMatching::instance(), w);
    stage.frames(2, 0);
    EXPECT_EQ(w->getLabel(KfyzMatching::kTimeLabel)->text(), "00:00");
}

TEST_F(Matching, ThePersonalButtonsFollowTheFlagOnABuiltPage) {
    const auto d = open();
    d->getTabButton(kf_sbkdialog::kTabBattle)->onClick();
    const auto shown = [&] {
        std::string s;
        for (const int id : {kf_sbkdialog::kPersonBtn, kf_sbkdialog::kTeamBtn, kf_sbkdialog::kPersonCancelBtn})
            s += d->getButton(id)->visible() ? "1" : "0";
        return s;
    };
    EXPECT_EQ(shown(), "110");
    notice("63+0+2");
    EXPECT_EQ(shown(), "001");
    notice("63+3+2");
    EXPECT_EQ(shown(), "110");
    // Team notices ask the team buttons of the hall instead: the master's swap.
    d->m_sMasterName = Game::mainPlayer()->m_szName();
    notice("63+0+1");
    EXPECT_EQ(shown(), "110");
    EXPECT_FALSE(d->getButton(kf_sbkdialog::kMatchBtn)->visible());
    EXPECT_TRUE(d->getButton(kf_sbkdialog::kCancelBtn)->visible());
}

TEST_F(Matching, ClosingTheHallKeepsTheFlagsAndTheServerListResetsThem) {
    const auto d = open();
    notice("63+0+1");
    notice("63+0+2");
    d->onClose();
    EXPECT_FALSE(kf_sbkdialog::instance());
    EXPECT_TRUE(kf_sbkdialog::s_bTIsMatching && kf_sbkdialog::s_bPIsMatching);
    // A new hall reads them: its personal buttons show the matching state.
    const auto again = open();
    again->getTabButton(kf_sbkdialog::kTabBattle)->onClick();
    EXPECT_TRUE(again->getButton(kf_sbkdialog::kPersonCancelBtn)->visible());
    kf_sbkdialog::s_bRCanBuy = false;
    kf_sbkdialog::clear();
    EXPECT_FALSE(kf_sbkdialog::s_bTIsMatching || kf_sbkdialog::s_bPIsMatching);
    EXPECT_TRUE(kf_sbkdialog::s_bRCanBuy && kf_sbkdialog::s_bShCanBuy);
}

TEST_F(Matching, AFoundMatchClosesHallAndCountUpAndAsks) {
    open();
    notice("63+0+2");
    ASSERT_TRUE(counting());
    calls();
    notice("63+2+K77+2");
    EXPECT_FALSE(kf_sbkdialog::s_bPIsMatching);
    EXPECT_FALSE(kf_sbkdialog::instance());
    EXPECT_FALSE(ui::control::showBGPanel);
    EXPECT_FALSE(KfyzMatching::instance());
    const auto& a = ui::alertdialogmanager::current();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->title, BdfManager::globalText("kfsbk", 21));
    EXPECT_EQ(a->oneBtnName, BdfManager::globalText("system", 8));
    EXPECT_EQ(a->twoBtnName, BdfManager::globalText("system", 9));
    EXPECT_EQ(a->time, 10);
    EXPECT_EQ(a->timeTip, BdfManager::globalText("kfsbk", 22));
    EXPECT_FALSE(a->outIsOk);
    EXPECT_TRUE(calls().empty());
    ui::alertdialogmanager::pressButton(1);
    EXPECT_EQ(calls(), Strings{"FiveVSFive_Match_PERSON_Ret(0,K77)"});
    const auto w = countUp();
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_FALSE(w->getLabel(KfyzMatching::kWaitLabel)->visible());
    EXPECT_FALSE(w->getLabel(KfyzMatching::kTimeLabel)->visible());
    EXPECT_TRUE(w->getLabel(KfyzMatching::kReadyLabel)->visible());
}

TEST_F(Matching, TheAnswersByTypeAndTheRunOutCountDown) {
    struct Case {
        const char* notice;
        int button;  // 0: the 10 s run out
        Strings sent;
        bool ready;
    };
    const Case cases[] = {
        {"63+2+K1+1", 1, {"FiveVSFive_Match_Ret(0,K1)"}, true},
        {"63+2+K2+1", 2, {"FiveVSFive_Match_Ret(1,K2)"}, false},
        {"63+2+K3+2", 0, {"FiveVSFive_Match_PERSON_Ret(1,K3)"}, false},
        {"63+2+K4+7", 1, {}, true},  // another type: no answer, the ready caption still
        {"63+2+K5+7", 2, {}, false},
        {"63+2++1", 1, {"FiveVSFive_Match_Ret(0,)"}, true},  // no key: the answer alone
    };
    for (const auto& c : cases) {
        notice(c.notice);
        ASSERT_TRUE(ui::alertdialogmanager::current()) << c.notice;
        calls();
        if (c.button) {
            ui::alertdialogmanager::pressButton(c.button);
        } else {
            stage.frames(5, 1000);
            EXPECT_TRUE(calls().empty()) << c.notice;
            stage.frames(7, 1000);
        }
        EXPECT_FALSE(ui::alertdialogmanager::current()) << c.notice;
        EXPECT_EQ(calls(), c.sent) << c.notice;
        EXPECT_EQ(KfyzMatching::instance() != nullptr, c.ready) << c.notice;
        if (auto w = KfyzMatching::instance()) w->Close();
    }
}

class CountUp : public battletest::BattleShell {
protected:
    std::shared_ptr<KfyzMatching> started() {
        auto w = KfyzMatching::getme();
        w->setVisible(true);
        w->start();
        countUp();
        return w;
    }
    // The clock moved by ms, then the stage timer's next pass (it runs on every second frame).
    void after(int64_t ms) {
        stage.frame(ms);
        stage.frames(2, 0);
    }
    static std::string time(const KfyzMatching& w) { return w.getLabel(KfyzMatching::kTimeLabel)->text(); }
    static bool stepping(KfyzMatching& w) {
        return starling::core::Starling::current()->hasStageEnterFrameListener(rt::fn(&w, &KfyzMatching::onEnterFrame));
    }
};

TEST_F(CountUp, CountsToTheHourThenStopsAndRefusesToClose) {
    const auto w = started();
    after(3599 * 1000);
    EXPECT_EQ(time(*w), "59:59");
    after(1000);
    EXPECT_EQ(time(*w), "00:00");
    after(1000);
    EXPECT_EQ(time(*w), "00:00");
    EXPECT_FALSE(stepping(*w));
    EXPECT_FALSE(w->m_clock.running());
    EXPECT_TRUE(w->m_bIsMatching);
    w->Close();
    EXPECT_EQ(KfyzMatching::instance(), w);
    EXPECT_FALSE(w->isDisposed());
    // Started again it counts from 00:00.
    w->start();
    after(5000);
    EXPECT_EQ(time(*w), "00:05");
    // Stopped, it closes; closed, its frame step is gone.
    w->stop();
    w->stop();
    EXPECT_FALSE(w->m_bIsMatching);
    w->Close();
    EXPECT_FALSE(KfyzMatching::instance());
    EXPECT_FALSE(stepping(*w));
}

TEST_F(CountUp, ClosesWhileCountingOnlyAtTheLoginStage) {
    const auto w = started();
    w->Close();
    EXPECT_EQ(KfyzMatching::instance(), w);
    Kelb_Main::g_gameProc = Kelb_Main::PROG_LOGIN;
    w->Close();
    EXPECT_FALSE(KfyzMatching::instance());
    EXPECT_TRUE(w->isDisposed());
    EXPECT_FALSE(stepping(*w));
}

TEST_F(CountUp, StartedAfterReadyKeepsTheReadyCaption) {
    auto w = KfyzMatching::getme();
    w->setVisible(true);
    countUp();
    w->ready();
    w->start();
    after(3000);
    EXPECT_FALSE(w->getLabel(KfyzMatching::kWaitLabel)->visible());
    EXPECT_FALSE(w->getLabel(KfyzMatching::kTimeLabel)->visible());
    EXPECT_TRUE(w->getLabel(KfyzMatching::kReadyLabel)->visible());
    EXPECT_EQ(time(*w), "00:03");
}

TEST(CountUpTime, FormatsMinutesAndSecondsOfTheHour) {
    const std::pair<double, const char*> cases[] = {{0, "00:00"},    {9, "00:09"},    {61, "01:01"},
                                                    {3599, "59:59"}, {3600, "00:00"}, {3725, "02:05"}};
    for (const auto& [t, text] : cases) EXPECT_EQ(KfyzMatching::formatTime(t), text) << t;
}

}  // namespace
