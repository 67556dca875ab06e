// The test server's trade partner: a whole trade from the request to the moves of items and
// wallets, and the partner's own request, cancel and break on cue.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "devserver/Frames.h"
#include "devserver/GameServer.h"
#include "devserver/ItemService.h"
#include "devserver/PlayerValues.h"
#include "devserver/TradeService.h"
#include "tools/devserver/PlainClient.h"

namespace {

using devserver::Bytes;
using namespace std::chrono_literals;

// The player's id in the trade messages; the scripted partner answers as 3001.
constexpr std::uint32_t kMe = 100;

class TradeServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The entry has id 201 and base 3. Offers name the id, while items->count() is asked by
        // base.
        bag.items = {{201, 3, devserver::kBagContainer, 0, 1, true}};
        items = std::make_unique<devserver::ItemService>(server, bag);
        // The wallet starts with 1000 gold and 50 money, the figures from which the totals after
        // the trade are worked out. The partner keeps its default values, which the expected
        // messages spell out.
        trade = std::make_unique<devserver::TradeService>(server, devserver::TradePartner{}, devserver::TradeWallet{1000, 50},
                                                          items.get());
        server.start();
        client = std::make_unique<devserver_test::PlainClient>(server.port());
        ASSERT_TRUE(client->connected());
    }
    void TearDown() override { server.stop(); }

    // Sends a message and collects what comes back (the messages as written).
    std::vector<Bytes> exchange(const Bytes& message) {
        // An empty message sends nothing and only listens, which is how the tests pick up what the
        // partner starts by itself.
        if (!message.empty()) {
            EXPECT_TRUE(client->send(devserver::encodeClientFrame(message)));
        }
        std::vector<Bytes> got;
        // The first read waits up to 1500 ms for the server to react, and later ones 150 ms for
        // stragglers. An exchange that expects no answer therefore takes the full first wait.
        for (auto w = std::chrono::milliseconds(1500);; w = 150ms) {
            const Bytes b = client->readSome(w);
            if (b.empty()) return got;
            pending.insert(pending.end(), b.begin(), b.end());
            auto r = devserver::decodeServerFrames(pending);
            // A read can end in the middle of a frame. Only the decoded bytes are dropped; the
            // rest stays in pending for the next read, which may belong to a later exchange.
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(r.consumed));
            for (auto& m : r.messages) {
                // Cuts the message to the length in its first four bytes plus the prefix, so bytes
                // carried after it do not spoil comparisons with freshly made messages. The
                // minimum keeps the cut inside the buffer if the stated length is too large.
                const size_t n = std::min<size_t>(m.size(), devserver::readLE32(m, 0) + devserver::kHeadPrefix);
                got.emplace_back(m.begin(), m.begin() + static_cast<std::ptrdiff_t>(n));
            }
        }
    }
    static std::vector<std::uint16_t> ids(const std::vector<Bytes>& ms) {
        std::vector<std::uint16_t> out;
        for (const auto& m : ms) out.push_back(devserver::messageId(m));
        return out;
    }
    // An offer of an item alone: the gold field is filled with 0xFFFFFFFF and money is 0. The
    // partner's item offer carries the same gold value.
    static Bytes itemOffer(std::uint32_t id, std::int32_t base) {
        devserver::HeldItem held;
        held.id = id;
        held.base = base;
        return devserver::makeTradeOffer(kMe, 0xFFFFFFFFu, 0, devserver::makeItemRecord(held), 1);
    }

    devserver::GameServer server;
    devserver::ItemScript bag;
    // trade is given a bare pointer to this service, so items is declared first and outlives it
    // when the members are destroyed in reverse order.
    std::unique_ptr<devserver::ItemService> items;
    std::unique_ptr<devserver::TradeService> trade;
    std::unique_ptr<devserver_test::PlainClient> client;
    Bytes pending;
};

TEST_F(TradeServiceTest, AWholeTradeMovesTheItemsAndTheWallets) {
    const Bytes request = devserver::makeTradeRequest(kMe, 3001);
    auto got = exchange(request);
    ASSERT_EQ(ids(got), (std::vector<std::uint16_t>{0x0401, 0x0403}));
    EXPECT_EQ(got[0], request) << "the echo";
    EXPECT_EQ(got[1], devserver::makeTradeStart(kMe, 70, 3001, 20));

    // The first offer brings the partner's item and amounts.
    got = exchange(itemOffer(201, 3));
    // One offer from the player brings three back: the player's own, then the partner's item, then
    // the partner's amounts in a message of their own.
    ASSERT_EQ(ids(got), (std::vector<std::uint16_t>{0x0404, 0x0404, 0x0404}));
    const auto partnerItem = devserver::readTradeOffer(got[1]);
    ASSERT_TRUE(partnerItem);
    EXPECT_EQ(partnerItem->player, 3001u);
    EXPECT_EQ(partnerItem->itemId, 30101u);
    EXPECT_EQ(partnerItem->gold, 0xFFFFFFFFu);
    const auto amounts = devserver::readTradeOffer(got[2]);
    EXPECT_EQ(amounts->gold, 300u);
    EXPECT_EQ(amounts->money, 10u);
    // These are the amounts that count for the player at the end: 500 gold and 20 money.
    got = exchange(devserver::makeTradeOffer(kMe, 500, 20));
    EXPECT_EQ(ids(got), std::vector<std::uint16_t>{0x0404}) << "later offers are only echoed";

    // Confirming before the locks does nothing.
    EXPECT_TRUE(exchange(devserver::makeTradeConfirm(kMe, "勇者")).empty());
    got = exchange(devserver::MessageWriter(0x0408).int32(0).byte(0).finish());
    // The partner locks as soon as the player does, so one message from the player settles both
    // sides.
    EXPECT_EQ(got, (std::vector<Bytes>{devserver::makeTradeLock(kMe, true), devserver::makeTradeLock(3001, true)}));
    got = exchange(devserver::makeTradeConfirm(kMe, "勇者"));
    // The order is part of the check: the partner's confirm comes first, and the gold and coins
    // messages come last.
    ASSERT_EQ(ids(got), (std::vector<std::uint16_t>{0x0405, 0x0407, 0x0301, 0x0302, 0x0236, 0x0258}));
    EXPECT_EQ(got[0], devserver::makeTradeConfirm(3001, "路人"));
    // 1000 - 500 given + 300 received = 800, a change of -200.
    EXPECT_EQ(got[4], devserver::makeGold(800, -200));
    // 50 - 20 given + 10 received = 40, a change of -10.
    EXPECT_EQ(got[5], devserver::makeCoins(40, -10));
    // The player's item of base 3 has left the bag and the partner's, of base 12, has come in.
    EXPECT_EQ(items->count(3), 0);
    EXPECT_EQ(items->count(12), 1);
    EXPECT_EQ(trade->wallet().gold, 800u);
    // 4294967295 is the 0xFFFFFFFF of the item offer, recorded as it came; the final 800 gold
    // shows it was not taken as an amount.
    EXPECT_EQ(trade->records(), (std::vector<std::string>{"request 100 3001", "offer gold=4294967295 money=0 item=201",
                                                          "offer gold=500 money=20 item=0", "confirm", "lock", "confirm",
                                                          "complete"}));
}

TEST_F(TradeServiceTest, ThePartnerAsksCancelsAndBreaksOnCue) {
    // The client can be connected before the server has taken the connection. Without this wait,
    // ask() could run while there is nobody to send the request to.
    exchange({});  // the connection is taken
    trade->ask(kMe);
    EXPECT_EQ(exchange({}), std::vector<Bytes>{devserver::makeTradeRequest(3001, kMe)});
    auto got = exchange(devserver::MessageWriter(0x0402).byte(1).finish());
    // The asking side's pair comes first, so 3001 and 20 now stand before kMe and 70, the reverse
    // of the trade the player asked for.
    EXPECT_EQ(got, std::vector<Bytes>{devserver::makeTradeStart(3001, 20, kMe, 70)});
    EXPECT_TRUE(exchange(devserver::MessageWriter(0x0402).byte(0).finish()).empty()) << "a refusal starts nothing";
    // A withdrawal is echoed.
    const Bytes withdraw = devserver::MessageWriter(0x0409).int32(int32_t(kMe)).int32(201).int32(0).finish();
    EXPECT_EQ(exchange(withdraw), std::vector<Bytes>{withdraw});
    trade->cancel(3);
    EXPECT_EQ(exchange({}), std::vector<Bytes>{devserver::makeTradeCancel(3, "路人")});
    trade->breakOff(2);
    EXPECT_EQ(exchange({}), std::vector<Bytes>{devserver::makeTradeBreak(2)});
    // Only the record of the player's own cancel is checked; the exchange also gives the server
    // time to write it.
    exchange(devserver::makeTradeCancel(1, "勇者"));
    EXPECT_EQ(trade->records().back(), "cancel 1");
}

}  // namespace
