// The test server's battle hall: the source read line by line with its errors, the hall's calls
// answered on its route (the state before and after registering, the honour values and points),
// the found-match answers recorded, the cued and the direct match notices; the hero's battle team:
// its members master third, the ready flag, leaving and dismissing, and the team match checked.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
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
    EXPECT_EQ(battle.records(), (Strings{"state", "register", "state", "info", "points", "npc", "person 0,K7", "team 1,K8",
                                         "personal 0", "personal 1"}));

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

namespace {

// The battle team of the hero "勇者", its master, on the service.
class BattleTeamCalls : public BattleServiceCalls {
protected:
    void SetUp() override {
        BattleServiceCalls::SetUp();
        devserver::BattleTeamSetup setup;
        setup.hero = "勇者";
        battle.serveTeams(server, setup);
    }
    // The message sent; the ids of the messages that come back, and the last team info's names.
    Strings send(std::uint16_t id, const devserver::Bytes& body) {
        client.send(devserver::encodeClientFrame(devserver::makeMessage(id, body)));
        return devserver_test::readWith(client, pending, 2000ms, [this](const devserver::Bytes& m) {
            const auto b = devserver::messageBody(m);
            if (devserver::messageId(m) == 0x2C0A && b.size() >= 203) {
                names.clear();
                const std::uint32_t n = devserver::readLE32(b, 199);
                for (std::uint32_t i = 0; i < n && 203 + (i + 1) * 116 <= b.size(); ++i) {
                    std::size_t at = 203 + i * 116, len = 0;
                    while (len < 48 && b[at + len] != 0) ++len;
                    names.push_back(devserver::utf8FromGbk(b.subspan(at, len)) + (b[at + 115] ? "*" : ""));
                }
            }
            return std::to_string(devserver::messageId(m)) + (b.empty() ? "" : ":" + std::to_string(b[0]));
        });
    }
    static devserver::Bytes leave(std::uint8_t type, const std::string& name, const std::string& master) {
        devserver::Bytes body{type};
        for (const auto& t : {name, master}) {
            devserver::Bytes g = devserver::gbkFromUtf8(t);
            g.resize(48, 0);
            body.insert(body.end(), g.begin(), g.end());
        }
        return body;
    }
    Strings names;
};

TEST_F(BattleTeamCalls, TheTeamIsListedMasterThirdAndFollowsReadyLeaveAndDismiss) {
    EXPECT_EQ(send(0x2C09, {0, 77, 0, 0, 0}), Strings{std::to_string(0x2C0A) + ":0"});
    EXPECT_EQ(names, (Strings{"铁山*", "流云*", "勇者*", "寒星*", "孤鸿*"}));
    const std::string match = "FiveVSFive_Match(勇者+铁山+流云+寒星+孤鸿,0,49850)";
    EXPECT_EQ(ask(match), Strings{"opendialog`control`63+0+1"});
    EXPECT_EQ(ask("FiveVSFive_Match(勇者+铁山+流云+寒星+孤鸿,1,49850)"), Strings{"opendialog`control`63+1+1"});
    // Names out of order, a wrong fight value or a member not ready: refused.
    EXPECT_TRUE(ask("FiveVSFive_Match(铁山+勇者+流云+寒星+孤鸿,0,49850)", 300ms).empty());
    EXPECT_TRUE(ask("FiveVSFive_Match(勇者+铁山+流云+寒星+孤鸿,0,1)", 300ms).empty());
    battle.setReady("流云", false);
    EXPECT_TRUE(ask(match, 300ms).empty());
    // The hero's ready flag comes back in the next list.
    send(0x2C1B, {0});
    EXPECT_EQ(names[2], "勇者");
    // Dismissing a member, then a dismissal that is not the master's, then leaving.
    EXPECT_EQ(send(0x2C0E, leave(1, "寒星", "勇者")), Strings{std::to_string(0x2C18) + ":1"});
    EXPECT_TRUE(send(0x2C0E, leave(1, "铁山", "流云")).empty());
    EXPECT_EQ(send(0x2C0E, leave(0, "勇者", "勇者")), (Strings{std::to_string(0x2C18) + ":0", std::to_string(0x023F) + ":232"}));
    send(0x2C09, {0, 77, 0, 0, 0});
    EXPECT_EQ(names, (Strings{"铁山*", "流云", "孤鸿*"}));
    EXPECT_EQ(battle.records(), (Strings{"members 77", "match 0", "match 1", "match refused", "match refused", "match refused",
                                         "ready 0", "dismiss 寒星", "member refused", "leave 勇者", "members 77"}));
}

}  // namespace

namespace {

// The battle map served with its stages and messages kept.
class BattleMapCalls : public BattleServiceCalls {
protected:
    void SetUp() override {
        BattleServiceCalls::SetUp();
        town.mapId = 101;
        battle.serveMap(server, [this](const devserver::StageEntry& e) {
                            std::lock_guard lock(mutex);
                            stages.push_back(e.mapId * 1000 + e.x * 10 + e.y % 10);
                        },
                        [this](const devserver::Bytes& m) {
                            std::lock_guard lock(mutex);
                            sent.push_back(devserver_test::hexOf(m));
                        },
                        town, 1000);
    }
    std::vector<int> stagesSent() {
        std::lock_guard lock(mutex);
        return stages;
    }
    Strings messagesSent() {
        std::lock_guard lock(mutex);
        return sent;
    }
    devserver::StageEntry town;
    std::mutex mutex;
    std::vector<int> stages;
    Strings sent;
};

TEST(BattleServiceTest, TheBattleMapsLinesAndTheirErrors) {
    const auto s = devserver::parseBattle(
        "battlemap 3060 10 15 19 2\nflag 2147483695 718 15 15 战旗\nfeed 1000 64+1=35+2=20+200\nfeed 1400 66+2+三连杀\n");
    EXPECT_EQ(s.battleMap.mapId, 3060);
    EXPECT_EQ(s.battleMap.fileId, 10u);
    EXPECT_EQ(s.battleMap.y, 19);
    EXPECT_EQ(s.camp, 2);
    EXPECT_EQ(s.flag.id, 2147483695u);
    EXPECT_EQ(s.flag.typeId, 718);
    EXPECT_EQ(s.flag.name, "战旗");
    ASSERT_EQ(s.feeds.size(), 2u);
    EXPECT_EQ(s.feeds[1].ms, 1400);
    EXPECT_EQ(s.feeds[1].fields, "66+2+三连杀");
    for (const char* bad : {"battlemap 3060 10 15 19\n", "flag 4294967296 718 15 15 x\n", "flag -1 718 15 15 x\n",
                            "flag 1 718 15 x\n", "feed 100\n", "feed x 64+1\n"}) {
        try {
            devserver::parseBattle(std::string("# x\n") + bad);
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
        }
    }
}

TEST_F(BattleMapCalls, EnteringSendsTheStageTheCampTheFlagAndTheFeedsAndTheFlagIsAnswered) {
    // Nothing before the map is served in the source; the default map and flag are the sample's.
    EXPECT_TRUE(ask("battlemap_enter(2)", 300ms).empty());
    EXPECT_EQ(stagesSent(), std::vector<int>{3060158});
    const Strings m = messagesSent();
    ASSERT_EQ(m.size(), 2u);
    // 0x023F: the hero 1000, a player, the mask of btBattleCamp alone, one value: camp 2.
    EXPECT_NE(m[0].find("e803000001200000000100000002"), std::string::npos) << m[0];
    // The flag's NPC: its id 2147483695 (0x8000002F) in sight.
    EXPECT_NE(m[1].find("2f000080"), std::string::npos) << m[1];

    EXPECT_EQ(ask("KuaFuFIVE_ZHANLING(kfyzFlag`1,718,0)"), Strings{"opendialog`kfyzFlag`1+0"});
    EXPECT_TRUE(ask("KuaFuFIVE_ZHANLING(kfyzFlag,718,1)", 300ms).empty());
    battle.refuseFlag(true);
    EXPECT_EQ(ask("KuaFuFIVE_ZHANLING(kfyzFlag`1,718,0)"), Strings{"opendialog`kfyzFlag`1+1"});
    // Other shapes are not the flag's.
    EXPECT_TRUE(ask("KuaFuFIVE_ZHANLING(kfyzFlag`2,718,0)", 300ms).empty());
    EXPECT_TRUE(ask("KuaFuFIVE_ZHANLING(kfyzFlag,718)", 300ms).empty());
    EXPECT_TRUE(ask("battlemap_leave()", 300ms).empty());
    EXPECT_EQ(stagesSent(), (std::vector<int>{3060158, 101400}));
    EXPECT_EQ(battle.records(), (Strings{"map enter 2", "flag ask 718", "flag allow", "flag taken 718", "flag ask 718",
                                         "flag refuse", "map leave"}));
}

TEST(BattleServiceTest, TheFeedsFollowTheReadyStageInTimeOrderTheLinesOfOneTimeTogetherAndStopOnLeaving) {
    devserver::GameServer server;
    devserver::ScriptService scripts{server};
    devserver::BattleService battle{scripts, devserver::parseBattle("feed 100 65+12\nfeed 0 64+1=35+2=20+200\n"
                                                                    "feed 100 66+2+a\nfeed 5000 67+1\n")};
    battle.serveMap(server, [](const devserver::StageEntry&) {}, [](const devserver::Bytes&) {}, {}, 1000);
    devserver_test::PlainClient client{(server.start(), server.port())};
    ASSERT_TRUE(client.connected());
    devserver::Bytes pending;
    // Nothing before the client reports the stage ready; then the feeds in time order.
    EXPECT_TRUE(devserver_test::askScript(client, pending, "battlemap_enter()", 300ms).empty());
    EXPECT_TRUE(client.send(devserver::encodeClientFrame(devserver::makeMessage(devserver::kStageReadyId))));
    EXPECT_EQ(devserver_test::askScript(client, pending, "ping()", 2000ms),
              (Strings{"opendialog`control`64+1=35+2=20+200", "opendialog`control`65+12", "opendialog`control`66+2+a"}));
    battle.leaveMap();
    EXPECT_TRUE(devserver_test::askScript(client, pending, "ping()", 300ms).empty());
    EXPECT_EQ(battle.records(), (Strings{"map enter 1", "map leave"}));
}

}  // namespace
