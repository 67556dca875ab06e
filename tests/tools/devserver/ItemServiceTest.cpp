// The test server's item service over a plain client: the item lines of a world scenario, the
// entry lists, the answers to moves and uses, and the readable request records.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "devserver/AutoPlayScenario.h"
#include "devserver/FightService.h"
#include "devserver/GameServer.h"
#include "devserver/ItemService.h"
#include "rt/FileUtil.h"
#include "tools/devserver/PlainClient.h"

using namespace std::chrono_literals;
using devserver::Bytes;

namespace {

// Builds a move as the client sends it: four 32-bit words with the item's id in the third, then
// source and target as container, 0, index. The body is 22 bytes and the id starts at offset 8.
Bytes moveRequest(std::uint32_t id, std::uint8_t from, std::uint8_t fromIndex, std::uint8_t to, std::uint8_t toIndex) {
    Bytes body;
    devserver::appendLE32(body, 0);
    devserver::appendLE32(body, 0);
    devserver::appendLE32(body, id);
    devserver::appendLE32(body, 0);
    body.insert(body.end(), {from, 0, fromIndex, to, 0, toIndex});
    return devserver::makeMessage(devserver::kItemMoveId, body);
}

// The id leads the body here, unlike in a move, where it is the third word.
Bytes useRequest(std::uint32_t id) {
    Bytes body;
    devserver::appendLE32(body, id);
    devserver::appendLE32(body, 0);
    devserver::appendLE32(body, 1000);
    devserver::appendLE32(body, 1000);
    return devserver::makeMessage(devserver::kItemUseRequestId, body);
}

class ItemServiceTest : public ::testing::Test {
protected:
    // Parses the scenario and attaches the service before the server starts, so the first
    // connection already finds its item handlers. The tests call this once, before any ask().
    void start(const char* scenario) {
        world = devserver::parseWorldScenario(scenario);
        service = std::make_unique<devserver::ItemService>(server, world.items);
        server.start();
        client = std::make_unique<devserver_test::PlainClient>(server.port());
        ASSERT_TRUE(client->connected());
    }
    // All requests of a test go over one connection and share one pending buffer, so a test's
    // requests are answered in order against the same item state.
    std::vector<Bytes> ask(const Bytes& request) { return devserver_test::askMessages(*client, pending, request); }
    // The answer code of a move answer.
    static std::int32_t code(const Bytes& answer) {
        // The word is read unsigned; the cast makes 0xFFFFFFFF the -1 that the refusals are
        // compared with.
        return static_cast<std::int32_t>(devserver::readLE32(devserver::messageBody(answer), 0));
    }

    // Declared first so that it is destroyed last: the client goes before the service, and the
    // service before the server it was built on.
    devserver::GameServer server;
    devserver::WorldScenario world;
    std::unique_ptr<devserver::ItemService> service;
    std::unique_ptr<devserver_test::PlainClient> client;
    Bytes pending;
};

TEST_F(ItemServiceTest, MovesAreAnsweredByTheSourceAndTheTargetCell) {
    // In a move, container 1 is the body, 2 the warehouse and 3 the bag. Item 3 has held=0, so it
    // is listed but the server refuses to move it.
    start("carry worn id=1 base=31 index=0\n"
          "carry bag id=2 base=33 index=4\n"
          "carry store id=3 base=40 index=0 held=0\n");
    struct Case {
        const char* what;
        Bytes request;
        std::int32_t code;
    };
    // The cases share one service and depend on their order. Item 2 is refused at 1:0, where item
    // 1 is worn, then moves from 3:4 to 1:1. The third case names 3:4 again and gets 3 because the
    // item has left that cell.
    const Case cases[] = {
        {"bag to a taken body part", moveRequest(2, 3, 4, 1, 0), 3},
        {"bag to a free body part", moveRequest(2, 3, 4, 1, 1), 0},
        {"not where the source says", moveRequest(2, 3, 4, 2, 0), 3},
        {"a warehouse item no longer held", moveRequest(3, 2, 0, 3, 9), -1},
        {"an unknown warehouse item", moveRequest(9, 2, 0, 3, 9), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto got = ask(c.request);
        // Even the successful put-on brings a single message here, as this scenario has no eqgain
        // line.
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(devserver::messageId(got[0]), devserver::kItemMoveId);
        EXPECT_EQ(code(got[0]), c.code);
        // The answer carries the request's id and both locations.
        const auto sent = devserver::messageBody(c.request);
        const auto back = devserver::messageBody(got[0]);
        // The answer may be longer than the request but not shorter, otherwise the comparison
        // below would read past its end. The first 8 bytes are left out because the answer puts
        // its code there.
        ASSERT_GE(back.size(), sent.size());
        EXPECT_TRUE(std::equal(sent.begin() + 8, sent.end(), back.begin() + 8));
    }
    // The list keeps the scenario's order, so held[1] is item 2. It lies where the second case put
    // it; the refused moves before and after changed nothing.
    const auto held = service->items();
    EXPECT_EQ(held[1].where, devserver::kWornContainer);
    EXPECT_EQ(held[1].index, 1);
    // The first request was refused with 3, so this also shows that a request is recorded whatever
    // its answer.
    EXPECT_EQ(service->records().front(), "move id=2 from=3:4 to=1:0");
}

TEST_F(ItemServiceTest, UsesCountDownThenRemoveAndUnknownItemsGetCodeOne) {
    start("carry bag id=5 base=3 index=0 count=2\n");
    // Reduces an answer to its message ids, so one comparison checks both which messages came and
    // their order.
    auto ids = [](const std::vector<Bytes>& ms) {
        std::vector<int> out;
        for (const auto& m : ms) out.push_back(devserver::messageId(m));
        return out;
    };
    // With count=2 the first use leaves one piece and is followed by 0x030A. The second takes the
    // last piece and is followed by 0x0301 instead. The third finds no item and gets a single
    // message.
    EXPECT_EQ(ids(ask(useRequest(5))), (std::vector<int>{0x0315, 0x030A}));
    EXPECT_EQ(ids(ask(useRequest(5))), (std::vector<int>{0x0315, 0x0301}));
    const auto unknown = ask(useRequest(5));
    ASSERT_EQ(unknown.size(), 1u);
    // The first body byte is the code, 1 for an item the server does not have.
    EXPECT_EQ(devserver::messageBody(unknown[0])[0], 1);
    EXPECT_TRUE(service->items().empty());
    EXPECT_EQ(service->records(), (std::vector<std::string>{"use id=5", "use id=5", "use id=5"}));
}

TEST_F(ItemServiceTest, APutOnIsFollowedByTheScenariosAbilitiesOnly) {
    // The abilities belong to the scenario and not to an item: the eqgain line names neither id
    // nor base.
    start("carry bag id=5 base=7102 index=0\ncarry bag id=6 base=40 index=1\neqgain tmp=1000 ability=420,180,40,20\n");
    auto ids = [](const std::vector<Bytes>& ms) {
        std::vector<int> out;
        for (const auto& m : ms) out.push_back(devserver::messageId(m));
        return out;
    };
    // This move succeeds, but its target is container 2, so no abilities follow. The next one aims
    // at the body with an id nobody carries, and the refusal brings none either.
    EXPECT_EQ(ids(ask(moveRequest(6, 3, 1, 2, 0))), (std::vector<int>{0x0307})) << "no put-on";
    EXPECT_EQ(ids(ask(moveRequest(99, 3, 0, 1, 9))), (std::vector<int>{0x0307})) << "a refused put-on";
    const auto putOn = ask(moveRequest(5, 3, 0, 1, 7));
    ASSERT_EQ(ids(putOn), (std::vector<int>{0x0307, 0x023B}));
    // The body starts with the tmp value, followed by the abilities as 32-bit words in the order
    // of the line. The third, 40, is therefore at 4 + 8 and the fourth, 20, at 4 + 12.
    const auto body = devserver::messageBody(putOn[1]);
    EXPECT_EQ(devserver::readLE32(body, 0), 1000u);
    EXPECT_EQ(devserver::readLE32(body, 4 + 8), 40u) << "nMaxDC";
    EXPECT_EQ(devserver::readLE32(body, 4 + 12), 20u) << "nMinDC";

    // Both tmp and ability are required, tmp may not be 0, and each ability must be a number.
    for (const char* bad : {"eqgain ability=1", "eqgain tmp=0 ability=1", "eqgain tmp=5", "eqgain tmp=5 ability=1,x"}) {
        EXPECT_THROW(devserver::parseWorldScenario(bad), std::invalid_argument) << bad;
    }
}

TEST_F(ItemServiceTest, AnotherPlayersEquipmentIsAnsweredByNameAndAnUnknownNameIsRefused) {
    // An item with of= goes to the player of that name from an inspect line. Item 5 therefore
    // lands in others, and only item 6 counts as the character's own.
    start("inspect name=路人 sex=2 job=3 level=20 clan=铁血盟\ncarry worn id=5 base=31 index=2 of=路人\n"
          "carry bag id=6 base=40\n");
    ASSERT_EQ(world.items.others.size(), 1u);
    EXPECT_EQ(world.items.items.size(), 1u) << "the other player's items stay off the own lists";
    auto askFor = [&](const std::string& name) {
        // The name is GBK in a 48-byte field after one leading byte. The zero fill ends it, and a
        // longer name would be copied past the body.
        Bytes body(49, 0);
        const Bytes g = devserver::gbkFromUtf8(name);
        std::copy(g.begin(), g.end(), body.begin() + 1);
        return ask(devserver::makeMessage(devserver::kOtherPlayerAskId, body));
    };
    const auto known = askFor("路人");
    ASSERT_EQ(known.size(), 1u);
    const auto b = devserver::messageBody(known[0]);
    // A head of 652 bytes and one item record of 636. The head's last word, at 648, is the number
    // of records.
    ASSERT_EQ(b.size(), 652u + 636u);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(devserver::readLE32(b, 2), 20u);
    EXPECT_EQ(b[6], 2);
    EXPECT_EQ(b[7], 3);
    // The field is zero-padded to 48 bytes; c_str() ends the comparison at the first zero.
    EXPECT_EQ(devserver::utf8FromGbk(b.subspan(120, 48)).c_str(), std::string("路人"));
    EXPECT_EQ(devserver::utf8FromGbk(b.subspan(216, 48)).c_str(), std::string("铁血盟"));
    EXPECT_EQ(devserver::readLE32(b, 648), 1u);
    // Within a record the base is at 8 and the cell index at 14, the same places as in the item
    // lists.
    EXPECT_EQ(devserver::readLE32(b, 652 + 8), 31u);
    EXPECT_EQ(b[652 + 14], 2);
    const auto unknown = askFor("行者");
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_EQ(devserver::messageBody(unknown[0])[0], 1);

    // An inspect line needs a name, of= must name an inspected player, and such a player can have
    // worn items but no bag.
    for (const char* bad : {"inspect sex=1", "carry worn id=1 base=2 of=无名", "inspect name=甲\ncarry bag id=1 base=2 of=甲"}) {
        EXPECT_THROW(devserver::parseWorldScenario(bad), std::invalid_argument) << bad;
    }
}

TEST(ItemScenario, LinesListsAndTheSampleWorld) {
    const auto w = devserver::parseWorldScenario("carry bag id=7 base=40 index=3 count=9\ncarry worn id=8 base=31\n");
    ASSERT_TRUE(w.items.active);
    ASSERT_EQ(w.items.items.size(), 2u);
    EXPECT_EQ(w.items.items[0].count, 9);
    EXPECT_EQ(w.items.items[1].where, devserver::kWornContainer);
    // In turn: an unknown container, a missing id, an index too large for the single byte it has
    // in a message, and a held value other than 0 or 1.
    for (const char* bad : {"carry pocket id=1 base=2", "carry bag base=2", "carry bag id=1 base=2 index=300",
                            "carry bag id=1 base=2 held=2"}) {
        EXPECT_THROW(devserver::parseWorldScenario(bad), std::invalid_argument) << bad;
    }
    // A list: 19 bytes of head and body start, then the records with their places.
    const Bytes list = devserver::makeItemList(3, w.items.items);
    ASSERT_EQ(list.size(), 19u + 2 * 636);
    EXPECT_EQ(list[8], 3);  // a whole list
    EXPECT_EQ(list[9], 3);  // the bag
    EXPECT_EQ(devserver::readLE32(list, 15), 2u);
    // Bytes 12 and 14 of a record are container and index. Both are 3 for this item, so the two
    // checks would not notice them being swapped.
    EXPECT_EQ(list[19 + 12], 3);
    EXPECT_EQ(list[19 + 14], 3);

    const char* src = std::getenv("VOMIRA_SOURCE_DIR");
    // Stops the test before a null pointer would be made into a string below.
    ASSERT_NE(src, nullptr);
    // As the server reads it: the script lines apart, the rest the world scenario.
    const auto scenario =
        devserver::parseAutoPlayScenario(rt::readFileText(std::string(src) + "/assets/creatures/world.txt", 1 << 20));
    const auto& sample = scenario.world;
    size_t worn = 0;
    for (const auto& i : sample.items.items) worn += i.where == devserver::kWornContainer;
    // These totals are tied to assets/creatures/world.txt and have to change with its carry and
    // inspect lines.
    EXPECT_EQ(worn, 5u);
    EXPECT_EQ(sample.items.items.size(), 41u);
    // The town's passer-by and walker, for the window of another player's equipment.
    ASSERT_EQ(sample.items.others.size(), 2u);
    EXPECT_EQ(sample.items.others[0].name, "路人");
    EXPECT_EQ(sample.items.others[0].worn.size(), 6u);
    EXPECT_TRUE(sample.items.others[1].worn.empty());
}

}  // namespace
