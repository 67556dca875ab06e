/*
 * Acts as the other side of a player's trade: a scripted partner that accepts, offers, locks and
 * settles against a wallet kept here. A trade runs from a request or an agreed invitation through
 * offers and locks to a confirmation; the state's mutex guards the steps, and messages go out
 * after it is released. The partner reacts to the player's messages, while ask(), cancel() and
 * breakOff() send to all connections on cue. Completing or cancelling clears the offers but keeps
 * the partner, the wallet and the records.
 */
#include "devserver/TradeService.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include "devserver/GameConnection.h"
#include "devserver/GameServer.h"
#include "devserver/ItemService.h"
#include "devserver/PlayerValues.h"

namespace devserver {

namespace {

constexpr std::size_t kNameWidth = 48;
constexpr std::size_t kItemRecord = 636;
// Stands in the gold field of an item offer, so that adding an item does not replace the gold
// offered before.
constexpr std::uint32_t kGoldUnchanged = 0xFFFFFFFFu;

std::int32_t s32(std::uint32_t v) { return static_cast<std::int32_t>(v); }

std::uint32_t le32(ByteView m, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v |= std::uint32_t{m[at + i]} << (8 * i);
    return v;
}

// The offset counts from the start of the whole message, head included, so the first field is at
// 8.
std::optional<std::uint32_t> field(const ReceivedMessage& m, std::size_t at) {
    if (m.message.size() < at + 4) return std::nullopt;
    return le32(m.message, at);
}

}  // namespace

Bytes makeTradeRequest(std::uint32_t asker, std::uint32_t target) {
    return MessageWriter(0x0401).int32(s32(asker)).int32(s32(target)).byte(0).finish();
}

Bytes makeTradeStart(std::uint32_t asker, std::uint32_t askerLevel, std::uint32_t answer, std::uint32_t answerLevel) {
    return MessageWriter(0x0403).int32(s32(asker)).int32(s32(askerLevel)).int32(s32(answer)).int32(s32(answerLevel)).byte(0).finish();
}

// Without an item the record is 636 zeros, which readTradeOffer() reads as base 0 and the service
// takes as an offer of gold and money.
Bytes makeTradeOffer(std::uint32_t player, std::uint32_t gold, std::uint32_t money, const Bytes& item, std::int32_t count) {
    MessageWriter w(0x0404);
    w.int32(s32(player)).int32(s32(gold)).int32(s32(money));
    if (item.empty()) {
        w.zeros(kItemRecord);
    } else {
        w.bytes(item, kItemRecord);
    }
    return w.int32(count).finish();
}

Bytes makeTradeLock(std::uint32_t player, bool on) {
    return MessageWriter(0x0408).int32(s32(player)).byte(on ? 1 : 0).finish();
}

Bytes makeTradeConfirm(std::uint32_t player, const std::string& name) {
    return MessageWriter(0x0405).int32(s32(player)).text(name, kNameWidth).finish();
}

Bytes makeTradeCancel(std::uint8_t reason, const std::string& name) {
    return MessageWriter(0x0406).byte(reason).text(name, kNameWidth).finish();
}

Bytes makeTradeComplete() { return MessageWriter(0x0407).finish(); }

Bytes makeTradeBreak(std::uint8_t reason) { return MessageWriter(0x040B).byte(reason).text("", kNameWidth).finish(); }

std::optional<TradeOfferSent> readTradeOffer(ByteView message) {
    // With an 8-byte head the smallest message is 8 + 12 + 636 + 4 = 660 bytes; the check covers
    // all the fixed reads below, the last of them at 656 to 659.
    if (message.size() < kMessageHead + 12 + kItemRecord + 4 || messageId(message) != 0x0404) return std::nullopt;
    TradeOfferSent o;
    o.player = le32(message, 8);
    o.gold = le32(message, 12);
    o.money = le32(message, 16);
    o.itemId = le32(message, 20);
    o.itemBase = s32(le32(message, 28));
    o.count = s32(le32(message, 20 + kItemRecord));
    return o;
}

struct TradeService::State {
    GameServer* server = nullptr;
    ItemService* items = nullptr;
    mutable std::mutex mutex;
    TradePartner partner;
    TradeWallet wallet;
    std::vector<std::string> records;
    // The running trade.
    std::uint32_t player = 0;
    bool partnerOffered = false;
    bool playerLocked = false;
    bool partnerLocked = false;
    std::vector<std::uint32_t> offered;  // item ids the player offers
    std::uint32_t gold = 0;
    std::uint32_t money = 0;

    // Clears one trade's progress and leaves player alone, since ask() and the request handler set
    // it before the trade starts. The caller must hold the mutex.
    void reset() {
        partnerOffered = playerLocked = partnerLocked = false;
        offered.clear();
        gold = money = 0;
    }
    void record(std::string line) { records.push_back(std::move(line)); }
    void toAll(ByteView m) const {
        for (auto& c : server->connections()) c.sendMessage(m);
    }
};

TradeService::TradeService(GameServer& server, TradePartner partner, TradeWallet wallet, ItemService* items)
    : state_(std::make_shared<State>()) {
    state_->server = &server;
    state_->items = items;
    state_->partner = std::move(partner);
    state_->wallet = wallet;
    std::weak_ptr<State> weak = state_;
    auto on = [&server, weak](std::uint16_t id, auto body) {
        server.onMessage(id, [weak, body](GameConnection& c, const ReceivedMessage& m) {
            if (auto s = weak.lock()) body(*s, c, m);
        });
    };
    on(0x0401, [](State& s, GameConnection& c, const ReceivedMessage& m) {
        const auto me = field(m, 8), target = field(m, 12);
        if (!me || !target) return;
        std::optional<Bytes> start;
        {
            std::lock_guard lock(s.mutex);
            s.record("request " + std::to_string(*me) + " " + std::to_string(*target));
            s.player = *me;
            if (*target == s.partner.tmpId && s.partner.accepts) {
                s.reset();
                start = makeTradeStart(*me, 70, s.partner.tmpId, s.partner.level);
            }
        }
        c.sendMessage(m.message);
        if (start) c.sendMessage(*start);
    });
    on(0x0402, [](State& s, GameConnection& c, const ReceivedMessage& m) {
        if (m.message.size() < 9) return;
        const bool agree = m.message[8] != 0;
        std::optional<Bytes> start;
        {
            std::lock_guard lock(s.mutex);
            s.record(std::string("agree ") + (agree ? "1" : "0"));
            if (agree) {
                s.reset();
                // The partner is the asker here and the player the one who answers, the reverse of
                // the request above; player comes from an earlier ask() or request.
                start = makeTradeStart(s.partner.tmpId, s.partner.level, s.player, 70);
            }
        }
        if (start) c.sendMessage(*start);
    });
    on(0x0404, [](State& s, GameConnection& c, const ReceivedMessage& m) {
        const auto offer = readTradeOffer(m.message);
        if (!offer) return;
        std::vector<Bytes> partnerOffers;
        {
            std::lock_guard lock(s.mutex);
            s.record("offer gold=" + std::to_string(offer->gold) + " money=" + std::to_string(offer->money) +
                     " item=" + std::to_string(offer->itemId));
            // A positive base makes this an item offer: the id is kept and the gold and money
            // fields are ignored. Otherwise the amounts replace the earlier ones instead of adding
            // to them: gold 50, then gold 80, means 80.
            if (offer->itemBase > 0) {
                s.offered.push_back(offer->itemId);
            } else {
                if (offer->gold != kGoldUnchanged) s.gold = offer->gold;
                s.money = offer->money;
            }
            // The partner answers the first offer of a trade and no later one. Its item and its
            // gold and money go as separate messages, the item with the unchanged marker for gold.
            if (!s.partnerOffered) {
                s.partnerOffered = true;
                const TradePartner& p = s.partner;
                if (p.itemBase > 0) {
                    HeldItem held;
                    held.id = p.itemId;
                    held.base = p.itemBase;
                    partnerOffers.push_back(makeTradeOffer(p.tmpId, kGoldUnchanged, 0, makeItemRecord(held), 1));
                }
                if (p.gold || p.money) partnerOffers.push_back(makeTradeOffer(p.tmpId, p.gold, p.money));
            }
        }
        c.sendMessage(m.message);
        for (const Bytes& b : partnerOffers) c.sendMessage(b);
    });
    on(0x0409, [](State& s, GameConnection& c, const ReceivedMessage& m) {
        const auto id = field(m, 12);
        if (!id) return;
        {
            std::lock_guard lock(s.mutex);
            s.record("withdraw " + std::to_string(*id));
            std::erase(s.offered, *id);
        }
        c.sendMessage(m.message);
    });
    on(0x0408, [](State& s, GameConnection& c, const ReceivedMessage&) {
        std::uint32_t player = 0, partner = 0;
        {
            std::lock_guard lock(s.mutex);
            s.record("lock");
            s.playerLocked = s.partnerLocked = true;
            player = s.player;
            partner = s.partner.tmpId;
        }
        c.sendMessage(makeTradeLock(player, true));
        c.sendMessage(makeTradeLock(partner, true));
    });
    on(0x0405, [](State& s, GameConnection& c, const ReceivedMessage&) {
        std::vector<Bytes> out;
        {
            std::lock_guard lock(s.mutex);
            s.record("confirm");
            // Both locks are needed: without them the record ends with "confirm" and nothing is
            // sent. The reset at the end clears them, so a repeated confirm does not settle again
            // unless a new lock comes first.
            if (!s.playerLocked || !s.partnerLocked) return;
            s.record("complete");
            out.push_back(makeTradeConfirm(s.partner.tmpId, s.partner.name));
            out.push_back(makeTradeComplete());
            if (s.items) {
                // Called with the trade's mutex held, so the item service must not call back into
                // this one. An empty result adds no message.
                for (std::uint32_t id : s.offered)
                    if (auto removal = s.items->remove(id, kBagContainer)) out.push_back(std::move(*removal));
                if (s.partner.itemBase > 0)
                    if (auto update = s.items->give(s.partner.itemBase, 1)) out.push_back(std::move(*update));
            }
            // Works in signed 64 bits so that giving more than is held stops at 0 instead of
            // wrapping: 100 less 30 plus 5 is 75, and 10 less 50 is 0.
            const auto move = [](std::uint32_t have, std::uint32_t give, std::uint32_t take) {
                return static_cast<std::uint32_t>(std::max<std::int64_t>(0, std::int64_t{have} - give + take));
            };
            const std::uint32_t gold = move(s.wallet.gold, s.gold, s.partner.gold);
            const std::uint32_t money = move(s.wallet.money, s.money, s.partner.money);
            // The change is the unsigned difference read as signed: going from 100 to 75 gives
            // -25. It needs the old wallet, so the wallet is replaced after both messages are
            // built.
            out.push_back(makeGold(s32(gold), s32(gold - s.wallet.gold)));
            out.push_back(makeCoins(money, s32(money - s.wallet.money)));
            s.wallet = {gold, money};
            s.reset();
        }
        for (const Bytes& b : out) c.sendMessage(b);
    });
    on(0x0406, [](State& s, GameConnection&, const ReceivedMessage& m) {
        std::lock_guard lock(s.mutex);
        // A message without the reason byte is recorded as -1. Nothing is sent back.
        s.record("cancel " + std::to_string(m.message.size() > 8 ? int(m.message[8]) : -1));
        s.reset();
    });
}

TradeService::~TradeService() = default;

// Remembers the player so that the start message can name it when the client agrees.
void TradeService::ask(std::uint32_t player) {
    std::uint32_t partner = 0;
    {
        std::lock_guard lock(state_->mutex);
        state_->player = player;
        partner = state_->partner.tmpId;
    }
    state_->toAll(makeTradeRequest(partner, player));
}

void TradeService::cancel(std::uint8_t reason) {
    std::string name;
    {
        std::lock_guard lock(state_->mutex);
        state_->reset();
        name = state_->partner.name;
    }
    state_->toAll(makeTradeCancel(reason, name));
}

// Sends the message alone; unlike cancel() it does not reset the running trade.
void TradeService::breakOff(std::uint8_t reason) { state_->toAll(makeTradeBreak(reason)); }

std::vector<std::string> TradeService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

TradeWallet TradeService::wallet() const {
    std::lock_guard lock(state_->mutex);
    return state_->wallet;
}

}  // namespace devserver
