// The test server's wing service: the wings' data call answered on the asking route from
// the stage it keeps, beside another service's call handler; other systems and functions left
// unanswered; the upgrade steps paid with the bag's material or the player's gold, their
// answers and records.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "devserver/Frames.h"
#include "devserver/GameServer.h"
#include "devserver/ItemService.h"
#include "devserver/PlayerValues.h"
#include "devserver/WingService.h"
#include "devserver/ScriptService.h"
#include "tools/devserver/PlainClient.h"
#include "tools/devserver/ScriptAsk.h"

namespace {

using devserver::Bytes;
using namespace std::chrono_literals;

using devserver_test::scriptCall;

TEST(WingServiceTest, TheWingsDataCallIsAnsweredFromTheKeptStage) {
    devserver::GameServer server;
    devserver::ScriptService scripts(server);
    int heardByOther = 0;
    scripts.onCall([&](devserver::GameConnection&, const devserver::ScriptCall&) { ++heardByOther; });
    devserver::WingService growth(scripts);
    server.start();
    devserver_test::PlainClient client(server.port());
    ASSERT_TRUE(client.connected());
    Bytes pending;
    auto ask = [&](const std::string& text, std::chrono::milliseconds wait) {
        return devserver_test::askScript(client, pending, text, wait);
    };
    EXPECT_EQ(ask("shuxingxitong_minabandakai(shenyiDialog`1,9)", 2000ms),
              std::vector<std::string>{"opendialog`shenyiDialog`1+0+2001+2002+15+100+5000-3"});
    growth.setWings({2003, 0, 40, 100, 0, 0});
    EXPECT_EQ(ask("shuxingxitong_minabandakai(otherDialog`4,9)", 2000ms),
              std::vector<std::string>{"opendialog`otherDialog`4+0+2003+0+40+100+0-0"});
    for (const char* other : {"shuxingxitong_minabandakai(exploitDialog`1,10)", "shuxingxitong_minabandakai(shenyiDialog`1)",
                              "shuxingxitong_minabandakai(9)", "shuxingxitong_shengji(shenyiDialog`2,10,0,0)"})
        EXPECT_TRUE(ask(other, 300ms).empty()) << other;
    EXPECT_EQ(heardByOther, 6);
    server.stop();
}

// Each message the server sent back: a script command's text, or "<id hex>" and the body's hex.
class Upgrades : public ::testing::Test {
protected:
    void SetUp() override {
        server.start();
        client = std::make_unique<devserver_test::PlainClient>(server.port());
        ASSERT_TRUE(client->connected());
    }
    void TearDown() override { server.stop(); }

    std::vector<std::string> ask(const std::string& text) { return devserver_test::askMessages(*client, pending, text); }
    static std::string hex(devserver::ByteView m) { return devserver_test::hexOf(m); }

    devserver::GameServer server;
    devserver::ScriptService scripts{server};
    std::unique_ptr<devserver_test::PlainClient> client;
    Bytes pending;
};

TEST_F(Upgrades, StepsPayWithTheMaterialThenWithGold) {
    devserver::ItemScript bag;
    bag.items = {{51051, 51, devserver::kBagContainer, 3, 2, true}};
    devserver::ItemService itemService(server, bag);
    devserver::WingStage stage;
    stage.exp = 70;
    stage.money = 1200;
    stage.price = 500;
    devserver::WingService wings(scripts, stage, &itemService);
    const std::string count1 = hex(devserver::makeItemCount(devserver::kBagContainer, 51051, 1));
    const std::string gone = hex(devserver::makeItemDelete(devserver::kBagContainer, 51051));
    // Two pieces: the first step goes on, the second takes the last piece and stops without buying.
    EXPECT_EQ(ask("shuxingxitong_shengji(shenyiDialog`2,9,0,1)"),
              (std::vector<std::string>{count1, "opendialog`shenyiDialog`2+0+80+100+1"}));
    EXPECT_EQ(ask("shuxingxitong_shengji(shenyiDialog`2,9,0,0)"),
              (std::vector<std::string>{gone, "opendialog`shenyiDialog`2+0+90+100+0"}));
    EXPECT_EQ(itemService.count(51), 0);
    // Nothing left, no buying: 77.
    EXPECT_EQ(ask("shuxingxitong_shengji(shenyiDialog`2,9,0,1)"), std::vector<std::string>{"opendialog`shenyiDialog`77"});
    // Bought: the gold pays and the experience reaches the total: the next stage.
    EXPECT_EQ(ask("shuxingxitong_shengji(shenyiDialog`2,9,1,1)"),
              (std::vector<std::string>{hex(devserver::makeGold(700, -500)),
                                        "opendialog`shenyiDialog`2+2002+2002+2003+0+100+5000-3+2003"}));
    // One more bought (200 left: no further one); then the gold is short.
    EXPECT_EQ(ask("shuxingxitong_shengji(shenyiDialog`2,9,1,1)"),
              (std::vector<std::string>{hex(devserver::makeGold(200, -500)), "opendialog`shenyiDialog`2+0+10+100+0"}));
    EXPECT_EQ(ask("shuxingxitong_shengji(shenyiDialog`2,9,1,1)"), std::vector<std::string>{"opendialog`shenyiDialog`77"});
    EXPECT_EQ(wings.wings().money, 200);
    EXPECT_EQ(wings.records(), (std::vector<std::string>{
                                   "upgrade buy=0 auto=1 answer=2+0+80+100+1",
                                   "upgrade buy=0 auto=0 answer=2+0+90+100+0",
                                   "upgrade buy=0 auto=1 answer=77",
                                   "upgrade buy=1 auto=1 answer=2+2002+2002+2003+0+100+5000-3+2003",
                                   "upgrade buy=1 auto=1 answer=2+0+10+100+0",
                                   "upgrade buy=1 auto=1 answer=77",
                               }));
}

TEST_F(Upgrades, TheLastStageIsTheTop) {
    devserver::WingStage stage;
    stage.nowId = 2002;
    stage.nextId = 2003;
    stage.exp = 95;
    devserver::WingService wings(scripts, stage);
    std::vector<std::string> seen;
    wings.onRecord([&](const std::string& line) { seen.push_back(line); });
    EXPECT_EQ(ask("shuxingxitong_shengji(shenyiDialog`2,9,1,0)"),
              (std::vector<std::string>{hex(devserver::makeGold(19500, -500)),
                                        "opendialog`shenyiDialog`2+2003+2003+0+0+100+5000-3+2003"}));
    // At the top nothing is paid.
    EXPECT_EQ(ask("shuxingxitong_shengji(shenyiDialog`2,9,1,1)"), std::vector<std::string>{"opendialog`shenyiDialog`77"});
    EXPECT_EQ(wings.wings().money, 19500);
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
