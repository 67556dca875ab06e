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

// The forge works on the item service's items, so tests read its effects back through held(). Both
// services are attached before the server starts, and the item service must exist before the forge
// that is given a reference to it.
class Forge : public ::testing::Test {
protected:
    void SetUp() override {
        devserver::ItemScript bag;
        HeldItem sword;
        // Calls name an item by this id in hex without the prefix ("89502_0"), while the forge's
        // records print it in decimal: 0x89502 is 562434.
        sword.id = 0x89502;
        sword.base = 8951;
        sword.streng = 5;
        HeldItem helmet;
        helmet.id = 0x92010;
        helmet.base = 9201;
        helmet.index = 1;
        HeldItem blade;
        blade.id = 0x92000;
        blade.base = 9200;
        blade.index = 2;
        // One below the limit of 12, so a single infusion fills it and a second one must be
        // refused.
        blade.soul = 11;
        bag.items = {sword, helmet, blade};
        items = std::make_unique<devserver::ItemService>(server, bag);
        devserver::ForgeScript script;
        // Both purses are sized for the tests: 20000 gold covers strengthening at 6000, 7000 and
        // 7000, and 100 money covers one strengthening at 70 or one transfer at 45. The rolls and
        // the soul amount keep their defaults.
        script.gold = 20000;
        script.money = 100;
        forge = std::make_unique<devserver::ForgeService>(scripts, *items, script);
        server.start();
        client = std::make_unique<devserver_test::PlainClient>(server.port());
        ASSERT_TRUE(client->connected());
    }
    // Stops the server while the services and the client still exist; the members are destroyed
    // only after this returns.
    void TearDown() override { server.stop(); }

    // Script answers come back as plain text and other messages as hex, so one list can check both
    // the content and the order of a burst.
    std::vector<std::string> ask(const std::string& text) { return devserver_test::askMessages(*client, pending, text); }
    // Returns a copy of the item as it is now, so call it again after each request. An index
    // outside the bag throws.
    HeldItem held(size_t i = 0) const { return items->items().at(i); }
    // Builds the expected message from the item's present state. Evaluated after ask(), it
    // therefore matches only if the server sent the record with the change already made.
    std::string update(size_t i = 0) const { return hexOf(devserver::makeItemUpdate(held(i))); }

    devserver::GameServer server;
    devserver::ScriptService scripts{server};
    std::unique_ptr<devserver::ItemService> items;
    std::unique_ptr<devserver::ForgeService> forge;
    std::unique_ptr<devserver_test::PlainClient> client;
    devserver::Bytes pending;
};

// The steps build on each other: each uses the level, the purse and the place in the roll sequence
// left by the one before.
TEST_F(Forge, RollsInTurnPayAndSendTheNewRecordBeforeTheAnswer) {
    // Success: level 6 for 6000 gold.
    std::vector<std::string> got = ask("zhuangbeiqianghua(2,89502_0,forgingDialog`1)");
    EXPECT_EQ(held().streng, 6);
    // The price is 1000 gold for each level of the target level: 6000 here, 7000 for the next try.
    // The answer is the dialog and route from the call with the result appended, where 1 is
    // success, 2 is failure and 0 is refusal.
    EXPECT_EQ(got, (std::vector<std::string>{hexOf(devserver::makeGold(14000, -6000)), update(),
                                             "opendialog`forgingDialog`1+1"}));
    // Failure: paid, the level stays.
    got = ask("zhuangbeiqianghua(2,89502_0,forgingDialog`1)");
    EXPECT_EQ(got.back(), "opendialog`forgingDialog`1+2");
    EXPECT_EQ(got.front(), hexOf(devserver::makeGold(7000, -7000)));
    EXPECT_EQ(held().streng, 6);
    // A failure that locks a slot.
    got = ask("zhuangbeiqianghua(2,89502_0,forgingDialog`1)");
    // The third try costs 7000 again, exactly what the second one left.
    EXPECT_EQ(got.back(), "opendialog`forgingDialog`1+2");
    EXPECT_EQ(held().locked, 1);
    // With money the strengthening always succeeds (the rolls start again after it).
    got = ask("zhuangbeiqianghua(3,89502_0,forgingDialog`1)");
    // Money costs 10 for each level of the target level: level 7 takes 70 of the 100.
    EXPECT_EQ(got, (std::vector<std::string>{hexOf(devserver::makeCoins(30, -70)), update(),
                                             "opendialog`forgingDialog`1+1"}));
    EXPECT_EQ(held().streng, 7);
    // Clearing the locked slots.
    got = ask("qianghua_qingchushibai(,89502_0,forgingDialog`6)");
    EXPECT_EQ(held().locked, 0);
    EXPECT_EQ(got, (std::vector<std::string>{update(), "opendialog`forgingDialog`6+1"}));
    // Kind 3 only asks for the soul amount. It names no item and changes nothing, so a single
    // answer comes back.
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
    // An id that isn't held, one that isn't hex, an empty one and a call with nothing but the
    // route. All still get an answer, because the route is there to send it to.
    for (const char* call : {"zhuangbeiqianghua(2,1_0,forgingDialog`1)", "zhuangbeiqianghua(2,zz,forgingDialog`1)",
                             "zhuangbeiqianghua(2,,forgingDialog`1)", "zhuangbeiqianghua(forgingDialog`1)"}) {
        SCOPED_TRACE(call);
        // Comparing the whole list also proves that no payment and no item record was sent.
        EXPECT_EQ(ask(call), std::vector<std::string>{"opendialog`forgingDialog`1+0"});
    }
    EXPECT_EQ(ask("qianghua_qingchushibai(,77_0,forgingDialog`6)"), std::vector<std::string>{"opendialog`forgingDialog`6+0"});
    // No route: left to other services.
    EXPECT_TRUE(ask("zhuangbeiqianghua(2,89502_0)").empty());
    EXPECT_EQ(held().streng, 5);
}

TEST_F(Forge, TheLevelStopsAtTheMaximum) {
    // Sets the level directly, as the purse wouldn't pay for the climb. Kind 3 is used so that the
    // result doesn't hang on a roll.
    items->change(0x89502, [](HeldItem& i) { i.streng = 12; });
    EXPECT_EQ(ask("zhuangbeiqianghua(3,89502_0,forgingDialog`1)").back(), "opendialog`forgingDialog`1+1");
    EXPECT_EQ(held().streng, 12);
}

// The last argument of the call chooses the action: 1 returns the price, 2 carries the transfer
// out.
TEST_F(Forge, TransferQuotesMovesTheLevelAndPays) {
    // Level 5: gold, 500 a level.
    EXPECT_EQ(ask("zhuangbeiqianghuazhuanyi(forgingDialog`3,89502_0,92010_0,1)"),
              std::vector<std::string>{"opendialog`forgingDialog`3+1+cost=2500"});
    items->change(0x89502, [](HeldItem& i) {
        i.streng = 9;
        // A locked slot is set as well, to show that the lock moves to the target together with
        // the level.
        i.locked = 1;
    });
    EXPECT_EQ(ask("zhuangbeiqianghuazhuanyi(forgingDialog`3,89502_0,92010_0,1)"),
              std::vector<std::string>{"opendialog`forgingDialog`3+1+cost=45"});
    // From level 9 money, 5 a level; the target first, then the source.
    const std::vector<std::string> got = ask("zhuangbeiqianghuazhuanyi(forgingDialog`3,89502_0,92010_0,2)");
    EXPECT_EQ(held(1).streng, 9);
    EXPECT_EQ(held(1).locked, 1);
    EXPECT_EQ(held(0).streng, 0);
    EXPECT_EQ(held(0).locked, 0);
    // 100 - 9 * 5 = 55, which also shows that the two quotes before it cost nothing.
    EXPECT_EQ(got, (std::vector<std::string>{hexOf(devserver::makeCoins(55, -45)), update(1), update(0),
                                             "opendialog`forgingDialog`3+2"}));
    // An unknown target, an item moved onto itself, an unknown kind and missing arguments. The
    // helmet in the second call now holds level 9, so it does have a level to move.
    for (const char* call : {"zhuangbeiqianghuazhuanyi(forgingDialog`3,89502_0,1_0,2)",
                             "zhuangbeiqianghuazhuanyi(forgingDialog`3,92010_0,92010_0,2)",
                             "zhuangbeiqianghuazhuanyi(forgingDialog`3,89502_0,92010_0,7)",
                             "zhuangbeiqianghuazhuanyi(forgingDialog`3)"}) {
        SCOPED_TRACE(call);
        EXPECT_EQ(ask(call), std::vector<std::string>{"opendialog`forgingDialog`3+0"});
    }
    // Index 2, because the two quotes were recorded first.
    EXPECT_EQ(forge->records().at(2), "transfer kind=2 from=562434 to=598032 answer=3+2");
}

TEST_F(Forge, InfusionTakesTheRowsSoulAndRecycleGivesPartBack) {
    // Soul 300; the blade at 11 of 12: row 12 takes 120.
    std::vector<std::string> got = ask("zhuangbeizhuling(2,92000_0,forgingDialog`4)");
    EXPECT_EQ(held(2).soul, 12);
    EXPECT_EQ(got, (std::vector<std::string>{update(2), "opendialog`forgingDialog`4+1"}));
    // 300 - 120 = 180. The recycling below adds 60, which gives the 240 checked at the end.
    EXPECT_EQ(ask("zhuangbeizhuling(3,0,forgingDialog`7)"), std::vector<std::string>{"opendialog`forgingDialog`7+180"});
    // Full, unknown, or too little soul: refused.
    EXPECT_EQ(ask("zhuangbeizhuling(2,92000_0,forgingDialog`4)"), std::vector<std::string>{"opendialog`forgingDialog`4+0"});
    EXPECT_EQ(ask("zhuangbeizhuling(2,5_0,forgingDialog`4)"), std::vector<std::string>{"opendialog`forgingDialog`4+0"});
    // Recycling at 12 returns 60.
    got = ask("zhulinghuishou(2,92000_0,forgingDialog`5)");
    // Recycling empties the item completely, although only part of the soul spent on it comes
    // back.
    EXPECT_EQ(held(2).soul, 0);
    EXPECT_EQ(got, (std::vector<std::string>{update(2), "opendialog`forgingDialog`5+1"}));
    EXPECT_EQ(ask("zhuangbeizhuling(3,0,forgingDialog`7)"), std::vector<std::string>{"opendialog`forgingDialog`7+240"});
    EXPECT_EQ(ask("zhulinghuishou(2,5_0,forgingDialog`5)"), std::vector<std::string>{"opendialog`forgingDialog`5+0"});
    EXPECT_EQ(forge->records().front(), "infuse id=598016 answer=4+1");
}

TEST_F(Forge, TheMaterialsAreBoughtWithMoney) {
    // 100 money: one of each (30 and 88) is too much.
    std::vector<std::string> got = ask("goumai_sys,681()");
    ASSERT_EQ(got.size(), 2u);
    // The digits 681 are read as item 68. It costs 30, which leaves 70, and item 69 at 88 is then
    // out of reach.
    EXPECT_EQ(got[0], hexOf(devserver::makeCoins(70, -30)));
    EXPECT_EQ(items->count(68), 1);
    // A refused purchase sends nothing to the client; the record compared at the end is its only
    // trace.
    EXPECT_TRUE(ask("goumai_sys,691()").empty());
    EXPECT_EQ(items->count(69), 0);
    EXPECT_EQ(forge->records(), (std::vector<std::string>{"buy item=68 answer=bought", "buy item=69 answer=refused"}));
}

}  // namespace
