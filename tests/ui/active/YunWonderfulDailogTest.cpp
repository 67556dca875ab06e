// The wonderful-days window on the event window frame: opening by name, the tab list and its
// selection, the answers of the frame (edge cases in one table), the count-down on the fake
// clock, red dots, pictures and the description, answers that are not numbers, the tab cap,
// and the window's life cycle with its caches.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Kelb_Main.h"
#include "support/LogCapture.h"
#include "support/starling/Finger.h"
#include "ui/active/WonderfulFixture.h"

namespace {

using wonderfultest::YunWonderfulDailog;
using Parts = std::vector<std::string>;

class Wonderful : public wonderfultest::Wonderful {};

TEST_F(Wonderful, OpensByNameAsksTheListAndSelectsTheFirstTab) {
    const auto d = open();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->visible());
    EXPECT_EQ(calls(), (std::vector<std::string>{kListCall}));
    forgetCalls();
    // 99 has no row: no tab.
    reply("0+1+99+7+13");
    settle();
    const auto t = tabs(*d);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0]->getId(), "1");
    EXPECT_EQ(t[1]->getId(), "7");
    EXPECT_EQ(t[2]->getId(), "13");
    EXPECT_EQ(t[0]->y(), 0);
    EXPECT_EQ(t[1]->y(), 78);
    EXPECT_EQ(t[2]->y(), 156);
    EXPECT_EQ(t[1]->m_cBtn->text(), "限时抢购");
    EXPECT_EQ(selectedId(*d), "1");
    EXPECT_TRUE(t[0]->isSelected());
    EXPECT_TRUE(shown(*d, 30));  // the page panel of activity 1
    // Activity 1's page asks its tiers, then the frame the time left.
    EXPECT_EQ(calls(), (std::vector<std::string>{"Wonderful_meirichongzhi(YunWonderfulDailog`1,0)", timeCall("1"), kDotCall}));
    // A tap on a tab selects it: its page panel shows, the last one hides.
    forgetCalls();
    t[2]->m_cBtn->onClick();
    EXPECT_EQ(selectedId(*d), "13");
    EXPECT_FALSE(t[0]->isSelected());
    EXPECT_FALSE(shown(*d, 30));
    EXPECT_TRUE(shown(*d, 39));
    // Activity 13 has no page: only the time call.
    EXPECT_EQ(calls(), (std::vector<std::string>{timeCall("13")}));
    // Tapping the selected tab again asks nothing.
    forgetCalls();
    t[2]->m_cBtn->onClick();
    EXPECT_TRUE(calls().empty());
}

// The frame's edge cases, each on a window showing the tabs 3, 7 and 9.
TEST_F(Wonderful, EdgeCases) {
    struct Case {
        const char* name;
        std::function<void(wonderfultest::Wonderful&, const std::shared_ptr<YunWonderfulDailog>&)> run;
    };
    const Case cases[] = {
        {"answer 0 alone closes and sends the dot query without route",
         [](auto& f, const auto& d) {
             f.reply("0");
             EXPECT_TRUE(d->isDisposed());
             EXPECT_FALSE(YunWonderfulDailog::instance());
             EXPECT_EQ(f.calls(), (std::vector<std::string>{kCloseCall}));
         }},
        {"a second list keeps the selected tab that is still listed",
         [](auto& f, const auto& d) {
             f.tabs(*d)[1]->m_cBtn->onClick();
             f.forgetCalls();
             f.reply("0+9+7");
             EXPECT_EQ(f.selectedId(*d), "7");
             // Selected again: its page asks anew, then the time.
             EXPECT_EQ(f.calls(), (std::vector<std::string>{"Wonderful_xianshiqianggou(YunWonderfulDailog`7,0)",
                                                            f.timeCall("7"), kDotCall}));
         }},
        {"a second list without the selected tab selects the first listed",
         [](auto& f, const auto& d) {
             f.tabs(*d)[1]->m_cBtn->onClick();
             f.forgetCalls();
             f.reply("0+9+3");
             EXPECT_EQ(f.selectedId(*d), "9");
             EXPECT_EQ(f.tabs(*d).size(), 2u);
             EXPECT_FALSE(f.shown(*d, 40));  // 7's page panel
         }},
        {"a first listed id without row selects nothing",
         [](auto& f, const auto& d) {
             f.reply("0+99+7");
             EXPECT_EQ(f.selectedId(*d), "");
             EXPECT_EQ(f.tabs(*d).size(), 1u);
             EXPECT_EQ(f.calls(), (std::vector<std::string>{kDotCall}));
         }},
        {"time -1, none and empty show no count-down",
         [](auto& f, const auto& d) {
             for (const char* a : {"98+-1", "98", "98+"}) {
                 f.reply("98+60");
                 EXPECT_TRUE(d->countingDown());
                 f.reply(a);
                 EXPECT_FALSE(f.shown(*d, 21)) << a;
                 EXPECT_FALSE(d->countingDown()) << a;
             }
         }},
        {"time 0 ends a running count-down, which asks the list; with none running it asks nothing",
         [](auto& f, const auto& d) {
             // The list's answer would ask the time again: "98+0" answered so would go round for
             // ever.
             f.reply("98+0");
             EXPECT_TRUE(f.shown(*d, 21));
             f.tick(2000);
             EXPECT_TRUE(f.calls().empty());
             EXPECT_FALSE(d->countingDown());
             f.reply("98+60");
             f.reply("98+0");
             EXPECT_EQ(f.calls(), (std::vector<std::string>{kListCall}));
             EXPECT_FALSE(d->countingDown());
         }},
        {"red dots: 3=0 none, 7=1 and 9 without = lit, earlier dots cleared",
         [](auto& f, const auto& d) {
             f.reply("99+3=1");
             EXPECT_EQ(f.dots(*d), (std::vector<std::string>{"3"}));
             f.reply("99+3=0+7=1+9+55=1");
             EXPECT_EQ(f.dots(*d), (std::vector<std::string>{"7", "9"}));
         }},
        {"a row with empty op hides the picture panel; one with op shows it",
         [](auto& f, const auto& d) {
             EXPECT_FALSE(f.shown(*d, 11));
             f.tabs(*d)[1]->m_cBtn->onClick();
             EXPECT_TRUE(f.shown(*d, 11));
             f.tabs(*d)[2]->m_cBtn->onClick();
             EXPECT_FALSE(f.shown(*d, 11));
         }},
        {"answers x and empty are dropped; the next one is handled",
         [](auto& f, const auto& d) {
             for (const char* a : {"x", "", "x+0", "+0"}) {
                 f.reply(a);
                 EXPECT_FALSE(d->isDisposed()) << a;
                 EXPECT_EQ(f.tabs(*d).size(), 3u) << a;
             }
             EXPECT_TRUE(f.calls().empty());
             f.reply("99+9=1");
             EXPECT_EQ(f.dots(*d), (std::vector<std::string>{"9"}));
         }},
        {"answers without a handler or of another page change nothing (4, 13, 1000, 12 while 3 shows)",
         [](auto& f, const auto& d) {
             for (const char* a : {"4+1+2", "13+5", "1000", "12+0+10-5=1=0"}) f.reply(a);
             EXPECT_EQ(f.selectedId(*d), "3");
             EXPECT_EQ(f.tabs(*d).size(), 3u);
             EXPECT_TRUE(f.calls().empty());
             EXPECT_TRUE(YunWonderfulDailog::s_actDatas.empty());
         }},
        {"a repeated id adds a second tab; the later one is kept by id",
         [](auto& f, const auto& d) {
             f.reply("0+3+7+3");
             const auto t = f.tabs(*d);
             ASSERT_EQ(t.size(), 3u);
             EXPECT_EQ(d->m_cells.at("3"), t[2]);
             EXPECT_EQ(d->m_cCurCell, t[2]);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = openWith("0+3+7+9");
        ASSERT_TRUE(d);
        ASSERT_EQ(selectedId(*d), "3");
        c.run(*this, d);
        if (auto w = YunWonderfulDailog::instance()) w->Close();
        settle();
        forgetCalls();
    }
}

TEST_F(Wonderful, AwardBeginAndTimeTexts) {
    const struct {
        Parts parts;
        size_t begin;
    } begins[] = {{{"3", "1", "10-5=1=0"}, 2}, {{"3", "5=1=0"}, 2}, {{}, 0}, {{"1-2", "a=b", "7=1=0-8=2=1"}, 2}};
    for (const auto& b : begins) EXPECT_EQ(YunWonderfulDailog::getAwardBegin(b.parts), b.begin);

    const auto d = open();
    ASSERT_TRUE(d);
    const struct {
        double seconds;
        const char* text;
    } times[] = {{0, ""}, {59, "59秒"}, {60, "1分0秒"}, {3600, "1小时0分0秒"}, {3725, "1小时2分5秒"}, {90061, "25小时1分1秒"}};
    for (const auto& t : times) EXPECT_EQ(d->formatTime(t.seconds), t.text) << t.seconds;
}

TEST_F(Wonderful, CountDownOnTheClockThenTheListAgain) {
    const auto d = openWith("0+13+1");
    ASSERT_TRUE(d);
    reply("98+3725");
    EXPECT_TRUE(shown(*d, 21));
    tick(16);
    EXPECT_EQ(label(*d, 23), "1小时2分5秒");
    tick(2000);
    EXPECT_EQ(label(*d, 23), "1小时2分3秒");
    // A new time answer replaces the count-down.
    reply("98+3");
    tick(16);
    EXPECT_EQ(label(*d, 23), "3秒");
    tick(2500);
    EXPECT_EQ(label(*d, 23), "1秒");
    EXPECT_TRUE(calls().empty());
    tick(600);
    EXPECT_FALSE(d->countingDown());
    EXPECT_EQ(calls(), (std::vector<std::string>{kListCall}));
}

TEST_F(Wonderful, PicturesBelongToTheTabThatAskedAndGoWithTheirActivity) {
    auto assets = starling::utils::AssetManager::getme();
    const auto d = openWith("0+13+7+1");
    ASSERT_TRUE(d);
    // A fast switch: 7's package is still loading when 13, without picture, is selected. The
    // package is booked but not shown.
    tabs(*d)[1]->m_cBtn->onClick();
    tabs(*d)[0]->m_cBtn->onClick();
    settle();
    ASSERT_TRUE(assets->getTextureAtlas("wonderful_op2"));
    EXPECT_FALSE(d->m_cActiveOp->texture());
    EXPECT_EQ(d->m_loadedOps, (std::map<std::string, std::string>{{"7", "wonderful_op2"}}));
    tabs(*d)[2]->m_cBtn->onClick();
    settle();
    ASSERT_TRUE(assets->getTextureAtlas("wonderful_op1"));
    EXPECT_EQ(d->m_cActiveOp->texture(), assets->getTextureAtlas("wonderful_op1")->getTexture("wonderful_op1"));
    EXPECT_EQ(d->m_loadedOps, (std::map<std::string, std::string>{{"1", "wonderful_op1"}, {"7", "wonderful_op2"}}));
    // Back on 7: its package is there already.
    tabs(*d)[1]->m_cBtn->onClick();
    EXPECT_EQ(d->m_cActiveOp->texture(), assets->getTextureAtlas("wonderful_op2")->getTexture("wonderful_op2"));
    EXPECT_GT(d->m_cActiveOp->width(), 0);
    // 7 stops at the server: the next list selects the first listed tab and releases 7's package.
    reply("0+1+13");
    EXPECT_EQ(selectedId(*d), "1");
    EXPECT_FALSE(assets->getTextureAtlas("wonderful_op2"));
    EXPECT_TRUE(assets->getTextureAtlas("wonderful_op1"));
    // Closing releases the rest.
    d->onClose();
    EXPECT_FALSE(assets->getTextureAtlas("wonderful_op1"));
}

TEST_F(Wonderful, APackageFinishingAfterTheWindowWentIsReleased) {
    auto assets = starling::utils::AssetManager::getme();
    const auto d = openWith("0+13+7");
    ASSERT_TRUE(d);
    tabs(*d)[1]->m_cBtn->onClick();
    d->onClose();
    settle();
    EXPECT_FALSE(assets->getTextureAtlas("wonderful_op2"));
}

TEST_F(Wonderful, DescriptionFromThePageAnswersOfTheSelectedActivity) {
    const auto d = openWith("0+12+1+2");
    ASSERT_TRUE(d);
    EXPECT_TRUE(shown(*d, 60));
    // Activity 12's page owns answer 12: its award fields are kept and the last two describe it.
    EXPECT_TRUE(d->setActData({"12", "50", "10-5=1=0", "在线好礼", "在线即送"}));
    EXPECT_EQ(YunWonderfulDailog::s_actDatas.at("12"), (Parts{"10-5=1=0", "在线好礼", "在线即送"}));
    EXPECT_EQ(label(*d, 63), "在线好礼");
    EXPECT_EQ(label(*d, 64), "在线即送");
    // A late answer of another page while 12 is selected is dropped.
    testsupport::LogCapture log;
    EXPECT_FALSE(d->setActData({"1", "7-1=1=0", "迟到", "不该显示"}));
    EXPECT_EQ(YunWonderfulDailog::s_actDatas.size(), 1u);
    EXPECT_EQ(label(*d, 63), "在线好礼");
    EXPECT_FALSE(log.traces().empty());
    // Too few fields show empty texts, never "undefined".
    d->setActData({"12", "8-1=1=0"});
    EXPECT_EQ(label(*d, 63), "");
    EXPECT_EQ(label(*d, 64), "8-1=1=0");
    // No description box for a row without one.
    tabs(*d)[1]->m_cBtn->onClick();
    EXPECT_FALSE(shown(*d, 60));
}

// A finger on the tab list as the tabs come (before their layout is due): each tab shows in its
// own place, none piled on another where a tap would reach the wrong one.
TEST_F(Wonderful, TabsDraggedAsTheyComeShowInTheirOwnPlaces) {
    const auto d = open();
    ASSERT_TRUE(d);
    reply("0+1+7+13+4+5+2+3+20+11+9+15+17+14+16");
    const auto view = d->getListBox(5)->getBounds(nullptr);
    const double x = view.x + view.width / 2;
    testsupport::Finger finger(stage);
    finger.drag(x, view.y + view.height * 0.3, x, view.y + view.height * 0.7, 2);
    finger.release();
    std::set<double> places;
    size_t shown = 0;
    for (const auto& t : tabs(*d)) {
        if (!t->parent()) continue;
        ++shown;
        EXPECT_TRUE(places.insert(t->y()).second) << "tab " << t->getId() << " at " << t->y();
    }
    EXPECT_GT(shown, 1u);
}

TEST_F(Wonderful, TabsOfOneListAreCapped) {
    const auto d = open();
    ASSERT_TRUE(d);
    std::string list = "0";
    for (int i = 0; i < 300; ++i) list += "+" + std::to_string(i % 22 + 1);
    testsupport::LogCapture log;
    reply(list);
    EXPECT_EQ(tabs(*d).size(), 256u);
    bool logged = false;
    for (const auto& t : log.traces()) logged = logged || t.find("dropped") != std::string::npos;
    EXPECT_TRUE(logged);
    // The next answer is handled.
    reply("0+2");
    EXPECT_EQ(tabs(*d).size(), 1u);
}

TEST_F(Wonderful, DisposeLeavesNothingRunningAndTheCachesOutliveTheWindow) {
    const auto d = openWith("0+1+7");
    ASSERT_TRUE(d);
    reply("98+100");
    d->setActData({"1", "10-5=1=0", "a", "b"});
    ASSERT_TRUE(d->countingDown());
    reply("0");
    EXPECT_TRUE(d->isDisposed());
    EXPECT_FALSE(d->countingDown());
    EXPECT_TRUE(d->m_cells.empty());
    EXPECT_TRUE(d->m_loadedOps.empty());
    // A timer turn, a late answer and a tap on an old tab reach nothing.
    stage.frames(3, 1000);
    const auto again = open();
    ASSERT_TRUE(again);
    EXPECT_NE(again, d);
    EXPECT_EQ(YunWonderfulDailog::s_actDatas.at("1"), (Parts{"10-5=1=0", "a", "b"}));
    // Back at role selection another role's data goes.
    again->Close();
    Kelb_Main::SetGameProgress(Kelb_Main::PROG_SELCHAR);
    EXPECT_TRUE(YunWonderfulDailog::s_actDatas.empty());
}

TEST_F(Wonderful, TheHudSummaryReachesTheOpenWindow) {
    const auto d = openWith("0+3+7");
    ASSERT_TRUE(d);
    ui::control::getme()->showWonderful({"46", "7=1", "3=0"});
    EXPECT_EQ(dots(*d), (std::vector<std::string>{"7"}));
}

}  // namespace

namespace {

class WonderfulScreenshot : public wonderfultest::Wonderful {};

// Three tabs with a red dot, the first selected with its picture, description and count-down.
TEST_F(WonderfulScreenshot, TabsDotPictureDescriptionAndCountDown) {
    const auto d = openWith("0+12+7+13");
    ASSERT_TRUE(d);
    reply("99+12=0+7=1+13=0");
    reply("98+3725");
    d->setActData({"12", "50", "10-5=1=0", "在线好礼", "活动期间每日在线即可领取奖励。"});
    settle();
    EXPECT_TRUE(stage.matchesReference("wonderful_tabs"));
}

}  // namespace
