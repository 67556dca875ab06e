/*
 * Turns scenario lines into a set of items and answers the client's item requests against it,
 * building the reply bytes by hand. The parser fills an ItemScript, the constructor moves it into
 * a shared State, and message handlers read a request, let State check and apply it under its
 * mutex, then send the returned messages. Free functions encode items and answers, so replies,
 * entry lists and pushed updates share one record layout. Public calls such as give or takeOne
 * change the same State and return the message for the caller to send; they send nothing
 * themselves.
 */
#include "devserver/ItemService.h"

#include <algorithm>
#include <charconv>
#include <mutex>
#include <sstream>

#include "devserver/GameServer.h"
#include "devserver/PlayerValues.h"
#include "devserver/ScriptService.h"

namespace devserver {

namespace {

// An item id travels as 64 bits, low word first. Items here carry a low word alone, so high stays
// 0 except where a request's own id is echoed back.
void appendId(Bytes& out, std::uint32_t low, std::uint32_t high = 0) {
    appendLE32(out, low);
    appendLE32(out, high);
}

// The table byte is left out: bag cell 4 reads "3:4" whatever table the client named.
std::string place(const ItemLocation& l) { return std::to_string(l.where) + ":" + std::to_string(l.index); }

}  // namespace

// Lines are applied in the order given: a later eqgain replaces the earlier one, while inspect and
// carry append. Errors go through l.fail, and the code after those calls relies on it not
// returning.
bool itemLine(const ScenarioLine& l, ItemScript& s) {
    if (l.verb == "eqgain") {
        const std::int64_t tmp = l.num("tmp", 0, true);
        if (tmp < 1 || tmp > 0xFFFFFFFFll) l.fail("bad number for tmp");
        s.gainTmpId = static_cast<std::uint32_t>(tmp);
        s.gainAbility.clear();
        std::istringstream in(l.text_("ability"));
        // Splitting with getline means "5,,7" yields an empty middle piece, which from_chars
        // rejects, whereas a trailing comma as in "5,7," adds no piece and is accepted.
        for (std::string v; std::getline(in, v, ',');) {
            std::int32_t n = 0;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // The whole piece must be a number, so "12x" fails because parsing stops before its
            // end. The size test runs before the push, so 31 values are accepted and the 32nd
            // fails.
            if (ec != std::errc() || end != v.data() + v.size() || s.gainAbility.size() >= 31)
                l.fail("bad ability values");
            s.gainAbility.push_back(n);
        }
        if (s.gainAbility.empty()) l.fail("missing ability");
        s.active = true;
        return true;
    }
    if (l.verb == "inspect") {
        InspectedPlayer p;
        p.name = l.text_("name");
        if (p.name.empty()) l.fail("missing name");
        // Numbers of an inspect line are clamped rather than refused: sex=300 becomes 255 and
        // level=-5 becomes 0. A carry line, by contrast, fails on a value out of range.
        p.sex = static_cast<std::uint8_t>(std::clamp<std::int64_t>(l.num("sex", 1), 0, 255));
        p.job = static_cast<std::uint8_t>(std::clamp<std::int64_t>(l.num("job", 1), 0, 255));
        p.level = static_cast<std::uint32_t>(std::clamp<std::int64_t>(l.num("level", 1), 0, 0xFFFFFFFFll));
        p.clan = l.text_("clan");
        s.others.push_back(std::move(p));
        s.active = true;
        return true;
    }
    if (l.verb != "carry") return false;
    HeldItem item;
    if (l.arg == "bag") {
        item.where = kBagContainer;
    } else if (l.arg == "store") {
        item.where = kStoreContainer;
    } else if (l.arg == "worn") {
        item.where = kWornContainer;
    } else {
        l.fail("the container is bag, store or worn");
    }
    // Reads a number and fails when it lies outside lo..hi. The range is checked in 64 bits before
    // the narrowing casts below, so index=256 is reported instead of wrapping to 0.
    auto bounded = [&](const char* k, std::int64_t lo, std::int64_t hi, bool required, std::int64_t fallback) {
        const std::int64_t v = l.num(k, fallback, required);
        if (v < lo || v > hi) l.fail(std::string("bad number for ") + k);
        return v;
    };
    // An id of 0 is refused, while a base of 0 is allowed. Ids are not compared with those of
    // earlier lines; lookups by id and container take the first match.
    item.id = static_cast<std::uint32_t>(bounded("id", 1, 0xFFFFFFFFll, true, 0));
    item.base = static_cast<std::int32_t>(bounded("base", 0, 0x7FFFFFFF, true, 0));
    item.index = static_cast<std::uint8_t>(bounded("index", 0, 255, false, 0));
    item.count = static_cast<std::int32_t>(bounded("count", 1, 0x7FFFFFFF, false, 1));
    item.held = bounded("held", 0, 1, false, 1) == 1;
    item.protect = bounded("protect", 0, 1, false, 0) == 1;
    item.streng = static_cast<std::uint8_t>(bounded("streng", 0, 255, false, 0));
    item.locked = static_cast<std::int32_t>(bounded("locked", 0, 255, false, 0));
    item.soul = static_cast<std::uint8_t>(bounded("soul", 0, 255, false, 0));
    item.binding = static_cast<std::uint8_t>(bounded("bound", 0, 255, false, 0));
    if (l.has("refined")) {
        // For example, refined=3:50-7:120 gives the pairs (3, 50) and (7, 120). Since '-'
        // separates the pairs, it cannot also serve as a minus sign.
        for (const std::string& pair : splitFields(l.text_("refined"), '-')) {
            const size_t colon = pair.find(':');
            int type = 0;
            std::int32_t value = 0;
            const char* end = pair.data() + pair.size();
            if (colon == std::string::npos ||
                std::from_chars(pair.data(), pair.data() + colon, type).ptr != pair.data() + colon ||
                std::from_chars(pair.data() + colon + 1, end, value).ptr != end || type < 0 || type > 127)
                l.fail("refined= takes <type>:<value> pairs joined by -");
            item.refined.emplace_back(type, value);
        }
        // 40 pairs are exactly what fits behind the property count in the 636-byte record; see
        // makeItemRecord.
        if (item.refined.size() > 40) l.fail("refined= takes at most 40 pairs");
    }
    if (l.has("of")) {
        const std::string of = l.text_("of");
        // The inspect line has to come before the carry lines that name its player, as the search
        // covers just the players read so far. If two share a name, the first gets the item.
        const auto p = std::find_if(s.others.begin(), s.others.end(), [&](const InspectedPlayer& o) { return o.name == of; });
        if (item.where != kWornContainer || p == s.others.end()) l.fail("of= names an inspect line's player and needs worn");
        // The item goes to the other player and not into s.items, so moves, uses and counts never
        // see it. active needs no change here because the inspect line has already set it.
        p->worn.push_back(item);
        return true;
    }
    s.items.push_back(item);
    s.active = true;
    return true;
}

// "1a_0" gives 26. The text after the underscore is not looked at. A missing or leading
// underscore, a 0x prefix, or a low part too large for 32 bits gives none.
std::optional<std::uint32_t> idLowWord(const std::string& id2) {
    const size_t cut = id2.find('_');
    if (cut == std::string::npos || cut == 0) return std::nullopt;
    std::uint32_t low = 0;
    const auto [end, ec] = std::from_chars(id2.data(), id2.data() + cut, low, 16);
    if (ec != std::errc() || end != id2.data() + cut) return std::nullopt;
    return low;
}

// Fields are written byte by byte, lowest first, at fixed offsets into a zeroed buffer; an id of
// 0x01020304 becomes 04 03 02 01. Bytes 4 to 7, the id's high word, and byte 13, the table, stay
// zero. The length must not vary, since lists place records back to back without separators.
Bytes makeItemRecord(const HeldItem& item) {
    Bytes b(636, 0);
    for (int i = 0; i < 4; ++i) b[static_cast<size_t>(i)] = static_cast<std::uint8_t>(item.id >> (8 * i));
    for (int i = 0; i < 4; ++i) b[8 + static_cast<size_t>(i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(item.base) >> (8 * i));
    b[12] = item.where;
    b[14] = item.index;
    for (int i = 0; i < 4; ++i) b[36 + static_cast<size_t>(i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(item.count) >> (8 * i));
    b[102] = item.streng;
    for (int i = 0; i < 4; ++i) b[103 + static_cast<size_t>(i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(item.locked) >> (8 * i));
    b[143] = item.soul;
    b[40] = item.binding;
    // The cap also covers items whose refined list was filled by other means than a carry line,
    // for instance in a change callback; without it the loop would write past the buffer.
    const size_t n = std::min<size_t>(item.refined.size(), 40);
    b[395] = static_cast<std::uint8_t>(n);
    for (size_t k = 0; k < n; ++k) {
        // Entries are 6 bytes long: the pair k=0 starts at 396 and k=39 at 630, ending at 636, the
        // very end of the record.
        const size_t at = 396 + k * 6;
        b[at] = 3;
        b[at + 1] = static_cast<std::uint8_t>(item.refined[k].first);
        for (int i = 0; i < 4; ++i)
            b[at + 2 + static_cast<size_t>(i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(item.refined[k].second) >> (8 * i));
    }
    return b;
}

Bytes makeItemList(std::uint8_t position, const std::vector<HeldItem>& items, std::uint8_t btType, std::uint32_t sortCD) {
    // The header takes 11 bytes: three single bytes, the cool-down and the item count. With two
    // items the body is 11 + 2 * 636 = 1283 bytes.
    Bytes body{btType, position, 0};
    appendLE32(body, sortCD);
    appendLE32(body, static_cast<std::uint32_t>(items.size()));
    for (const HeldItem& i : items) {
        const Bytes r = makeItemRecord(i);
        body.insert(body.end(), r.begin(), r.end());
    }
    return makeMessage(kItemListId, body);
}

Bytes makeItemCount(std::uint8_t position, std::uint32_t id, std::uint32_t count) {
    Bytes body{position};
    appendId(body, id);
    appendLE32(body, count);
    return makeMessage(kItemCountId, body);
}

Bytes makeItemDelete(std::uint8_t position, std::uint32_t id) {
    Bytes body{position};
    appendId(body, id);
    return makeMessage(kItemDeleteId, body);
}

Bytes makeUseAnswer(std::uint8_t code, std::uint32_t id) {
    Bytes body{code};
    appendId(body, id);
    return makeMessage(kItemUseAnswerId, body);
}

Bytes makeItemUpdate(const HeldItem& item) {
    Bytes body{item.where};
    const Bytes r = makeItemRecord(item);
    body.insert(body.end(), r.begin(), r.end());
    return makeMessage(kItemUpdateId, body);
}

Bytes makeSplitAnswer(std::int32_t code, std::uint32_t id, std::uint32_t count) {
    Bytes body;
    appendLE32(body, static_cast<std::uint32_t>(code));
    appendId(body, id);
    appendLE32(body, count);
    return makeMessage(kItemSplitId, body);
}

Bytes makeDiscardAnswer(std::uint8_t code, std::uint32_t id) {
    Bytes body{code};
    appendId(body, id);
    appendLE32(body, 0);
    return makeMessage(kItemDiscardId, body);
}

Bytes makeOtherPlayerInfo(const InspectedPlayer& p, std::uint8_t code, std::uint8_t type) {
    // 652 bytes is the fixed part, ending with the worn count at 648; the records are appended
    // after it. With a code other than 0 the rest stays zero, so an empty player will do.
    Bytes body(652, 0);
    body[0] = code;
    body[1] = type;
    if (code == 0) {
        for (int i = 0; i < 4; ++i) body[2 + static_cast<size_t>(i)] = static_cast<std::uint8_t>(p.level >> (8 * i));
        body[6] = p.sex;
        body[7] = p.job;
        auto text = [&](size_t at, const std::string& t) {
            const Bytes g = gbkFromUtf8(t);
            // At most 47 of the field's 48 bytes are filled, so the last one stays zero and ends
            // the text.
            std::copy_n(g.begin(), std::min<size_t>(g.size(), 47), body.begin() + static_cast<std::ptrdiff_t>(at));
        };
        text(120, p.name);
        text(216, p.clan);
        // Twenty values of 4 bytes from 568 end at 648, right where the worn count begins; a 21st
        // would run into it.
        for (size_t k = 0; k < p.gems.size() && k < 20; ++k)
            for (int i = 0; i < 4; ++i)
                body[568 + 4 * k + static_cast<size_t>(i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(p.gems[k]) >> (8 * i));
        const auto n = static_cast<std::uint32_t>(p.worn.size());
        for (int i = 0; i < 4; ++i) body[648 + static_cast<size_t>(i)] = static_cast<std::uint8_t>(n >> (8 * i));
        for (const HeldItem& i : p.worn) {
            const Bytes r = makeItemRecord(i);
            body.insert(body.end(), r.begin(), r.end());
        }
    }
    return makeMessage(kOtherPlayerInfoId, body);
}

std::optional<MoveRequest> readMoveRequest(ByteView message) {
    if (messageId(message) != kItemMoveId) return std::nullopt;
    const ByteView b = messageBody(message);
    // 22 is the end of the last location: the id lies at 8 to 15, the source at 16 to 18 and the
    // destination at 19 to 21. The first 8 bytes of a request are not read.
    if (b.size() < 22) return std::nullopt;
    MoveRequest r;
    r.idLow = readLE32(b, 8);
    r.idHigh = readLE32(b, 12);
    r.from = {b[16], b[17], b[18]};
    r.to = {b[19], b[20], b[21]};
    return r;
}

// Writes the same 22-byte layout that readMoveRequest reads, with the second word zero, and
// repeats the request's id and both locations even when the move is refused.
Bytes makeMoveAnswer(std::int32_t code, const MoveRequest& r) {
    Bytes body;
    appendLE32(body, static_cast<std::uint32_t>(code));
    appendLE32(body, 0);
    appendId(body, r.idLow, r.idHigh);
    for (const ItemLocation& l : {r.from, r.to}) {
        body.push_back(l.where);
        body.push_back(l.table);
        body.push_back(l.index);
    }
    return makeMessage(kItemMoveId, body);
}

// Works from the request alone and does not consult the items, so refused requests produce a line
// as well. The ids shown are low words, and the offset differs by message because some begin with
// a code.
std::optional<std::string> itemRecord(const ReceivedMessage& m) {
    if (m.id == kItemMoveId) {
        const auto r = readMoveRequest(m.message);
        if (!r) return std::nullopt;
        return "move id=" + std::to_string(r->idLow) + " from=" + place(r->from) + " to=" + place(r->to);
    }
    const ByteView b = m.body();
    if (m.id == kItemUseRequestId) {
        if (b.size() < 16) return std::nullopt;
        return "use id=" + std::to_string(readLE32(b, 0));
    }
    if (m.id == kItemSplitId && b.size() >= 16) {
        // The count is printed unsigned, so a client sending -1 shows up as 4294967295, although
        // split treats it as negative.
        return "split id=" + std::to_string(readLE32(b, 4)) + " count=" + std::to_string(readLE32(b, 12));
    }
    if (m.id == kItemDiscardId && b.size() >= 13) return "discard id=" + std::to_string(readLE32(b, 1));
    if (m.id == kItemDestroyId && b.size() >= 12) return "destroy id=" + std::to_string(readLE32(b, 4));
    return std::nullopt;
}

struct ItemService::State {
    // Guards the fields below. find, taken and takePiece expect it to be held already, whereas
    // move, split, discard, use, arrange and list lock it themselves. It is not recursive, so one
    // of the second group must not be called while holding it.
    std::mutex mutex;
    std::vector<HeldItem> items;
    std::vector<InspectedPlayer> others;
    std::uint32_t gainTmpId = 0;
    std::vector<std::int32_t> gainAbility;

    // Also returns items with held false, so callers test held themselves. The pointer is good
    // until items grows or shrinks.
    HeldItem* find(std::uint32_t id, std::uint8_t where) {
        const auto it = std::find_if(items.begin(), items.end(),
                                     [&](const HeldItem& i) { return i.id == id && i.where == where; });
        return it == items.end() ? nullptr : &*it;
    }
    // Items with held false do not occupy a cell, and the table byte is not compared.
    bool taken(const ItemLocation& l) const {
        return std::any_of(items.begin(), items.end(),
                           [&](const HeldItem& i) { return i.held && i.where == l.where && i.index == l.index; });
    }

    std::vector<Bytes> move(const MoveRequest& r) {
        std::lock_guard lock(mutex);
        HeldItem* item = r.idHigh == 0 ? find(r.idLow, r.from.where) : nullptr;
        // This has to come before the general refusal below, which would otherwise answer a
        // vanished warehouse item with kMoveRefused instead of -1.
        if (r.from.where == kStoreContainer && (!item || !item->held)) return {makeMoveAnswer(-1, r)};
        // The item itself counts as an occupant, so a move onto its own cell is refused. The range
        // test relies on the three containers being numbered 1 to 3 without gaps.
        if (!item || !item->held || r.to.where < kWornContainer || r.to.where > kBagContainer || taken(r.to)) {
            return {makeMoveAnswer(kMoveRefused, r)};
        }
        item->where = r.to.where;
        item->index = r.to.index;
        std::vector<Bytes> out{makeMoveAnswer(0, r)};
        // Sent after the confirmation, and also for a move from one worn cell to another, since
        // the destination alone is tested.
        if (r.to.where == kWornContainer && !gainAbility.empty()) out.push_back(makeAbilities(gainTmpId, gainAbility, {}));
        return out;
    }

    std::vector<Bytes> split(ByteView message) {
        const ByteView b = messageBody(message);
        if (b.size() < 16) return {};
        const std::uint32_t low = readLE32(b, 4), high = readLE32(b, 8);
        const std::int32_t n = static_cast<std::int32_t>(readLE32(b, 12));
        std::lock_guard lock(mutex);
        HeldItem* item = high == 0 ? find(low, kBagContainer) : nullptr;
        // Splitting off the whole stack is refused, as it would leave a stack of 0: from 10
        // pieces, 1 to 9 may be taken.
        if (!item || !item->held || n < 1 || n >= item->count) return {makeSplitAnswer(kSplitRefused, low, 0)};
        // Tries cells 0 to 254; reaching 255 means the bag is full, so index 255 is never handed
        // out here.
        int cell = 0;
        while (cell < 255 && taken({kBagContainer, 0, static_cast<std::uint8_t>(cell)})) ++cell;
        if (cell >= 255) return {makeSplitAnswer(kSplitRefused, low, 0)};
        std::uint32_t next = 0;
        // The highest id in any container, held or not, is the base for the new one, so the new
        // stack does not share an id with a listed item. With ids 5 and 9 present it gets 10.
        for (const HeldItem& i : items) next = std::max(next, i.id);
        item->count -= n;
        // The copy keeps base, binding and equipment values; id, cell, count and protection are
        // then set anew. Splitting 3 from 10 leaves 7 in the old stack.
        HeldItem made = *item;
        made.id = next + 1;
        made.index = static_cast<std::uint8_t>(cell);
        made.count = n;
        made.protect = false;
        // Read before push_back, which may reallocate the vector and leave item dangling.
        const std::uint32_t left = static_cast<std::uint32_t>(item->count);
        items.push_back(made);
        return {makeSplitAnswer(0, low, static_cast<std::uint32_t>(n)), makeItemUpdate(made),
                makeItemCount(kBagContainer, low, left)};
    }

    // Removes the bag item (protected ones only when destroying).
    std::vector<Bytes> discard(std::uint32_t low, std::uint32_t high, bool destroy) {
        std::lock_guard lock(mutex);
        HeldItem* item = high == 0 ? find(low, kBagContainer) : nullptr;
        // An unknown item gets code 1 on a discard but no answer at all on a destroy.
        if (!item || !item->held) return destroy ? std::vector<Bytes>{} : std::vector<Bytes>{makeDiscardAnswer(1, low)};
        if (item->protect && !destroy) return {makeDiscardAnswer(kDiscardProtected, low)};
        std::erase_if(items, [&](const HeldItem& i) { return i.id == low && i.where == kBagContainer; });
        return {makeItemDelete(kBagContainer, low)};
    }

    std::vector<Bytes> use(ByteView message) {
        const ByteView b = messageBody(message);
        if (b.size() < 16) return {};
        const std::uint32_t low = readLE32(b, 0), high = readLE32(b, 4);
        std::lock_guard lock(mutex);
        HeldItem* item = high == 0 ? find(low, kBagContainer) : nullptr;
        if (!item || !item->held) return {makeUseAnswer(1, low)};
        // The braces evaluate left to right, and the answer is built from low, not from the item,
        // which takePiece may erase.
        return {makeUseAnswer(0, low), takePiece(*item)};
    }

    // The held items of a container packed into its first cells by base id and id: the list.
    Bytes arrange(std::uint8_t where, std::uint32_t sortCD) {
        std::lock_guard lock(mutex);
        // Pointers into items work here because the vector is neither grown nor shrunk while they
        // are in use. Items with held false keep their index and are missing from the answer,
        // unlike in list.
        std::vector<HeldItem*> held;
        for (HeldItem& i : items)
            if (i.held && i.where == where) held.push_back(&i);
        // Held items with (base, id) of (20, 1), (10, 5) and (10, 2) end up with ids 2, 5, 1 in
        // cells 0, 1, 2.
        std::stable_sort(held.begin(), held.end(), [](const HeldItem* a, const HeldItem* b) {
            return a->base != b->base ? a->base < b->base : a->id < b->id;
        });
        std::vector<HeldItem> out;
        for (size_t n = 0; n < held.size(); ++n) {
            held[n]->index = static_cast<std::uint8_t>(std::min<size_t>(n, 255));
            out.push_back(*held[n]);
        }
        return makeItemList(where, out, 3, sortCD);
    }

    Bytes list(std::uint8_t where) {
        std::lock_guard lock(mutex);
        std::vector<HeldItem> in;
        for (const HeldItem& i : items)
            if (i.where == where) in.push_back(i);
        return makeItemList(where, in);
    }

    // One piece of a bag item fewer: its count change, or its removal at one. Holds the lock.
    Bytes takePiece(HeldItem& item) {
        // Copied because item refers to an element of items, which erase_if may overwrite while it
        // is still comparing ids.
        const std::uint32_t low = item.id;
        if (item.count > 1) {
            --item.count;
            return makeItemCount(kBagContainer, low, static_cast<std::uint32_t>(item.count));
        }
        std::erase_if(items, [&](const HeldItem& i) { return i.id == low && i.where == kBagContainer; });
        return makeItemDelete(kBagContainer, low);
    }
};

ItemService::ItemService(GameServer& server, ItemScript script, bool answerUses)
    : state_(std::make_shared<State>()), server_(server), answerUses_(answerUses) {
    state_->items = std::move(script.items);
    state_->gainTmpId = script.gainTmpId;
    state_->gainAbility = std::move(script.gainAbility);
    state_->others = std::move(script.others);
    // Handlers hold a weak pointer, so one that runs after the service is gone finds no State and
    // does nothing. While one runs, its locked pointer keeps State alive.
    std::weak_ptr<State> weak = state_;
    server.onMessage(kItemMoveId, [weak](GameConnection& c, const ReceivedMessage& m) {
        auto s = weak.lock();
        const auto r = readMoveRequest(m.message);
        if (!s || !r) return;
        // move has released the mutex by the time its answers are sent; the other handlers
        // likewise send without holding it.
        for (const Bytes& answer : s->move(*r)) c.sendMessage(answer);
    });
    server.onMessage(kItemSplitId, [weak](GameConnection& c, const ReceivedMessage& m) {
        if (auto s = weak.lock())
            for (const Bytes& answer : s->split(m.message)) c.sendMessage(answer);
    });
    server.onMessage(kItemDiscardId, [weak](GameConnection& c, const ReceivedMessage& m) {
        const ByteView b = m.body();
        auto s = weak.lock();
        if (!s || b.size() < 13) return;
        for (const Bytes& answer : s->discard(readLE32(b, 1), readLE32(b, 5), false)) c.sendMessage(answer);
    });
    server.onMessage(kItemDestroyId, [weak](GameConnection& c, const ReceivedMessage& m) {
        const ByteView b = m.body();
        auto s = weak.lock();
        if (!s || b.size() < 12) return;
        for (const Bytes& answer : s->discard(readLE32(b, 4), readLE32(b, 8), true)) c.sendMessage(answer);
    });
    server.onMessage(kBagArrangeId, [weak](GameConnection& c, const ReceivedMessage&) {
        auto s = weak.lock();
        if (!s) return;
        // The bag's list carries a cool-down of 0 and goes out before the script command, so the
        // new order arrives ahead of the dialog call.
        c.sendMessage(s->arrange(kBagContainer, 0));
        c.sendMessage(makeScriptCommand("opendialog`bag`3"));
    });
    server.onMessage(kStoreArrangeId, [weak](GameConnection& c, const ReceivedMessage&) {
        if (auto s = weak.lock()) c.sendMessage(s->arrange(kStoreContainer, kStoreSortCD));
    });
    // Another player's equipment by the name asked (48 bytes GBK after btType).
    server.onMessage(kOtherPlayerAskId, [weak](GameConnection& c, const ReceivedMessage& m) {
        const ByteView b = m.body();
        auto s = weak.lock();
        if (!s || b.size() < 2) return;
        const ByteView field = b.subspan(1, std::min<size_t>(b.size() - 1, 48));
        // The name ends at the first zero byte, or at the end of the field when there is none, so
        // an unterminated name is still read within bounds.
        const ByteView name = field.subspan(0, static_cast<size_t>(std::find(field.begin(), field.end(), 0) - field.begin()));
        Bytes answer;
        {
            std::lock_guard lock(s->mutex);
            const auto p = std::find_if(s->others.begin(), s->others.end(), [&](const InspectedPlayer& o) {
                // The scenario's name is converted to GBK and compared byte for byte, so the
                // client's bytes need no decoding.
                const Bytes g = gbkFromUtf8(o.name);
                return std::equal(g.begin(), g.end(), name.begin(), name.end());
            });
            answer = p == s->others.end() ? makeOtherPlayerInfo({}, 1, b[0]) : makeOtherPlayerInfo(*p, 0, b[0]);
        }
        c.sendMessage(answer);
    });
    server.onMessage(kItemListId, [weak](GameConnection& c, const ReceivedMessage& m) {
        const ByteView b = m.body();
        auto s = weak.lock();
        // Body byte 1 names the container; a value outside 1 to 3 gets no answer.
        if (!s || b.size() < 2 || b[1] < kWornContainer || b[1] > kBagContainer) return;
        c.sendMessage(s->list(b[1]));
    });
    if (answerUses_) {
        server.onMessage(kItemUseRequestId, [weak](GameConnection& c, const ReceivedMessage& m) {
            auto s = weak.lock();
            if (!s) return;
            for (const Bytes& answer : s->use(m.message)) c.sendMessage(answer);
        });
    }
}

ItemService::~ItemService() {
    server_.onMessage(kItemMoveId, nullptr);
    for (const std::uint16_t id : {kItemSplitId, kItemDiscardId, kItemDestroyId, kBagArrangeId, kStoreArrangeId, kItemListId})
        server_.onMessage(id, nullptr);
    // With answerUses_ false this service installed no use handler, so the id is left to whoever
    // answers the uses.
    if (answerUses_) server_.onMessage(kItemUseRequestId, nullptr);
}

std::vector<Bytes> ItemService::entryLists() const {
    std::lock_guard lock(state_->mutex);
    std::vector<Bytes> out;
    // The client gets worn and bag lists even when they are empty. Items with held false are
    // included, which is how it comes to show an item that a later move finds gone.
    for (const std::uint8_t where : {kWornContainer, kBagContainer, kStoreContainer}) {
        std::vector<HeldItem> in;
        for (const HeldItem& i : state_->items)
            if (i.where == where) in.push_back(i);
        if (where != kStoreContainer || !in.empty()) out.push_back(makeItemList(where, in));
    }
    return out;
}

std::vector<HeldItem> ItemService::items() const {
    std::lock_guard lock(state_->mutex);
    return state_->items;
}

std::int32_t ItemService::count(std::int32_t base) const {
    std::lock_guard lock(state_->mutex);
    // Summed in 64 bits and capped at the end, so several huge stacks yield 0x7FFFFFFF instead of
    // overflowing.
    std::int64_t n = 0;
    for (const HeldItem& i : state_->items)
        if (i.held && i.where == kBagContainer && i.base == base) n += i.count;
    return static_cast<std::int32_t>(std::min<std::int64_t>(n, 0x7FFFFFFF));
}

std::optional<Bytes> ItemService::takeOne(std::int32_t base) {
    std::lock_guard lock(state_->mutex);
    for (HeldItem& i : state_->items)
        if (i.held && i.where == kBagContainer && i.base == base && i.count > 0) return state_->takePiece(i);
    return std::nullopt;
}

// Opens a new stack even when the bag already holds one of the same base. Cell and id are chosen
// as in State::split.
std::optional<Bytes> ItemService::give(std::int32_t base, std::int32_t count) {
    std::lock_guard lock(state_->mutex);
    int cell = 0;
    while (cell < 255 && state_->taken({kBagContainer, 0, static_cast<std::uint8_t>(cell)})) ++cell;
    if (cell >= 255) return std::nullopt;
    std::uint32_t next = 0;
    for (const HeldItem& i : state_->items) next = std::max(next, i.id);
    HeldItem made;
    made.id = next + 1;
    made.base = base;
    made.where = kBagContainer;
    made.index = static_cast<std::uint8_t>(cell);
    made.count = count;
    state_->items.push_back(made);
    return makeItemUpdate(made);
}

std::optional<Bytes> ItemService::change(std::uint32_t id, const std::function<void(HeldItem&)>& how) {
    std::lock_guard lock(state_->mutex);
    for (HeldItem& i : state_->items) {
        if (i.id != id || !i.held) continue;
        // The callback runs with the mutex held, so it must not call back into this service, or
        // the thread would lock itself out. It may alter any field, and the update is built from
        // the result.
        how(i);
        return makeItemUpdate(i);
    }
    return std::nullopt;
}

std::optional<Bytes> ItemService::remove(std::uint32_t id, std::uint8_t where) {
    std::lock_guard lock(state_->mutex);
    HeldItem* item = state_->find(id, where);
    // An item with held false counts as absent here and stays in the set.
    if (!item || !item->held) return std::nullopt;
    std::erase_if(state_->items, [&](const HeldItem& i) { return i.id == id && i.where == where; });
    return makeItemDelete(where, id);
}

std::vector<std::string> ItemService::records() const {
    std::vector<std::string> out;
    // Built from the server's received messages and not from State, so the mutex is not needed.
    for (const ReceivedMessage& m : server_.received())
        if (auto line = itemRecord(m)) out.push_back(std::move(*line));
    return out;
}

void ItemService::push(ByteView message) {
    for (GameConnection& c : server_.connections())
        if (c.isOpen()) c.sendMessage(message);
}

}  // namespace devserver
