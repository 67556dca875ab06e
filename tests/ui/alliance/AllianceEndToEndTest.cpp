// The alliance window end to end: the own character in the sample world against the test server,
// whose script service answers the window's calls from the sample world's lines. The main
// screen's alliance button opens the window on the server's list of guilds in two pages; a
// request goes out once a second; the ally's tab shows the server's ally, whose alliance is
// dissolved after the confirmation; the applications' tab takes both red dots away, and an
// application answered brings the tab the server's reply names.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3TabButton.h"
#include "devserver/AutoPlayScenario.h"
#include "devserver/PlayerValues.h"
#include "devserver/ScriptService.h"
#include "rt/FileUtil.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "support/HudLayout.h"
#include "support/KitAssets.h"
#include "support/KitTexts.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/game/ShownNotices.h"
#include "support/starling/Tap.h"
#include "ui/alertdialogmanager.h"
#include "ui/alliance/allianceDialog.h"
#include "ui/alliance/alliancecell.h"
#include "mydb_gamecfg.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace {

using ui::alliance::allianceDialog;
using ui::control;
using Strings = std::vector<std::string>;

constexpr int kStrengthenMenuBtn = 15;

class AllianceEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        auto scenario = devserver::parseAutoPlayScenario(
            rt::readFileText(maptest::sourceDir() + "/assets/creatures/world.txt", 1 << 20));
        valuesAfterReady = devserver::demoPlayerValues(1000, scenario.level.value_or(12));
        enterWorld(std::move(scenario.world), false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game);
            for (auto& a : scenario.answers) scripts->answer(std::move(a));
            installUiLayers({"ui_base", "ui_control", "ui_alliance", "ui_alert"});
            testsupport::installKitLayout(dir, "ui_alliance");
        });
        testsupport::loadKitAssets(*stage, dir, {"ui_base", "ui_control", "ui_alliance", "ui_alert"});
        testsupport::installKitTexts({"guild.json", "ui.json", "setting.json"});
        hud = control::getme();
        hud->setVisible(true);
        ASSERT_TRUE(run([&] { return hud->nComplete && hud->stage(); }));
        mp()->m_nGuildID = 7;
        // The town's map row shows the alliance button to a guild's member: applied again as on
        // the map's entry, now that the player is one.
        hud->special_mapUI_Fun(mydb_gamecfg::mydb_getmapui_config_get(101));
        testsupport::clearShownNotices();
    }
    void TearDown() override {
        ui::alertdialogmanager::close();
        if (auto d = allianceDialog::instance()) d->Close();
        hud.reset();
        scripts.reset();
        OwnCharacterSession::TearDown();
    }
    void tick() override {
        OwnCharacterSession::tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // lets the requests arrive
    }
    // The calls of the function the server received, as "function(arguments)".
    Strings callsOf(const std::string& function) const {
        Strings out;
        for (const auto& c : scripts->calls())
            if (c.function == function) out.push_back(c.text);
        return out;
    }
    // Runs until the server has received n calls of the function.
    bool received(const std::string& function, size_t n) {
        return run([&] { return callsOf(function).size() >= n; }, 1000);
    }
    static std::string row(const ui::alliance::alliancecell& r) {
        if (!r.visible()) return "hidden";
        return r.getLabel(13)->text() + "|" + r.getLabel(14)->text() + "|" + r.getLabel(15)->text() + "|" +
               r.getLabel(16)->text();
    }

    std::unique_ptr<devserver::ScriptService> scripts;
    std::shared_ptr<control> hud;
};

TEST_F(AllianceEndToEnd, TheGuildsTheAllyAndTheApplicationsOfTheSampleServer) {
    const std::string list = "KuaFuBoss_getGuildtab(allianceDialog`1,1)";
    const std::string allyCall = "KuaFuBoss_getGuildtab(allianceDialog`2,2)";
    // The alliance button in the strengthening menu.
    ASSERT_TRUE(testsupport::tap(*stage, *hud->getButton(kStrengthenMenuBtn)));
    ASSERT_TRUE(testsupport::tap(*stage, *hud->getButton(control::kAllianceBtn)));
    const auto d = allianceDialog::instance();
    ASSERT_TRUE(d);
    ASSERT_TRUE(received("KuaFuBoss_getGuildtab", 1));
    EXPECT_EQ(callsOf("KuaFuBoss_getGuildtab"), Strings{list});
    ASSERT_TRUE(run([&] { return d->stage() && d->m_allGuilds[0]->visible(); }));
    EXPECT_EQ(d->getLabel(allianceDialog::kHeadline)->text(),
              starling::utils::sprintf(starling::utils::BdfManager::globalText("alliance_str", 1), rt::Value("3")));
    EXPECT_EQ(row(*d->m_allGuilds[0]), "一区|青龙会|张无忌|25");
    EXPECT_EQ(row(*d->m_allGuilds[4]), "四区|古墓派|杨过|12");
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(allianceDialog::kNextBtn)));
    EXPECT_EQ(d->getLabel(allianceDialog::kPage)->text(), "2");
    EXPECT_EQ(row(*d->m_allGuilds[0]), "二区|桃花岛|郭靖|40");
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(d->m_allGuilds[i]->visible()) << i;

    // Requests: one a second, by the fake clock.
    ASSERT_TRUE(testsupport::tap(*stage, *d->m_allGuilds[0]->m_cAllbtn));
    ASSERT_TRUE(received("KuaFuBoss_apply_jiemeng", 1));
    EXPECT_EQ(callsOf("KuaFuBoss_apply_jiemeng"), Strings{"KuaFuBoss_apply_jiemeng(71006)"});
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(allianceDialog::kPrevBtn)));
    ASSERT_TRUE(testsupport::tap(*stage, *d->m_allGuilds[1]->m_cAllbtn));
    EXPECT_EQ(testsupport::shownNotices(),
              Strings{starling::utils::BdfManager::globalText("system", 240)});
    settle(20);
    ASSERT_TRUE(sentArrived());
    EXPECT_EQ(callsOf("KuaFuBoss_apply_jiemeng").size(), 1u);
    stage->frame(1000);
    ASSERT_TRUE(testsupport::tap(*stage, *d->m_allGuilds[1]->m_cAllbtn));
    ASSERT_TRUE(received("KuaFuBoss_apply_jiemeng", 2));
    EXPECT_EQ(callsOf("KuaFuBoss_apply_jiemeng")[1], "KuaFuBoss_apply_jiemeng(71002)");

    // The ally, dissolved after the confirmation; reply 4 asks for the ally again.
    ASSERT_TRUE(testsupport::tap(*stage, *d->getTabButton(allianceDialog::kTabAlly)));
    ASSERT_TRUE(received("KuaFuBoss_getGuildtab", 2));
    EXPECT_EQ(callsOf("KuaFuBoss_getGuildtab")[1], allyCall);
    ASSERT_TRUE(run([&] { return d->m_ally && d->m_ally->visible(); }));
    EXPECT_EQ(row(*d->m_ally), "五区|丐帮|黄蓉|36");
    ASSERT_TRUE(testsupport::tap(*stage, *d->m_ally->m_cRelieveBtn));
    ASSERT_TRUE(testsupport::tap(*stage, *ui::alertdialogmanager::button(1)));
    ASSERT_TRUE(received("KuaFuBoss_release_jiemeng", 1));
    EXPECT_EQ(callsOf("KuaFuBoss_release_jiemeng"), Strings{"KuaFuBoss_release_jiemeng(allianceDialog`4)"});
    ASSERT_TRUE(received("KuaFuBoss_getGuildtab", 3));
    EXPECT_EQ(callsOf("KuaFuBoss_getGuildtab")[2], allyCall);

    // Waiting applications announced: the window's dot; the applications' tab takes both away.
    ui::lua::LuaScript::sendLuaPack("allianceservice_applications");
    const auto red = d->getPanel(allianceDialog::kRedDot);
    ASSERT_TRUE(run([&] { return red->visible(); }));
    EXPECT_TRUE(hud->getPanel(control::kAlliancePanel)->visible());
    ASSERT_TRUE(testsupport::tap(*stage, *d->getTabButton(allianceDialog::kTabApply)));
    EXPECT_FALSE(red->visible());
    EXPECT_FALSE(hud->getPanel(control::kAlliancePanel)->visible());
    ASSERT_TRUE(received("KuaFuBoss_applyList", 1));
    EXPECT_EQ(callsOf("KuaFuBoss_applyList"), Strings{"KuaFuBoss_applyList(allianceDialog`3)"});
    ASSERT_TRUE(run([&] { return d->m_applyGuilds.size() == 5 && d->m_applyGuilds[1]->visible(); }));
    EXPECT_EQ(row(*d->m_applyGuilds[0]), "六区|全真教|周伯通|28");
    EXPECT_EQ(row(*d->m_applyGuilds[1]), "七区|白驼,山庄|欧阳锋|15");

    // The entry whose guild name holds a comma is not answered.
    ASSERT_TRUE(testsupport::tap(*stage, *d->m_applyGuilds[1]->m_cAgreeBtn));
    settle(20);
    ASSERT_TRUE(sentArrived());
    EXPECT_TRUE(callsOf("KuaFuBoss_Response_jiemeng").empty());
    // A refusal: the applications are asked for again.
    ASSERT_TRUE(testsupport::tap(*stage, *d->m_applyGuilds[0]->m_cRefuseBtn));
    ASSERT_TRUE(received("KuaFuBoss_applyList", 2));
    EXPECT_EQ(callsOf("KuaFuBoss_Response_jiemeng"),
              Strings{"KuaFuBoss_Response_jiemeng(allianceDialog`5,73001,全真教,2)"});
    // An agreement: the ally's tab through its button, and its request.
    ASSERT_TRUE(testsupport::tap(*stage, *d->m_applyGuilds[0]->m_cAgreeBtn));
    ASSERT_TRUE(received("KuaFuBoss_getGuildtab", 4));
    EXPECT_EQ(callsOf("KuaFuBoss_Response_jiemeng")[1], "KuaFuBoss_Response_jiemeng(allianceDialog`5,73001,全真教,1)");
    EXPECT_EQ(callsOf("KuaFuBoss_getGuildtab")[3], allyCall);
    EXPECT_EQ(d->m_curTab, 1);
}

}  // namespace
