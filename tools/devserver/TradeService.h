// The face-to-face trade (module 4, 0x0401 to 0x040B) on the test game server: a scripted partner
// in sight trades with the connected player. The service reads the client's messages at their
// offsets and writes its answers with its own writers (the client's message classes are not
// used):
//
//   0x0401 (client: me D, target D, type B)  -> echoed; with a target that is the partner and
//                                              accepting set, 0x0403 (asker me, answer partner)
//   0x0402 (client: agree B)                 -> agree: 0x0403 (asker partner, answer me)
//   0x0404 (client: player D, gold D, money D, item 636, count D) -> echoed; the first offer of
//                                              a trade is followed by the partner's own offers
//                                              (its item, then its gold and money)
//   0x0409 (client: player D, item id 8)     -> echoed
//   0x0408 (client)                          -> 0x0408 for the player, then for the partner
//   0x0405 (client: me D, name S48)          -> with both sides locked: 0x0405 from the partner
//                                              and 0x0407; the offered items leave the bag and
//                                              the partner's item comes in (the item service's
//                                              writers), and the wallets change (0x0236 gold,
//                                              0x0258 money)
//   0x0406 (client: reason B, name S48)      -> recorded, the trade forgotten
//   on cue: the partner's request (0x0401), a cancel (0x0406) or a break (0x040B) with a reason
//
// Thread safety: requests are answered on the game server's thread; the other members may be
// called from any thread. The item service (none: no item moves) must outlive the service.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/Frames.h"

namespace devserver {

class GameServer;
class ItemService;

struct TradePartner {
    std::uint32_t tmpId = 3001;
    std::string name = "路人";
    std::uint32_t level = 20;
    // What the partner offers: an item (base 0: none), gold and money (0: none).
    std::uint32_t itemId = 30101;
    std::int32_t itemBase = 12;
    std::uint32_t gold = 300;
    std::uint32_t money = 10;
    // Whether a request to the partner is answered with the start.
    bool accepts = true;
};

struct TradeWallet {
    std::uint32_t gold = 5000;
    std::uint32_t money = 100;
};

// ---- the messages ----
Bytes makeTradeRequest(std::uint32_t asker, std::uint32_t target);
Bytes makeTradeStart(std::uint32_t asker, std::uint32_t askerLevel, std::uint32_t answer, std::uint32_t answerLevel);
// An offer: gold (0xFFFFFFFF: unchanged), money and an item record (empty: no item).
Bytes makeTradeOffer(std::uint32_t player, std::uint32_t gold, std::uint32_t money, const Bytes& item = {},
                     std::int32_t count = 0);
Bytes makeTradeLock(std::uint32_t player, bool on);
Bytes makeTradeConfirm(std::uint32_t player, const std::string& name);
Bytes makeTradeCancel(std::uint8_t reason, const std::string& name);
Bytes makeTradeComplete();
Bytes makeTradeBreak(std::uint8_t reason);

// What the client sent in an offer (0x0404); none for another message or a short one.
struct TradeOfferSent {
    std::uint32_t player = 0;
    std::uint32_t gold = 0;
    std::uint32_t money = 0;
    std::uint32_t itemId = 0;  // the id's low word
    std::int32_t itemBase = 0;
    std::int32_t count = 0;
};
std::optional<TradeOfferSent> readTradeOffer(ByteView message);

class TradeService {
public:
    TradeService(GameServer& server, TradePartner partner = {}, TradeWallet wallet = {}, ItemService* items = nullptr);
    ~TradeService();
    TradeService(const TradeService&) = delete;
    TradeService& operator=(const TradeService&) = delete;

    // The partner asks the player of that temporary id (to every open connection).
    void ask(std::uint32_t player);
    void cancel(std::uint8_t reason);
    void breakOff(std::uint8_t reason);
    // What the client did, one readable line each ("request 100 3001", "offer gold=500 money=20
    // item=0", "withdraw 11", "lock", "confirm", "cancel 1", "agree 1", "complete").
    std::vector<std::string> records() const;
    TradeWallet wallet() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace devserver
