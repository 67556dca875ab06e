// The test server's forge: strengthening by the scripted rolls, paid with gold or money, the
// item's new record before the answer, clearing the locked slots, the soul amount, and calls for
// items it does not hold.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devserver/ForgeService.h"
#include "devserver/GameServer.h"
#include "devserver/ItemService.h"
#include "devserver/PlayerValues.h"
#include "devserver/ScriptService.h"
#include "tools/devserver/PlainClient.h"
#include "tools/devserver/ScriptAsk.h"

namespace {

using devserver::ForgeRoll;
using devserver::HeldItem;
using devserver_test::hexOf;

class Forge : public ::testing::Test {
protected:
    void SetUp() override {
        devserver::ItemScript bag;
        HeldItem sword;
        sword.id = 0x89502;
        sword.base = 8951;
        sword.streng = 5;
        bag.items = {sword};
        items = std::make_unique<devserver::ItemService>(server, bag);
        devserver::ForgeScript script;
        script.gold = 20000;
        script.money = 100;
        forge = std::make_unique<devserver::ForgeService>(scripts, *items, script);
        server.start();
        client = std::make_unique<devserver_test::PlainClient>(server.port());
        ASSERT_TRUE(client->connected());
    }
    void TearDown() override { server.stop(); }

    std::vector<std::string> ask(const std::string& text) { return devserver_test::askMessages(*client, pending, text); }
    HeldItem held() const { return items->items().at(0); }
    std::string update() const { return hexOf(devserver::makeItemUpdate(held())); }

    devserver::GameServer server;
    devserver::ScriptService scripts{server};
    std::unique_ptr<devserver::ItemService> items;
    std::unique_ptr<devserver::ForgeService> forge;
    std::unique_ptr<devserver_test::PlainClient> client;
    devserver::Bytes pending;
};

TEST_F(Forge, RollsInTurnPayAndSendTheNewRecordBeforeTheAnswer) {
    // Success: level 6 for 6000 gold.
    std::vector<std::string> got = ask("zhuangbeiqianghua(2,89502_0,forgingDialog`1)");
    EXPECT_EQ(held().streng, 6);
    EXPECT_EQ(got, (std::vector<std::string>{hexOf(devserver::makeGold(14000, -6000)), update(),
                                             "opendialog`forgingDialog`1+1"}));
    // Failure: paid, the level stays.
    got = ask("zhuangbeiqianghua(2,89502_0,forgingDialog`1)");
    EXPECT_EQ(got.back(), "opendialog`forgingDialog`1+2");
    EXPECT_EQ(got.front(), hexOf(devserver::makeGold(7000, -7000)));
    EXPECT_EQ(held().streng, 6);
    // A failure that locks a slot.
    got = ask("zhuangbeiqianghua(2,89502_0,forgingDialog`1)");
    EXPECT_EQ(got.back(), "opendialog`forgingDialog`1+2");
    EXPECT_EQ(held().locked, 1);
    // With money the strengthening always succeeds (the rolls start again after it).
    got = ask("zhuangbeiqianghua(3,89502_0,forgingDialog`1)");
    EXPECT_EQ(got, (std::vector<std::string>{hexOf(devserver::makeCoins(30, -70)), update(),
                                             "opendialog`forgingDialog`1+1"}));
    EXPECT_EQ(held().streng, 7);
    // Clearing the locked slots.
    got = ask("qianghua_qingchushibai(,89502_0,forgingDialog`6)");
    EXPECT_EQ(held().locked, 0);
    EXPECT_EQ(got, (std::vector<std::string>{update(), "opendialog`forgingDialog`6+1"}));
    EXPECT_EQ(ask("zhuangbeizhuling(3,0,forgingDialog`7)"), std::vector<std::string>{"opendialog`forgingDialog`7+300"});
    EXPECT_EQ(forge->records(), (std::vector<std::string>{
                                    "strengthen kind=2 id=562434 answer=1+1",
                                    "strengthen kind=2 id=562434 answer=1+2",
                                    "strengthen kind=2 id=562434 answer=1+2",
                                    "strengthen kind=3 id=562434 answer=1+1",
                                    "clear id=562434 answer=6+1",
                                    "soul answer=7+300",
                                }));
}

TEST_F(Forge, UnknownItemsAndOtherCallsPayNothing) {
    for (const char* call : {"zhuangbeiqianghua(2,1_0,forgingDialog`1)", "zhuangbeiqianghua(2,zz,forgingDialog`1)",
                             "zhuangbeiqianghua(2,,forgingDialog`1)", "zhuangbeiqianghua(forgingDialog`1)"}) {
        SCOPED_TRACE(call);
        EXPECT_EQ(ask(call), std::vector<std::string>{"opendialog`forgingDialog`1+0"});
    }
    EXPECT_EQ(ask("qianghua_qingchushibai(,77_0,forgingDialog`6)"), std::vector<std::string>{"opendialog`forgingDialog`6+0"});
    // No route: left to other services.
    EXPECT_TRUE(ask("zhuangbeiqianghua(2,89502_0)").empty());
    EXPECT_EQ(held().streng, 5);
}

TEST_F(Forge, TheLevelStopsAtTheMaximum) {
    items->change(0x89502, [](HeldItem& i) { i.streng = 12; });
    EXPECT_EQ(ask("zhuangbeiqianghua(3,89502_0,forgingDialog`1)").back(), "opendialog`forgingDialog`1+1");
    EXPECT_EQ(held().streng, 12);
}

}  // namespace
