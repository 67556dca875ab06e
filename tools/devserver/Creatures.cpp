/*
 * Builds creature messages as raw bytes and turns scenario text into a list of timed events. Each
 * make function appends its fields in wire order to a body and hands that to makeMessage with the
 * message id, so the order of the append calls is the layout itself. parseScenario reads the text
 * line by line, offers each line to the fight and item scripts when they are given, and otherwise
 * builds the message together with a CreatureChange that describes the same event. Nothing is kept
 * between calls: a pending pause or repeat mark lives only inside one parse.
 */
#include "devserver/Creatures.h"
#include "devserver/FightService.h"
#include "devserver/GroundItems.h"
#include "devserver/ScenarioLine.h"
#include "devserver/WorldEvents.h"

#include "devserver/MapMagic.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>
#include <stdexcept>

namespace devserver {

namespace {

void b8(Bytes& out, std::uint8_t v) { out.push_back(v); }
// Low byte first: 0x1234 goes out as 34 12.
void le16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void le32(Bytes& out, std::uint32_t v) { appendLE32(out, v); }
// Names go out as gb2312, as the server writes them.
void name48(Bytes& out, const std::string& utf8) {
    // The limit counts encoded bytes, not characters. Stopping at 47 leaves at least one zero at
    // the end of the 48-byte field: a 5-byte name is followed by 43 zeros, and an empty one is 48
    // zeros.
    const Bytes text = gbkFromUtf8(utf8);
    const size_t n = std::min<size_t>(text.size(), 47);
    out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
    out.insert(out.end(), 48 - n, 0);
}
// Always ten bytes; the z coordinate goes out as 0.
void location(Bytes& out, std::int32_t mapId, std::uint16_t x, std::uint16_t y) {
    le32(out, static_cast<std::uint32_t>(mapId));
    le16(out, x);
    le16(out, y);
    le16(out, 0);
}

// Every field is written whether it is set or not, so the block has the same length for every
// creature, and values CreatureAppear does not hold go out as zero. A field added, dropped or
// resized here shifts everything after it in both 0x0202 and 0x0228.
void featureBlock(Bytes& out, const CreatureAppear& a) {
    b8(out, a.type);
    b8(out, 0);                                          // queststate
    le32(out, 0);                                        // namecolorstate
    le32(out, 0);                                        // wNowKilling
    le32(out, static_cast<std::uint32_t>(a.typeId));     // dwCretTypeId
    le32(out, 0);                                        // dwMonsterFeatureId
    le32(out, 0);                                        // dwMonsterAudioId
    b8(out, 0);                                          // btMonsterCamp
    le32(out, a.group);                                  // btGroupId
    b8(out, a.captain);                                  // btGroupMaster
    le32(out, a.guild);                                  // dwClanId
    b8(out, 0);                                          // btClanMaster
    b8(out, a.sex);                                      // sex
    b8(out, a.job);                                      // job
    b8(out, 0);                                          // hair
    le32(out, 0);                                        // dwFaceId
    le32(out, a.weapon);                                 // weapon
    le32(out, a.dress);                                  // dress
    le32(out, 0);                                        // nTitleId
    b8(out, 0);                                          // btBattleCamp
    le32(out, 0);                                        // dwLightEffect
    le32(out, a.status);                                 // n_bo_AllFeature
    b8(out, 0);                                          // colortype
    b8(out, 0);                                          // btGmLv
    le32(out, a.vip);                                    // dwVip
    le32(out, a.wing);                                   // dwShenJia
    for (int i = 0; i < 2; ++i) le32(out, 0);            // dwFaBao, dwRidePet
    b8(out, 0);                                          // btIsFriend
    le32(out, 0);                                        // dwMasterTmpID
    le32(out, 0);                                        // dwWeaponShineID
    le32(out, static_cast<std::uint32_t>(a.level));      // nLevel
    for (int i = 0; i < 4; ++i) le32(out, 0);            // gongxuntile .. TopId
    le32(out, 0);                                        // dwMinGuildId
    b8(out, 0);                                          // btMinGuildMaster
}

// The masked tail of a compact form: the kind and type id, the name when given, the level, the
// life state, the status bits and the dress.
void maskedTail(Bytes& out, const CreatureAppear& a) {
    // These five bits are set for every creature, even when their values are zero. Alone they make
    // 0x06600040 with a count of 5; a creature that also has a name gets 0x07600040 and a count of
    // 6.
    std::uint32_t mask = (1u << 6) | (1u << 21) | (1u << 22) | (1u << 25) | (1u << 26);
    if (!a.name.empty()) mask |= 1u << 24;
    // One condition sets two bits, so the captain flag travels with the team even when it is 0,
    // and a captain without a team is not sent at all.
    if (a.group != 0) mask |= (1u << 1) | (1u << 2);
    if (a.guild != 0) mask |= 1u << 3;
    if (a.vip != 0) mask |= 1u << 8;
    if (a.wing != 0) mask |= 1u << 9;
    if (a.job != 0) mask |= 1u << 18;
    if (a.sex != 0) mask |= 1u << 19;
    if (a.weapon != 0) mask |= 1u << 20;
    le32(out, mask);
    // The count is the number of set bits, not of values written: bit 22 carries both the kind and
    // the type id but counts once.
    le32(out, static_cast<std::uint32_t>(__builtin_popcount(mask)));  // nCount
    // From here on each condition must match the one that set its mask bit, and the values must
    // stay in rising bit order. The reader has only the mask to tell it which bytes follow, so a
    // mismatch would shift every later value.
    if (a.group != 0) {
        le32(out, a.group);                                          // 1 dwGroupId
        b8(out, a.captain);                                          // 2 btGroupMaster
    }
    if (a.guild != 0) le32(out, a.guild);                            // 3 dwClanId
    le32(out, a.status);                                             // 6 n_bo_AllFeature
    if (a.vip != 0) le32(out, a.vip);                                // 8 dwVip
    if (a.wing != 0) le32(out, a.wing);                              // 9 dwShenJia
    if (a.job != 0) b8(out, a.job);                                  // 18 job
    if (a.sex != 0) b8(out, a.sex);                                  // 19 sex
    if (a.weapon != 0) le32(out, a.weapon);                          // 20 weapon
    le32(out, a.dress);                                              // 21 dress
    b8(out, a.type);                                                 // 22 CretType
    le32(out, static_cast<std::uint32_t>(a.typeId));
    if (!a.name.empty()) {                                           // 24 szShowName
        const Bytes text = gbkFromUtf8(a.name);
        // Unlike name48 there is no padding or closing zero: the length byte says how many bytes
        // follow. The same 47-byte limit applies, so the length always fits in that one byte.
        const size_t n = std::min<size_t>(text.size(), 47);
        b8(out, static_cast<std::uint8_t>(n));
        out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
    }
    le32(out, static_cast<std::uint32_t>(a.level));                  // 25 nLevel
    b8(out, a.dead ? 1 : 0);                                         // 26 lifestate
}

// The fields the compact forms share.
void idAndCell(Bytes& out, const CreatureAppear& a) {
    le32(out, a.id);
    le16(out, a.x);
    le16(out, a.y);
}
void health(Bytes& out, const CreatureAppear& a) {
    // The casts keep the bit pattern, so a negative value goes out in two's complement: -1 becomes
    // FF FF FF FF.
    le32(out, static_cast<std::uint32_t>(a.hp));
    le32(out, static_cast<std::uint32_t>(a.maxHp));
}
void dirCreated(Bytes& out, const CreatureAppear& a) {
    b8(out, a.dir);
    b8(out, 1);  // bCreate
}

}  // namespace

// The form alone picks the message id and the layout; a.type is only written as data and need not
// agree with it. The full form ends in the fixed feature block, while the three compact forms end
// in the masked tail.
Bytes makeAppear(const CreatureAppear& a) {
    Bytes body;
    std::uint16_t id = 0;
    switch (a.form) {
    case CreatureAppear::Form::Full:
        id = 0x0202;
        // The appearance always names map 0, since CreatureAppear holds no map.
        location(body, 0, a.x, a.y);
        le32(body, a.id);
        // The master's name fills the first of the two name fields and the creature's own name the
        // second.
        name48(body, a.master);
        name48(body, a.name);
        b8(body, a.dead ? 1 : 0);
        le32(body, static_cast<std::uint32_t>(a.level));
        le32(body, static_cast<std::uint32_t>(a.hp));
        le32(body, static_cast<std::uint32_t>(a.maxHp));
        // Current and top mana, then top and current inner power: the full form sends all four as
        // zero, while the player form below sends fixed numbers.
        le32(body, 0);
        le32(body, 0);
        le32(body, 0);
        le32(body, 0);
        b8(body, a.dir);
        featureBlock(body, a);
        b8(body, 1);  // bCreate
        break;
    case CreatureAppear::Form::Player:
        id = 0x023D;
        idAndCell(body, a);
        health(body, a);
        // These four are fixed sample values, not read from `a`. Mana goes current first (50 of
        // 80), but the inner power pair is the other way round, top value first (30 of 100).
        le32(body, 50);   // nNowMp
        le32(body, 80);   // nMaxMp
        le32(body, 100);  // nNeigongmax
        le32(body, 30);   // nNeigongnum
        // The player layout has no create flag, so the direction is written alone instead of
        // through dirCreated.
        b8(body, a.dir);
        maskedTail(body, a);
        break;
    case CreatureAppear::Form::Monster:
        id = 0x023C;
        idAndCell(body, a);
        health(body, a);
        dirCreated(body, a);
        maskedTail(body, a);
        break;
    case CreatureAppear::Form::Pet:
        id = 0x023E;
        idAndCell(body, a);
        // Only the pet layout puts the master's name between the cell and the health; the other
        // compact forms leave a.master out.
        name48(body, a.master);
        health(body, a);
        dirCreated(body, a);
        maskedTail(body, a);
        break;
    }
    // The cut is limited to the body's size, because a larger one would wrap the unsigned
    // subtraction; it then leaves an empty body. makeMessage is given the shortened body. A cut of
    // 1 takes the create flag from a full form and the life state from a compact one.
    body.resize(body.size() - std::min(a.cut, body.size()));
    return makeMessage(id, body);
}

// The kind is written twice, once before the block and again as the block's first byte.
Bytes makeIcon(const CreatureAppear& a) {
    Bytes body;
    le32(body, a.id);
    b8(body, a.type);
    featureBlock(body, a);
    return makeMessage(0x0228, body);
}

Bytes makeLeave(std::uint32_t id, std::uint8_t type) {
    Bytes body;
    le32(body, id);
    // The remove type is always 0; only the creature's kind can be chosen.
    b8(body, 0);
    b8(body, type);
    return makeMessage(0x0203, body);
}

// The mode may vary through moveType and error, but light always goes out as 0 and btmovesetp as
// 1.
Bytes makeStep(std::uint32_t id, std::uint16_t x, std::uint16_t y, std::uint8_t dir, std::uint8_t moveType,
               std::uint8_t error, std::int32_t mapId) {
    Bytes body;
    location(body, mapId, x, y);
    le32(body, id);
    b8(body, dir);
    b8(body, 0);  // light
    b8(body, error);
    b8(body, 1);  // btmovesetp
    b8(body, moveType);
    return makeMessage(0x021F, body);
}

Bytes makeSpaceMove(std::uint32_t id, std::uint16_t x, std::uint16_t y, std::uint8_t dir, std::uint8_t type) {
    Bytes body;
    le32(body, id);
    b8(body, type);
    b8(body, dir);
    le16(body, x);
    le16(body, y);
    // The z coordinate, always 0 as in location.
    le16(body, 0);
    return makeMessage(0x0221, body);
}

Bytes makeHit(std::uint32_t id, std::uint32_t attacker, std::int32_t power, std::int32_t hp, std::int32_t maxHp,
              std::int32_t damageType) {
    Bytes body;
    le32(body, id);
    le32(body, attacker);
    // The score is always 0, as are the command type, atom type and magic id at the end, so a hit
    // is described by its power, damage type and health alone.
    le32(body, 0);
    le32(body, static_cast<std::uint32_t>(power));
    le32(body, static_cast<std::uint32_t>(damageType));
    le32(body, static_cast<std::uint32_t>(hp));
    le32(body, static_cast<std::uint32_t>(maxHp));
    b8(body, 0);
    b8(body, 0);
    le32(body, 0);
    return makeMessage(0x0297, body);
}

Bytes makeSpell(std::uint32_t caster, std::uint32_t target, std::int32_t magicId, std::int32_t x, std::int32_t y,
                std::int8_t dir, std::int32_t tick) {
    Bytes body;
    le32(body, caster);
    le32(body, target);
    // The direction is signed so that -1, the scenario's default, can be given; it goes out as the
    // byte 0xFF.
    b8(body, static_cast<std::uint8_t>(dir));
    le32(body, static_cast<std::uint32_t>(x));
    le32(body, static_cast<std::uint32_t>(y));
    le32(body, static_cast<std::uint32_t>(magicId));
    le32(body, static_cast<std::uint32_t>(tick));
    return makeMessage(0x0296, body);
}

// The scenario passes 1 for a death and 0 for a revival. The change type and the in-fight flag
// stay 0.
Bytes makeLifeState(std::uint32_t id, std::uint8_t state) {
    Bytes body;
    le32(body, id);
    b8(body, 0);
    b8(body, state);
    b8(body, 0);
    return makeMessage(0x0246, body);
}

namespace {

using Line = ScenarioLine;

Line split(const std::string& text) { return ScenarioLine::split("creature scenario", text); }

}  // namespace

namespace {

// The ground items, pick-up answers, buffs and the treasure box (devserver/WorldEvents.h).
bool groundAndBuffEvent(const Line& l, Bytes& m) {
    // Keys read through u32 are optional and fall back to 0 unless the call says otherwise, while
    // u16 always requires its key.
    auto u32 = [&](const char* k, bool required = false, std::int64_t fallback = 0) {
        return static_cast<std::uint32_t>(l.num(k, fallback, required));
    };
    auto u16 = [&](const char* k) { return static_cast<std::uint16_t>(l.num(k, 0, true)); };
    // Both verbs read the same keys, so taking an item away needs its id and cell just as placing
    // it does. The count defaults to 1 and the other optional keys to 0.
    if (l.verb == "item" || l.verb == "itemgone") {
        GroundItem item;
        item.idLow = u32("id", true);
        item.idHigh = u32("high");
        item.x = u16("x");
        item.y = u16("y");
        item.baseId = static_cast<std::int32_t>(l.num("base", 0));
        item.count = static_cast<std::int32_t>(l.num("count", 1));
        item.owner = static_cast<std::uint64_t>(l.num("owner", 0));
        m = l.verb == "item" ? makeMapItemAdd(item) : makeMapItemDel(item);
    } else if (l.verb == "pick") {
        m = makePickAnswer(static_cast<std::uint8_t>(u32("code", true)), u32("id", true), u32("high"), u16("x"), u16("y"));
    } else if (l.verb == "buff") {
        m = makeBuff(static_cast<std::uint8_t>(u32("action", true)), static_cast<std::int32_t>(l.num("magic", 0, true)),
                     u32("time"), static_cast<std::uint8_t>(u32("level")), static_cast<std::int32_t>(l.num("value", 0)));
    } else if (l.verb == "box") {
        m = makeTreasureBox(u32("id", true), u32("count", false, 1), u32("time"));
    } else {
        // `m` is still empty here, and the caller reports the line as an unknown event.
        return false;
    }
    return true;
}

}  // namespace

namespace {

// The fight service's setup lines (devserver/FightService.h); false for any other verb.
bool fightLine(const Line& l, FightScript& f) {
    auto u32 = [&](const char* k, bool required = false, std::int64_t fallback = 0) {
        // The range is checked on the 64-bit number before it is narrowed, so id=-1 fails the line
        // instead of turning into 4294967295.
        const std::int64_t v = l.num(k, fallback, required);
        if (v < 0 || v > 0xFFFFFFFFll) l.fail(std::string("bad number for ") + k);
        return static_cast<std::uint32_t>(v);
    };
    if (l.verb == "target") {
        FightTarget t;
        t.id = u32("id", true);
        t.hits = static_cast<int>(u32("hits", false, 3));
        t.hp = static_cast<int>(u32("hp", false, 100));
        t.damage = static_cast<int>(u32("damage", false, 0));
        // A target given without hits takes 3, so this only rejects an explicit hits=0.
        if (t.hits < 1) l.fail("hits must be at least 1");
        f.targets.push_back(t);
    } else if (l.verb == "loot") {
        Loot loot;
        loot.of = u32("of", true);
        loot.item.idLow = u32("id", true);
        loot.item.idHigh = u32("high");
        loot.item.baseId = static_cast<std::int32_t>(u32("base", true));
        loot.item.count = static_cast<std::int32_t>(u32("count", false, 1));
        loot.item.owner = u32("owner");
        // Loot has either a whole cell or none. `placed` records which, because x=0 y=0 is a cell
        // that can be given and could not be told from missing keys by its value.
        if (l.has("x") != l.has("y")) l.fail("x and y go together");
        loot.placed = l.has("x");
        // Limited before narrowing: 70000 becomes 65535, where a bare cast would give 4464.
        loot.item.x = static_cast<std::uint16_t>(std::min<std::uint32_t>(u32("x"), 0xFFFF));
        loot.item.y = static_cast<std::uint16_t>(std::min<std::uint32_t>(u32("y"), 0xFFFF));
        f.loot.push_back(loot);
    } else if (l.verb == "bag") {
        // A later bag line replaces both values, and one without an owner sets the owner back to
        // 0. Targets, loot and self buffs add up instead.
        f.bagFree = static_cast<int>(std::min<std::uint32_t>(u32("free", true), 100000));
        f.playerOwner = u32("owner");
    } else if (l.verb == "selfbuff") {
        f.selfBuffs.push_back({static_cast<std::int32_t>(u32("skill", true)), u32("cold")});
    } else if (l.verb != "fight") {
        // Leaves before `active` is set, so lines with other verbs do not switch the fight on.
        return false;
    } else if (!l.arg.empty() || !l.values.empty()) {
        l.fail("fight takes nothing");
    }
    // Reached by every verb handled above, so a single target or loot line is enough to activate
    // the script; a bare fight line does that and nothing more.
    f.active = true;
    return true;
}

// The events of a scenario; with fight, its setup lines go there (else they are unknown events).
std::vector<CreatureEvent> parseScenario(std::string_view text, FightScript* fight, ItemScript* items = nullptr) {
    std::vector<CreatureEvent> out;
    // The pause and the repeat mark are held until the next event takes them. Pauses add up: "wait
    // 200", "wait 300" and then a step give that step waitMs 500. Setup lines in between do not
    // use them up, and a pause after the last event is dropped.
    int wait = 0;
    bool repeatNext = false;
    std::istringstream in{std::string(text)};
    std::string raw;
    while (std::getline(in, raw)) {
        // The comment is cut off before the line is split, so a value such as a name cannot
        // contain "#". The shortened text is also what the event keeps as its line.
        if (const size_t hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
        const Line l = split(raw);
        if (l.verb.empty()) continue;
        // The setup scripts see the line before any event verb does, and a line they accept
        // produces no event. Without a script its step is skipped, and the line goes on to the
        // event verbs below.
        if (fight && fightLine(l, *fight)) continue;
        if (items && itemLine(l, *items)) continue;
        if (l.verb == "repeat") {
            if (!l.arg.empty() || !l.values.empty()) l.fail("repeat takes nothing");
            repeatNext = true;
            continue;
        }
        auto id = [&] { return static_cast<std::uint32_t>(l.num("id", 0, true)); };
        auto u16 = [&](const char* k) { return static_cast<std::uint16_t>(l.num(k, 0, true)); };
        Bytes m;
        // Stays at Kind::None for spells, ground magic, ground items, pick-up answers, buffs and
        // boxes, which change no creature's tracked state.
        CreatureChange change;
        using Kind = CreatureChange::Kind;
        if (l.verb == "wait") {
            std::int64_t ms = 0;
            const auto [end, ec] = std::from_chars(l.arg.data(), l.arg.data() + l.arg.size(), ms);
            // The whole argument must be a number: "wait 10ms" stops at the "m" and fails, as do a
            // missing number and a negative one.
            if (ec != std::errc() || end != l.arg.data() + l.arg.size() || ms < 0) l.fail("bad wait");
            wait += static_cast<int>(ms);
            continue;
        } else if (l.verb == "appear") {
            CreatureAppear a;
            if (l.arg == "full") a.form = CreatureAppear::Form::Full;
            else if (l.arg == "player") a.form = CreatureAppear::Form::Player;
            else if (l.arg == "monster") a.form = CreatureAppear::Form::Monster;
            else if (l.arg == "pet") a.form = CreatureAppear::Form::Pet;
            else l.fail("unknown form");
            // The default kind follows the form: 1 for player, 4 for pet and 3 for the rest. The
            // full form also gets 3, so a player shown in full needs type=1 on the line.
            a.type = static_cast<std::uint8_t>(l.num("type", a.form == CreatureAppear::Form::Player ? 1
                                                             : a.form == CreatureAppear::Form::Pet ? 4 : 3));
            a.id = id();
            a.x = u16("x");
            a.y = u16("y");
            a.typeId = static_cast<std::int32_t>(l.num("typeid", 0));
            a.name = l.text_("name");
            a.level = static_cast<std::int32_t>(l.num("level", 0));
            a.hp = static_cast<std::int32_t>(l.num("hp", 100));
            // hp has to be read first because it is the default here: hp=60 alone gives 60 of 60.
            a.maxHp = static_cast<std::int32_t>(l.num("maxhp", a.hp));
            a.dir = static_cast<std::uint8_t>(l.num("dir", 4));
            a.dead = l.num("dead", 0) != 0;
            a.master = l.text_("master");
            a.dress = static_cast<std::uint32_t>(l.num("dress", 0));
            a.status = static_cast<std::uint32_t>(l.num("status", 0));
            a.vip = static_cast<std::uint32_t>(l.num("vip", 0));
            a.sex = static_cast<std::uint8_t>(l.num("sex", 0));
            a.job = static_cast<std::uint8_t>(l.num("job", 0));
            a.weapon = static_cast<std::uint32_t>(l.num("weapon", 0));
            a.wing = static_cast<std::uint32_t>(l.num("wing", 0));
            a.guild = static_cast<std::uint32_t>(l.num("guild", 0));
            a.group = static_cast<std::uint32_t>(l.num("group", 0));
            a.captain = static_cast<std::uint8_t>(l.num("captain", 0));
            a.cut = static_cast<std::size_t>(l.num("cut", 0));
            // Message and change are both made from `a`, so what the client is shown and what the
            // server tracks start from the same values.
            m = makeAppear(a);
            change.kind = Kind::Appear;
            change.id = a.id;
            change.look = a;
        } else if (l.verb == "step" || l.verb == "space") {
            // A step and a space move leave the same change behind; they differ only in the
            // message. The type, error and map keys go into the message alone.
            change.kind = Kind::Move;
            change.id = id();
            change.x = u16("x");
            change.y = u16("y");
            change.dir = static_cast<std::uint8_t>(l.num("dir", 4));
            m = l.verb == "step"
                    ? makeStep(change.id, change.x, change.y, change.dir, static_cast<std::uint8_t>(l.num("type", 0)),
                               static_cast<std::uint8_t>(l.num("error", 0)), static_cast<std::int32_t>(l.num("map", 0)))
                    : makeSpaceMove(change.id, change.x, change.y, change.dir,
                                    static_cast<std::uint8_t>(l.num("type", 0)));
        } else if (l.verb == "hit") {
            // Read ahead of the rest because it goes into both the change and the message and is
            // the default for maxhp.
            const auto hp = static_cast<std::int32_t>(l.num("hp", 0, true));
            // The list fills CreatureChange in the order its members are declared, so a member
            // added there must be added here too. The zeros for x and y and the direction 4 are
            // placeholders, not a move to cell 0,0.
            change = {Kind::Hit, id(), 0, 0, 4, hp, static_cast<std::int32_t>(l.num("maxhp", hp)), {}};
            m = makeHit(change.id, static_cast<std::uint32_t>(l.num("by", 0)),
                        static_cast<std::int32_t>(l.num("power", 0, true)), hp, change.maxHp,
                        static_cast<std::int32_t>(l.num("damage", 0)));
        } else if (l.verb == "spell") {
            m = makeSpell(id(), static_cast<std::uint32_t>(l.num("target", 0)),
                          static_cast<std::int32_t>(l.num("magic", 0, true)), static_cast<std::int32_t>(l.num("x", 0)),
                          static_cast<std::int32_t>(l.num("y", 0)), static_cast<std::int8_t>(l.num("dir", -1)),
                          static_cast<std::int32_t>(l.num("tick", 0)));
        } else if (l.verb == "groundmagic" || l.verb == "groundmagicend") {
            GroundMagic g;
            g.kind = static_cast<std::int32_t>(l.num("kind", 0, true));
            g.tmpId = static_cast<std::int32_t>(l.num("tmp", 0, true));
            g.x = u16("x");
            g.y = u16("y");
            g.seconds = static_cast<std::int32_t>(l.num("time", 0));
            m = l.verb == "groundmagic" ? makeMapMagicAdd(g) : makeMapMagicDel(g);
        } else if (l.verb == "die" || l.verb == "revive" || l.verb == "leave") {
            // Die and revive share one message: the comparison passed as the state gives 1 for die
            // and 0 for revive. A leave goes out with makeLeave's default kind 3, whatever kind
            // the creature appeared with.
            change.kind = l.verb == "die" ? Kind::Die : l.verb == "revive" ? Kind::Revive : Kind::Leave;
            change.id = id();
            m = change.kind == Kind::Leave ? makeLeave(change.id) : makeLifeState(change.id, change.kind == Kind::Die);
        } else if (!groundAndBuffEvent(l, m)) {
            l.fail("unknown event");
        }
        // The event takes the pending pause and repeat mark, and both are cleared at once so that
        // they apply to this event only.
        out.push_back(CreatureEvent{wait, std::move(m), raw, repeatNext, std::move(change)});
        wait = 0;
        repeatNext = false;
    }
    return out;
}

}  // namespace

// With no scripts to fill, setup lines such as "target" or "fight" throw as unknown events here.
std::vector<CreatureEvent> parseCreatureScenario(std::string_view text) { return parseScenario(text, nullptr); }

WorldScenario parseWorldScenario(std::string_view text) {
    WorldScenario w;
    // One pass fills all three parts: setup lines go to w.fight and w.items, and everything else
    // becomes an event in file order.
    w.creatures = parseScenario(text, &w.fight, &w.items);
    return w;
}

}  // namespace devserver
