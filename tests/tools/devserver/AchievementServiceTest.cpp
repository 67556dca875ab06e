// The test server's achievements: the task lists and claims, the counts for the window and the
// main screen, the title ladder with its upgrade refused below the need and at the top, and
// calls of other windows left alone.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "devserver/AchievementService.h"
#include "devserver/GameServer.h"
#include "devserver/ScriptService.h"
#include "tools/devserver/PlainClient.h"
#include "tools/devserver/ScriptAsk.h"

namespace {

// Each test talks to a running server through a client connection. The state below is small enough
// that every expected answer can be worked out by hand.
class AchievementAnswers : public ::testing::Test {
protected:
    void SetUp() override {
        devserver::AchievementState state;
        // A task is its id, its state and its points. State 1 can be claimed, 2 has been claimed
        // and 3 is not done yet, so the claimable counts of the three categories start at 1, 1 and
        // 0.
        state.categories = {{"1", {{"5", 1, 10}, {"7", 2, 20}, {"9", 3, 30}, {"10", 3, 40}}},
                            {"2", {{"12", 1, 30}, {"14", 3, 15}}},
                            {"3", {{"21", 2, 10}}}};
        state.icons = {9740, 9741, 9742};
        state.needs = {50, 100, 200};
        state.level = 1;
        // At level 1 the next title needs 100, the second entry of the needs, so the points start
        // five short.
        state.points = 95;
        service = std::make_unique<devserver::AchievementService>(scripts, state);
        server.start();
        client = std::make_unique<devserver_test::PlainClient>(server.port());
        ASSERT_TRUE(client->connected());
    }
    // The server stops while the service and the client still exist; the members are destroyed
    // only afterwards.
    void TearDown() override { server.stop(); }

    // Tests that expect silence pass a shorter wait, so they do not sit out the default two
    // seconds.
    std::vector<std::string> ask(const std::string& text, int waitMs = 2000) {
        return devserver_test::askScript(*client, pending, text, std::chrono::milliseconds(waitMs));
    }
    static std::vector<std::string> one(const std::string& answer) { return {"opendialog`achievementdialog`" + answer}; }

    // The script service is built on the server, so the server must be declared first; it is then
    // also destroyed last.
    devserver::GameServer server;
    devserver::ScriptService scripts{server};
    std::unique_ptr<devserver::AchievementService> service;
    std::unique_ptr<devserver_test::PlainClient> client;
    devserver::Bytes pending;
};

TEST_F(AchievementAnswers, TasksClaimsAndCounts) {
    // The first number comes back at the head of the answer, the second picks the category and the
    // third is the task to claim, with 0 for none.
    EXPECT_EQ(ask("chengjiu_mianban(achievementdialog`1,1,0)"), one("1+5=1+7=2+9=3+10=3"));
    EXPECT_EQ(ask("chengjiu_huoqusuoyou(achievementdialog`4)"), one("4+1=1+2=1+3=0"));
    EXPECT_EQ(ask("chengjiu_huoqusuoyou(control`10)"), std::vector<std::string>{"opendialog`control`10+1=1+2=1+3=0"});
    // A claim of a task done; a task not done or claimed already changes nothing.
    EXPECT_EQ(ask("chengjiu_mianban(achievementdialog`1,1,5)"), one("1+5=2+7=2+9=3+10=3"));
    EXPECT_EQ(ask("chengjiu_mianban(achievementdialog`1,1,9)"), one("1+5=2+7=2+9=3+10=3"));
    EXPECT_EQ(ask("chengjiu_mianban(achievementdialog`1,1,5)"), one("1+5=2+7=2+9=3+10=3"));
    EXPECT_EQ(ask("chengjiu_mianban(achievementdialog`1,8,0)"), one("1")) << "no such category";
    EXPECT_EQ(ask("chengjiu_huoqusuoyou(achievementdialog`4)"), one("4+1=0+2=1+3=0"));
    EXPECT_TRUE(ask("chengjiu_huoqusuoyou(control`11)", 300).empty());
    EXPECT_TRUE(ask("chengjiu_mianban(characterDialog`1,1,0)", 300).empty());
}

TEST_F(AchievementAnswers, TheTitleLadder) {
    // After the echoed 2 come the level, its icon, the next icon, the need, the points and the
    // number of titles.
    EXPECT_EQ(ask("shuxingxitong_minabandakai(achievementdialog`2,7)"), one("2+1+9740+9741+100+95+3"));
    EXPECT_EQ(ask("shuxingxitong_huoqukeshengji(achievementdialog`5)"), one("5"));
    EXPECT_TRUE(ask("shuxingxitong_shengji(achievementdialog`3,7)", 300).empty()) << "95 of 100";
    // This brings the points to 95 + 10 = 105. The upgrade then takes 100 of them, which is why 5
    // are left at level 2.
    ask("chengjiu_mianban(achievementdialog`1,1,5)");  // 10 points
    EXPECT_EQ(ask("shuxingxitong_huoqukeshengji(achievementdialog`5)"), one("5+7"));
    EXPECT_EQ(ask("shuxingxitong_shengji(achievementdialog`3,7)"), one("3"));
    EXPECT_EQ(ask("shuxingxitong_minabandakai(achievementdialog`2,7)"), one("2+2+9741+9742+200+5+3"));
    // 5 + 30 = 35 points stay below the 200 that the third title needs.
    ask("chengjiu_mianban(achievementdialog`1,2,12)");  // 30 points
    EXPECT_TRUE(ask("shuxingxitong_shengji(achievementdialog`3,7)", 300).empty());
    EXPECT_EQ(service->records().back(), "shuxingxitong_shengji refused");
}

TEST_F(AchievementAnswers, TheSampleTopTitleHasNoNextAndNoNeed) {
    devserver::AchievementState top;
    top.level = 5;
    EXPECT_EQ(top.icons.size(), 5u);
    // The new service is built on the same scripts before the assignment destroys the old one,
    // while the server keeps running.
    service = std::make_unique<devserver::AchievementService>(scripts, top);
    // The sample world's tasks: nothing to claim.
    EXPECT_EQ(ask("chengjiu_huoqusuoyou(control`10)"), std::vector<std::string>{"opendialog`control`10+1=0+2=0+3=0"});
    // At the top the next icon is 0 and the need is empty, which leaves two plus signs side by
    // side.
    EXPECT_EQ(ask("shuxingxitong_minabandakai(achievementdialog`2,7)"), one("2+5+9744+0++120+5"));
    EXPECT_TRUE(ask("shuxingxitong_shengji(achievementdialog`3,7)", 300).empty());
}

}  // namespace
