// Pictures of the boss challenge window on the sample world: the kit's layout, atlases, figures,
// tables, texts and shop goods, with the answers the test server gives from the sample boss
// source: the live bosses with the mine boss's figure, drops and place, the timed bosses with the
// refresh interval, the private bosses with requirement, cost and attempts, and the points tab on
// its third page with lit, next and unlit points and a warrior's properties.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "component/K3Button.h"
#include "component/K3TabButton.h"
#include "creatures/MainPlayer.h"
#include "devserver/BossService.h"
#include "devserver/MallService.h"
#include "mydb_gamecfg.h"
#include "rt/ByteArray.h"
#include "support/HudLayout.h"
#include "ui/bossChallenge/BossFixture.h"
#include "ui/bossChallenge/BossStandAtlas.h"
#include "ui/bossChallenge/bossChallengeDialog.h"
#include "ui/control.h"
#include "ui/godfurnace/FurnaceFixture.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/mall/MsgProc_Mall.h"

namespace {

using ui::bossChallenge::bossChallengeDialog;

class BossPictures : public bosstest::BossShell {
protected:
    void SetUp() override {
        Shell::SetUp();
        startKit();
        Game::mainPlayer()->set_m_nLevel(35);
        const auto mall = devserver::parseMall(testsupport::hudKitSource("assets/mall/mall.txt"));
        ui::mall::MsgProc_Mall::ProcessMsg(0x043C, std::make_shared<rt::ByteArray>(devserver::makeMallCatalogue(mall.entries)));
        source = devserver::parseBosses(testsupport::hudKitSource("assets/activities/bosses.txt"));
    }
    void TearDown() override {
        ui::mall::MallAllDatas::data = rt::Value::newArray();
        BossShell::TearDown();
    }
    std::shared_ptr<bossChallengeDialog> open() { return openShown(); }
    // The server's world list as it stands when the window asks.
    void worldList() {
        ui::lua::LuaScript::script("opendialog`bossChallengeDialog`" + devserver::BossService::worldList(source, std::chrono::seconds(0)));
    }

    devserver::BossSource source;
};

TEST_F(BossPictures, LiveBossesWithFigureDropsAndPlace) {
    const auto d = open();
    worldList();
    stage.frames(2);
    EXPECT_TRUE(stage.matchesReference("boss_challenge_live"));
}

TEST_F(BossPictures, TimedBossesWithTheRefreshInterval) {
    const auto d = open();
    d->getTabButton(7)->onClick();
    worldList();
    stage.frames(2);
    EXPECT_TRUE(stage.matchesReference("boss_challenge_timed"));
}

TEST_F(BossPictures, PrivateBossesWithRequirementCostAndAttempts) {
    const auto d = open();
    d->getTabButton(8)->onClick();
    const auto& p = source.privates.at(0);
    ui::lua::LuaScript::script("opendialog`bossChallengeDialog`2+" + std::to_string(p.flag) + "+" + std::to_string(p.used) + "+" +
                               std::to_string(p.total) + "+" + std::to_string(p.cost));
    stage.frames(2);
    EXPECT_TRUE(stage.matchesReference("boss_challenge_private"));
}

TEST_F(BossPictures, BossPointsOnTheThirdPageWithAWarriorsProperties) {
    Game::mainPlayer()->set_m_nLevel(101);
    Game::mainPlayer()->m_nJob = 1;
    ui::control::getme()->openBtnindexLst.push_back("9");
    const auto d = open();
    d->getTabButton(9)->onClick();
    ui::lua::LuaScript::script("opendialog`bossChallengeDialog`4+28+2900+5000+60");
    ui::lua::LuaScript::script("opendialog`bossChallengeDialog`6+101+100+3000+2+5000");
    d->getButton(26)->onClick();
    stage.frames(30);
    EXPECT_TRUE(stage.matchesReference("boss_points"));
}

}  // namespace
