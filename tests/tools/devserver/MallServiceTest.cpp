// The test server's mall over a plain client: the source lines, the list's layout, and the
// purchases priced from its own list against its wallet.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "devserver/GameServer.h"
#include "devserver/ItemService.h"
#include "devserver/MallService.h"
#include "tools/devserver/PlainClient.h"

using devserver::Bytes;

namespace {

// A body of 10 bytes: item and count as 32-bit words, then category and currency. The count is
// signed but travels as its bit pattern.
Bytes buyRequest(std::uint32_t item, std::int32_t count, std::uint8_t type, std::uint8_t cost) {
    Bytes body;
    devserver::appendLE32(body, item);
    devserver::appendLE32(body, static_cast<std::uint32_t>(count));
    body.push_back(type);
    body.push_back(cost);
    return devserver::makeMessage(devserver::kMallBuyId, body);
}

TEST(MallSource, LinesAreReadAndBadOnesNamed) {
    // Comments and empty lines are skipped, and wallet fields that are not given keep their
    // defaults.
    const auto s = devserver::parseMall("# a mall\n\nwallet gold=10 money=20\nentry item=7 price=3 type=2 cost=4 min=5 bind=1\n");
    EXPECT_EQ(s.wallet.gold, 10u);
    EXPECT_EQ(s.wallet.money, 20u);
    EXPECT_EQ(s.wallet.bindGold, 2600u) << "the demo character's, when not given";
    ASSERT_EQ(s.entries.size(), 1u);
    EXPECT_EQ(s.entries[0].item, 7u);
    EXPECT_EQ(s.entries[0].minCount, 5);
    EXPECT_TRUE(s.entries[0].bind);
    // In turn: no item, a currency out of range, a negative item, an unknown line word, and a
    // value that is not a number.
    for (const char* bad : {"entry price=1", "entry item=1 price=1 cost=5", "entry item=-1 price=1", "shelf item=1",
                            "wallet gold=x"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(devserver::parseMall(bad), std::invalid_argument);
    }
    EXPECT_EQ(devserver::makeMallEntry({}).size(), devserver::kMallEntryBytes);
    EXPECT_EQ(devserver::makeMallCatalogue({{}, {}}).size(), 12 + 2 * devserver::kMallEntryBytes);
    // One byte short of the 10 that a purchase has: the reader returns nothing and does not throw.
    EXPECT_FALSE(devserver::readMallBuy(devserver::makeMessage(devserver::kMallBuyId, Bytes(9))));
}

TEST(MallServiceTest, PurchasesArePricedFromTheListAgainstTheWallet) {
    devserver::GameServer server;
    devserver::ItemScript bag;
    // The bag is active but empty, so the count checked at the end comes from purchases alone.
    bag.active = true;
    devserver::ItemService items(server, bag);
    // The mall hands its goods to the item service through this pointer. It is declared last and
    // so destroyed before the services it uses.
    devserver::MallService mall(server,
                                devserver::parseMall("wallet gold=1000 money=5 bindmoney=0 bindgold=0\n"
                                                     "entry item=7 price=300 type=1 cost=1 min=2\n"
                                                     "entry item=8 price=6 type=2 cost=2\n"),
                                &items);
    server.start();
    devserver_test::PlainClient client(server.port());
    ASSERT_TRUE(client.connected());
    Bytes pending;
    const auto list = devserver_test::askMessages(client, pending, devserver::makeMessage(devserver::kMallCatalogueRequestId));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(devserver::messageId(list[0]), devserver::kMallCatalogueId);

    struct Case {
        const char* what;
        Bytes request;
        std::vector<std::uint16_t> ids;
        std::uint8_t code;
    };
    // The cases share one wallet, so their order matters. Three at 300 take 900 of the 1000 gold;
    // the 100 left do not pay for one more. The huge count costs 644245094100, which cut to a
    // signed 32-bit number would be -300 and look affordable.
    const Case cases[] = {
        {"three of 300 gold", buyRequest(7, 3, 1, 1), {0x0236, devserver::kItemUpdateId, devserver::kMallResultId}, 0},
        {"too little gold left", buyRequest(7, 1, 1, 1), {devserver::kMallResultId}, devserver::kMallTooPoor},
        {"6 money of 5", buyRequest(8, 1, 2, 2), {devserver::kMallResultId}, devserver::kMallTooPoor},
        {"another category", buyRequest(8, 1, 1, 2), {devserver::kMallResultId}, devserver::kMallNoEntry},
        {"a count of 0", buyRequest(7, 0, 1, 1), {devserver::kMallResultId}, devserver::kMallNoEntry},
        {"a huge count", buyRequest(7, 0x7FFFFFFF, 1, 1), {devserver::kMallResultId}, devserver::kMallTooPoor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto answers = devserver_test::askMessages(client, pending, c.request);
        std::vector<std::uint16_t> ids;
        for (const auto& a : answers) ids.push_back(devserver::messageId(a));
        EXPECT_EQ(ids, c.ids);
        ASSERT_FALSE(answers.empty());
        // The result is the last message in every case; a successful purchase sends the wallet and
        // item updates before it.
        const auto result = devserver::messageBody(answers.back());
        ASSERT_GE(result.size(), 2u);  // padded to a multiple of 8
        EXPECT_EQ(result[0], devserver::kMallAction);
        EXPECT_EQ(result[1], c.code);
    }
    // 1000 - 900: none of the refused purchases took anything.
    EXPECT_EQ(mall.wallet().gold, 100u);
    // min=2 makes a unit two pieces, so a count of 3 delivers 6 while the price is taken three
    // times.
    EXPECT_EQ(items.count(7), 6) << "three units of two pieces";
    EXPECT_EQ(mall.records().front(), "catalogue");
    EXPECT_EQ(mall.records().at(1), "buy item=7 count=3 type=1 cost=1");
}

}  // namespace
