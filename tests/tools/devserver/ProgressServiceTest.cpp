// The test server's progression pages: each page's first answer, the upgrades that change the
// state only when the points suffice, the exchanges, the route's blank-led function name, and
// calls of other windows left alone.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "devserver/GameServer.h"
#include "devserver/ProgressService.h"
#include "devserver/ScriptService.h"
#include "tools/devserver/PlainClient.h"
#include "tools/devserver/ScriptAsk.h"

namespace {

// Keeps one server, one progression service and one connection for a whole test, so each answer
// depends on the calls made before it. Members are destroyed in reverse order of declaration, so
// the client and the service go before the script service and server they were built on.
class Progress : public ::testing::Test {
protected:
    void SetUp() override {
        devserver::ProgressState state;
        state.neigongExp = 1200;
        state.rebirthProps = {"1=5", "1=6"};
        state.lastLayer = 2;
        // Soul 3 is read back as 21+3+0+0+500+200+1200: it has 200 of the 500 points it needs.
        // Only soul 2, with 450 of 400, can be raised at the start.
        state.souls = {{3, 500, 200, 1200}, {2, 400, 450, 900}, {1, 300, 100, 300}, {4, 600, 0, 2000}};
        state.soulGoldCount = 1;
        // The service is built before the server starts, so it is in place when the client's first
        // call arrives.
        progress = std::make_unique<devserver::ProgressService>(scripts, state);
        server.start();
        client = std::make_unique<devserver_test::PlainClient>(server.port());
        ASSERT_TRUE(client->connected());
    }
    void TearDown() override { server.stop(); }

    // Tests that expect silence pass a short wait, because only a timeout can show that no answer
    // came.
    std::vector<std::string> ask(const std::string& text, int waitMs = 2000) {
        return devserver_test::askScript(*client, pending, text, std::chrono::milliseconds(waitMs));
    }
    // Comparing the whole vector also checks that exactly one call came back and that it names
    // characterDialog.
    static std::vector<std::string> one(const std::string& answer) { return {"opendialog`characterDialog`" + answer}; }

    devserver::GameServer server;
    devserver::ScriptService scripts{server};
    std::unique_ptr<devserver::ProgressService> progress;
    std::unique_ptr<devserver_test::PlainClient> client;
    devserver::Bytes pending;
};

TEST_F(Progress, InnerPowerAndRebirth) {
    EXPECT_EQ(ask("shuxingxitong_minabandakai(characterDialog`3,5)"), one("3+5+neigong=1500+1000+1200+320+10"));
    // The raise costs 1000 of the 1200 points: level 5 becomes 6 and 200 points stay. The next
    // raise finds 200 of 1000 and answers the same state again.
    EXPECT_EQ(ask("shuxingxitong_shengji(characterDialog`33,5)"), one("33+6+neigong=1600+1000+200+360+10"));
    EXPECT_EQ(ask("neigong_onekey(characterDialog`33,5)"), one("33+6+neigong=1600+1000+200+360+10")) << "not enough";

    EXPECT_EQ(ask("shuxingxitong_minabandakai(characterDialog`5,6)"), one("5+1+1=6+0+500+300"));
    EXPECT_EQ(ask("shuxingxitong_shengji(characterDialog`6,6)"), one("6+1+1=6+0+500+300")) << "too few points";
    EXPECT_EQ(ask(" zhuansheng_mianban(characterDialog`7)"), one("7+200+3+5000"));
    // One exchange adds 200 points, 300 to 500, and lowers the remaining exchanges from 3 to 2.
    EXPECT_EQ(ask("zhuansheng_xiouweiduihuan(characterDialog`7)"), one("7+200+2+5000"));
    EXPECT_EQ(ask("shuxingxitong_minabandakai(characterDialog`5,6)"), one("5+1+1=6+0+500+500"));
    // The top rebirth level stays the top.
    EXPECT_EQ(ask("shuxingxitong_shengji(characterDialog`6,6)"), one("6+1+1=6+0+500+500"));
}

TEST_F(Progress, ReincarnationAndOtherCalls) {
    EXPECT_EQ(ask("shuxingxitong_minabandakai(characterDialog`8,11)"), one("8+1+1+50+85+30"));
    // The answer is a bare 9 whether or not the layer rises, so only the page read later, now at
    // layer 2 with 10 points, proves the change.
    EXPECT_EQ(ask("shuxingxitong_shengji(characterDialog`9,11)"), one("9"));
    EXPECT_EQ(ask("LunhuiXiuWeiDuiHuan(characterDialog`9)"), one("9"));
    EXPECT_EQ(ask("LunhuiXiuWeiDuiHuan(characterDialog`9)"), one("9"));
    EXPECT_EQ(ask("shuxingxitong_shengji(characterDialog`9,11)"), one("9"));
    EXPECT_EQ(ask("shuxingxitong_minabandakai(characterDialog`8,11)"), one("8+1+2+10+85+30"));
    EXPECT_EQ(ask("shuxingxitong_shengji(characterDialog`9,11)"), one("9"));
    EXPECT_EQ(ask("shuxingxitong_minabandakai(characterDialog`8,11)"), one("8+1+2+10+85+30")) << "the last layer";
    EXPECT_TRUE(ask("shuxingxitong_minabandakai(exploitDialog`3,5)", 300).empty());
    EXPECT_TRUE(ask("shuxingxitong_minabandakai(characterDialog`40,13)", 300).empty());
    // The eight answered calls are recorded; the one for exploitDialog and the one with the
    // unhandled pair 40,13 leave no record.
    EXPECT_EQ(progress->records().size(), 8u);
}

TEST_F(Progress, MartialSoulsRaiseBuyAndTheRaisableSystems) {
    EXPECT_EQ(ask("shuxingxitong_minabandakai(characterDialog`21,13)"), one("21+3+0+0+500+200+1200"));
    EXPECT_EQ(ask("shuxingxitong_minabandakai(characterDialog`24,16)"), one("24+4+0+0+600+0+2000"));
    // Inner power (1200 of 1000), rebirth none (300 of 500), reincarnation none, soul 14.
    EXPECT_EQ(ask("shuxingxitong_huoqukeshengji(characterDialog`99)"), one("99+5+14"));
    EXPECT_EQ(ask("shuxingxitong_shengji(characterDialog`25,13)"), one("25")) << "too little experience";
    // Soul 2 pays 400 of its 450 points, and the next page shows the 50 left. The bare 25 is also
    // what the failed raise of soul 3 answered.
    EXPECT_EQ(ask("shuxingxitong_shengji(characterDialog`25,14)"), one("25"));
    EXPECT_EQ(ask("shuxingxitong_minabandakai(characterDialog`22,14)"), one("22+3+0+0+500+50+900"));
    EXPECT_TRUE(ask("shuxingxitong_shengji(characterDialog`25,20)", 300).empty()) << "no such soul";

    // The route inside the function name; each kind while its count lasts.
    EXPECT_EQ(ask("WuHunSys_goumai,characterDialog`26,0()"), one("26+1=20000=1+2=20=3"));
    // The gold kind starts with a count of 1, so this purchase brings it to 0 and the repeat below
    // leaves it there. Kind 2 is counted separately, from 3 to 2.
    EXPECT_EQ(ask("WuHunSys_goumai,characterDialog`26,1()"), one("26+1=20000=0+2=20=3"));
    EXPECT_EQ(ask("WuHunSys_goumai,characterDialog`26,1()"), one("26+1=20000=0+2=20=3"));
    EXPECT_EQ(ask("WuHunSys_goumai,characterDialog`26,2()"), one("26+1=20000=0+2=20=2"));
    EXPECT_EQ(ask("shuxingxitong_minabandakai(characterDialog`21,13)"), one("21+3+0+0+500+500+1500"));
    // Soul 3 now has 500 of 500 and is listed as 13. Soul 2 was raised and has too few points
    // again, so 14 is gone, while soul 1 has reached its 300 and appears as 15.
    EXPECT_EQ(ask("shuxingxitong_huoqukeshengji(characterDialog`99)"), one("99+5+13+15"));
}

}  // namespace
