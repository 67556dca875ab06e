// The feats window end to end: the own character in the sample world against the test server's
// feats service (rank 3 with 120 of 500 points). The main screen's feats button opens the window
// on the server's data; a rank-up without the points is refused by the server and changes
// nothing; with the points the server's "2" plays the animation and its refreshed data shows the
// next rank, while taps during the animation send nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "devserver/AutoPlayScenario.h"
#include "devserver/FeatsService.h"
#include "devserver/PlayerValues.h"
#include "devserver/ScriptService.h"
#include "rt/FileUtil.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/KitAssets.h"
#include "support/KitTexts.h"
#include "support/creatures/OwnCharacterSession.h"
#include "ui/control.h"
#include "ui/exploitDialog.h"
#include "ui/lua/LuaScript.h"

namespace {

using ui::control;
using ui::exploitDialog;
using Strings = std::vector<std::string>;

class FeatsEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        auto scenario = devserver::parseAutoPlayScenario(
            rt::readFileText(maptest::sourceDir() + "/assets/creatures/world.txt", 1 << 20));
        valuesAfterReady = devserver::demoPlayerValues(1000, scenario.level.value_or(12));
        enterWorld(std::move(scenario.world), false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game);
            for (auto& a : scenario.answers) scripts->answer(std::move(a));
            feats = std::make_unique<devserver::FeatsService>(*scripts);
            installUiLayers({"ui_base", "ui_control", "ui_system"});
            testsupport::installKitLayout(dir, "exploit");
        });
        testsupport::loadKitAssets(*stage, dir, {"ui_base", "ui_control", "ui_system"});
        testsupport::installKitTexts({"plates.json", "menus.json", "ui.json"});
        hud = control::getme();
        hud->setVisible(true);
        ASSERT_TRUE(run([&] { return hud->nComplete && hud->stage(); }));
        hud->openBtnindexLst.push_back("25");
    }
    void TearDown() override {
        if (auto d = exploitDialog::instance()) d->Close();
        hud.reset();
        feats.reset();
        scripts.reset();
        OwnCharacterSession::TearDown();
    }
    void tick() override {
        OwnCharacterSession::tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // lets the requests arrive
    }
    size_t callsOf(const std::string& function) const {
        size_t n = 0;
        for (const auto& c : scripts->calls()) n += c.function == function;
        return n;
    }
    std::string points(const exploitDialog& d) const { return d.getLabel(exploitDialog::kPoints)->text(); }

    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::FeatsService> feats;
    std::shared_ptr<control> hud;
};

TEST_F(FeatsEndToEnd, TheServersRankAndARankUp) {
    // The feats button in the main screen's forging menu.
    tapHud({15, 223});
    const auto d = exploitDialog::instance();
    ASSERT_TRUE(d);
    ASSERT_TRUE(run([&] { return d->stage() && points(*d) == "120/500"; }));
    const std::string job = std::to_string(mp()->m_nJob);
    EXPECT_EQ(d->getLabel(exploitDialog::kNowName)->text(), starling::utils::BdfManager::globalText("exploitname" + job, 3));
    EXPECT_EQ(d->getLabel(exploitDialog::kNextName)->text(), starling::utils::BdfManager::globalText("exploitname" + job, 4));

    // Short of points: the server refuses and nothing changes.
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(exploitDialog::kUpgradeBtn)));
    ASSERT_TRUE(run([&] { return !feats->records().empty() && feats->records().back() == "rankup refused"; }, 1000));
    settle(10);
    EXPECT_FALSE(d->m_cAnima->running());
    EXPECT_EQ(points(*d), "120/500");

    ui::lua::LuaScript::sendLuaPack("featsservice_points", "400");
    ASSERT_TRUE(run([&] { return feats->records().back() == "points 400"; }, 1000));
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(exploitDialog::kUpgradeBtn)));
    ASSERT_TRUE(run([&] { return d->m_cAnima->running(); }, 1000));
    const size_t asked = callsOf("shuxingxitong_shengji");
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(exploitDialog::kUpgradeBtn)));
    ASSERT_TRUE(run([&] { return points(*d) == "20/700"; }, 1000));
    EXPECT_EQ(callsOf("shuxingxitong_shengji"), asked);
    EXPECT_EQ(feats->level(), 4);
    EXPECT_EQ(d->getLabel(exploitDialog::kNowName)->text(), starling::utils::BdfManager::globalText("exploitname" + job, 4));
}

}  // namespace
