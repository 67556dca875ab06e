/*
 * Plays the opponent's side of fights and the ground and bag side of pick-ups. The constructor
 * copies the script into a shared State and installs two handlers, which decode a request, let
 * State::fight or State::pick change the state under its mutex, and send the returned messages in
 * order after the lock is released. observe and follow feed in what the world sent or showed, so
 * that ground items and target health agree with it. requestRecord stands apart and only turns
 * received messages into text.
 */
#include "devserver/FightService.h"

#include <algorithm>
#include <mutex>

#include "devserver/ChatSkills.h"
#include "devserver/GameServer.h"
#include "devserver/ScriptService.h"
#include "devserver/StepService.h"
#include "devserver/WorldEvents.h"

namespace devserver {

namespace {

// The least body sizes, each reaching the end of the last field read: the fight request's y takes
// bytes 18 and 19, hence 20. Longer bodies pass and their extra bytes are ignored.
constexpr std::size_t kFightBody = 20;
constexpr std::size_t kPickBody = 13;
constexpr std::size_t kTalkBody = 8;
constexpr std::size_t kStepBody = 13;

// Low byte first: bytes 0x34 0x12 give 0x1234. It does not check the length, so the caller must
// have done so.
std::uint16_t le16At(ByteView b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }

bool sameItem(const GroundItem& a, std::uint32_t low, std::uint32_t high) { return a.idLow == low && a.idHigh == high; }

}  // namespace

std::optional<FightRequest> readFightRequest(ByteView message) {
    if (messageId(message) != kFightRequestId) return std::nullopt;
    const ByteView b = messageBody(message);
    if (b.size() < kFightBody) return std::nullopt;
    FightRequest r;
    r.attacker = readLE32(b, 0);
    r.magicId = static_cast<std::int32_t>(readLE32(b, 4));
    r.hitMagicId = static_cast<std::int32_t>(readLE32(b, 8));
    r.target = readLE32(b, 12);
    r.x = le16At(b, 16);
    r.y = le16At(b, 18);
    return r;
}

std::optional<PickRequest> readPickRequest(ByteView message) {
    if (messageId(message) != kPickItemId) return std::nullopt;
    const ByteView b = messageBody(message);
    if (b.size() < kPickBody) return std::nullopt;
    // The offsets start at 1 because the body's first byte is the error code, which a request does
    // not need here.
    return PickRequest{readLE32(b, 1), readLE32(b, 5), le16At(b, 9), le16At(b, 11)};
}

// The order of the appends is the wire layout, so fields cannot be moved. A negative magic id
// keeps its bits through the unsigned cast.
Bytes makeAttack(std::uint32_t attacker, std::uint16_t x, std::uint16_t y, std::int32_t magicId, std::uint8_t error) {
    Bytes body;
    appendLE32(body, attacker);
    appendLE16(body, x);
    appendLE16(body, y);
    appendLE16(body, 0);
    body.push_back(0);  // btFightCmdType
    body.push_back(0);  // btAtomType
    body.push_back(4);  // btDirect
    appendLE32(body, static_cast<std::uint32_t>(magicId));
    body.push_back(1);  // btMagicLvl
    body.push_back(error);
    return makeMessage(kAttackId, body);
}

Bytes makeBagItem(const GroundItem& item) {
    Bytes body{kBagPosition};
    // Zero-filled at full size, so every field not put below reads 0. With the position byte in
    // front the body is 637 bytes.
    Bytes record(kItemRecordSize, 0);
    // Writes four bytes, low byte first: a count of 5 at 36 gives 5, 0, 0, 0.
    auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) record[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    put(0, item.idLow);
    put(4, item.idHigh);
    put(8, static_cast<std::uint32_t>(item.baseId));
    put(36, static_cast<std::uint32_t>(item.count));
    record[12] = kBagPosition;  // the record's location: the bag
    body.insert(body.end(), record.begin(), record.end());
    return makeMessage(kBagItemId, body);
}

std::optional<std::string> requestRecord(const ReceivedMessage& m) {
    const ByteView b = m.body();
    // Byte fields widen to int here, so they print as numbers and not as characters.
    auto n = [](auto v) { return std::to_string(v); };
    switch (m.id) {
    case kStepRequestId:
        if (b.size() < kStepBody) return std::nullopt;
        return "step x=" + n(le16At(b, 2)) + " y=" + n(le16At(b, 4)) + " dir=" + n(b[0]) + " n=" + n(b[1]) +
               " type=" + n(b[12]);
    case kFightRequestId: {
        const auto r = readFightRequest(m.message);
        if (!r) return std::nullopt;
        return "fight by=" + n(r->attacker) + " magic=" + n(r->magicId) + " hit=" + n(r->hitMagicId) +
               " target=" + n(r->target) + " x=" + n(r->x) + " y=" + n(r->y);
    }
    case kPickItemId: {
        const auto r = readPickRequest(m.message);
        if (!r) return std::nullopt;
        return "pick id=" + n(r->idLow) + " high=" + n(r->idHigh) + " x=" + n(r->x) + " y=" + n(r->y);
    }
    case kTalkRequestId:
        if (b.size() < kTalkBody) return std::nullopt;
        return "talk npc=" + n(readLE32(b, 0)) + " x=" + n(le16At(b, 4)) + " y=" + n(le16At(b, 6));
    case kScriptCallId:
        // A call text that cannot be read yields no record instead of letting the exception out to
        // the caller.
        try {
            return "script " + readScriptCall(m.message).text;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    default:
        return std::nullopt;
    }
}

// The state shared by the handlers and the service's public methods. The mutex guards every list
// and number below it; fight and pick lock it themselves, while find and lay expect it held.
struct FightService::State {
    struct Fought {
        FightTarget target;
        // Hits answered by this service, kept apart from hp, which follow may also change.
        int taken = 0;
        int hp = 0;
        int maxHp = 0;
    };
    mutable std::mutex mutex;
    std::vector<Fought> targets;
    std::vector<Loot> loot;
    std::vector<SelfBuff> selfBuffs;
    std::vector<std::int32_t> buffsOn;
    std::vector<GroundItem> ground;
    std::vector<GroundItem> bag;
    int bagFree = 0;
    std::uint64_t playerOwner = 0;

    // The pointer stays valid because the targets are filled in the constructor and not added to
    // later. Of two targets with one id, the first is found.
    Fought* find(std::uint32_t id) {
        for (Fought& f : targets)
            if (f.target.id == id) return &f;
        return nullptr;
    }

    // The answers to a hit or spell, in order.
    std::vector<Bytes> fight(const FightRequest& r) {
        // A hit is reported as magic 1000 even when the request carried a hit skill. These first
        // messages need only the request, so they are built before the lock.
        std::vector<Bytes> out{makeAttack(r.attacker, r.x, r.y, r.isHit() ? 1000 : r.magicId)};
        if (!r.isHit()) {
            out.push_back(makeSpell(r.attacker, r.target, r.magicId, r.x, r.y, -1, 0));
        }
        std::lock_guard lock(mutex);
        if (r.target == r.attacker) {
            // The skill may come in either field, so both are compared.
            const auto buff = std::find_if(selfBuffs.begin(), selfBuffs.end(), [&](const SelfBuff& b) {
                return b.skill == r.magicId || b.skill == r.hitMagicId;
            });
            if (buff != selfBuffs.end()) {
                // Casting again while the buff is on does not list it twice, but the buff and
                // cool-down messages still go out.
                if (std::find(buffsOn.begin(), buffsOn.end(), buff->skill) == buffsOn.end())
                    buffsOn.push_back(buff->skill);
                // The buff first: the cool-down releases the cast lock, and the client must see
                // the buff on by then.
                out.push_back(makeBuff(kBuffAdd, buff->skill));
                out.push_back(makeMagicCold(static_cast<std::uint32_t>(buff->skill), 0, buff->coldMs));
                return out;
            }
        }
        Fought* f = r.target ? find(r.target) : nullptr;
        // An unknown or already dead target gets only the attack messages, so further hits on a
        // corpse do not drop the loot again.
        if (!f || f->hp <= 0) return out;
        ++f->taken;
        // The share comes from the script's hp, not from the maximum follow may have set. Without
        // a set damage, hits must be above 0 for this division.
        const int damage = f->target.damage > 0 ? f->target.damage : std::max(1, f->target.hp / f->target.hits);
        // The last hit kills whatever the rounding left: hp 100 in 3 hits takes 33 each, giving
        // 67, 34 and then 0 instead of 1. A larger set damage can kill sooner: 60 a hit gives 40,
        // then 0.
        f->hp = f->taken >= f->target.hits ? 0 : std::max(0, f->hp - damage);
        out.push_back(makeHit(f->target.id, r.attacker, damage, f->hp, f->maxHp));
        if (f->hp > 0) return out;
        out.push_back(makeLifeState(f->target.id, 1));
        for (const Loot& l : loot) {
            if (l.of != f->target.id) continue;
            // A copy, so that the script's loot keeps its own cell and can drop again at a later
            // death.
            GroundItem item = l.item;
            if (!l.placed) {
                item.x = r.x;
                item.y = r.y;
            }
            // Laid before its message is sent, so a pick-up that follows the message finds it.
            lay(item);
            out.push_back(makeMapItemAdd(item));
        }
        return out;
    }

    // The answers to a pick-up, in order.
    std::vector<Bytes> pick(const PickRequest& r) {
        std::lock_guard lock(mutex);
        const auto it = std::find_if(ground.begin(), ground.end(), [&](const GroundItem& g) {
            return sameItem(g, r.idLow, r.idHigh) && g.x == r.x && g.y == r.y;
        });
        // The order of the checks decides the code: a foreign item with a full bag is answered as
        // not owned, not as bag full. None of the three refusals changes the ground or the bag.
        if (it == ground.end()) return {makePickAnswer(kPickNoItem, r.idLow, r.idHigh, r.x, r.y)};
        if (it->owner != 0 && it->owner != playerOwner) return {makePickAnswer(kPickNoOwner, r.idLow, r.idHigh, r.x, r.y)};
        if (bagFree <= 0) return {makePickAnswer(kPickNoBag, r.idLow, r.idHigh, r.x, r.y)};
        // Copied first, because the erase invalidates the iterator and both messages below still
        // need the item.
        const GroundItem item = *it;
        ground.erase(it);
        bag.push_back(item);
        --bagFree;
        return {makePickAnswer(kPickSuccess, r.idLow, r.idHigh, r.x, r.y), makeMapItemDel(item), makeBagItem(item)};
    }

    // An item laid on the ground (one of the same id is replaced). The caller holds the lock.
    void lay(const GroundItem& item) {
        // Both id halves must match for a replacement, which keeps one entry per item even when
        // the world reports an item already known.
        std::erase_if(ground, [&](const GroundItem& g) { return sameItem(g, item.idLow, item.idHigh); });
        ground.push_back(item);
    }
};

FightService::FightService(GameServer& server, FightScript script)
    : state_(std::make_shared<State>()), server_(server) {
    // Health and maximum both start at the script's hp, with no hits taken, until follow brings
    // other values.
    for (const FightTarget& t : script.targets) state_->targets.push_back({t, 0, t.hp, t.hp});
    state_->loot = std::move(script.loot);
    state_->selfBuffs = std::move(script.selfBuffs);
    state_->bagFree = script.bagFree;
    state_->playerOwner = script.playerOwner;
    // The handlers keep only a weak pointer; the lock at the start of each call holds the state
    // alive until its answers are sent.
    std::weak_ptr<State> weak = state_;
    server.onMessage(kFightRequestId, [weak](GameConnection& c, const ReceivedMessage& m) {
        auto s = weak.lock();
        const auto r = readFightRequest(m.message);
        if (!s || !r) return;
        // fight returns its messages as a list, so its mutex is already free while they are sent.
        for (const Bytes& answer : s->fight(*r)) c.sendMessage(answer);
    });
    server.onMessage(kPickItemId, [weak](GameConnection& c, const ReceivedMessage& m) {
        auto s = weak.lock();
        const auto r = readPickRequest(m.message);
        if (!s || !r) return;
        for (const Bytes& answer : s->pick(*r)) c.sendMessage(answer);
    });
}

FightService::~FightService() {
    server_.onMessage(kFightRequestId, nullptr);
    server_.onMessage(kPickItemId, nullptr);
}

void FightService::observe(ByteView message) {
    const std::uint16_t id = messageId(message);
    if (id != kMapItemAddId && id != kMapItemDelId) return;
    const ByteView b = messageBody(message);
    std::lock_guard lock(state_->mutex);
    // 33 bytes reach the end of the owner's high half at 29. Shorter messages are ignored.
    if (id == kMapItemAddId && b.size() >= 33) {
        GroundItem item;
        item.x = le16At(b, 0);
        item.y = le16At(b, 2);
        item.idLow = readLE32(b, 4);
        item.idHigh = readLE32(b, 8);
        item.baseId = static_cast<std::int32_t>(readLE32(b, 12));
        item.count = static_cast<std::int32_t>(readLE32(b, 16));
        item.effectId = readLE32(b, 20);
        item.quality = b[24];
        // The high half is widened before the shift, since shifting a 32-bit value by 32 is
        // undefined.
        item.owner = readLE32(b, 25) | static_cast<std::uint64_t>(readLE32(b, 29)) << 32;
        state_->lay(item);
    } else if (id == kMapItemDelId && b.size() >= 8) {
        const std::uint32_t low = readLE32(b, 0), high = readLE32(b, 4);
        std::erase_if(state_->ground, [&](const GroundItem& g) { return sameItem(g, low, high); });
    }
}

void FightService::follow(const CreatureChange& c) {
    using Kind = CreatureChange::Kind;
    std::lock_guard lock(state_->mutex);
    State::Fought* f = state_->find(c.id);
    // Creatures the script does not name as targets are ignored.
    if (!f) return;
    switch (c.kind) {
    case Kind::Appear:
        f->maxHp = c.look.maxHp;
        // The dead flag wins over the health shown, so a corpse that appears with health left
        // cannot be fought.
        f->hp = c.look.dead ? 0 : c.look.hp;
        break;
    case Kind::Hit:
        f->maxHp = c.maxHp;
        f->hp = c.hp;
        break;
    case Kind::Die: f->hp = 0; break;
    // Back to the last maximum known, which an appearance or hit may have changed from the
    // script's.
    case Kind::Revive: f->hp = f->maxHp; break;
    default: break;
    }
}

std::vector<GroundItem> FightService::ground() const {
    std::lock_guard lock(state_->mutex);
    return state_->ground;
}

std::vector<GroundItem> FightService::bag() const {
    std::lock_guard lock(state_->mutex);
    return state_->bag;
}

// Hits dealt by others reach the service through follow and are not counted here. An id that is no
// target gives 0.
int FightService::hitsOn(std::uint32_t target) const {
    std::lock_guard lock(state_->mutex);
    const State::Fought* f = state_->find(target);
    return f ? f->taken : 0;
}

bool FightService::endBuff(std::int32_t skill) {
    {
        std::lock_guard lock(state_->mutex);
        // The erase and the test are one step under the lock, so of two callers ending the same
        // buff only one sends the removal.
        if (std::erase(state_->buffsOn, skill) == 0) return false;
    }
    // Built and sent outside the lock, so sending does not hold up a fight or pick-up.
    const Bytes removal = makeBuff(kBuffRemove, skill);
    for (GameConnection& c : server_.connections())
        if (c.isOpen()) c.sendMessage(removal);
    return true;
}

// Returns a copy in the order the buffs were first granted, which later casts do not alter.
std::vector<std::int32_t> FightService::buffsOn() const {
    std::lock_guard lock(state_->mutex);
    return state_->buffsOn;
}

}  // namespace devserver
