// The test server's bosses: the source read line by line with its errors, the world list with
// its count-downs running in server time, the private bosses' attempts used by the challenge,
// purchases recorded, the window opened on demand, and each connection's boss points lit and
// exchanged.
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

// The last number of a boss line and the first of a private line come back in the replies
// unchanged. On a private line the third number is the attempts used and the fourth the limit, so
// boss 1 starts with 1 of 3 used and boss 3 with 2 of 3. The entries in the challenge test rely on
// exactly these counts.
const char* kSource =
    "# world\n"
    "boss 7951 0 101\n"
    "boss 7953 600 3001\n"
    "\n"
    "private 1 0 1 3 1\n"
    "private 3 1 2 3 4\n";

// The list is the reply number 3 followed by one group per boss line, id=seconds=last number.
// Elapsed time is taken off the seconds and the result stops at 0: 600 becomes 350 after 250
// seconds and 0 after 9000, never negative. A boss already at 0 stays there, and an empty source
// still gives the bare number.
TEST(BossServiceTest, TheSourceGivesTheListAndNamesABadLine) {
    const auto s = devserver::parseBosses(kSource);
    EXPECT_EQ(devserver::BossService::worldList(s, 0s), "3+7951=0=101+7953=600=3001");
    EXPECT_EQ(devserver::BossService::worldList(s, 250s), "3+7951=0=101+7953=350=3001");
    EXPECT_EQ(devserver::BossService::worldList(s, 9000s), "3+7951=0=101+7953=0=3001");
    EXPECT_EQ(devserver::BossService::worldList({}, 0s), "3");
    for (const char* bad : {"boss 1 2\n", "boss 1 x 3\n", "boss -1 0 3\n", "private 0 0 0 1 1\n", "private 1 0 0 1\n",
                            "dragon 1\n", "points 1 2 3\n", "points 1 -2 3 4\n", "exchange 101 2\n", "exchange 101 -1 5\n"}) {
        try {
            devserver::parseBosses(std::string("# x\n") + bad);
            // Reached when the parser accepts the line. Without it a missing exception would pass
            // unnoticed, because the checks sit in the catch block.
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
        }
    }
}

TEST(BossServiceTest, TheWindowsCallsAreAnsweredOnItsRouteAndTheChallengeUsesAnAttempt) {
    devserver::GameServer server;
    devserver::ScriptService scripts(server);
    // The service takes its clock as a function, so the test moves time by storing a number
    // instead of sleeping. The lambda holds its own reference to the counter, and the counter is
    // atomic so that it may be changed here while the running server reads it.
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

    // An entry gets no answer, hence the short wait for nothing. Its effect shows in the next
    // query, where the used count of boss 1 has gone from 1 to 2.
    EXPECT_TRUE(ask("richangfuben_jinru(1,1)", 300ms).empty());
    EXPECT_EQ(ask("ruchangfuben_shuju(bossChallengeDialog`2,1,1)"), Strings{"opendialog`bossChallengeDialog`2+0+2+3+1"});
    // Boss 3 starts at 2 of 3 used. The first entry makes it 3 of 3, the second finds none left
    // and leaves the count at 3, which the following query and the record "enter 3 none left"
    // confirm.
    EXPECT_TRUE(ask("richangfuben_jinru(3,1)", 300ms).empty());
    EXPECT_TRUE(ask("richangfuben_jinru(3,1)", 300ms).empty());  // all used
    EXPECT_EQ(ask("ruchangfuben_shuju(bossChallengeDialog`2,3,1)"), Strings{"opendialog`bossChallengeDialog`2+1+3+3+4"});
    EXPECT_TRUE(ask("goumai_sys,181()", 300ms).empty());

    bosses.openWindow();
    // The window command is pushed rather than asked for. The ping call has no answer of its own
    // here, so the one text read back is the push.
    EXPECT_EQ(devserver_test::askScript(client, pending, "ping()", 2000ms), Strings{"opendialog`bossChallengeDialog"});
    // The records follow the order of the calls. A query for a boss without a line is recorded
    // too, while the call on the other window's route and the direct openWindow leave nothing. For
    // entries the record shows the used count after the entry.
    EXPECT_EQ(bosses.records(), (Strings{"list", "list", "attempts 1", "attempts 2", "enter 1 2/3", "attempts 1", "enter 3 3/3",
                                         "enter 3 none left", "attempts 3", "buy 181"}));
}

// The points line gives the last lit point 2 and 700 points to spend. The costs seen are 300, 400
// and 500 for points 3, 4 and 5. The state belongs to a connection, so the second client still
// sees 700 after the first has spent all of its own.
TEST(BossServiceTest, EachConnectionLightsItsOwnPointsAndExchanges) {
    devserver::GameServer server;
    devserver::ScriptService scripts(server);
    devserver::BossService bosses(scripts, devserver::parseBosses("points 2 700 100 24\nexchange 101 1 500\n"));
    server.start();
    devserver_test::PlainClient client(server.port());
    devserver_test::PlainClient other(server.port());
    ASSERT_TRUE(client.connected());
    ASSERT_TRUE(other.connected());
    devserver::Bytes pending, otherPending;
    const auto ask = [&](const std::string& text) { return devserver_test::askScript(client, pending, text, 2000ms); };
    const std::string w = "opendialog`bossChallengeDialog`";
    EXPECT_EQ(ask("shuxingxitong_minabandakai(bossChallengeDialog`4,8)"), Strings{w + "4+2+300+700+24"});
    // 300 lights point 3, the 400 left just point 4; 500 for point 5 is short.
    EXPECT_EQ(ask("shuxingxitong_shengji(bossChallengeDialog`5,8)"), Strings{w + "5+3+400+400+24"});
    EXPECT_EQ(ask("shuxingxitong_shengji(bossChallengeDialog`5,8)"), Strings{w + "5+4+500+0+24"});
    // With 0 points left and 500 needed the light is refused. The refusal comes back under number
    // 4, the number of the plain query, instead of 5, and its figures are unchanged.
    EXPECT_EQ(ask("shuxingxitong_shengji(bossChallengeDialog`5,8)"), Strings{w + "4+4+500+0+24"});
    EXPECT_EQ(ask("OpenBossJiFenView(bossChallengeDialog`6)"), Strings{w + "6+101+100+500+1+0"});
    EXPECT_EQ(ask("BOSSJiFenDuiHuan(bossChallengeDialog`7)"), Strings{w + "7"});
    // The second exchange finds the count at 0 and gets the same bare 7 as the successful one. The
    // difference shows in the record "exchange none left" and in the next view, where the count
    // has gone from 1 to 0 and the last figure from 0 to 500 just once.
    EXPECT_EQ(ask("BOSSJiFenDuiHuan(bossChallengeDialog`7)"), Strings{w + "7"});
    EXPECT_EQ(ask("OpenBossJiFenView(bossChallengeDialog`6)"), Strings{w + "6+101+100+500+0+500"});
    // The other connection starts from the source.
    EXPECT_EQ(devserver_test::askScript(other, otherPending, "shuxingxitong_minabandakai(bossChallengeDialog`4,8)", 2000ms),
              Strings{w + "4+2+300+700+24"});
    // The world check's cue opens the window on the asking connection.
    EXPECT_EQ(ask("bossservice_open"), Strings{"opendialog`bossChallengeDialog"});
    EXPECT_EQ(bosses.records(), (Strings{"points 2 700", "light 3 400", "light 4 0", "light short 500 0", "exchange view",
                                         "exchange 0 500", "exchange none left", "exchange view", "points 2 700", "open"}));
}

}  // namespace

// A treasure line has four parts. The first three go out in the command with number 35, and the
// last, 30=2, is held back and sent as the result of a dig. The respawn list counts down like the
// world list but starts with 1, so 90 seconds read 60 after 30.
TEST(BossServiceTest, TheTreasureIsPushedAndDugAndTheRespawnListRunsDown) {
    const char* source =
        "respawn 7950 90 102\nrespawn 7954 0 102\n"
        "treasure 7950 102 30=1-31=2 30=2\n";
    const auto s = devserver::parseBosses(source);
    EXPECT_EQ(devserver::BossService::respawnList(s, 0s), "1+7950=90=102+7954=0=102");
    EXPECT_EQ(devserver::BossService::respawnList(s, 100s), "1+7950=0=102+7954=0=102");
    EXPECT_EQ(devserver::BossService::treasureCommand(s), "opendialog`control`35+7950+102+30=1-31=2");
    for (const char* bad : {"respawn 1 2\n", "treasure 1 2 3\n", "treasure x 2 3=1 -\n"}) {
        EXPECT_THROW(devserver::parseBosses(std::string("# x\n") + bad), std::invalid_argument) << bad;
    }
    devserver::GameServer server;
    devserver::ScriptService scripts(server);
    auto now = std::make_shared<std::atomic<long long>>(0);
    devserver::BossService bosses(scripts, s, [now] { return std::chrono::seconds(now->load()); });
    server.start();
    devserver_test::PlainClient client(server.port());
    ASSERT_TRUE(client.connected());
    devserver::Bytes pending;
    const auto ask = [&](const std::string& text, std::chrono::milliseconds wait = 2000ms) {
        return devserver_test::askScript(client, pending, text, wait);
    };
    EXPECT_EQ(ask("bossservice_treasure()"), Strings{"opendialog`control`35+7950+102+30=1-31=2"});
    EXPECT_EQ(ask("bosswabao(BossTreasureDialog`1)"), Strings{"opendialog`BossTreasureDialog`1+30=2"});
    bosses.setTreasureEmpty(true);
    // An emptied treasure is still answered, with the number 1 and no item behind it, and is
    // recorded as "dig nothing".
    EXPECT_EQ(ask("bosswabao(BossTreasureDialog`1)"), Strings{"opendialog`BossTreasureDialog`1"});
    *now = 30;
    EXPECT_EQ(ask("guaiwusiwang_huoqu(weizhibossinfoDialog`1,2)"),
              Strings{"opendialog`weizhibossinfoDialog`1+7950=60=102+7954=0=102"});
    bosses.askRespawnAgain();
    EXPECT_EQ(ask("ping()"), Strings{"opendialog`weizhibossinfoDialog`2"});
    bosses.pushTreasure();
    EXPECT_EQ(ask("ping()"), Strings{"opendialog`control`35+7950+102+30=1-31=2"});
    // Calls from the client are recorded, pushes started by the test are not. Hence "treasure"
    // appears once although its command went out twice, and askRespawnAgain leaves no trace.
    EXPECT_EQ(bosses.records(), (Strings{"treasure", "dig 30=2", "dig nothing", "respawn list"}));
}
