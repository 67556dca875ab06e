// The boss challenge window end to end: the client enters the sample town on the test servers,
// whose boss service answers from the sample world's boss source and whose mall sends the sample
// catalogue; the server opens the window on the live bosses, the mine boss's place leads to map
// 102, the private page shows the server's attempts, the challenge uses one, and a good of the
// shop strip is bought.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3TabButton.h"
#include "creatures/MainPlayer.h"
#include "devserver/BossService.h"
#include "devserver/MallService.h"
#include "devserver/ScriptService.h"
#include "mydb_gamecfg.h"
#include "rt/Array.h"
#include "support/HudLayout.h"
#include "support/map/TownSessionFixture.h"
#include "ui/bossChallenge/BossFixture.h"
#include "ui/bossChallenge/BossStandAtlas.h"
#include "ui/bossChallenge/bossChallengeBuyitemcell.h"
#include "ui/bossChallenge/bossChallengeCell.h"
#include "ui/bossChallenge/bossChallengeDialog.h"
#include "ui/bossChallenge/bossgotocell.h"
#include "ui/control.h"
#include "ui/godfurnace/FurnaceFixture.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/MallAllDatas.h"

namespace {

using namespace std::chrono_literals;
using ui::bossChallenge::bossChallengeCell;
using ui::bossChallenge::bossChallengeDialog;
using ui::bossChallenge::bossgotocell;
using Strings = std::vector<std::string>;

std::string kitText(const std::string& rel) { return testsupport::hudKitSource(rel); }

class BossEndToEnd : public maptest::TownSessionFixture {
protected:
    void SetUp() override {
        startSession({sampleTown()}, {});
        Game::create();
        scripts = std::make_unique<devserver::ScriptService>(game);
        bosses = std::make_unique<devserver::BossService>(*scripts, devserver::parseBosses(kitText("assets/activities/bosses.txt")));
        mall = std::make_unique<devserver::MallService>(game, devserver::parseMall(kitText("assets/mall/mall.txt")));
        testsupport::installKitLayout(dir, "ui_bossChallengedialog");
        testsupport::installKitAtlasPackage(dir, "ui_bossChallenge");
        bosstest::installFigurePackage(dir);
        shelltest::loadItemTable(dir, kitText("assets/tables/mydb_item_base_tbl.csv"));
        for (const char* t : {"mydb_monster_tbl", "clientdb_boss_tbl"})
            shelltest::loadTable(dir, t, kitText(std::string("assets/tables/") + t + ".csv"));
        mydb_gamecfg::Init_mydb_cfg();
        furnacetest::installTexts(kitText("assets/texts/bosses.json"));
        furnacetest::installTexts(kitText("assets/texts/session.json"), false);
    }
    void TearDown() override {
        if (auto d = bossChallengeDialog::instance()) d->Close();
        ui::mall::MallAllDatas::data = rt::Value::newArray();
        bosses.reset();
        mall.reset();
        scripts.reset();
        TownSessionFixture::TearDown();
    }
    Strings callsOf(const std::string& function) const {
        Strings out;
        for (const auto& c : scripts->calls())
            if (c.function == function) out.push_back(c.function + "(" + c.args + ")");
        return out;
    }
    static std::vector<std::shared_ptr<bossChallengeCell>> rows(const bossChallengeDialog& d) { return d.bossRows(); }
    // The window the server's command opened, drawn with its figures.
    std::shared_ptr<bossChallengeDialog> openByServer() {
        bosses->openWindow();
        std::shared_ptr<bossChallengeDialog> d;
        // Without the main screen in this session the window is not put on the stage.
        EXPECT_TRUE(frames([&] {
            d = bossChallengeDialog::instance();
            return d && d->visible() && !ui::bossChallenge::BossStandAtlas::loading() && !rows(*d).empty();
        }));
        return d;
    }

    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::BossService> bosses;
    std::unique_ptr<devserver::MallService> mall;
};

TEST_F(BossEndToEnd, TheServerOpensTheLiveBossesWhosePlaceLeadsToTheMine) {
    logIn();
    ASSERT_TRUE(frames([&] { return inGame() && ui::mall::MallAllDatas::data.asArray()->length() > 0; }));
    auto d = openByServer();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->tabtype, 2);
    EXPECT_EQ(callsOf("guaiwusiwang_huoqu"), Strings{"guaiwusiwang_huoqu(bossChallengeDialog`3,1)"});
    // The live bosses by level: the mine's 石魔王 (35) first and chosen, then 炎魔 with its two maps.
    const auto list = rows(*d);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->_name, "石魔王");
    EXPECT_TRUE(list[0]->selected());
    EXPECT_EQ(list[1]->_name, "炎魔");
    EXPECT_EQ(list[1]->gotolst.size(), 2u);
    EXPECT_EQ(d->mbossid, 7950);
    EXPECT_TRUE(d->_bossMc->running());
    EXPECT_DOUBLE_EQ(d->_bossMc->scaleX(), 1.2);
    EXPECT_EQ(d->getLabel(51)->text(), "35级");
    EXPECT_EQ(bosstest::drops(*d), (Strings{"18@0", "19@96", "27@192"}));
    const auto where = bosstest::placeRows(*d);
    ASSERT_EQ(where.size(), 1u);
    EXPECT_EQ(where[0]->m_sBossName, "矿区");
    EXPECT_TRUE(where[0]->m_isCanTrans);

    // The mine's place: the window closes and the travel to map 102 goes to the server.
    where[0]->m_cBtn->onClick();
    EXPECT_FALSE(bossChallengeDialog::instance());
    EXPECT_EQ(ui::lua::LuaScript::flynpc, "findpoint`102`20`12");
    ASSERT_TRUE(frames([&] { return !callsOf("xfxmove").empty(); }));
    EXPECT_NE(callsOf("xfxmove")[0].find("102~20~12~"), std::string::npos) << callsOf("xfxmove")[0];
}

TEST_F(BossEndToEnd, ThePrivatePageShowsTheServersAttemptsAndTheChallengeUsesOne) {
    logIn();
    ASSERT_TRUE(frames([&] { return inGame() && ui::mall::MallAllDatas::data.asArray()->length() > 0; }));
    Game::mainPlayer()->set_m_nLevel(35);
    auto d = openByServer();
    ASSERT_TRUE(d);
    d->getTabButton(8)->onClick();
    EXPECT_EQ(rows(*d).size(), 7u);
    ASSERT_TRUE(frames([&] { return d->getLabel(115)->text() == "剩余次数：2"; }));
    EXPECT_EQ(callsOf("ruchangfuben_shuju"), Strings{"ruchangfuben_shuju(bossChallengeDialog`2,1,1)"});
    EXPECT_EQ(d->getLabel(110)->text(),
              "挑战条件：<font color='#eadf9d'>30</font>、消耗挑战令：<font color='#ff3300'>1</font>");
    EXPECT_EQ(d->getLabel(115)->textColor(), 0x74E60Eu);

    d->getButton(48)->onClick();
    ASSERT_TRUE(frames([&] { return !callsOf("richangfuben_jinru").empty(); }));
    EXPECT_EQ(callsOf("richangfuben_jinru"), Strings{"richangfuben_jinru(1,1)"});
    EXPECT_EQ(ui::control::getme()->Cur_CopyType, 1);
    EXPECT_EQ(ui::control::DailyCopyID, 1);
    EXPECT_EQ(ui::control::DailyCopyType, 1);
    // The server used one: the boss asked again shows one left.
    if (!bossChallengeDialog::instance()) d = openByServer();
    ASSERT_TRUE(d);
    d->getTabButton(8)->onClick();
    ASSERT_TRUE(frames([&] { return d->getLabel(115)->text() == "剩余次数：1"; }));

    // The shop strip: the catalogue's 18 (cost type 2), bought.
    const auto sheet = d->getTouchSheet(104);
    const auto strip = std::dynamic_pointer_cast<starling::display::DisplayObjectContainer>(sheet->getContentChild(0));
    ASSERT_TRUE(strip);
    ASSERT_EQ(strip->numChildren(), 3);
    const auto first = std::dynamic_pointer_cast<ui::bossChallenge::bossChallengeBuyitemcell>(strip->getChildAt(0));
    EXPECT_EQ(first->data.get("dwItemid").toInt(), 18);
    first->getButton(102)->onClick();
    ASSERT_TRUE(frames([&] { return !callsOf("goumai_sys,181").empty(); }));
    EXPECT_EQ(callsOf("goumai_sys,181"), Strings{"goumai_sys,181()"});
    const Strings records = bosses->records();
    EXPECT_EQ(records.back(), "buy 181");
    EXPECT_NE(std::find(records.begin(), records.end(), "enter 1 2/3"), records.end());
}

}  // namespace
