// The test server's battle hall: the source read line by line with its errors, the hall's calls
// answered on its route (the state before and after registering, the honour values and points),
// the found-match answers recorded, the cued and the direct match notices.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "devserver/BattleService.h"
#include "devserver/GameServer.h"
#include "devserver/ScriptService.h"
#include "tools/devserver/PlainClient.h"
#include "tools/devserver/ScriptAsk.h"

namespace {

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

const char* kSource =
    "# hall\n"
    "state <font color='#ff6060'>未报名</font> 可报名\n"
    "registered 已报名\n"
    "\n"
    "honour 120 4500\n"
    "points 880\n"
    "cue FiveVSFive_Match_Personal(0) 0+2\n"
    "rank 2\n"
    "need 2 500\n"
    "goods rongyu_1 400\n";

TEST(BattleServiceTest, TheSourceGivesItsValuesAndNamesABadLine) {
    const auto s = devserver::parseBattle(kSource);
    EXPECT_EQ(s.state, "<font color='#ff6060'>未报名</font> 可报名");
    EXPECT_EQ(s.registered, "已报名");
    EXPECT_EQ(s.week, 120);
    EXPECT_EQ(s.total, 4500);
    EXPECT_EQ(s.points, 880);
    ASSERT_EQ(s.cues.size(), 1u);
    EXPECT_EQ(s.cues[0].call, "FiveVSFive_Match_Personal(0)");
    EXPECT_EQ(s.cues[0].fields, "0+2");
    EXPECT_EQ(s.rank, 2);
    EXPECT_EQ(s.needs, (std::map<int, int>{{2, 500}}));
    EXPECT_EQ(s.goods, (std::map<std::string, int>{{"rongyu_1", 400}}));
    for (const char* bad : {"honour 1\n", "honour 1 x\n", "points\n", "points -3\n", "cue Match 0+2\n", "cue F(0)\n",
                            "dragon 1\n", "rank\n", "need 2\n", "goods k x\n"}) {
        try {
            devserver::parseBattle(std::string("# x\n") + bad);
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
        }
    }
}

// The service on a running game server with a client connected.
class BattleServiceCalls : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(client.connected()); }
    Strings ask(const std::string& text, std::chrono::milliseconds wait = 2000ms) {
        return devserver_test::askScript(client, pending, text, wait);
    }
    devserver::GameServer server;
    devserver::ScriptService scripts{server};
    devserver::BattleService battle{scripts, devserver::parseBattle(kSource)};
    devserver_test::PlainClient client{(server.start(), server.port())};
    devserver::Bytes pending;
};

TEST_F(BattleServiceCalls, TheHallsCallsAreAnsweredAndTheMatchAnswersRecorded) {
    EXPECT_EQ(ask("KuaFuWar_Baoming(kf_sbkdialog`1,0)"),
              Strings{"opendialog`kf_sbkdialog`1+<font color='#ff6060'>未报名</font> 可报名"});
    EXPECT_EQ(ask("KuaFuWar_Baoming(kf_sbkdialog`2,1)"), Strings{"opendialog`kf_sbkdialog`2"});
    EXPECT_TRUE(battle.registered());
    EXPECT_EQ(ask("KuaFuWar_Baoming(kf_sbkdialog`1,0)"), Strings{"opendialog`kf_sbkdialog`1+已报名"});
    EXPECT_EQ(ask("KuaFu_GetInfo(kf_sbkdialog`3)"), Strings{"opendialog`kf_sbkdialog`3+120+4500"});
    EXPECT_EQ(ask("KuaFu_PlaysRongYu(kf_sbkdialog`4)"), Strings{"opendialog`kf_sbkdialog`4+880"});
    EXPECT_TRUE(ask("KuaFuWar_Baoming(kf_sbkdialog`3,2)", 300ms).empty());
    // Another route, or another reply number, is not the hall's.
    EXPECT_TRUE(ask("KuaFuWar_Baoming(other`1,0)", 300ms).empty());
    EXPECT_TRUE(ask("KuaFu_GetInfo(kf_sbkdialog`4)", 300ms).empty());
    EXPECT_TRUE(ask("FiveVSFive_Match_PERSON_Ret(0,K7)", 300ms).empty());
    EXPECT_TRUE(ask("FiveVSFive_Match_Ret(1,K8)", 300ms).empty());
    // The cued request is followed by its notice; another argument text is not.
    EXPECT_EQ(ask("FiveVSFive_Match_Personal(0)"), Strings{"opendialog`control`63+0+2"});
    EXPECT_TRUE(ask("FiveVSFive_Match_Personal(1)", 300ms).empty());
    EXPECT_EQ(battle.records(), (Strings{"state", "register", "state", "info", "points", "npc", "person 0,K7", "team 1,K8"}));

    battle.notice("2+K9+1");
    battle.openWindow();
    EXPECT_EQ(ask("ping()"), (Strings{"opendialog`control`63+2+K9+1", "opendialog`kuafubossWarDailog"}));
}

}  // namespace

namespace {

TEST_F(BattleServiceCalls, TheHonourRankRisesWhenTheHonourSufficesAndGoodsArePaidFromIt) {
    const std::string data = "shuxingxitong_minabandakai(kf_sbkdialog`12,12)";
    const std::string up = "shuxingxitong_shengji(kf_sbkdialog`12,12)";
    EXPECT_EQ(ask(data), Strings{"opendialog`kf_sbkdialog`12+2+0+0+500+880"});
    // Another system is not the hall's.
    EXPECT_TRUE(ask("shuxingxitong_minabandakai(kf_sbkdialog`12,9)", 300ms).empty());
    // A purchase pays from the honour and is not answered; goods it cannot pay are refused.
    EXPECT_TRUE(ask("goumai_sys,rongyu_1()", 300ms).empty());
    EXPECT_EQ(battle.honour(), 480);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(ask("goumai_sys,rongyu_1()", 300ms).empty());
    EXPECT_TRUE(ask("goumai_sys,unknown()", 300ms).empty());
    EXPECT_EQ(battle.honour(), 80);
    EXPECT_EQ(ask(up), Strings{"opendialog`kf_sbkdialog`12+2+0+0+500+80"});
    battle.setHonour(500);
    EXPECT_EQ(ask(up), Strings{"opendialog`kf_sbkdialog`12+3+0+0+0+500"});
    EXPECT_EQ(battle.rank(), 3);
    // Rank 3 has no need line: the top.
    EXPECT_EQ(ask(up), Strings{"opendialog`kf_sbkdialog`12+3+0+0+0+500"});
    EXPECT_EQ(battle.records(), (Strings{"rank", "buy rongyu_1", "buy rongyu_1", "buy rongyu_1 refused", "buy unknown refused", "rankup refused",
                                         "rankup 3", "rankup refused"}));
}

}  // namespace
