// The test server's bosses: the source read line by line with its errors, the world list with
// its count-downs running in server time, the private bosses' attempts used by the challenge,
// purchases recorded, and the window opened on demand.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "devserver/BossService.h"
#include "devserver/Frames.h"
#include "devserver/GameServer.h"
#include "devserver/ScriptService.h"
#include "tools/devserver/PlainClient.h"
#include "tools/devserver/ScriptAsk.h"

namespace {

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

const char* kSource =
    "# world\n"
    "boss 7951 0 101\n"
    "boss 7953 600 3001\n"
    "\n"
    "private 1 0 1 3 1\n"
    "private 3 1 2 3 4\n";

TEST(BossServiceTest, TheSourceGivesTheListAndNamesABadLine) {
    const auto s = devserver::parseBosses(kSource);
    EXPECT_EQ(devserver::BossService::worldList(s, 0s), "3+7951=0=101+7953=600=3001");
    EXPECT_EQ(devserver::BossService::worldList(s, 250s), "3+7951=0=101+7953=350=3001");
    EXPECT_EQ(devserver::BossService::worldList(s, 9000s), "3+7951=0=101+7953=0=3001");
    EXPECT_EQ(devserver::BossService::worldList({}, 0s), "3");
    for (const char* bad : {"boss 1 2\n", "boss 1 x 3\n", "boss -1 0 3\n", "private 0 0 0 1 1\n", "private 1 0 0 1\n",
                            "dragon 1\n"}) {
        try {
            devserver::parseBosses(std::string("# x\n") + bad);
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
        }
    }
}

TEST(BossServiceTest, TheWindowsCallsAreAnsweredOnItsRouteAndTheChallengeUsesAnAttempt) {
    devserver::GameServer server;
    devserver::ScriptService scripts(server);
    auto now = std::make_shared<std::atomic<long long>>(0);
    devserver::BossService bosses(scripts, devserver::parseBosses(kSource), [now] { return std::chrono::seconds(now->load()); });
    server.start();
    devserver_test::PlainClient client(server.port());
    ASSERT_TRUE(client.connected());
    devserver::Bytes pending;
    const auto ask = [&](const std::string& text, std::chrono::milliseconds wait = 2000ms) {
        return devserver_test::askScript(client, pending, text, wait);
    };
    EXPECT_EQ(ask("guaiwusiwang_huoqu(bossChallengeDialog`3,1)"),
              Strings{"opendialog`bossChallengeDialog`3+7951=0=101+7953=600=3001"});
    *now = 100;
    EXPECT_EQ(ask("guaiwusiwang_huoqu(bossChallengeDialog`3,1)"),
              Strings{"opendialog`bossChallengeDialog`3+7951=0=101+7953=500=3001"});
    EXPECT_EQ(ask("ruchangfuben_shuju(bossChallengeDialog`2,1,1)"), Strings{"opendialog`bossChallengeDialog`2+0+1+3+1"});
    // A boss without a line: nothing left.
    EXPECT_EQ(ask("ruchangfuben_shuju(bossChallengeDialog`2,2,1)"), Strings{"opendialog`bossChallengeDialog`2+0+0+0+0"});
    // Another window's route is not the boss window's.
    EXPECT_TRUE(ask("guaiwusiwang_huoqu(bossRefreshDialog`1,1)", 300ms).empty());

    EXPECT_TRUE(ask("richangfuben_jinru(1,1)", 300ms).empty());
    EXPECT_EQ(ask("ruchangfuben_shuju(bossChallengeDialog`2,1,1)"), Strings{"opendialog`bossChallengeDialog`2+0+2+3+1"});
    EXPECT_TRUE(ask("richangfuben_jinru(3,1)", 300ms).empty());
    EXPECT_TRUE(ask("richangfuben_jinru(3,1)", 300ms).empty());  // all used
    EXPECT_EQ(ask("ruchangfuben_shuju(bossChallengeDialog`2,3,1)"), Strings{"opendialog`bossChallengeDialog`2+1+3+3+4"});
    EXPECT_TRUE(ask("goumai_sys,181()", 300ms).empty());

    bosses.openWindow();
    EXPECT_EQ(devserver_test::askScript(client, pending, "ping()", 2000ms), Strings{"opendialog`bossChallengeDialog"});
    EXPECT_EQ(bosses.records(), (Strings{"list", "list", "attempts 1", "attempts 2", "enter 1 2/3", "attempts 1", "enter 3 3/3",
                                         "enter 3 none left", "attempts 3", "buy 181"}));
}

}  // namespace
