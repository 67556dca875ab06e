// The session's turns through the test servers: the game server moves the player to a second
// game server it runs, where the client logs in again as a change of zone and enters the town;
// there the player rises a level, reads a tip and is sent offline.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CreatureManager.h"
#include "Kelb_Main.h"
#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "creatures/MainPlayer.h"
#include "devserver/LoginMessages.h"
#include "devserver/ScriptService.h"
#include "devserver/SessionMessages.h"
#include "network/TcpSock.h"
#include "rt/Value.h"
#include "support/game/ShownNotices.h"
#include "support/map/TownSessionFixture.h"

namespace {

using std::chrono::milliseconds;

class SessionBranchesEndToEnd : public maptest::TownSessionFixture {
protected:
    void SetUp() override {
        startSession({sampleTown()}, devserver::WorldOptions{});
        Game::create();
    }
    void TearDown() override {
        network::TcpSock::getMe()->close();
        scripts.reset();
        second.reset();
        TownSessionFixture::TearDown();
    }
    std::unique_ptr<devserver::SecondGameServer> second;
    std::unique_ptr<devserver::ScriptService> scripts;
};

TEST_F(SessionBranchesEndToEnd, TheSecondGameServerTakesThePlayerWhoLevelsUpReadsATipAndIsSentOffline) {
    logIn();
    ASSERT_TRUE(frames([&] { return inGame(); }));
    ASSERT_TRUE(frames([&] { return worldService->waitForStep("ready", milliseconds(0)); }));
    second = std::make_unique<devserver::SecondGameServer>(*login, *worldService);
    scripts = std::make_unique<devserver::ScriptService>(second->server());
    const auto& mp = Game::mainPlayer();
    mp->m_BuffMap->put(101, rt::Value(1));
    Kelb_Main::szCrossSvrAccount = "before";

    // No address text: the address bytes and the port name the second server.
    devserver::ChangeServer change;
    change.port = second->port();
    change.changeType = 1;
    change.trueZoneId = 9;
    change.gamesvrIdType = 5;
    worldService->send(devserver::makeChangeServer(change));
    ASSERT_TRUE(frames([&] { return !second->server().connections().empty(); }));
    std::optional<devserver::ReceivedMessage> relogin;
    ASSERT_TRUE(frames([&] { return (relogin = second->server().waitForMessage(devserver::kGameLoginId, milliseconds(0))).has_value(); }));
    ASSERT_TRUE(relogin);
    const devserver::GameLoginRequest r = devserver::readGameLogin(relogin->message);
    EXPECT_EQ(r.reloginType, 2);
    EXPECT_EQ(r.trueZoneId, 9u);
    EXPECT_EQ(r.gamesvrIdType, 5);
    EXPECT_EQ(r.account, "alice@7");
    EXPECT_EQ(Kelb_Main::szCrossSvrAccount, "before");
    EXPECT_EQ(mp->m_BuffMap->size(), 0u);
    EXPECT_FALSE(Kelb_Main::m_boChangeZone);  // taken by the login it asked for
    ASSERT_TRUE(frames([&] { return login->waitForStep("gamelogin alice@7", milliseconds(0)); }));
    ASSERT_TRUE(frames([&] { return worldService->waitForStep("ready", milliseconds(0)); }));
    ASSERT_TRUE(frames([&] { return inGame() && MsgDefines::AvaterStageReadyEncoder::boisready; }));
    ASSERT_TRUE(CreatureManager::Get("1000"));

    // A level-up to 66 over the new connection: the script calls arrive in order.
    const size_t before = scripts->calls().size();
    second->send(devserver::makeGradeUp(1000, 5, 500, 66));
    ASSERT_TRUE(frames([&] { return mp->m_nLevel() == 66; }));
    ASSERT_TRUE(frames([&] { return scripts->waitForCall("getonlineinfo", milliseconds(0)).has_value(); }));
    std::vector<std::string> calls;
    const auto all = scripts->calls();
    for (size_t i = before; i < all.size(); ++i) calls.push_back(all[i].text);
    EXPECT_EQ(calls, (std::vector<std::string>{"shifouyoujianglingqu(control`21,1)", "wakuangnumget(control`28)",
                                               "getonlineinfo(levelUp-66)"}));

    second->send(devserver::makeTip("`6`双倍经验开始了"));
    ASSERT_TRUE(frames([&] {
        const auto& shown = testsupport::shownNotices();
        return std::find(shown.begin(), shown.end(), "双倍经验开始了") != shown.end();
    }));

    // Sent offline: back at server selection, and nobody reconnects.
    second->send(devserver::makeForceOffline());
    ASSERT_TRUE(frames([&] { return Kelb_Main::g_gameProc == Kelb_Main::PROG_LOGIN; }));
    const size_t connections = second->server().connections().size() + game.connections().size();
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_FALSE(Kelb_Main::isReconnect);
    EXPECT_FALSE(network::TcpSock::getMe()->connected());
    EXPECT_EQ(second->server().connections().size() + game.connections().size(), connections);
}

}  // namespace
