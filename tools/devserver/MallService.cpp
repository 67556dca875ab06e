/*
 * Plays the server side of the mall. parseMall() turns source text into a wallet and entries, and
 * the constructor stores them in a State that the two message handlers reach. State records a
 * request, works out its answers under one mutex and returns them as finished messages, which the
 * handler then sends. There is one wallet per service, so purchases from different connections
 * draw on the same amounts. The make and read functions keep no state and work without a service.
 */
#include "devserver/MallService.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "devserver/GameConnection.h"
#include "devserver/GameServer.h"
#include "devserver/ItemService.h"
#include "devserver/PlayerValues.h"
#include "devserver/ReceivedMessage.h"
#include "devserver/ScenarioLine.h"

namespace devserver {

namespace {

// The body is item (4), count (4), type (1) and cost (1), the 10 bytes readMallBuy() takes.
constexpr std::size_t kBuyLength = kMessageHead + 10;
constexpr std::size_t kRecommandWidth = 253;

// The amounts in force when a source has no wallet line; a wallet line replaces just the keys it
// names.
MallWallet demoWallet() {
    MallWallet w;
    w.gold = 15800;
    w.money = 120;
    w.bindMoney = 30;
    w.bindGold = 2600;
    return w;
}

// The value is checked as a signed 64-bit number before it is narrowed, so -1 or 4294967296 fails
// the line instead of turning into 4294967295 or 0.
std::uint32_t unsignedValue(const ScenarioLine& line, const char* key, std::int64_t fallback, bool required = false) {
    const std::int64_t v = line.num(key, fallback, required);
    if (v < 0 || v > std::numeric_limits<std::uint32_t>::max()) line.fail(std::string("out of range: ") + key);
    return static_cast<std::uint32_t>(v);
}

}  // namespace

// Returns a reference so that buy() can subtract in place. A number other than 1 to 3 means bound
// gold; parseMall() lets through 1 to 4 only.
std::uint32_t& MallWallet::of(std::uint8_t cost) {
    switch (cost) {
        case 1: return gold;
        case 2: return money;
        case 3: return bindMoney;
        default: return bindGold;
    }
}

MallSource parseMall(std::string_view text) {
    MallSource source;
    source.wallet = demoWallet();
    std::istringstream in{std::string(text)};
    for (std::string raw; std::getline(in, raw);) {
        // getline() leaves the carriage return of a CRLF ending on the line. Without this a blank
        // line would hold one character, fail the blank test below and be parsed.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const auto first = raw.find_first_not_of(" \t");
        if (first == std::string::npos || raw[first] == '#') continue;
        const ScenarioLine line = ScenarioLine::split("mall", raw);
        if (line.verb == "wallet") {
            MallWallet& w = source.wallet;
            w.gold = unsignedValue(line, "gold", w.gold);
            w.money = unsignedValue(line, "money", w.money);
            w.bindMoney = unsignedValue(line, "bindmoney", w.bindMoney);
            w.bindGold = unsignedValue(line, "bindgold", w.bindGold);
        } else if (line.verb == "entry") {
            MallEntry e;
            e.item = unsignedValue(line, "item", 0, true);
            e.price = unsignedValue(line, "price", 0, true);
            const std::int64_t type = line.num("type", 1);
            const std::int64_t cost = line.num("cost", 1);
            // Both ranges are checked before the casts to a byte, where a type of 256 would become
            // 0.
            if (type < 0 || type > 255) line.fail("out of range: type");
            if (cost < 1 || cost > 4) line.fail("out of range: cost");
            e.type = static_cast<std::uint8_t>(type);
            e.cost = static_cast<std::uint8_t>(cost);
            // A minimum of 0 is accepted here; buy() counts it as one piece.
            const std::int64_t min = line.num("min", 1);
            if (min < 0 || min > std::numeric_limits<std::int32_t>::max()) line.fail("out of range: min");
            e.minCount = static_cast<std::int32_t>(min);
            e.bind = line.num("bind", 0) != 0;
            source.entries.push_back(e);
        } else {
            line.fail("unknown line");
        }
    }
    return source;
}

// The fields must add up to kMallEntryBytes: 28 bytes up to and including minCount, 253 of text
// sent as zeros and 2 flags make 283.
Bytes makeMallEntry(const MallEntry& e) {
    return MessageWriter()
        .int32(static_cast<std::int32_t>(e.item))
        .byte(e.bind ? 1 : 0)
        .int32(static_cast<std::int32_t>(e.price))
        .int32(0)  // discount price
        .byte(0)
        .int32(0)
        .int32(0)  // keep time
        .byte(e.type)
        .byte(e.cost)
        .int32(e.minCount)
        .zeros(kRecommandWidth)
        .byte(0)
        .byte(0)
        .finish();
}

// Writes the claimed count unchecked, ahead of the entries really given. makeMallCatalogue()
// passes the true size, so both kinds of catalogue share this layout.
Bytes makeShortMallCatalogue(const std::vector<MallEntry>& entries, std::int32_t claimed) {
    MessageWriter w(kMallCatalogueId);
    w.int32(claimed);
    for (const MallEntry& e : entries) w.raw(makeMallEntry(e));
    return w.finish();
}

Bytes makeMallCatalogue(const std::vector<MallEntry>& entries) {
    return makeShortMallCatalogue(entries, static_cast<std::int32_t>(entries.size()));
}

Bytes makeMallResult(std::uint8_t action, std::uint8_t code) {
    return MessageWriter(kMallResultId).byte(action).byte(code).finish();
}

// The exact length is tested before any field is read, so the reads below cannot run past the
// message.
std::optional<MallBuy> readMallBuy(ByteView message) {
    if (messageId(message) != kMallBuyId || message.size() != kBuyLength) return std::nullopt;
    MessageReader r("mall purchase", message, kBuyLength);
    MallBuy b;
    b.item = r.dword();
    b.count = r.int32();
    b.type = r.byte();
    b.cost = r.byte();
    return b;
}

// Every member is guarded by the mutex. The request functions take it themselves, and record()
// expects it to be held already.
struct MallService::State {
    mutable std::mutex mutex;
    MallSource source;
    ItemService* items = nullptr;
    std::vector<std::string> records;
    std::function<void(const std::string&)> observer;

    // Keeps a record; holds the lock.
    void record(std::string line) {
        // The observer runs before the line is stored and with the mutex held. The mutex is not
        // recursive, so an observer must not call entries(), records() or another member that
        // locks it.
        if (observer) observer(line);
        records.push_back(std::move(line));
    }

    Bytes catalogue() {
        std::lock_guard lock(mutex);
        record("catalogue");
        return makeMallCatalogue(source.entries);
    }

    // The request is recorded before it is checked, so refused purchases appear in the records
    // too. The lock is kept from the price check to the last message, so no other purchase can
    // spend the same money in between.
    std::vector<Bytes> buy(const MallBuy& b) {
        std::lock_guard lock(mutex);
        record("buy item=" + std::to_string(b.item) + " count=" + std::to_string(b.count) +
               " type=" + std::to_string(b.type) + " cost=" + std::to_string(b.cost));
        // Item, type and cost must all agree, so one item may be listed once per currency; among
        // identical entries the first one sets the price.
        const auto it = std::find_if(source.entries.begin(), source.entries.end(), [&](const MallEntry& e) {
            return e.item == b.item && e.type == b.type && e.cost == b.cost;
        });
        if (it == source.entries.end() || b.count < 1) return {makeMallResult(kMallAction, kMallNoEntry)};
        // The product is taken in 64 bits: 2 at 3000000000 is 6000000000, which 32 bits would wrap
        // to 1705032704. The count is at least 1 here, so its cast to unsigned keeps the value.
        const std::uint64_t price = std::uint64_t{it->price} * static_cast<std::uint64_t>(b.count);
        std::uint32_t& purse = source.wallet.of(b.cost);
        if (price > purse) return {makeMallResult(kMallAction, kMallTooPoor)};
        // The price is no more than the purse, so it fits 32 bits and the subtraction cannot go
        // below zero.
        purse -= static_cast<std::uint32_t>(price);
        // The change is sent as a negative number, capped at the largest signed 32-bit value. With
        // 15800 gold, 3 at 200 leave 15200 and a change of -600.
        const auto changed = -static_cast<std::int32_t>(std::min<std::uint64_t>(price, std::numeric_limits<std::int32_t>::max()));
        std::vector<Bytes> out;
        switch (b.cost) {
            case 1: out.push_back(makeGold(static_cast<std::int32_t>(purse), changed)); break;
            case 2: out.push_back(makeCoins(purse, changed)); break;
            case 3: out.push_back(makeBindCoins(purse, changed)); break;
            default: out.push_back(makeBindGold(purse, changed)); break;
        }
        if (items) {
            // A count of 3 of an entry with minCount 10 gives 30 pieces. The product is formed in
            // 64 bits and capped before it is narrowed for the item service.
            const std::int64_t pieces = std::int64_t{b.count} * std::max(1, it->minCount);
            if (auto update = items->give(static_cast<std::int32_t>(it->item),
                                          static_cast<std::int32_t>(std::min<std::int64_t>(pieces, std::numeric_limits<std::int32_t>::max()))))
                out.push_back(std::move(*update));
        }
        // The result goes last, after the new amount and any bag update.
        out.push_back(makeMallResult(kMallAction, 0));
        return out;
    }
};

MallService::MallService(GameServer& server, MallSource source, ItemService* items)
    : state_(std::make_shared<State>()), server_(server) {
    state_->source = std::move(source);
    state_->items = items;
    // The handlers hold a weak pointer, so one that runs after the service is gone finds nothing
    // and sends nothing. While a handler runs, its locked pointer keeps the State alive.
    std::weak_ptr<State> weak = state_;
    server.onMessage(kMallCatalogueRequestId, [weak](GameConnection& c, const ReceivedMessage&) {
        if (auto s = weak.lock()) c.sendMessage(s->catalogue());
    });
    server.onMessage(kMallBuyId, [weak](GameConnection& c, const ReceivedMessage& m) {
        auto s = weak.lock();
        const auto b = readMallBuy(m.message);
        // A purchase of the wrong length gets neither an answer nor a record.
        if (!s || !b) return;
        for (const Bytes& answer : s->buy(*b)) c.sendMessage(answer);
    });
}

// Uses the server reference, so the server must still exist at this point.
MallService::~MallService() {
    server_.onMessage(kMallCatalogueRequestId, nullptr);
    server_.onMessage(kMallBuyId, nullptr);
}

std::vector<MallEntry> MallService::entries() const {
    std::lock_guard lock(state_->mutex);
    return state_->source.entries;
}

MallWallet MallService::wallet() const {
    std::lock_guard lock(state_->mutex);
    return state_->source.wallet;
}

// The message is built under the lock, from the entries just stored, but sent after the lock is
// released, so sending does not hold up requests on the mutex.
void MallService::setEntries(std::vector<MallEntry> entries, bool send) {
    Bytes catalogue;
    {
        std::lock_guard lock(state_->mutex);
        state_->source.entries = std::move(entries);
        catalogue = makeMallCatalogue(state_->source.entries);
    }
    if (send) push(catalogue);
}

std::vector<std::string> MallService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

void MallService::onRecord(std::function<void(const std::string&)> observer) {
    std::lock_guard lock(state_->mutex);
    state_->observer = std::move(observer);
}

// Touches no State and takes no lock; it passes the bytes on as given, without checking that they
// form a mall message.
void MallService::push(ByteView message) {
    for (GameConnection& c : server_.connections())
        if (c.isOpen()) c.sendMessage(message);
}

}  // namespace devserver
