// The boss challenge window's points tab on the kit's layout and score table (60 points on 5
// pages, a 4 x 3 grid of places, each job's properties): what tab 9 asks and shows by level, the
// page a points reply shows with its lit, next and unlit cells, the properties by job, the taps,
// paging, the lighting reply's effect and sound, the exchange, the slide, and a page rebuilt
// many times leaving nothing running.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Game.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3TabButton.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "starling/display/Stage.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/HashMap.h"
#include "support/ScriptCalls.h"
#include "support/game/ShownNotices.h"
#include "ui/bossChallenge/BossFixture.h"
#include "ui/bossChallenge/BossStandAtlas.h"
#include "ui/bossChallenge/bossChallengeDialog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace {

using ui::bossChallenge::bossChallengeDialog;
using ui::setting::MsgDef::stUserSettingsEndecoder;
using Strings = std::vector<std::string>;

class BossPoints : public bosstest::BossShell {
protected:
    void SetUp() override {
        Shell::SetUp();
        startKit();
        player().set_m_nLevel(101);
        player().m_nJob = 1;
        ui::control::getme()->openBtnindexLst.push_back("9");
    }
    static creatures::MainPlayer& player() { return *Game::mainPlayer(); }

    std::shared_ptr<bossChallengeDialog> open() { return openShown(); }
    // The window on tab 9, its calls forgotten.
    std::shared_ptr<bossChallengeDialog> points() {
        auto d = open();
        d->getTabButton(9)->onClick();
        calls();
        return d;
    }
    static void reply(const std::string& text) { ui::lua::LuaScript::script("opendialog`bossChallengeDialog`" + text); }
    static Strings calls() {
        auto c = testsupport::sentScriptCalls();
        testsupport::forgetScriptCalls();
        return c;
    }
    // The cells as "<point><mark>@<x>,<y>": "*" lit, ">" the next one, "" not lit.
    static Strings cells(const bossChallengeDialog& d) {
        Strings out;
        for (const auto& c : d.pointCells()) {
            std::string mark;
            const auto a = c->numChildren() > 0
                               ? std::dynamic_pointer_cast<component::K3Animation>(c->getChildAt(c->numChildren() - 1))
                               : nullptr;
            if (a) {
                mark = a->nowFrameName().rfind("boss_mc1_", 0) == 0 ? ">" : "*";
                EXPECT_TRUE(a->running());
                EXPECT_EQ(a->delay(), 150);
                EXPECT_EQ(a->x(), mark == ">" ? -24 : -7);
            }
            if (mark != "*") {
                EXPECT_EQ(c->getImageURL(), "boss_pointtex1");
            }
            out.push_back(c->getExtendData().get("id").toString() + mark + "@" + std::to_string(int(c->x())) + "," +
                          std::to_string(int(c->y())));
        }
        return out;
    }
    static std::string picture(const bossChallengeDialog& d) { return d.getPanel(75)->getImageURL(); }
    // A touch in the phase on the cell of the point, as the stage sends it.
    void touchCell(const bossChallengeDialog& d, int point, const char* phase) {
        for (const auto& c : d.pointCells())
            if (c->getExtendData().get("id").toInt() == point) {
                const auto r = c->getBounds(c->stage());
                stage.touch(1, phase, r.x + r.width / 2, r.y + r.height / 2);
                stage.frame();
                return;
            }
        ADD_FAILURE() << "no cell of point " << point;
    }
    void tapCell(const bossChallengeDialog& d, int point) {
        touchCell(d, point, "began");
        touchCell(d, point, "ended");
    }
    static Strings notices() { return testsupport::shownNotices(); }
    static std::string text(const bossChallengeDialog& d, int id) { return d.getLabel(id)->text(); }
};

TEST_F(BossPoints, TabNineAsksForThePointsAndShowsTheExchangeFromLevel101) {
    for (const int level : {100, 101}) {
        SCOPED_TRACE(level);
        player().set_m_nLevel(level);
        const auto d = open();
        calls();
        d->getTabButton(9)->onClick();
        EXPECT_EQ(calls(), (Strings{"shuxingxitong_minabandakai(bossChallengeDialog`4,8)", "OpenBossJiFenView(bossChallengeDialog`6)"}));
        EXPECT_TRUE(d->getPanel(10)->visible());
        EXPECT_FALSE(d->getPanel(11)->visible());
        EXPECT_FALSE(d->getPanel(154)->visible());
        EXPECT_EQ(d->getButton(152)->visible(), level == 101);
        EXPECT_EQ(d->getLabel(156)->visible(), level == 100);
        if (level == 100) {
            EXPECT_EQ(text(*d, 150), "100");
            EXPECT_EQ(text(*d, 149), "99");
        }
        // Another tab shows the figure again.
        d->getTabButton(6)->onClick();
        EXPECT_TRUE(d->getPanel(154)->visible());
        d->Close();
    }
}

TEST_F(BossPoints, TheScoreTableIsGroupedOncePerWindowByPage) {
    const auto d = open();
    ASSERT_TRUE(d->lstStore);
    EXPECT_EQ(d->lstStore->size(), 5u);
    for (const auto& [page, rows] : *d->lstStore) {
        ASSERT_EQ(rows.size(), 12u) << page;
        EXPECT_EQ(rows.front().get("id").toInt(), (page - 1) * 12 + 1);
    }
    const auto kept = d->lstStore;
    d->getTabButton(9)->onClick();
    reply("4+24+2500+5000+60");
    EXPECT_EQ(d->lstStore, kept);
}

TEST_F(BossPoints, ThePageOfThePointsLevel) {
    struct Case {
        std::string reply;
        int page, maxPage, serverPages;
        std::string picture;
        size_t pick;
        Strings cells;  // cells 0, pick and 11
    } cases[] = {
        // Level 24: page 3, point 25 the next one.
        {"4+24+2500+5000+60", 2, 2, 5, "boss_op3", 1, {"25>@40,50", "26@200,50", "36@520,350"}},
        // Level 12: page 2, its first cell next.
        {"4+12+1300+0+60", 1, 1, 5, "boss_op2", 1, {"13>@40,50", "14@200,50", "24@520,350"}},
        // Level 28: four lit on page 3; the second row runs right to left.
        {"4+28+2900+5000+60", 2, 2, 5, "boss_op3", 4, {"25*@40,50", "29>@520,200", "36@520,350"}},
        // The whole chain: the last page, every cell lit.
        {"4+60+0+10+60", 4, 4, 5, "boss_op5", 1, {"49*@40,50", "50*@200,50", "60*@520,350"}},
        // Level 0: the first page.
        {"4+0+100+100+60", 0, 0, 5, "boss_op1", 1, {"1>@40,50", "2@200,50", "12@520,350"}},
        // A chain shorter than a page: no page, no cells.
        {"4+3+400+0+11", -1, -1, 0, "boss_op0", 0, {}},
        // Missing and non-numeric fields read 0.
        {"4+x", -1, -1, 0, "boss_op0", 0, {}},
    };
    const auto d = points();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        reply(c.reply);
        EXPECT_EQ(d->cur_page, c.page);
        EXPECT_EQ(d->cur_MaxPage, c.maxPage);
        EXPECT_EQ(d->severMaxPage, c.serverPages);
        EXPECT_EQ(picture(*d), c.picture);
        const Strings all = cells(*d);
        Strings picked;
        if (!all.empty()) {
            ASSERT_EQ(all.size(), 12u);
            picked = {all[0], all[c.pick], all[11]};
        }
        EXPECT_EQ(picked, c.cells);
    }
    // The chain complete: a tap on any cell sends nothing.
    reply("4+60+0+10+60");
    tapCell(*d, 60);
    tapCell(*d, 49);
    EXPECT_TRUE(calls().empty());
}

TEST_F(BossPoints, AmountsAndPropertiesOfTheLevelReached) {
    const auto d = points();
    // Owned points equal to the need in red, one more in the light colour.
    reply("4+24+2500+2500+60");
    EXPECT_EQ(text(*d, 95), "2500");
    EXPECT_EQ(text(*d, 96), "2500");
    EXPECT_EQ(d->getLabel(96)->textColor(), 0xFF3300u);
    reply("4+24+2500+2501+60");
    EXPECT_EQ(d->getLabel(96)->textColor(), 0xEADF9Du);
    EXPECT_EQ(text(*d, 77), "登堂入室");

    const int labels[] = {91, 89, 90, 94, 93, 92};
    const auto shown = [&] {
        Strings out;
        for (const int id : labels) out.push_back(text(*d, id));
        return out;
    };
    // Point 24's row, each job's own column.
    const Strings warrior = {"1440", "24-48", "0-0", "0-0", "24-48", "12-24"};
    struct Case {
        int job;
        Strings labels;
    } cases[] = {
        {1, warrior},
        {2, {"720", "0-0", "36-72", "0-0", "12-24", "24-48"}},
        {3, {"960", "0-0", "0-0", "36-72", "12-24", "12-24"}},
    };
    for (const auto& c : cases) {
        player().m_nJob = c.job;
        reply("4+24+2500+2501+60");
        EXPECT_EQ(shown(), c.labels) << c.job;
    }
    // Another job leaves the labels as they were; level 0 has no row.
    player().m_nJob = 0;
    reply("4+12+1300+0+60");
    EXPECT_EQ(shown(), cases[2].labels);
    reply("4+0+100+0+60");
    EXPECT_EQ(shown(), (Strings{"0", "0-0", "0-0", "0-0", "0-0", "0-0"}));
}

TEST_F(BossPoints, APropertyTextWithFewerFieldsFillsWhatItHas) {
    // Two rows of page 1: point 1 with a short warrior's text, point 2 with a place of no number.
    auto rows = std::make_shared<starling::utils::HashMap>();
    for (const auto& [id, place, zhan] : {std::tuple{"1", "10#20", "500#5-9"}, std::tuple{"2", "x#", ""}}) {
        rt::Value row = rt::Value::newObject();
        row.set("id", rt::Value(id));
        row.set("type", rt::Value("1"));
        row.set("uilocal", rt::Value(place));
        row.set("zhan", rt::Value(zhan));
        rows->put(rt::Value(std::stoi(id)), row);
    }
    mydb_gamecfg::mydb_bossscore_map = rows;
    const auto d = points();
    reply("4+0+100+0+24");
    EXPECT_EQ(text(*d, 91), "0");
    reply("4+1+100+0+24");
    EXPECT_EQ(text(*d, 91), "500");
    EXPECT_EQ(text(*d, 89), "5-9");
    EXPECT_EQ(text(*d, 90), "0-0");
    // A place that is no number puts the cell at 0.
    EXPECT_EQ(cells(*d), (Strings{"1*@10,20", "2>@0,0"}));
}

TEST_F(BossPoints, OnlyAnEndedTouchOnTheNextPointLightsIt) {
    const auto d = points();
    reply("4+24+2500+5000+60");
    touchCell(*d, 25, "began");
    EXPECT_TRUE(calls().empty());
    touchCell(*d, 25, "ended");
    EXPECT_EQ(calls(), Strings{"shuxingxitong_shengji(bossChallengeDialog`5,8)"});
    tapCell(*d, 27);
    EXPECT_TRUE(calls().empty());
}

TEST_F(BossPoints, PagingWithinTheReachedPages) {
    const auto d = points();
    reply("4+24+2500+5000+60");
    const auto prev = d->getButton(160);
    EXPECT_EQ(prev->getImageURL(), "boss_arrowBtn_left");
    EXPECT_TRUE(prev->touchable());
    // The last reached page with later pages: text 36.
    d->getButton(161)->onClick();
    EXPECT_EQ(notices(), Strings{"后面的积分点尚未达到，请先点亮本页积分点"});
    prev->onClick();
    EXPECT_EQ(d->cur_page, 1);
    EXPECT_EQ(picture(*d), "boss_op2");
    EXPECT_EQ(cells(*d)[0], "13*@40,50");
    prev->onClick();
    EXPECT_EQ(d->cur_page, 0);
    EXPECT_EQ(prev->getImageURL(), "boss_arrowBtnG_left");
    EXPECT_FALSE(prev->touchable());
    prev->onClick();
    EXPECT_EQ(d->cur_page, 0);
    d->getButton(161)->onClick();
    d->getButton(161)->onClick();
    EXPECT_EQ(d->cur_page, 2);
    EXPECT_EQ(cells(*d)[0], "25>@40,50");
    // The last page: text 37.
    reply("4+55+5600+0+60");
    d->getButton(161)->onClick();
    EXPECT_EQ(notices().back(), "已经是最后一页了");
    EXPECT_EQ(d->cur_page, 4);
}

TEST_F(BossPoints, ALitPointPlaysTheEffectAndTheSoundWhenSoundsAreOn) {
    const auto d = points();
    reply("4+12+1300+0+60");
    d->getButton(160)->onClick();
    ASSERT_EQ(d->cur_page, 0);
    const auto assets = starling::utils::AssetManager::getme();
    stUserSettingsEndecoder::settinginfo()->setBoEfMusic(false);
    reply("5+13+1400+0+60");
    EXPECT_TRUE(d->getAnimation(131)->running());
    EXPECT_TRUE(d->getAnimation(131)->visible());
    EXPECT_FALSE(assets->getSound("sound_sys_godfurnace")) << "effect sounds off";
    EXPECT_EQ(d->cur_page, 1);
    EXPECT_EQ(cells(*d)[1], "14>@200,50");
    // The previous-page button keeps the look of page 0.
    EXPECT_EQ(d->getButton(160)->getImageURL(), "boss_arrowBtnG_left");
    stage.frame(1000);
    stUserSettingsEndecoder::settinginfo()->setBoEfMusic(true);
    reply("5+14+1500+0+60");
    EXPECT_TRUE(assets->getSound("sound_sys_godfurnace"));
}

TEST_F(BossPoints, TheExchangeValuesAndTheExchange) {
    const auto d = points();
    reply("6+101+100+3000+2+5000");
    EXPECT_EQ((Strings{text(*d, 150), text(*d, 149), text(*d, 146), text(*d, 144), text(*d, 147)}),
              (Strings{"101", "100", "3000", "2", "5000"}));
    for (const char* count : {"0", "x", "2"}) {
        SCOPED_TRACE(count);
        d->getLabel(144)->setText(count);
        d->getButton(152)->onClick();
        if (std::string(count) == "2") {
            EXPECT_EQ(calls(), Strings{"BOSSJiFenDuiHuan(bossChallengeDialog`7)"});
        } else {
            EXPECT_TRUE(calls().empty());
            EXPECT_EQ(notices().back(), "没有可兑换的BOSS积分");
        }
    }
    reply("7");
    EXPECT_EQ(calls(), (Strings{"OpenBossJiFenView(bossChallengeDialog`6)", "shuxingxitong_minabandakai(bossChallengeDialog`4,8)"}));
}

TEST_F(BossPoints, ThePropertyPanelSlidesInAndOut) {
    const auto d = points();
    const auto panel = d->getPanel(25);
    const auto button = d->getButton(26);
    EXPECT_FALSE(d->_bb);
    button->onClick();
    EXPECT_EQ(button->y(), -58);
    stage.frames(30);
    EXPECT_EQ(panel->x(), 643);
    EXPECT_EQ(panel->y(), 63);
    EXPECT_TRUE(d->_bb);
    button->onClick();
    EXPECT_EQ(button->y(), -66);
    stage.frames(30);
    EXPECT_EQ(panel->y(), 668);
    EXPECT_FALSE(d->_bb);
}

TEST_F(BossPoints, RebuiltPagesLeaveNoAnimationRunning) {
    const auto d = points();
    reply("4+28+2900+5000+60");
    const size_t once = stage.stage().enterFrameListeners().size();
    std::vector<std::weak_ptr<component::K3Animation>> old;
    for (const auto& c : d->pointCells())
        if (c->numChildren() > 0)
            if (auto a = std::dynamic_pointer_cast<component::K3Animation>(c->getChildAt(c->numChildren() - 1))) old.push_back(a);
    ASSERT_EQ(old.size(), 5u);
    for (int i = 0; i < 100; ++i) reply(i % 2 ? "4+28+2900+5000+60" : "4+60+0+0+60");
    reply("4+28+2900+5000+60");
    stage.frame();
    EXPECT_EQ(stage.stage().enterFrameListeners().size(), once);
    for (const auto& w : old) {
        const auto a = w.lock();
        EXPECT_TRUE(!a || (a->isDisposed() && !a->running()));
    }
}

}  // namespace
