// The test server's demon ornament compose over a plain client: the recipes read from the table's
// source, a compose taking materials stack by stack and adding the product, and the calls it
// refuses or fails without touching the bag; the identify answers of its ornament table against
// the item service's bag.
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
#include "devserver/OrnamentService.h"
#include "devserver/ScriptService.h"
#include "tools/devserver/PlainClient.h"

namespace {

using namespace std::chrono_literals;
using devserver::Bytes;

// The first row has no cost and gives no recipe. The other two share the id 101 and differ in job
// and cost, and one of them ends in a carriage return that must not end up in its last count.
const char* const kTable =
    "id,job,name,probability,acquisition,cost\n"
    "1,1,old row,,,\n"
    "101,1,a,80%,101,5001=2#6001=1\r\n"
    "101,2,b,80%,101,5001=9\n";

// Sets the low half of the id, the base and the count; the rest of the item keeps its defaults,
// and the tests expect 0 for the high half.
devserver::GroundItem item(std::uint32_t id, int base, int count) {
    devserver::GroundItem i;
    i.idLow = id;
    i.baseId = base;
    i.count = count;
    return i;
}

TEST(OrnamentRecipes, TheTableSourceGivesEachRowWithACost) {
    const auto recipes = devserver::parseOrnamentRecipes(kTable);
    ASSERT_EQ(recipes.size(), 2u);
    EXPECT_EQ(recipes[0].id, "101");
    EXPECT_EQ(recipes[0].product, 101);
    // A "#" parts the materials and "=" parts base and count, so "5001=2#6001=1" gives two pairs
    // in source order.
    EXPECT_EQ(recipes[0].materials, (std::vector<std::pair<std::int32_t, std::int32_t>>{{5001, 2}, {6001, 1}}));
    EXPECT_EQ(recipes[1].job, "2");
    // A source without the needed columns throws instead of giving an empty list.
    EXPECT_THROW(devserver::parseOrnamentRecipes("id,job\n1,1\n"), std::invalid_argument);
    // Ids are written as lower-case hex without leading zeros, the low half first. The bag's 0x21
    // is therefore "21_0" in the calls below.
    EXPECT_EQ(devserver::itemIdText(0x6001, 0), "6001_0");
    EXPECT_EQ(devserver::itemIdText(0xabc, 0x12), "abc_12");
}

// The services hang on each other by reference, so the fixture keeps them in pointers: a test can
// replace the ornament service, and TearDown can take them down in a fixed order.
class OrnamentServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<devserver::GameServer>();
        scripts = std::make_unique<devserver::ScriptService>(*server, 0);
        devserver::OrnamentOptions options;
        options.recipes = devserver::parseOrnamentRecipes(kTable);
        // The base 5001 lies in two stacks, 1 and 3, so that a recipe needing 2 has to empty the
        // first and break into the second.
        options.bag = {item(0x11, 5001, 1), item(0x12, 5001, 3), item(0x21, 6001, 1)};
        service = std::make_unique<devserver::OrnamentService>(*scripts, options);
        server->start();
        client = std::make_unique<devserver_test::PlainClient>(server->port());
        ASSERT_TRUE(client->connected());
        // The client's connect can succeed before the server has listed the connection, so this
        // waits up to 200 times 10 ms, about two seconds, before the test goes on.
        for (int i = 0; i < 200 && server->connections().empty(); ++i) std::this_thread::sleep_for(10ms);
        ASSERT_FALSE(server->connections().empty());
    }
    // Tears down from the outside in: the ornament service goes before the script service it was
    // built on, and that one before the server is stopped.
    void TearDown() override {
        client.reset();
        service.reset();
        scripts.reset();
        server->stop();
    }
    // The messages the call is answered with (read until quiet).
    std::vector<Bytes> ask(const std::string& args, const std::string& function = "MoShiZhuangBeiHeCheng") {
        Bytes body;
        devserver::appendLE32(body, 1);
        const Bytes gbk = devserver::gbkFromUtf8(function + "(" + args + ")");
        // The length counts the closing zero byte, hence the + 1, and it is taken from the GBK
        // bytes, as the UTF-8 text can have another length.
        devserver::appendLE32(body, static_cast<std::uint32_t>(gbk.size() + 1));
        body.insert(body.end(), gbk.begin(), gbk.end());
        body.push_back(0);
        EXPECT_TRUE(client->send(devserver::encodeClientFrame(devserver::makeMessage(devserver::kScriptCallId, body))));
        return devserver_test::readUntilQuiet(*client, pending, 1000ms);
    }
    // The message as its head counts it (the frames pad what they carry).
    static Bytes counted(const Bytes& m) {
        // The count leaves out the first six bytes: a count of 15 stands for a message of 21
        // bytes. Cutting there lets a received message be compared byte for byte with a built one.
        const size_t n = std::min<size_t>(m.size(), devserver::readLE32(m, 0) + 6);
        return Bytes(m.begin(), m.begin() + static_cast<std::ptrdiff_t>(n));
    }
    // The command's text starts after eight bytes of body and is turned back from GBK, so that the
    // tests can compare it with plain literals.
    static std::string commandText(const Bytes& m) { return devserver::utf8FromGbk(devserver::messageBody(m).subspan(8)); }

    std::unique_ptr<devserver::GameServer> server;
    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::OrnamentService> service;
    std::unique_ptr<devserver_test::PlainClient> client;
    Bytes pending;
};

TEST_F(OrnamentServiceTest, ASuccessTakesTheMaterialsStackByStackAndAddsTheProduct) {
    // After the dialog name come the call number 1, the product, the recipe and the ids. Product
    // and recipe are both 101 here; the refused cases below tell them apart.
    const auto got = ask("Moshi`1,101,101,21_0");
    ASSERT_EQ(got.size(), 5u);
    // The first stack of 5001 goes, the second keeps 2 of its 3, the 6001 goes.
    EXPECT_EQ(counted(got[0]), devserver::makeBagItemGone(0x11, 0));
    EXPECT_EQ(counted(got[1]), devserver::makeBagCount(0x12, 0, 2));
    EXPECT_EQ(counted(got[2]), devserver::makeBagItemGone(0x21, 0));
    // The product's message is checked by its id alone; its base is checked in the bag below.
    EXPECT_EQ(devserver::messageId(got[3]), devserver::kBagItemId);
    EXPECT_EQ(commandText(got[4]), "opendialog`Moshi`1+1");
    const auto bag = service->bag();
    // What is left is the second stack of 5001, now 2, and behind it the new product. The emptied
    // stacks are removed and not kept with a count of 0.
    ASSERT_EQ(bag.size(), 2u);
    EXPECT_EQ(bag[0].count, 2);
    EXPECT_EQ(bag[1].baseId, 101);
    EXPECT_EQ(service->records(), std::vector<std::string>{"compose recipe=101 product=101 ids=21_0 result=1"});
    // The client's view of a count: the position (the bag), the id and the count.
    EXPECT_EQ(counted(got[1]), (Bytes{15, 0, 0, 0, 0, 0, 3, 10, 3, 0x12, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}));
}

TEST_F(OrnamentServiceTest, RefusedAndFailedComposesLeaveTheBag) {
    struct Case {
        const char* args;
        const char* record;
    };
    // The recipe is looked up before the product: in the first case the product 0 is wrong too,
    // yet the record names the empty recipe. The last case lacks the fourth field, which may be
    // empty but has to be there.
    const Case cases[] = {
        {"Moshi`1,0,,", "compose refused recipe "},
        {"Moshi`1,101,999,", "compose refused recipe 999"},
        {"Moshi`1,102,101,", "compose refused product 102"},
        {"other`1,101,101,", "compose refused arguments other`1,101,101,"},
        {"Moshi`1,101,101", "compose refused arguments Moshi`1,101,101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const auto got = ask(c.args);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(commandText(got[0]), "opendialog`Moshi`1+0");
        EXPECT_EQ(service->records().back(), c.record);
        EXPECT_EQ(service->bag().size(), 3u);
    }
    // A failed compose passes the checks and is recorded with result=0, unlike a refused one, but
    // the client gets the same "1+0" and the bag stays as it was.
    service->setOutcome(0);
    const auto got = ask("Moshi`1,101,101,21_0");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(commandText(got[0]), "opendialog`Moshi`1+0");
    EXPECT_EQ(service->records().back(), "compose recipe=101 product=101 ids=21_0 result=0");
    EXPECT_EQ(service->bag().size(), 3u);
    // Too few once the first success took them.
    service->setOutcome(1);
    // The ids field is empty here and the compose still goes through, so the materials are found
    // by the recipe and not by the ids.
    EXPECT_EQ(ask("Moshi`1,101,101,").size(), 5u);
    ask("Moshi`1,101,101,");
    // After the first success 2 of 5001 remain, enough for another compose, but no 6001; that is
    // why the record names the second material.
    EXPECT_EQ(service->records().back(), "compose refused material 6001");
}

TEST_F(OrnamentServiceTest, IdentifyAnswersCountTheItemServicesBagAndSendTheOrnamentsChange) {
    devserver::ItemScript held;
    auto put = [&](std::uint32_t id, int base, std::uint8_t where, std::uint8_t index, int count) {
        devserver::HeldItem i;
        i.id = id;
        i.base = base;
        i.where = where;
        i.index = index;
        i.count = count;
        held.items.push_back(i);
    };
    // The first piece is worn and the second lies in the bag, so the change messages of both
    // places can be checked. The two materials are held exactly once and three times.
    put(0x71, 7903, devserver::kWornContainer, 20, 1);
    put(0x72, 7900, devserver::kBagContainer, 0, 1);
    put(0x81, 7904, devserver::kBagContainer, 1, 1);
    put(0x82, 7905, devserver::kBagContainer, 2, 3);
    devserver::ItemService items(*server, held);
    devserver::OrnamentOptions options;
    devserver::OrnamentProperties worn;
    worn.id = 0x71;
    worn.material1 = {7904, 1};
    worn.material2 = {7905, 2};
    worn.list1 = "1=5000";
    worn.list2 = "38=2";
    // The outcomes are used up one by one: the first identification gives "1=5200" and "38=3". The
    // copy for the carried piece has its own outcomes and starts at the first again.
    worn.identified = {{"1=5200", "38=3"}, {"1=5400", ""}};
    devserver::OrnamentProperties carried = worn;
    carried.id = 0x72;
    options.ornaments = {worn, carried};
    // The old service is dropped first; assigning the new one directly would build it while the
    // old one was still attached to the same script service.
    service.reset();
    service = std::make_unique<devserver::OrnamentService>(*scripts, options);
    service->useItems(&items);
    const char* const kJd = "MoShiZhuangBeiJianDing";

    auto got = ask("Moshi`2,71_0,0", kJd);
    ASSERT_EQ(got.size(), 1u);
    // Each material is written as base, needed and held, so "7905-2-3" means 2 of 3 held. The two
    // lists and a flag follow. Option 0 only asks: nothing is taken and a single message comes
    // back.
    EXPECT_EQ(commandText(got[0]), "opendialog`Moshi`2+7904-1-1+7905-2-3+1=5000+38=2+0");
    // The identification takes 1 of 7904 (gone) and 2 of 7905 (3 → 2 → 1), then the worn piece's change.
    got = ask("Moshi`2,71_0,1", kJd);
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(counted(got[0]), counted(devserver::makeItemDelete(devserver::kBagContainer, 0x81)));
    EXPECT_EQ(counted(got[1]), counted(devserver::makeItemCount(devserver::kBagContainer, 0x82, 2)));
    EXPECT_EQ(counted(got[2]), counted(devserver::makeItemCount(devserver::kBagContainer, 0x82, 1)));
    // The counts are those after the taking, 1 - 1 = 0 and 3 - 2 = 1, so this answer has to be
    // built once the materials are gone.
    EXPECT_EQ(commandText(got[3]), "opendialog`Moshi`2+7904-1-0+7905-2-1+1=5200+38=3+1");
    EXPECT_EQ(counted(got[4]), counted(devserver::makeItemUpdate(held.items[0])));
    // The change's first body byte is the container, which tells the client where the piece is;
    // for this one it is the worn container.
    EXPECT_EQ(devserver::messageBody(got[4])[0], devserver::kWornContainer);
    // Too few now: the lists stay and no flag; an unknown id and unreadable arguments.
    got = ask("Moshi`2,72_0,1", kJd);
    ASSERT_EQ(got.size(), 1u);
    // The 7904 was used up by the worn piece. Both pieces draw on the same bag, and nothing is
    // taken when one material is short: 7905 stays at 1.
    EXPECT_EQ(commandText(got[0]), "opendialog`Moshi`2+7904-1-0+7905-2-1+1=5000+38=2+0");
    for (const char* args : {"Moshi`2,99_0,0", "Moshi`2,71_0", "Moshi`2,71_0,2", "other`2,71_0,0"}) {
        SCOPED_TRACE(args);
        got = ask(args, kJd);
        ASSERT_EQ(got.size(), 1u);
        // The refused calls are answered as well, with zeros for both materials and empty lists,
        // in the same layout as a good answer.
        EXPECT_EQ(commandText(got[0]), "opendialog`Moshi`2+0-0-0+0-0-0++");
    }
    // A plain question and a lack of materials both count as result=0; "refused" is kept for an
    // unknown id or arguments that cannot be read.
    EXPECT_EQ(service->records(),
              (std::vector<std::string>{"identify id=71_0 option=0 result=0", "identify id=71_0 option=1 result=1",
                                        "identify id=72_0 option=1 result=0", "identify refused id 99_0",
                                        "identify refused arguments Moshi`2,71_0",
                                        "identify refused arguments Moshi`2,71_0,2",
                                        "identify refused arguments other`2,71_0,0"}));
    // With the materials given again the carried piece's change names the bag.
    ASSERT_TRUE(items.give(7904, 1) && items.give(7905, 1));
    got = ask("Moshi`2,72_0,1", kJd);
    // Messages about the given items can arrive in the same read, so the answer and the change are
    // looked for from the end.
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(commandText(got[got.size() - 2]), "opendialog`Moshi`2+7904-1-0+7905-2-0+1=5200+38=3+1");
    EXPECT_EQ(counted(got.back()), counted(devserver::makeItemUpdate(held.items[1])));
    // The service still points to the local items, which go out of scope before TearDown runs, so
    // it is released here first.
    service.reset();
}

}  // namespace
