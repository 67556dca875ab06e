// The test server's treasure lottery: the source with its errors, draws from the prize list in
// turn with their points and the round's whole-server wins, take-out of named positions (each
// once, unknown ones skipped) or of everything, the records and the points.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "devserver/GameServer.h"
#include "devserver/ScriptService.h"
#include "devserver/TreasureService.h"
#include "tools/devserver/PlainClient.h"
#include "tools/devserver/ScriptAsk.h"

namespace {

using devserver::Bytes;
using namespace std::chrono_literals;

// Three prizes, 10 points for each draw and 5 points at the start; the figures expected in the
// lottery test follow from these.
const char* kSource =
    "# prizes\n"
    "prize 7401=1 7402=2 7403=1\n"
    "perdraw 10\n"
    "points 5\n"
    "player 玩家\n"
    "record 张三=7401\n";

TEST(TreasureServiceTest, TheSourceAndItsErrors) {
    const auto t = devserver::parseTreasure(kSource);
    ASSERT_EQ(t.prizes.size(), 3u);
    EXPECT_EQ(t.prizes[1].id, 7402);
    EXPECT_EQ(t.prizes[1].count, 2);
    EXPECT_EQ(t.points, 5);
    EXPECT_EQ(t.player, "玩家");
    EXPECT_EQ(t.records, std::vector<std::string>{"张三=7401"});
    for (const char* bad : {"prize 7401\n", "perdraw x\n", "player\n", "record =7401\n", "weather 1\n"}) {
        try {
            devserver::parseTreasure(std::string("prize 1=1\n") + bad);
            // Reached only if the parser accepted the line; the failure is noted and the loop goes
            // on to the next one.
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
        }
    }
    // The line itself is well formed, but a source without prizes is refused.
    EXPECT_THROW(devserver::parseTreasure("points 3\n"), std::invalid_argument);
}

TEST(TreasureServiceTest, TheLotterysCallsAreAnsweredOnTheirRoutes) {
    devserver::GameServer server;
    devserver::ScriptService scripts(server);
    devserver::TreasureService treasure(scripts, devserver::parseTreasure(kSource));
    std::vector<std::string> lines;
    treasure.onRecord([&](const std::string& l) { lines.push_back(l); });
    server.start();
    devserver_test::PlainClient client(server.port());
    ASSERT_TRUE(client.connected());
    Bytes pending;
    auto ask = [&](const std::string& text) { return devserver_test::askScript(client, pending, text, 2000ms); };

    EXPECT_EQ(ask("cangbaoge_shangxianfasong()"), std::vector<std::string>{"opendialog`treasuredialog`3+5"});
    EXPECT_EQ(ask("cangbaoge_getrecord(treasuredialog`7)"), std::vector<std::string>{"opendialog`treasuredialog`7+张三=7401"});
    // Five draws walk the three prizes in order and start over: 7401, 7402, 7403, 7401, 7402. The
    // points are 5 + 5 * 10 = 55. The second message names the player with each prize, without the
    // counts.
    EXPECT_EQ(ask("cangbaoge_choujiang(5,treasuredialog`4)"),
              (std::vector<std::string>{"opendialog`treasuredialog`4+55+7401=1+7402=2+7403=1+7401=1+7402=2",
                                        "opendialog`treasuredialog`7+玩家=7401+玩家=7402+玩家=7403+玩家=7401+玩家=7402"}));
    // The turn carries on from the previous call, so the sixth draw gives the third prize, and 55
    // + 10 = 65.
    EXPECT_EQ(ask("cangbaoge_choujiang(1,treasuredialog`4)"),
              (std::vector<std::string>{"opendialog`treasuredialog`4+65+7403=1", "opendialog`treasuredialog`7+玩家=7403"}));
    // A draw of 3 is neither answered nor recorded, and the storage below holds nothing from it.
    EXPECT_TRUE(ask("cangbaoge_choujiang(3,treasuredialog`4)").empty());
    // Positions 2 and 5 (twice), one past the end skipped.
    EXPECT_EQ(ask("cangbaoge_lingqu(1,5+2+5+9,treasuredialog`5)"), std::vector<std::string>{"opendialog`treasuredialog`5+2+5"});
    // Positions count from 1 in the storage as it was before the call. Of the six prizes, 2 and 5
    // are the two 7402=2, so both must go; removing 2 first and then counting again would take a
    // 7403 instead.
    EXPECT_EQ(treasure.storage(), (std::vector<std::string>{"7401=1", "7403=1", "7401=1", "7403=1"}));
    // An empty list takes nothing, yet it is answered and recorded.
    EXPECT_EQ(ask("cangbaoge_lingqu(1,,treasuredialog`5)"), std::vector<std::string>{"opendialog`treasuredialog`5"});
    // A leading 0 takes everything. The four prizes left are numbered afresh from 1 to 4.
    EXPECT_EQ(ask("cangbaoge_lingqu(0,0,treasuredialog`5)"), std::vector<std::string>{"opendialog`treasuredialog`5+1+2+3+4"});
    EXPECT_TRUE(treasure.storage().empty());
    // The record keeps the positions as they were asked for, with the repeat and the unknown 9.
    EXPECT_EQ(lines, (std::vector<std::string>{"points", "record", "draw 5 points=55", "draw 1 points=65", "take 5+2+5+9",
                                               "take ", "take all"}));
}

}  // namespace
