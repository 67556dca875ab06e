// The root's per-frame work driven through Kelb_Main's frame listener: the latency probe on
// free-draw frames, the HUD's auto-task below level 60, the delayed auto-hunt, the idle drawing
// mode and the icon tick.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <vector>

#include "Game/ShellFixture.h"
#include "MsgDefines/stCretPing.h"
#include "devserver/Frames.h"
#include "network/TcpSock.h"
#include "rt/Clock.h"
#include "starling/display/Quad.h"
#include "starling/events/Event.h"
#include "ui/control.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace {

using shelltest::Shell;

// A quad that counts the frames it is drawn in.
struct CountingQuad : starling::display::Quad {
    CountingQuad() : Quad(10, 10) {}
    int draws = 0;
    void render(starling::rendering::Painter& p) override {
        ++draws;
        Quad::render(p);
    }
};

class FrameDriver : public Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        network::TcpSock::getMe()->captureSends([this](std::span<const uint8_t> frame) {
            for (auto& m : devserver::decodeClientFrames(frame).messages) {
                if (devserver::messageId(m) == MsgDefines::stCretPing::value) {
                    probes.push_back({rt::getTimer(), s.boFreeDraw});
                }
            }
        });
        startGame();
        Kelb_Main::getme()->continueInit();
    }
    void TearDown() override {
        network::TcpSock::getMe()->captureSends({});
        Shell::TearDown();
    }

    struct Probe {
        int at;
        bool freeDraw;
    };
    std::vector<Probe> probes;
};

TEST_F(FrameDriver, AProbeGoesEvery3000MsOnFreeDrawFramesInGameOnly) {
    stage.frames(100, 100);  // 10 s
    ASSERT_EQ(probes.size(), 3u);
    for (size_t i = 0; i < probes.size(); ++i) {
        EXPECT_TRUE(probes[i].freeDraw);
        if (i > 0) {
            EXPECT_GE(probes[i].at - probes[i - 1].at, 3000);
        }
    }
    EXPECT_EQ(game->pingTime, probes.back().at);

    Kelb_Main::g_gameProc = Kelb_Main::PROG_SELCHAR;
    stage.frames(100, 100);
    EXPECT_EQ(probes.size(), 3u) << "no probe outside the game";
}

TEST_F(FrameDriver, TheAutoTaskRunsBelowLevel60AndTheDelayedAttackAfter5s) {
    auto hud = ui::control::getme();
    hud->AutoTask_Walkcheck = true;
    auto& player = *Game::mainPlayer();
    player.set_m_nLevel(60);
    stage.frames(4, 100000);
    EXPECT_EQ(hud->AutoTask_WalkcheckCD, 2000) << "level 60 steps nothing";
    player.set_m_nLevel(59);
    stage.frames(2);
    EXPECT_EQ(hud->AutoTask_WalkcheckCD, rt::getTimer() - 16);

    // The delayed attack turns auto-hunt on (no monster near: it asks for a hunting ground and
    // stays on), and only while it is off: the button's toggle would end it.
    game->delayautoatt = rt::getTimer();
    player.set_m_boAutoHoot(false);
    stage.frames(250, 20);  // 5000 ms
    EXPECT_FALSE(player.m_boAutoHoot());
    stage.frames(20, 20);
    EXPECT_TRUE(player.m_boAutoHoot());
    EXPECT_TRUE(player.m_boAutoAttack());
    EXPECT_EQ(game->delayautoatt, 0);
    game->delayautoatt = rt::getTimer();
    stage.frames(270, 20);
    EXPECT_TRUE(player.m_boAutoHoot());
    EXPECT_EQ(game->delayautoatt, 0);
}

TEST_F(FrameDriver, IdleDrawsEverySecondFrameUntilATouchUnlessFpsIsKept) {
    auto quad = std::make_shared<CountingQuad>();
    s.stage()->addChild(quad);
    // The last touch and the last return to rest, then 6 s of nothing.
    stage.frame(1000);
    Game::mlastOperateTime = rt::getTimer();
    Game::mainPlayer()->SetMotionFrame(1, false);
    Game::mainPlayer()->SetMotionFrame(0, false);
    stage.frames(60, 100);
    ASSERT_TRUE(s.noOperationMode);
    quad->draws = 0;
    stage.frames(10);
    EXPECT_EQ(quad->draws, 5);

    // A touch: full drawing within two frames.
    Game::mlastOperateTime = rt::getTimer();
    stage.frames(2);
    EXPECT_FALSE(s.noOperationMode);
    quad->draws = 0;
    stage.frames(10);
    EXPECT_EQ(quad->draws, 10);

    // Kept by the setting: the touch does not end it.
    ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo()->setBoFps(true);
    stage.frames(60, 100);
    ASSERT_TRUE(s.noOperationMode);
    Game::mlastOperateTime = rt::getTimer();
    stage.frames(4);
    EXPECT_TRUE(s.noOperationMode);
}

TEST_F(FrameDriver, TheIconTickComesEvery100Ms) {
    std::vector<int> ticks;
    Game::IconAmiModel()->addEventListener(Game::kIconAniEvent, rt::fn([&] { ticks.push_back(rt::getTimer()); }));
    stage.frames(60, 10);
    ASSERT_GE(ticks.size(), 5u);
    for (size_t i = 1; i < ticks.size(); ++i) EXPECT_GT(ticks[i] - ticks[i - 1], 100);
}

// The tick's event is sent again only while nobody keeps it: one a listener kept stays as it was,
// and a tick sent from inside a tick is heard with an event of its own.
TEST_F(FrameDriver, TheIconTickEventIsSentAgainOnlyWhileNobodyKeepsIt) {
    const auto& model = Game::IconAmiModel();
    std::vector<rt::Event*> seen;
    std::shared_ptr<rt::Event> kept;
    model->addEventListener(Game::kIconAniEvent, rt::fn([&](std::shared_ptr<rt::Event> e) {
        seen.push_back(e.get());
        if (seen.size() == 2) kept = e;
        if (seen.size() == 3) Game::tickIcons();
    }));
    Game::tickIcons();
    Game::tickIcons();
    Game::tickIcons();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_NE(seen[2], seen[1]);
    EXPECT_EQ(kept->targetPtr(), model.get());
    EXPECT_NE(seen[3], seen[2]);
    model->removeEventListeners(Game::kIconAniEvent);
}

}  // namespace
