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
    EXPECT_EQ(hud->m_strExpLabel, "3400/12000");
    EXPECT_EQ(hud->m_nShownHp, 420);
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
    ASSERT_TRUE(frames([&] { return hud->m_strExpLabel == "3900/12000"; }, 500));
    EXPECT_EQ(mp->m_nHp(), 300);
    EXPECT_EQ(hud->m_nShownHp, 300);
    EXPECT_EQ(hud->m_GainsQueued.back().nType, 2);
    EXPECT_EQ(hud->m_GainsQueued.back().value, 500);
}

}  // namespace
