// The battle map's score board on the shell's headless stage in its kit layout: the scores for
// either camp (a table of the edge cases), the kill count's digit images, the achievement banners
// one after another and their cap, the count-down, the result, and the main screen's replies
// before and after the board exists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "component/K3Animation.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "creatures/MainPlayer.h"
#include "rt/Function.h"
#include "starling/core/Starling.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "support/HudLayout.h"
#include "support/KitTexts.h"
#include "support/Wait.h"
#include "ui/control.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/sbk/KfyzFighting.h"

namespace {

using ui::sbk::KfyzFighting;

std::string kfsbk(int id) { return starling::utils::BdfManager::globalText("kfsbk", id); }

class ScoreBoard : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_control", "ui_kfyzfight"}, {"adobeblack"});
        testsupport::installHudLayout(dir);
        testsupport::installKitLayout(dir, "kfyzFighting");
        startGame();
        if (auto d = ui::login::NewselectserverDialog::instance()) d->Close();
        testsupport::installKitTexts({"battle.json"});
        Kelb_Main::ClientMapchangeComplete = true;
        ui::control::getme();
        // The runtime clock well past 0, as in a running client.
        stage.frame(10000);
        Game::mainPlayer()->m_nGuildWarID = 1;
    }
    void TearDown() override {
        if (auto d = KfyzFighting::instance()) d->Close();
        Shell::TearDown();
    }
    std::shared_ptr<KfyzFighting> board() {
        auto d = KfyzFighting::getme();
        d->setVisible(true);
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->nComplete; }, [&] { stage.frame(); });
        EXPECT_TRUE(d->nComplete);
        return d;
    }
    static void reply(const std::string& r) { ui::lua::LuaScript::script("opendialog`control`" + r); }
    // The clock moved by ms, then the stage timer's next pass (it runs on every second frame).
    void after(int64_t ms) {
        stage.frame(ms);
        stage.frames(2, 0);
    }
    static std::string label(const KfyzFighting& d, int id) { return d.getLabel(id)->text(); }
    static double filled(const KfyzFighting& d, int id) {
        const auto clip = d.getPanel(id)->clipRect();
        return clip ? clip->width : -1;
    }
};

TEST_F(ScoreBoard, ScoresForEitherCampWithTheirEdges) {
    const auto d = board();
    ASSERT_EQ(d->getPanel(13)->width(), 200);
    struct Case {
        int camp;
        const char* reply;
        const char* a;  // label 14, camp 1's score
        const char* b;  // label 18, camp 2's score
        double barA, barB;
        const char* winning;
    };
    const Case cases[] = {
        {1, "64+1=35+2=20+200", "35", "20", 35, 20, "200"},
        {2, "64+1=35+2=20+200", "35", "20", 35, 20, "200"},
        {1, "64+2=35+1=20+200", "20", "35", 20, 35, "200"},   // the first entry names camp 2
        {1, "64+3=35+1=20+200", "", "", 0, 0, "200"},         // neither camp
        {1, "64+1=300+2=-5+200", "300", "-5", 200, 0, "200"}, // above the winning score, below 0
        {1, "64+1=5+2=0+0", "5", "0", 0, 0, "0"},             // no winning score: empty bars
        {1, "64+1=50+2=x+100", "50", "x", 100, 0, "100"},     // a score that is no number
        {1, "64+1", "", "", 0, 0, ""},                        // pieces missing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        Game::mainPlayer()->m_nGuildWarID = c.camp;
        reply(c.reply);
        EXPECT_EQ(label(*d, 12), kfsbk(c.camp == 1 ? 24 : 25));
        EXPECT_EQ(label(*d, 16), kfsbk(c.camp == 2 ? 24 : 25));
        EXPECT_EQ(label(*d, 14), c.a);
        EXPECT_EQ(label(*d, 18), c.b);
        EXPECT_DOUBLE_EQ(filled(*d, 13), c.barA);
        EXPECT_DOUBLE_EQ(filled(*d, 17), c.barB);
        EXPECT_EQ(label(*d, 19), starling::utils::sprintf(kfsbk(23), std::string(c.winning)));
    }
    EXPECT_NE(kfsbk(23).find("%s"), std::string::npos);
}

TEST_F(ScoreBoard, TheKillCountInDigitImagesRightAligned) {
    const auto d = board();
    const auto holder = d->getPanel(7);
    reply("65+12");
    ASSERT_EQ(holder->numChildren(), 2);
    EXPECT_EQ(holder->getChildAt(0)->x(), 0);
    EXPECT_EQ(holder->getChildAt(1)->x(), 34);
    EXPECT_EQ(holder->width(), 68);
    EXPECT_EQ(holder->x(), 46);
    // A character without an image keeps its place; a new count replaces the old digits.
    reply("65+1?3");
    ASSERT_EQ(holder->numChildren(), 3);
    EXPECT_EQ(holder->getChildAt(2)->x(), 68);
    EXPECT_EQ(holder->x(), 114 - 102);
    reply("65+7");
    EXPECT_EQ(holder->numChildren(), 1);
    // A count of a thousand characters shows its first eleven, as many as an int's digits.
    reply("65+" + std::string(1000, '9'));
    EXPECT_EQ(holder->numChildren(), 11);
    EXPECT_EQ(holder->x(), 114 - 11 * 34);
    reply("65");
    EXPECT_EQ(holder->numChildren(), 0);
    EXPECT_EQ(holder->x(), 114);
}

TEST_F(ScoreBoard, AchievementsShowOneAfterAnotherAndWaitAtMost32) {
    const auto d = board();
    const auto banner = d->getPanel(23);
    EXPECT_FALSE(banner->visible());
    // Two in one frame.
    reply("66+2+三连杀");
    reply("66+3+四连杀");
    after(16);
    EXPECT_TRUE(d->m_bIsShowing);
    EXPECT_TRUE(banner->visible());
    EXPECT_EQ(label(*d, 9), "三连杀");
    EXPECT_DOUBLE_EQ(d->getPanel(8)->scaleX(), 0.5);
    after(300);  // the slide ends: the badge pops
    EXPECT_EQ(banner->x(), KfyzFighting::kBannerX);
    EXPECT_DOUBLE_EQ(d->getPanel(8)->scaleX(), 1.2);
    after(100);
    EXPECT_DOUBLE_EQ(d->getPanel(8)->scaleX(), 1);
    after(800);
    EXPECT_EQ(label(*d, 9), "三连杀") << "the second waits for the first's 1060 ms";
    EXPECT_EQ(d->m_skillAchs.size(), 1u);
    after(300);
    EXPECT_EQ(label(*d, 9), "四连杀");
    EXPECT_TRUE(banner->visible());
    after(1500);  // the slide ends
    after(1500);  // and the banner's time
    EXPECT_FALSE(banner->visible());
    EXPECT_FALSE(d->m_bIsShowing);

    // A burst of 40: 32 wait, the rest are dropped.
    for (int i = 0; i < 40; ++i) reply("66+1+连杀" + std::to_string(i));
    EXPECT_EQ(d->m_skillAchs.size(), KfyzFighting::kMaxWaitingAchs);
    int shown = 0;
    std::string last = label(*d, 9);
    for (int i = 0; i < 40 * 40 && (shown < 40); ++i) {
        after(100);
        if (label(*d, 9) != last) {
            last = label(*d, 9);
            ++shown;
        }
        if (d->m_skillAchs.empty() && !d->m_bIsShowing) break;
    }
    EXPECT_EQ(shown, 32);
    EXPECT_EQ(last, "连杀31");
}

TEST_F(ScoreBoard, AnOldBoardsBannerStepsLeaveANewBoardAlone) {
    auto d = board();
    reply("66+1+旧");
    after(16);
    after(300);
    d->Close();
    d = board();
    reply("66+1+新");
    after(16);
    after(300);
    EXPECT_TRUE(d->getPanel(23)->visible());
    after(900);  // the old board's 1060 ms step would fall here
    EXPECT_TRUE(d->getPanel(23)->visible());
    EXPECT_TRUE(d->m_bIsShowing);
}

TEST_F(ScoreBoard, TheCountDownRunsFromTheLayoutToZero) {
    const auto d = board();
    after(16);
    EXPECT_EQ(label(*d, 21), "00:10:00");
    after(1000);
    EXPECT_EQ(label(*d, 21), "00:09:59");
    after(598 * 1000);
    EXPECT_EQ(label(*d, 21), "00:00:01");
    after(1000);
    EXPECT_EQ(label(*d, 21), "00:00:00");
    EXPECT_FALSE(d->m_bCountDown);
    after(5000);
    EXPECT_EQ(label(*d, 21), "00:00:00");
    EXPECT_EQ(KfyzFighting::formatTime(3725), "01:02:05");
}

TEST_F(ScoreBoard, TheResultPlaysVictoryOrDefeatOnceAndTheBoardStays) {
    const auto d = board();
    EXPECT_FALSE(d->m_cSuccessAni->running());
    EXPECT_FALSE(d->m_cSuccessAni->visible());
    EXPECT_FALSE(d->m_cFailAni->running());
    EXPECT_FALSE(d->m_cFailAni->visible());
    reply("67+1");
    EXPECT_TRUE(d->m_cSuccessAni->visible());
    EXPECT_TRUE(d->m_cSuccessAni->running());
    EXPECT_FALSE(d->m_cFailAni->running());
    reply("67+0");
    EXPECT_TRUE(d->m_cFailAni->running());
    EXPECT_TRUE(d->m_bCountDown);
    EXPECT_FALSE(d->isDisposed());
}

TEST_F(ScoreBoard, RepliesBeforeTheBoardAreDroppedAndDisposalEndsItsStep) {
    for (const char* r : {"64+1=35+2=20+200", "65+12", "66+1+x", "67+1"}) reply(r);
    EXPECT_FALSE(KfyzFighting::instance());
    const auto d = board();
    EXPECT_EQ(label(*d, 14), "0");
    EXPECT_EQ(d->getPanel(7)->numChildren(), 0);
    EXPECT_TRUE(d->m_skillAchs.empty());
    EXPECT_FALSE(d->touchable());
    auto* s = starling::core::Starling::current();
    EXPECT_TRUE(s->hasStageEnterFrameListener(rt::fn(d.get(), &KfyzFighting::onEnterFrame)));
    d->Close();
    EXPECT_FALSE(s->hasStageEnterFrameListener(rt::fn(d.get(), &KfyzFighting::onEnterFrame)));
    EXPECT_FALSE(KfyzFighting::instance());
}

}  // namespace

namespace {

TEST_F(ScoreBoard, TheBoardAsDrawnWithBothScoresTwoDigitsAndABanner) {
    const auto d = board();
    reply("64+1=35+2=20+200");
    reply("65+12");
    reply("66+2+三连杀");
    after(16);
    after(300);  // the banner in place, the badge popped
    after(100);  // and back to its size
    ASSERT_EQ(d->getPanel(23)->x(), KfyzFighting::kBannerX);
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("battle_board"));
}

}  // namespace
