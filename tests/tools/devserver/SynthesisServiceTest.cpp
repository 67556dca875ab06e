// The test server's equipment synthesis: the named pieces taken from the bag (the last of a
// stack removed, a bigger stack counted down), the product handed over, the answer on the call's
// route; the refusals that change nothing; the records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devserver/FightService.h"
#include "devserver/GameServer.h"
#include "devserver/ItemService.h"
#include "devserver/ScriptService.h"
#include "devserver/SynthesisService.h"
#include "tools/devserver/PlainClient.h"
#include "tools/devserver/ScriptAsk.h"

namespace {

using devserver::HeldItem;
using devserver_test::hexOf;

// The synthesis service draws on the same item service the tests inspect, so each test can compare
// the messages sent to the client with what items then holds. Every test begins with the same
// three entries: one piece under 0x501, three under 0x502 and a worn one under 0x601.
class Synthesis : public ::testing::Test {
protected:
    void SetUp() override {
        devserver::ItemScript bag;
        HeldItem stone;
        stone.id = 0x501;
        stone.base = 10120;
        // Copying stone gives both bag entries the same base, 10120, so a piece is told apart by
        // id; only place and count differ.
        HeldItem stack = stone;
        stack.id = 0x502;
        stack.index = 1;
        stack.count = 3;
        HeldItem worn;
        worn.id = 0x601;
        worn.base = 10130;
        worn.where = devserver::kWornContainer;
        bag.items = {stone, stack, worn};
        items = std::make_unique<devserver::ItemService>(server, bag);
        devserver::SynthesisScript script;
        // 10199 is the product named by the first call in RefusalsChangeNothing; 10100 and 10102
        // are not listed and can be made.
        script.refused = {10199};
        synthesis = std::make_unique<devserver::SynthesisService>(scripts, *items, script);
        server.start();
        client = std::make_unique<devserver_test::PlainClient>(server.port());
        ASSERT_TRUE(client->connected());
    }
    // This runs before the members are destroyed, so the services still exist while the server
    // stops.
    void TearDown() override { server.stop(); }

    std::vector<std::string> ask(const std::string& text) { return devserver_test::askMessages(*client, pending, text); }
    // An id that is no longer held gives 0, which is how the tests see that a stack has gone
    // entirely.
    int count(std::uint32_t id) const {
        for (const HeldItem& h : items->items())
            if (h.id == id) return h.count;
        return 0;
    }

    // The declaration order matters: scripts is initialised with server, so server has to be
    // constructed first and destroyed last.
    devserver::GameServer server;
    devserver::ScriptService scripts{server};
    std::unique_ptr<devserver::ItemService> items;
    std::unique_ptr<devserver::SynthesisService> synthesis;
    std::unique_ptr<devserver_test::PlainClient> client;
    devserver::Bytes pending;
};

TEST_F(Synthesis, TheNamedPiecesGoAndTheProductComes) {
    // Each entry between the plus signs takes one piece. 501_0 uses up the single piece and brings
    // a delete; 502_0 named twice takes 2 of 3 and brings one count message with 1 left, not two
    // messages.
    const auto answer = ask("zhuangbeihecheng_sys(equipSynDialog`1,10100,2,501_0+502_0+502_0)");
    ASSERT_EQ(answer.size(), 4u);
    EXPECT_EQ(answer[0], hexOf(devserver::makeItemDelete(devserver::kBagContainer, 0x501)));
    EXPECT_EQ(answer[1], hexOf(devserver::makeItemCount(devserver::kBagContainer, 0x502, 1)));
    const HeldItem product = items->items().back();
    EXPECT_EQ(product.base, 10100);
    EXPECT_EQ(product.where, devserver::kBagContainer);
    EXPECT_EQ(answer[2], hexOf(devserver::makeItemUpdate(product)));
    EXPECT_EQ(answer[3], "opendialog`equipSynDialog`1,10100");
    EXPECT_EQ(count(0x501), 0);
    EXPECT_EQ(count(0x502), 1);
    EXPECT_EQ(synthesis->records().back(), "product=10100 group=2 ids=501_0+502_0+502_0 answer=1,10100");
    // Empty places between the picks are skipped.
    EXPECT_EQ(ask("zhuangbeihecheng_sys(equipSynDialog`1,10102,2,+502_0)").back(), "opendialog`equipSynDialog`1,10102");
    // The leading plus makes an empty entry, and the 502_0 after it takes the last piece: 1 - 1 =
    // 0.
    EXPECT_EQ(count(0x502), 0);
}

TEST_F(Synthesis, TheDevelopmentCallGivesTheScriptsPieces) {
    const size_t before = items->items().size();
    const auto answer = ask("synthesisservice_stones");
    ASSERT_EQ(answer.size(), 2u);
    // Both gifts become entries of their own, although the bag already holds a stack of base
    // 10120.
    ASSERT_EQ(items->items().size(), before + 2);
    EXPECT_EQ(items->items().back().base, 10120);
    EXPECT_EQ(answer[1], hexOf(devserver::makeItemUpdate(items->items().back())));
    EXPECT_EQ(synthesis->records().back(), "gift pieces=2");
}

TEST_F(Synthesis, RefusalsChangeNothing) {
    // Each call breaks one condition. The doubled 501_0 matters most: its first piece is there and
    // only the second is lacking, so the whole list must be checked before anything is taken.
    const char* const calls[] = {
        "equipSynDialog`1,10199,2,501_0",            // the script refuses the product
        "equipSynDialog`1,10100,2,",                 // no ids
        "equipSynDialog`1,10100,2,777_0",            // not held
        "equipSynDialog`1,10100,2,601_0",            // worn, not in the bag
        "equipSynDialog`1,10100,2,501_0+501_0",      // more pieces than the stack has
        "equipSynDialog`1,10100,2,zz",               // no id
        "equipSynDialog`1,x,2,501_0",                // no product
    };
    const size_t held = items->items().size();
    for (const char* c : calls) {
        const auto answer = ask(std::string("zhuangbeihecheng_sys(") + c + ")");
        // A single message means that no delete, count or update went out beside the refusal.
        ASSERT_EQ(answer.size(), 1u) << c;
        // Searching with rfind from position 0 can only match at the start, so this is a prefix
        // test; what follows the 0 and its comma is left open.
        EXPECT_EQ(answer[0].rfind("opendialog`equipSynDialog`0,", 0), 0u) << answer[0];
    }
    EXPECT_EQ(items->items().size(), held);
    EXPECT_EQ(count(0x501), 1);
    EXPECT_EQ(count(0x502), 3);
    // Refused calls are recorded too, even those whose id or product cannot be read.
    EXPECT_EQ(synthesis->records().size(), std::size(calls));
    EXPECT_EQ(synthesis->records()[2], "product=10100 group=2 ids=777_0 answer=0,10100");
}

}  // namespace
