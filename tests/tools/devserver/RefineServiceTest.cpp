// The test server's refining: the pick's current and pending texts, the scripted re-rolls, the
// save that rewrites the item's record, the automatic ticks until the script stops them, the
// maximum values, the decompositions and transfers, the records, and the refined properties of an
// item record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devserver/FightService.h"
#include "devserver/GameServer.h"
#include "devserver/ItemService.h"
#include "devserver/RefineService.h"
#include "devserver/ScriptService.h"
#include "tools/devserver/PlainClient.h"
#include "tools/devserver/ScriptAsk.h"

namespace {

using devserver::HeldItem;
using devserver_test::hexOf;

// Gives each test a fresh bag, script and connection. The refine service works on the item
// service's bag, so tests check both the messages sent and the items held afterwards. Items are
// declared before refine and so outlive it.
class Refine : public ::testing::Test {
protected:
    void SetUp() override {
        devserver::ItemScript bag;
        HeldItem ring;
        // Calls name an item by its id in hexadecimal, so 9770_0 means 0x9770, which the records
        // print as 38768. The base number 9770 is decimal and only looks the same.
        ring.id = 0x9770;
        ring.base = 9770;
        ring.refined = {{3, 120}, {4, 80}};
        HeldItem shoes;
        shoes.id = 0x9773;
        shoes.base = 9773;
        shoes.index = 1;
        bag.items = {ring, shoes};
        // Three more shoes to decompose.
        for (std::uint32_t i = 0; i < 3; ++i) {
            // The same shoes are pushed again with a new id and the next bag place, 2 to 4. The
            // ids must differ because the calls pick items by id.
            shoes.id = 0x100 + i;
            shoes.index = std::uint8_t(2 + i);
            bag.items.push_back(shoes);
        }
        items = std::make_unique<devserver::ItemService>(server, bag);
        devserver::RefineScript script;
        // Rolls are used in turn: the first succeeds but waits for a save, the second fails, the
        // third succeeds and is applied at once.
        script.rolls = {{true, "3=130-4=90", false}, {false, "", false}, {true, "17=3", true}};
        // The current text is empty and the pending one is 25=700, for an item that has no refined
        // properties of its own.
        script.items[0x9773] = {"", "25=700"};
        script.stopAfter = 2;
        // One yield for each decomposition, in order: two kinds of item, nothing, and a list whose
        // first entry has no valid count.
        script.yields = {"10064-3+10065-1", "", "10064-x+9773-1"};
        refine = std::make_unique<devserver::RefineService>(scripts, *items, script);
        server.start();
        client = std::make_unique<devserver_test::PlainClient>(server.port());
        ASSERT_TRUE(client->connected());
    }
    void TearDown() override { server.stop(); }

    // Returns all that a call brings back, in order of arrival: dialog calls as text, item
    // messages as hex. Comparing the whole list therefore checks the order too.
    std::vector<std::string> ask(const std::string& text) { return devserver_test::askMessages(*client, pending, text); }
    // Returns a copy, so a test keeps the item as it was at that moment. An index past the bag
    // throws.
    HeldItem held(size_t i = 0) const { return items->items().at(i); }

    devserver::GameServer server;
    devserver::ScriptService scripts{server};
    std::unique_ptr<devserver::ItemService> items;
    std::unique_ptr<devserver::RefineService> refine;
    std::unique_ptr<devserver_test::PlainClient> client;
    devserver::Bytes pending;
};

TEST_F(Refine, PickRerollAndSaveFollowTheScriptAndTheRecords) {
    EXPECT_EQ(ask("ZhuangbeiXiLian(XilianDialog`3,9770_0,172,0,)"),
              (std::vector<std::string>{"opendialog`XilianDialog`3+9770_0+3=120-4=80+"}));
    EXPECT_EQ(ask("ZhuangbeiXiLian(XilianDialog`4,9770_0,172,1,3+4,0)"),
              (std::vector<std::string>{"opendialog`XilianDialog`4+1+3=130-4=90+0"}));
    EXPECT_EQ(ask("ZhuangbeiXiLian(XilianDialog`4,9770_0,173,1,3+4,0)"),
              (std::vector<std::string>{"opendialog`XilianDialog`4+0++0"}));
    // The pick again shows the pending result; the save keeps it in the record.
    EXPECT_EQ(ask("ZhuangbeiXiLian(XilianDialog`3,9770_0,172,0,)").back(),
              "opendialog`XilianDialog`3+9770_0+3=120-4=80+3=130-4=90");
    const auto saved = ask("ZhuangbeiXiLian(XilianDialog`5,9770_0,172,2,)");
    EXPECT_EQ(held().refined, (std::vector<std::pair<int, std::int32_t>>{{3, 130}, {4, 90}}));
    // The item's update comes before the dialog's answer, so the client already has the new record
    // when the dialog is told of the save.
    EXPECT_EQ(saved, (std::vector<std::string>{hexOf(devserver::makeItemUpdate(held())),
                                               "opendialog`XilianDialog`5+3=130-4=90"}));
    // A roll that refines at once rewrites the record too.
    const auto refined = ask("ZhuangbeiXiLian(XilianDialog`4,9770_0,172,1,3+4,0)");
    // The last 1 marks a roll applied at once; the first roll ended in 0 and needed the save.
    EXPECT_EQ(refined.back(), "opendialog`XilianDialog`4+1+17=3+1");
    // The new result replaces the whole list: properties 3 and 4 are gone, not merged with 17.
    EXPECT_EQ(held().refined, (std::vector<std::pair<int, std::int32_t>>{{17, 3}}));
    // The script's own texts of an item without records.
    EXPECT_EQ(ask("ZhuangbeiXiLian(XilianDialog`3,9773_0,172,0,)").back(), "opendialog`XilianDialog`3+9773_0++25=700");
    // The pick sent neither ids nor a shop flag, so both stay empty in the record. The answer ends
    // in a plus because nothing was pending yet.
    EXPECT_EQ(refine->records().front(), "mode=0 material=172 id=38768 ids= shop= answer=3+9770_0+3=120-4=80+");
}

TEST_F(Refine, TicksAnswerUntilTheScriptStopsThemAndMaximumValues) {
    ask("ZhuangbeiXiLian(XilianDialog`3,9770_0,172,0,)");
    // With stopAfter at 2, two ticks answer 1 and the third answers 0. The second tick takes the
    // failing roll, so its text is empty although the ticking goes on.
    EXPECT_EQ(ask("ZhuangbeiXiLian(XilianDialog`9,9770_0,172,3,3+4,1)").back(), "opendialog`XilianDialog`9+1+3=130-4=90");
    EXPECT_EQ(ask("ZhuangbeiXiLian(XilianDialog`9,9770_0,172,3,3+4,0)").back(), "opendialog`XilianDialog`9+1+");
    EXPECT_EQ(ask("ZhuangbeiXiLian(XilianDialog`9,9770_0,172,3,3+4,0)").back(), "opendialog`XilianDialog`9+0+");
    // Index 1, because the pick at the top of the test is record 0.
    EXPECT_EQ(refine->records()[1], "mode=3 material=172 id=38768 ids=3+4 shop=1 answer=9+1+3=130-4=90");
    EXPECT_EQ(ask("GetZhuangBeiXilianMaxValue(XilianDialog`8,9770_0)").back(),
              "opendialog`XilianDialog`8+3=300-4=200-5=300-6=200-17=7-25=2000");
    // An unknown mode is recorded and not answered; the item's record is untouched.
    ask("ZhuangbeiXiLian(XilianDialog`9,9770_0,172,7,,0)");
    EXPECT_EQ(refine->records().back(), "mode=7 material=172 id=38768 ids= shop=0 answer=");
    EXPECT_EQ(held().refined.size(), 2u);
}

TEST_F(Refine, ADecompositionTakesTheItemsAndGivesTheYieldInTurn) {
    auto got = ask("ZhuangbeiFenjie(XilianDialog`2,100_0+101_0)");
    // Two deletions, one message for each of the two yield entries, and the dialog's answer. The
    // check is fatal because the lines below index the list.
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0], hexOf(devserver::makeItemDelete(devserver::kBagContainer, 0x100)));
    EXPECT_EQ(got[1], hexOf(devserver::makeItemDelete(devserver::kBagContainer, 0x101)));
    EXPECT_EQ(got.back(), "opendialog`XilianDialog`2+10064-3+10065-1");
    EXPECT_EQ(items->count(10064), 3);
    EXPECT_EQ(items->count(10065), 1);
    // The bag began with four pairs of shoes, 0x9773 and the three added ones, and two were taken.
    EXPECT_EQ(items->count(9773), 2);
    // An empty yield answers the number alone; a malformed entry gives nothing but is answered.
    EXPECT_EQ(ask("ZhuangbeiFenjie(XilianDialog`2,102_0)").back(), "opendialog`XilianDialog`2");
    EXPECT_EQ(items->count(9773), 1);
    // No item 999 is held, so no deletion is sent, yet the third yield is still used up. Its entry
    // 10064-x gives nothing and 9773-1 gives one pair, hence one item message and the answer.
    got = ask("ZhuangbeiFenjie(XilianDialog`2,999_0)");
    EXPECT_EQ(got.size(), 2u);
    EXPECT_EQ(got.back(), "opendialog`XilianDialog`2+10064-x+9773-1");
    EXPECT_EQ(items->count(10064), 3);
    EXPECT_EQ(items->count(9773), 2);
    EXPECT_EQ(refine->records().front(), "decompose ids=256+257 answer=2+10064-3+10065-1");
    // The world check's cue puts one piece of a base item into the bag; odd arguments nothing.
    EXPECT_EQ(ask("refineservice_give(10052)").size(), 1u);
    EXPECT_EQ(items->count(10052), 1);
    ask("refineservice_give(x)");
    // The last record is still that of 10052, so the call with x left none.
    EXPECT_EQ(refine->records().back(), "give base=10052");
}

TEST_F(Refine, ATransferShowsTheSourceAndMovesItsPropertiesOntoTheTarget) {
    // With mode 0 and a blank target, the call only shows the source's properties.
    EXPECT_EQ(ask("ZhuangbeiXilianshuxingZhuanYi(XilianDialog`7,9770_0, ,0)"),
              (std::vector<std::string>{"opendialog`XilianDialog`7+3=120-4=80"}));
    const auto moved = ask("ZhuangbeiXilianshuxingZhuanYi(XilianDialog`6,9770_0,9773_0,1)");
    EXPECT_EQ(held(1).refined, (std::vector<std::pair<int, std::int32_t>>{{3, 120}, {4, 80}}));
    EXPECT_TRUE(held(0).refined.empty());
    // The target's update comes first, then that of the emptied source, and the dialog's answer
    // last.
    EXPECT_EQ(moved, (std::vector<std::string>{hexOf(devserver::makeItemUpdate(held(1))),
                                               hexOf(devserver::makeItemUpdate(held(0))),
                                               "opendialog`XilianDialog`6+3=120-4=80"}));
    EXPECT_EQ(refine->records().back(), "transfer mode=1 from=38768 to=38771 answer=6+3=120-4=80");
    // A target the server does not hold: nothing moves.
    EXPECT_EQ(ask("ZhuangbeiXilianshuxingZhuanYi(XilianDialog`6,9773_0,5_0,1)").back(), "opendialog`XilianDialog`6+");
    // The shoes keep both properties: a transfer to an unknown target must not empty the source.
    EXPECT_EQ(held(1).refined.size(), 2u);
}

TEST(RefinedRecord, TheRecordCarriesTheRefinedPropertiesAndACarryLineReadsThem) {
    const auto s = devserver::parseWorldScenario("carry bag id=5 base=9770 refined=3:120-25:70000\n");
    ASSERT_EQ(s.items.items.size(), 1u);
    const HeldItem& it = s.items.items[0];
    EXPECT_EQ(it.refined, (std::vector<std::pair<int, std::int32_t>>{{3, 120}, {25, 70000}}));
    const devserver::Bytes b = devserver::makeItemRecord(it);
    // Byte 395 holds the number of refined properties, and six bytes for each follow: a leading 3,
    // the property number and a four-byte value, lowest byte first. So 70000, which is 0x00011170,
    // becomes 70 11 01 00, and two properties fill bytes 396 to 407.
    EXPECT_EQ(b[395], 2);
    EXPECT_EQ((devserver::Bytes(b.begin() + 396, b.begin() + 408)),
              (devserver::Bytes{3, 3, 120, 0, 0, 0, 3, 25, 0x70, 0x11, 0x01, 0x00}));
    // In turn: no value, a value that is no number, a property number too large for its single
    // byte in the record, and a dash with nothing after it.
    for (const char* bad : {"refined=3", "refined=3:x", "refined=300:1", "refined=3:1-"})
        EXPECT_THROW(devserver::parseWorldScenario(std::string("carry bag id=5 base=9770 ") + bad + "\n"), std::exception)
            << bad;
}

}  // namespace
