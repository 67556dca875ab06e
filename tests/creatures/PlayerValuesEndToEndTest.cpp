// The player's values end to end: the client logs in to the test servers and enters the sample
// town; after the stage-ready answer the world service sends the demo character's attributes and
// base values and a gold gain, and the test then sends a hit's HP change and an experience gain.
#include <gtest/gtest.h>

#include <memory>

#include "Game.h"
#include "creatures/MainPlayer.h"
#include "devserver/PlayerValues.h"
#include "devserver/WorldService.h"
#include "support/map/TownSessionFixture.h"
#include "support/starling/Tap.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"

namespace {

class PlayerValuesEndToEnd : public maptest::TownSessionFixture {
protected:
    void SetUp() override {
        devserver::WorldOptions world;
        world.stagesAfterLogin = {devserver::StageEntry{}};
        world.afterReady = devserver::demoPlayerValues(1000);
        world.afterReady.push_back(devserver::makeGold(16000, 200));
        startSession({sampleTown()}, world);
        // The main screen's layers on the stage, its atlases in the application folder.
        installUiLayers({"ui_base", "ui_control"});
        Game::create();
    }
    // Numbers still running end with their creatures; fading ones end on the stage timer.
    void TearDown() override {
        Game::mainPlayer()->dispose();
        stage->frames(20, 20);
        TownSessionFixture::TearDown();
    }
};

TEST_F(PlayerValuesEndToEnd, TheServersValuesReachTheCharacterAndTheHud) {
    logIn();
    ASSERT_TRUE(frames([&] { return inGame(); }));
    const auto& mp = Game::mainPlayer();
    ASSERT_TRUE(frames([&] { return mp->m_dwGold() == 16000; }));
    EXPECT_EQ(mp->m_nLevel(), 12);
    EXPECT_EQ(mp->m_nHp(), 420);
    EXPECT_EQ(mp->m_nMaxHp(), 420) << "the maximum of the attributes";
    EXPECT_EQ(mp->m_nMp(), 180);
    EXPECT_EQ(mp->m_dwBindGold(), 2600u);
    EXPECT_EQ(mp->m_dwMoney(), 120u);
    EXPECT_EQ(mp->m_nNowNG, 160);
    auto hud = ui::control::getme();
    EXPECT_EQ(hud->getLabel(253)->text(), "3400/12000");
    EXPECT_EQ(ui::character::characterDialog::showhpValue, 420);
    ASSERT_FALSE(hud->m_GainsQueued.empty());
    EXPECT_EQ(hud->m_GainsQueued.back().value, 200);

    devserver::VitalChange hit;
    hit.id = 1000;
    hit.hp = 300;
    hit.maxHp = 420;
    hit.mp = 180;
    hit.maxMp = 180;
    hit.inFight = 2;
    hit.changeHp = 120;
    worldService->send(devserver::makeVitals(hit));
    worldService->send(devserver::makeExperience(3900, 500));
    ASSERT_TRUE(frames([&] { return hud->getLabel(253)->text() == "3900/12000"; }, 500));
    EXPECT_EQ(mp->m_nHp(), 300);
    EXPECT_EQ(ui::character::characterDialog::showhpValue, 300);
    EXPECT_EQ(hud->m_GainsQueued.back().nType, 2);
    EXPECT_EQ(hud->m_GainsQueued.back().value, 500);
    // The hit lowered the HP globe: its liquid starts 120/420 of the way down.
    const auto globe = hud->getAnimation(380);
    ASSERT_TRUE(globe->mask());
    EXPECT_NEAR(globe->mask()->getBounds(globe->mask().get()).y, globe->height() * 120 / 420, 1e-6);
}

TEST_F(PlayerValuesEndToEnd, PkModeRequestsAndTheMapLock) {
    logIn();
    ASSERT_TRUE(frames([&] { return inGame(); }));
    const auto& mp = Game::mainPlayer();
    auto hud = ui::control::getme();
    showHud();
    // The menu's mode 6: asked, granted, shown.
    ASSERT_TRUE(testsupport::tap(*stage, *hud->m_cPkModeBtn));
    ASSERT_TRUE(testsupport::tap(*stage, *hud->getButton(168)));
    ASSERT_TRUE(frames([&] { return mp->m_nPKModel == 6; }, 300));
    EXPECT_EQ(hud->m_nPkModelShown, 6);
    EXPECT_EQ(hud->m_cPkModeBtn->getImageURL(), "main_pkmode6");
    // A locked map asks for its mode; leaving asks for the player's again, also when the map
    // view unlocks and locks again before the restore is answered.
    hud->unBindingPkModel();
    hud->bindingPkModel(3);
    ASSERT_TRUE(frames([&] { return mp->m_nPKModel == 3; }, 300));
    hud->unBindingPkModel();
    hud->bindingPkModel(3);
    ASSERT_TRUE(frames([&] { return mp->m_nPKModel == 3 && hud->m_nPkModelShown == 3; }, 300));
    hud->unBindingPkModel();
    ASSERT_TRUE(frames([&] { return mp->m_nPKModel == 6; }, 300)) << "back to the player's own mode";
}

}  // namespace
