/*
 * Plays the server side of a consignment market. parseMarket() reads the gold, the sale durations
 * and the offers; the constructor puts them in a State that five message handlers reach through
 * weak pointers. A handler decodes its request, State records and carries it out under one mutex,
 * and the handler sends whatever messages come back. Other sellers' offers and the player's own
 * share one list, told apart by the own flag: searches and purchases see the former, take-backs
 * the latter. Offers, gold and the last search filter are shared by all connections of the server.
 */
#include "devserver/MarketService.h"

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

constexpr std::size_t kNameWidth = 48;
// These lengths are exact: a read function turns away a message that is shorter or longer. The
// sale is read only in part, its first 24 body bytes out of 282.
constexpr std::size_t kSearchLength = kMessageHead + 129;
constexpr std::size_t kPageLength = kMessageHead + 5;
constexpr std::size_t kSellLength = kMessageHead + 282;
constexpr std::size_t kBuyLength = kMessageHead + 13;
constexpr std::size_t kTakeBackLength = kMessageHead + 5;

// Narrows to 32 bits only after the range check, so a negative or oversized number fails the line
// rather than wrapping to another valid-looking value.
std::uint32_t unsignedValue(const ScenarioLine& line, const char* key, std::int64_t fallback, bool required = false) {
    const std::int64_t v = line.num(key, fallback, required);
    if (v < 0 || v > std::numeric_limits<std::uint32_t>::max()) line.fail(std::string("out of range: ") + key);
    return static_cast<std::uint32_t>(v);
}

// Both bounds are inclusive, so a low bound equal to the high one selects exactly that value.
bool within(std::uint32_t v, std::uint32_t low, std::uint32_t high) { return v >= low && v <= high; }

}  // namespace

// Reads line by line and builds the source as it goes. Wallet lines overwrite the gold, while
// duration and offer lines add up in the order they are written, which is also the order pages
// show the offers in.
MarketSource parseMarket(std::string_view text) {
    MarketSource source;
    std::istringstream in{std::string(text)};
    for (std::string raw; std::getline(in, raw);) {
        // Drops the carriage return of a CRLF ending, which would otherwise stay attached to the
        // end of the line.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const auto first = raw.find_first_not_of(" \t");
        if (first == std::string::npos || raw[first] == '#') continue;
        const ScenarioLine line = ScenarioLine::split("market", raw);
        if (line.verb == "wallet") {
            source.gold = unsignedValue(line, "gold", source.gold);
        } else if (line.verb == "duration") {
            // The fee is what sell() charges for this duration; both keys are required.
            source.durations.push_back({unsignedValue(line, "hours", 0, true), unsignedValue(line, "fee", 0, true)});
        } else if (line.verb == "offer") {
            MarketOffer o;
            o.index = unsignedValue(line, "index", 0, true);
            o.base = static_cast<std::int32_t>(unsignedValue(line, "base", 0, true));
            // A count below 1 fails the line, so a parsed offer holds at least one piece.
            const std::int64_t count = line.num("count", 1);
            if (count < 1 || count > std::numeric_limits<std::int32_t>::max()) line.fail("out of range: count");
            o.count = static_cast<std::int32_t>(count);
            o.price = unsignedValue(line, "price", 0, true);
            o.commission = unsignedValue(line, "commission", 0);
            // The time left is in seconds; the default of 86400 is 24 hours, the same unit sell()
            // gets from hours times 3600.
            o.left = unsignedValue(line, "left", 86400);
            const std::int64_t type = line.num("type", 0);
            // The type travels as a 16-bit word, so it is checked before the cast; 65536 would
            // otherwise become 0, the value a search filter uses for any type.
            if (type < 0 || type > 0xFFFF) line.fail("out of range: type");
            o.type = static_cast<std::uint16_t>(type);
            o.wear = unsignedValue(line, "wear", 0);
            o.rebirth = unsignedValue(line, "rebirth", 0);
            o.name = line.text_("name");
            o.own = line.num("own", 0) != 0;
            // Purchases and take-backs find an offer by its index alone within their group, so a
            // repeated index is refused here. The scan covers the offers read so far, which makes
            // the later line the one that fails.
            const bool taken = std::any_of(source.offers.begin(), source.offers.end(),
                                           [&](const MarketOffer& x) { return x.index == o.index; });
            if (taken) line.fail("index listed twice");
            source.offers.push_back(std::move(o));
        } else {
            line.fail("unknown line");
        }
    }
    return source;
}

// Wraps the offer's goods in an item record, using the offer's index as the item id, and repeats
// the index after it. Fields the offer has no value for are written as zeros so that the following
// ones keep their place.
Bytes makeConsignOffer(const MarketOffer& o) {
    HeldItem item;
    item.id = o.index;
    item.base = o.base;
    item.count = o.count;
    item.where = 0;
    return MessageWriter()
        .raw(makeItemRecord(item))
        .int32(static_cast<std::int32_t>(o.index))
        .byte(0)  // consignment kind
        .text(o.name, kNameWidth)
        .word(o.type)
        .int32(static_cast<std::int32_t>(o.wear))
        .int32(static_cast<std::int32_t>(o.rebirth))
        .byte(0)   // rarity
        .int32(0)  // level
        .int32(static_cast<std::int32_t>(o.price))
        .int32(static_cast<std::int32_t>(o.commission))
        .zeros(16)  // the sale's and the purchase's ids
        .int32(static_cast<std::int32_t>(o.left))
        .zeros(kConsignOfferBytes - 732)
        .finish();
}

// The count written is the claimed one, whatever the number of offers that follow. The total is
// the size of the whole result, not of this page.
Bytes makeShortConsignList(std::int32_t total, std::int32_t page, std::uint8_t type,
                           const std::vector<MarketOffer>& offers, std::int32_t claimed) {
    MessageWriter w(kConsignListId);
    w.int32(total).int32(page).byte(type).int32(claimed);
    for (const MarketOffer& o : offers) w.raw(makeConsignOffer(o));
    return w.finish();
}

// The claimed count here is the number of offers really carried.
Bytes makeConsignList(std::int32_t total, std::int32_t page, std::uint8_t type, const std::vector<MarketOffer>& offers) {
    return makeShortConsignList(total, page, type, offers, static_cast<std::int32_t>(offers.size()));
}

// Yields nothing for another id or length. The fields must be read in this order, and the skipped
// bytes keep the later ones aligned.
std::optional<MarketSearch> readConsignSearch(ByteView message) {
    if (messageId(message) != kConsignSearchId || message.size() != kSearchLength) return std::nullopt;
    MessageReader r("market search", message, kSearchLength);
    MarketSearch s;
    s.name = r.text(kNameWidth);
    s.type = r.word();
    r.skip(2);
    s.searchType = r.byte();
    s.minWear = r.dword();
    s.maxWear = r.dword();
    s.minRebirth = r.dword();
    s.maxRebirth = r.dword();
    r.skip(4);
    s.blur = r.byte();
    return s;
}

// Only the form is checked here; whether the page and type exist is decided by turn() and page().
std::optional<MarketPage> readConsignPage(ByteView message) {
    if (messageId(message) != kConsignPageId || message.size() != kPageLength) return std::nullopt;
    MessageReader r("market page", message, kPageLength);
    MarketPage p;
    p.page = r.int32();
    p.type = r.byte();
    return p;
}

// The gold and commission the client names are kept for the record; buy() charges the offer's own
// figures.
std::optional<MarketBuy> readConsignBuy(ByteView message) {
    if (messageId(message) != kConsignBuyId || message.size() != kBuyLength) return std::nullopt;
    MessageReader r("market purchase", message, kBuyLength);
    MarketBuy b;
    b.index = r.dword();
    b.gold = r.dword();
    b.commission = r.dword();
    b.kind = r.byte();
    return b;
}

// Reads six 32-bit fields and leaves the rest of the body unread. The item id comes in two halves,
// low half first.
std::optional<MarketSell> readConsignSell(ByteView message) {
    if (messageId(message) != kConsignSellId || message.size() != kSellLength) return std::nullopt;
    MessageReader r("market sale", message, kSellLength);
    MarketSell s;
    s.idLow = r.dword();
    s.idHigh = r.dword();
    s.count = r.dword();
    s.minutes = r.dword();
    s.price = r.dword();
    s.cost = r.dword();
    return s;
}

std::optional<MarketTakeBack> readConsignTakeBack(ByteView message) {
    if (messageId(message) != kConsignTakeBackId || message.size() != kTakeBackLength) return std::nullopt;
    MessageReader r("market take-back", message, kTakeBackLength);
    MarketTakeBack t;
    t.index = r.dword();
    t.type = r.byte();
    return t;
}

// One mutex guards every member. Functions called by the handlers lock it; record(), matches(),
// page() and nextIndex() expect it to be held and must not lock it again.
struct MarketService::State {
    mutable std::mutex mutex;
    MarketSource source;
    ItemService* items = nullptr;
    // The filter of the last search (every offer before the first).
    MarketSearch filter{"", 0, 1, 0, std::numeric_limits<std::uint32_t>::max(), 0,
                        std::numeric_limits<std::uint32_t>::max(), 1};
    std::vector<std::string> records;
    std::function<void(const std::string&)> observer;

    // Keeps a record; holds the lock.
    void record(std::string line) {
        // Runs the observer under the lock and before the line is stored, so an observer must not
        // call a member of the service that locks, such as records() or offers().
        if (observer) observer(line);
        records.push_back(std::move(line));
    }
    // Own offers are never matched. Type 0 stands for any type, the wear and rebirth ranges
    // include their ends, and an empty name matches everything. The name is compared as a plain
    // byte substring, so upper and lower case differ. The filter's searchType and blur play no
    // part.
    bool matches(const MarketOffer& o) const {
        if (o.own) return false;
        if (filter.type != 0 && o.type != filter.type) return false;
        if (!within(o.wear, filter.minWear, filter.maxWear) || !within(o.rebirth, filter.minRebirth, filter.maxRebirth))
            return false;
        return filter.name.empty() || o.name.find(filter.name) != std::string::npos;
    }
    // Page `page` (from 0) of the market's matches (type 0) or the own offers (type 1); none
    // for a page outside them (page 0 of nothing is an empty list).
    std::optional<Bytes> page(std::int32_t page, std::uint8_t type) const {
        std::vector<MarketOffer> all;
        // Own offers are listed without the filter; the market's go through matches().
        for (const MarketOffer& o : source.offers)
            if (type == 1 ? o.own : matches(o)) all.push_back(o);
        const auto total = static_cast<std::int32_t>(all.size());
        // Rounds up: if a page held 10 offers, 21 offers would give (21 + 9) / 10 = 3 pages,
        // numbered 0 to 2. The last would run from 20 to the clamped end 21 and show one offer.
        const std::int32_t pages = (total + kConsignPageSize - 1) / kConsignPageSize;
        // Page 0 is let through even when there are no pages, which gives the empty list. This
        // test also keeps the page + 1 below from overflowing.
        if (page < 0 || (page > 0 && page >= pages)) return std::nullopt;
        const auto from = all.begin() + std::min<std::ptrdiff_t>(std::ptrdiff_t{page} * kConsignPageSize, total);
        const auto to = all.begin() + std::min<std::ptrdiff_t>(std::ptrdiff_t{page + 1} * kConsignPageSize, total);
        return makeConsignList(total, page, type, std::vector<MarketOffer>(from, to));
    }
    // One above the highest index listed: 8 after 3 and 7, and 1 when the list is empty. The
    // number of a removed offer can therefore come back if it was the highest.
    std::uint32_t nextIndex() const {
        std::uint32_t next = 0;
        for (const MarketOffer& o : source.offers) next = std::max(next, o.index);
        return next + 1;
    }

    std::optional<Bytes> search(const MarketSearch& s) {
        std::lock_guard lock(mutex);
        record("search type=" + std::to_string(s.type) + " wear=" + std::to_string(s.minWear) + "-" +
               std::to_string(s.maxWear) + " rebirth=" + std::to_string(s.minRebirth) + "-" +
               std::to_string(s.maxRebirth) + " kind=" + std::to_string(s.searchType) +
               " blur=" + std::to_string(s.blur) + " name=" + s.name);
        // The filter must be stored before the page is built, since page() matches against it. It
        // stays in force for the page requests that follow, until the next search.
        filter = s;
        return page(0, 0);
    }
    std::optional<Bytes> turn(const MarketPage& p) {
        std::lock_guard lock(mutex);
        record("page " + std::to_string(p.page) + " type=" + std::to_string(p.type));
        // Only 0 (the market) and 1 (own offers) are listed; another type is recorded but gets no
        // answer.
        if (p.type > 1) return std::nullopt;
        return page(p.page, p.type);
    }
    // Either the whole purchase happens or nothing changes. An unknown index, an own offer, too
    // little gold, no item service or a refused item all give an empty list, so the client is sent
    // nothing.
    std::vector<Bytes> buy(const MarketBuy& b) {
        std::lock_guard lock(mutex);
        record("buy index=" + std::to_string(b.index) + " gold=" + std::to_string(b.gold) +
               " commission=" + std::to_string(b.commission));
        const auto it = std::find_if(source.offers.begin(), source.offers.end(),
                                     [&](const MarketOffer& o) { return o.index == b.index && !o.own; });
        if (it == source.offers.end()) return {};
        // Added in 64 bits, since two 32-bit amounts can exceed 32 bits. A price of 500 with a
        // commission of 25 takes 525, so 1000 gold becomes 475.
        const std::uint64_t cost = std::uint64_t{it->price} + it->commission;
        if (cost > source.gold || !items) return {};
        // The item is handed over first. If that fails, the gold and the offer are still
        // untouched.
        auto given = items->give(it->base, it->count);
        if (!given) return {};
        source.gold -= static_cast<std::uint32_t>(cost);
        // Erasing ends the use of the iterator; the price was already taken from it above.
        source.offers.erase(it);
        return {makeGold(static_cast<std::int32_t>(source.gold), -static_cast<std::int32_t>(cost)), std::move(*given)};
    }
    // Turns a whole bag stack into an own offer for a fee. All checks come before the first
    // change, and a request that fails one is recorded but left unanswered.
    std::vector<Bytes> sell(const MarketSell& s) {
        std::lock_guard lock(mutex);
        record("sell id=" + std::to_string(s.idLow) + " count=" + std::to_string(s.count) +
               " minutes=" + std::to_string(s.minutes) + " price=" + std::to_string(s.price));
        if (!items || s.idHigh != 0 || s.price == 0) return {};
        // The client sends minutes and the source lists hours, so a duration of 24 hours is chosen
        // by 1440; a value that matches no listed duration is refused. The fee comes from the
        // duration, not from the cost in the request.
        const auto d = std::find_if(source.durations.begin(), source.durations.end(),
                                    [&](const MarketDuration& x) { return std::uint64_t{x.hours} * 60 == s.minutes; });
        if (d == source.durations.end() || d->fee > source.gold) return {};
        // A copy of the items, so the entry found in it can still be read after the item service
        // has removed the original.
        const auto held = items->items();
        const auto item = std::find_if(held.begin(), held.end(), [&](const HeldItem& i) {
            return i.id == s.idLow && i.where == kBagContainer && i.held;
        });
        // Whole stacks only: the service keeps no part of a stack.
        if (item == held.end() || s.count != static_cast<std::uint32_t>(item->count)) return {};
        // The gold is charged only once the item has really left the bag.
        auto removal = items->remove(item->id, kBagContainer);
        if (!removal) return {};
        source.gold -= d->fee;
        MarketOffer o;
        o.index = nextIndex();
        o.base = item->base;
        o.count = item->count;
        o.price = s.price;
        o.left = d->hours * 3600;
        // Marks the offer as the player's, which keeps it out of searches and purchases and lets
        // takeBack() find it.
        o.own = true;
        source.offers.push_back(o);
        return {std::move(*removal), makeGold(static_cast<std::int32_t>(source.gold), -static_cast<std::int32_t>(d->fee))};
    }
    // Gives the goods back and drops the offer only if the item service accepts them; otherwise
    // the offer stays listed. No gold moves, so the fee paid in sell() is not returned.
    std::vector<Bytes> takeBack(const MarketTakeBack& t) {
        std::lock_guard lock(mutex);
        record("takeback index=" + std::to_string(t.index) + " type=" + std::to_string(t.type));
        const auto it = std::find_if(source.offers.begin(), source.offers.end(),
                                     [&](const MarketOffer& o) { return o.index == t.index && o.own; });
        if (t.type != 1 || it == source.offers.end() || !items) return {};
        auto given = items->give(it->base, it->count);
        if (!given) return {};
        source.offers.erase(it);
        return {std::move(*given)};
    }
};

// The item service may be null: searches and pages still work, while purchases, sales and
// take-backs are recorded and go unanswered.
MarketService::MarketService(GameServer& server, MarketSource source, ItemService* items)
    : state_(std::make_shared<State>()), server_(server) {
    state_->source = std::move(source);
    state_->items = items;
    // The handlers keep only a weak pointer, so they do not extend the service's life. Each one
    // ignores a message that its read function turns down, without recording it.
    std::weak_ptr<State> weak = state_;
    server.onMessage(kConsignSearchId, [weak](GameConnection& c, const ReceivedMessage& m) {
        auto s = weak.lock();
        const auto r = readConsignSearch(m.message);
        if (!s || !r) return;
        if (auto answer = s->search(*r)) c.sendMessage(*answer);
    });
    server.onMessage(kConsignPageId, [weak](GameConnection& c, const ReceivedMessage& m) {
        auto s = weak.lock();
        const auto r = readConsignPage(m.message);
        if (!s || !r) return;
        if (auto answer = s->turn(*r)) c.sendMessage(*answer);
    });
    server.onMessage(kConsignBuyId, [weak](GameConnection& c, const ReceivedMessage& m) {
        auto s = weak.lock();
        const auto r = readConsignBuy(m.message);
        if (!s || !r) return;
        for (const Bytes& answer : s->buy(*r)) c.sendMessage(answer);
    });
    server.onMessage(kConsignSellId, [weak](GameConnection& c, const ReceivedMessage& m) {
        auto s = weak.lock();
        const auto r = readConsignSell(m.message);
        if (!s || !r) return;
        for (const Bytes& answer : s->sell(*r)) c.sendMessage(answer);
    });
    server.onMessage(kConsignTakeBackId, [weak](GameConnection& c, const ReceivedMessage& m) {
        auto s = weak.lock();
        const auto r = readConsignTakeBack(m.message);
        if (!s || !r) return;
        for (const Bytes& answer : s->takeBack(*r)) c.sendMessage(answer);
    });
}

// Replaces all five handlers with null through the server reference, so the server has to outlive
// the service.
MarketService::~MarketService() {
    for (std::uint16_t id : {kConsignSearchId, kConsignPageId, kConsignBuyId, kConsignSellId, kConsignTakeBackId})
        server_.onMessage(id, nullptr);
}

// Returns a copy made under the lock, with own offers included; later trades do not change it.
std::vector<MarketOffer> MarketService::offers() const {
    std::lock_guard lock(state_->mutex);
    return state_->source.offers;
}

std::uint32_t MarketService::gold() const {
    std::lock_guard lock(state_->mutex);
    return state_->source.gold;
}

std::vector<std::string> MarketService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

// Takes effect from the next record; lines already stored are not replayed to the new observer. An
// empty function turns the calls off.
void MarketService::onRecord(std::function<void(const std::string&)> observer) {
    std::lock_guard lock(state_->mutex);
    state_->observer = std::move(observer);
}

}  // namespace devserver
