// The festival window's revelry (tier cells at their places with scores and items, states onto
// the covers and their blink, the bar over the ladder, claims) and siege rewards (the centred item
// row, the server's texts, the button's three states, the stored entries of a reopened window),
// the edge cases as one table, and pictures of both pages.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "component/K3ProgressBar.h"
#include "starling/utils/BdfManager.h"
#include "ui/active/FestivalFixture.h"
#include "ui/active/YunRevelryCell.h"
#include "ui/item/itembox.h"

namespace {

using festivaltest::YunFestivalDialog;
using ui::active::YunRevelryCell;
using Parts = std::vector<std::string>;
using Window = std::shared_ptr<YunFestivalDialog>;

constexpr const char* kRevelryCall = "JieRi_xunbao_dakai(YunFestivalDialog`11,0)";
constexpr const char* kSbkCall = "JieRi_gongchengzhan(YunFestivalDialog`12,0)";
// Score 450: tiers 1 and 2 claimed, 3 claimable, 4 and 5 not reached.
constexpr const char* kRevelryAnswer =
    "11+450+2+2+0+1+1+100-7001=1=0+200-7002=5=1+400-7003=1=0+700-7004=1=0+1000-8550=1=0";
constexpr const char* kSbkAnswer = "12+0+7001=1=0-7002=5=1-7003=1=0+<font color='#ffcc00'>胜利方</font>可领取+只能领取一次";

std::string text(const char* section, int n) {
    const auto t = starling::utils::BdfManager::getGlobalString(section, n);
    return t ? *t : std::string();
}

class FestivalRevelry : public festivaltest::Festival {
public:
    static Window select(const Window& d, const std::string& id) {
        d->m_cells.at(id)->m_cBtn->onClick();
        return d;
    }
    static const std::vector<std::shared_ptr<YunRevelryCell>>& cells(const YunFestivalDialog& d) {
        return d.m_revelryPage->m_revelryCells;
    }
    // Each cell's "score:item" as it shows them.
    static Parts tiers(const YunFestivalDialog& d) {
        Parts out;
        for (const auto& c : cells(d)) out.push_back(c->m_cScoreLabel->text() + ":" + std::to_string(c->m_cItem->m_nItemId));
        return out;
    }
    // The tiers whose cover shows ("1" for each shown, "0" else), and the same for the blink.
    static std::string covers(const YunFestivalDialog& d) {
        std::string out;
        for (const auto& c : cells(d)) out += c->m_cCoverPanel->visible() ? "1" : "0";
        return out;
    }
    static std::string blinks(const YunFestivalDialog& d) {
        std::string out;
        for (const auto& c : cells(d)) out += c->blinking() ? "1" : "0";
        return out;
    }
    static double bar(const YunFestivalDialog& d) { return d.getProgressbar(159)->position() * 100; }
    // "id@x" of the item cells of panel 167.
    static Parts sbkItems(const YunFestivalDialog& d) {
        Parts out;
        const auto p = d.getPanel(167);
        for (int i = 0; p && i < p->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<ui::item::itembox>(p->getChildAt(i)))
                out.push_back(std::to_string(c->m_nItemId) + "@" + std::to_string(int(c->x())));
        return out;
    }
    // The claim button's "image touchable colour caption".
    static std::string sbkButton(const YunFestivalDialog& d) {
        const auto b = d.getButton(169);
        char colour[16];
        std::snprintf(colour, sizeof colour, "%06x", b->textColor());
        return b->getImageURL() + (b->touchable() ? " on " : " off ") + colour + " " + b->text();
    }
};

TEST_F(FestivalRevelry, TierCellsScoresStatesAndClaims) {
    const auto d = openWith("0+5+11+12");
    ASSERT_TRUE(d);
    select(d, "11");
    EXPECT_EQ(calls(), (Parts{kRevelryCall, timeCall("11")}));
    ASSERT_EQ(cells(*d).size(), 5u);
    const double xs[] = {38, 168, 292, 422, 552};
    for (size_t i = 0; i < 5; ++i) {
        const auto& c = cells(*d)[i];
        EXPECT_EQ(c->parent(), d->getPanel(158).get());
        EXPECT_EQ(c->x(), xs[i]);
        EXPECT_EQ(c->y(), -94);
        EXPECT_EQ(c->m_cLinePanel->visible(), i < 4);
        EXPECT_EQ(c->m_cItem->parent(), c->m_cItemPanel.get());
    }
    reply(kRevelryAnswer);
    EXPECT_EQ(tiers(*d), (Parts{"100:7001", "200:7002", "400:7003", "700:7004", "1000:8550"}));
    EXPECT_EQ(label(*d, 157), "450");
    EXPECT_EQ(covers(*d), "00100");
    EXPECT_EQ(blinks(*d), "00100");
    EXPECT_EQ(label(*d, 154), text("active", 12));
    EXPECT_EQ(label(*d, 155), text("active", 13));
    // Selecting the tab again sends the call again and builds nothing more.
    forgetCalls();
    select(d, "12");
    select(d, "11");
    EXPECT_EQ(calls().front(), kSbkCall);
    EXPECT_EQ(calls()[2], kRevelryCall);
    EXPECT_EQ(cells(*d).size(), 5u);
    EXPECT_EQ(d->getPanel(158)->numChildren(), 5);
    // A tap on tier 3's cover claims it; the answer hides the cover and ends the blink; the
    // rewards stay as first given.
    forgetCalls();
    cells(*d)[2]->m_cCoverPanel->callclick();
    EXPECT_EQ(calls(), (Parts{"JieRi_xunbao_dakai(YunFestivalDialog`11,3)"}));
    reply("11+460+2+2+2+1+1+100-7001=1=0+200-7002=5=1+400-7003=1=0+700-9999=1=0+1000-8550=1=0");
    EXPECT_EQ(covers(*d), "00000");
    EXPECT_EQ(blinks(*d), "00000");
    EXPECT_EQ(label(*d, 157), "460");
    EXPECT_EQ(tiers(*d)[3], "700:7004");
    // Closing removes every blink with the cells.
    reply(kRevelryAnswer);
    const std::weak_ptr<YunRevelryCell> third = cells(*d)[2];
    ASSERT_EQ(blinks(*d), "00100");
    d->Close();
    EXPECT_TRUE(third.expired() || !third.lock()->blinking());
}

// The bar against the ladder 100, 200, 400, 700, 1000 (bar at x 20, 660 wide: the tier centres
// at 59.5, 189.5, 313.5, 443.5 and 573.5 of it), and a ladder starting at 0 with a score below.
TEST_F(FestivalRevelry, ProgressOverTheLadder) {
    struct Case {
        const char* ladder;
        int score;
        double value;
    };
    const char* const standard = "100-7001=1=0+200-7002=1=0+400-7003=1=0+700-7004=1=0+1000-8550=1=0";
    const char* const zero = "0-7001=1=0+200-7002=1=0+400-7003=1=0+700-7004=1=0+1000-8550=1=0";
    const Case cases[] = {
        {standard, 0, 0},
        {standard, 50, 29.75 / 660 * 100},                 // below tier 1: from the bar's start
        {standard, 100, 59.5 / 660 * 100},                 // equal: tier 1 reached
        {standard, 300, (189.5 + 124 * 0.5) / 660 * 100},  // half way from tier 2 to tier 3
        {standard, 850, (443.5 + 216.5 * 0.5) / 660 * 100},  // between 4 and 5: on to the bar's end
        {standard, 1000, 100},
        {standard, 5000, 100},
        {standard, -50, 0},  // below 0: the bar stays at its start
        {zero, -5, 0},       // a span of equal scores: its start, no NaN
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ladder).substr(0, 3) + " " + std::to_string(c.score));
        const auto d = openWith("0+11");
        ASSERT_TRUE(d);
        reply("11+" + std::to_string(c.score) + "+1+1+1+1+1+" + c.ladder);
        EXPECT_NEAR(bar(*d), c.value, 1e-9);
        EXPECT_NEAR(d->m_revelryPage->revelryProgress(c.score), c.value, 1e-9);
        d->Close();
        YunFestivalDialog::s_actDatas.clear();
    }
}

// The cover's alpha on driven frames: from 0 up by 0.08 a step to 1, then back down to 0.
TEST_F(FestivalRevelry, BlinkSweepsTheCoverAlpha) {
    const auto d = openWith("0+11");
    ASSERT_TRUE(d);
    reply(kRevelryAnswer);
    const auto cover = cells(*d)[2]->m_cCoverPanel;
    // The alpha each time a frame changed it (the first blink step sets 0 over the layout's 1).
    std::vector<double> seen;
    double last = cover->alpha();
    for (int i = 0; i < 120 && seen.size() < 30; ++i) {
        stage.frame(16);
        if (cover->alpha() != last) seen.push_back(last = cover->alpha());
    }
    ASSERT_GE(seen.size(), 27u);
    EXPECT_DOUBLE_EQ(seen[0], 0);
    for (size_t i = 1; i <= 12; ++i) EXPECT_NEAR(seen[i], 0.08 * double(i), 1e-9) << i;
    EXPECT_DOUBLE_EQ(seen[13], 1);  // 1.04, as far as an alpha goes
    for (size_t i = 14; i <= 25; ++i) EXPECT_NEAR(seen[i], 0.96 - 0.08 * double(i - 14), 1e-9) << i;
    EXPECT_NEAR(seen[26], 0, 1e-9);
}

TEST_F(FestivalRevelry, SiegeRowTextsAndButtonStates) {
    const auto d = openWith("0+5+11+12");
    ASSERT_TRUE(d);
    select(d, "12");
    EXPECT_EQ(calls(), (Parts{kSbkCall, timeCall("12")}));
    reply(kSbkAnswer);
    EXPECT_EQ(sbkItems(*d), (Parts{"7001@0", "7002@99", "7003@198"}));
    const auto row = d->getPanel(167);
    EXPECT_EQ(row->width(), 3 * 83 + 2 * 16);
    EXPECT_EQ(row->x(), (700 - row->width()) * 0.5);
    EXPECT_EQ(label(*d, 168), "<font color='#ffcc00'>胜利方</font>可领取");
    EXPECT_EQ(label(*d, 170), "只能领取一次");
    const std::string claim = text("btnText", 12), claimed = text("btnText", 1);
    struct State {
        const char* answer;
        std::string look;
    };
    for (const State& s : {State{"12+0", "festival_btn2 on ffffff " + claim}, State{"12+1", "festival_btnGray2 off 999999 " + claim},
                           State{"12+2", "festival_btnGray2 off 999999 " + claimed}, State{"12+x", "festival_btn2 on ffffff " + claim}}) {
        SCOPED_TRACE(s.answer);
        reply(s.answer);
        EXPECT_EQ(sbkButton(*d), s.look);
        EXPECT_EQ(sbkItems(*d).size(), 3u);
    }
    forgetCalls();
    d->getButton(169)->onClick();
    EXPECT_EQ(calls(), (Parts{"JieRi_gongchengzhan(YunFestivalDialog`12,1)"}));
}

// 28.110's edge cases for the festival window.
TEST_F(FestivalRevelry, EdgeCases) {
    struct Case {
        const char* name;
        const char* tab;
        std::function<void(FestivalRevelry&, const Window&)> run;
    };
    const Case cases[] = {
        {"a score equal to a tier's reaches it", "11",
         [](FestivalRevelry&, const Window& d) {
             reply("11+400+2+2+0+1+1+100-7001=1=0+200-7002=1=0+400-7003=1=0+700-7004=1=0+1000-8550=1=0");
             EXPECT_EQ(d->m_revelryPage->getRevelryBiggerIndex(400), 3);
             EXPECT_EQ(d->m_revelryPage->getRevelryBiggerIndex(1000), -1);
             EXPECT_EQ(d->m_revelryPage->getRevelryCellScroe(5), -1);
             EXPECT_EQ(d->m_revelryPage->getRevelryCellScroe(-1), -1);
         }},
        {"a first answer without rewards leaves the cells empty for the window's life", "11",
         [](FestivalRevelry&, const Window& d) {
             reply("11+50+0+1");
             reply(kRevelryAnswer);
             EXPECT_EQ(tiers(*d), (Parts{":0", ":0", ":0", ":0", ":0"}));
             EXPECT_EQ(covers(*d), "00100");
         }},
        {"missing states leave their cells, extra states are ignored", "11",
         [](FestivalRevelry&, const Window& d) {
             reply(kRevelryAnswer);
             reply("11+450+0+100-7001=1=0+200-7002=5=1");
             EXPECT_EQ(covers(*d), "10100");
             reply("11+450+1+1+1+1+1+0+0+0+100-7001=1=0+200-7002=5=1");
             EXPECT_EQ(covers(*d), "00000");
         }},
        {"non-numeric fields read as 0", "11",
         [](FestivalRevelry&, const Window& d) {
             reply("11+abc+x+y+2+2+2+x-7001=1=0+200-a=b=c");
             EXPECT_EQ(label(*d, 157), "abc");
             EXPECT_EQ(covers(*d), "11000");
             EXPECT_EQ(tiers(*d)[0], "0:7001");
             EXPECT_EQ(tiers(*d)[1], "200:0");
         }},
        {"an answer of another page changes nothing", "12",
         [](FestivalRevelry&, const Window& d) {
             reply(kRevelryAnswer);
             EXPECT_EQ(label(*d, 157), "");
             select(d, "11");
             reply(kSbkAnswer);
             EXPECT_TRUE(sbkItems(*d).empty());
             EXPECT_EQ(label(*d, 168), "");
         }},
        {"a siege answer of two parts after reopening draws the stored entries", "12",
         [](FestivalRevelry& t, const Window& d) {
             reply(kSbkAnswer);
             d->Close();
             const auto again = t.openWith("0+5+11+12");
             select(again, "12");
             reply("12+1");
             EXPECT_EQ(sbkItems(*again), (Parts{"7001@0", "7002@99", "7003@198"}));
             EXPECT_EQ(label(*again, 170), "只能领取一次");
             EXPECT_EQ(sbkButton(*again), "festival_btnGray2 off 999999 " + text("btnText", 12));
         }},
        {"a siege answer without items: an empty row of width 0", "12",
         [](FestivalRevelry&, const Window& d) {
             reply(kSbkAnswer);
             reply("12+0++a+b");
             EXPECT_TRUE(sbkItems(*d).empty());
             EXPECT_EQ(d->getPanel(167)->width(), 0);
             EXPECT_EQ(label(*d, 170), "b");
         }},
        {"a siege answer past the cap keeps 256 items", "12",
         [](FestivalRevelry&, const Window& d) {
             std::string items = "7001=1=0";
             for (int i = 0; i < 300; ++i) items += "-7002=1=0";
             reply("12+0+" + items + "+a+b");
             EXPECT_EQ(sbkItems(*d).size(), 256u);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = openWith("0+5+11+12");
        ASSERT_TRUE(d);
        select(d, c.tab);
        forgetCalls();
        c.run(*this, d);
        if (auto w = YunFestivalDialog::instance()) w->Close();
        settle();
        forgetCalls();
        YunFestivalDialog::s_actDatas.clear();
    }
}

class FestivalRevelryScreenshot : public FestivalRevelry {};

TEST_F(FestivalRevelryScreenshot, RevelryWithAClaimableTier) {
    const auto d = openWith("0+11+12+5");
    ASSERT_TRUE(d);
    reply(kRevelryAnswer);
    settle();
    EXPECT_TRUE(stage.matchesReference("festival_revelry"));
}

TEST_F(FestivalRevelryScreenshot, SiegeRewards) {
    const auto d = openWith("0+12+11+5");
    ASSERT_TRUE(d);
    reply(kSbkAnswer);
    settle();
    EXPECT_TRUE(stage.matchesReference("festival_siege"));
}

}  // namespace
