/*
 * Builds the messages that carry a character's values, each in a free function that appends the
 * fields to a MessageWriter in wire order and returns the finished bytes. Nothing in the bytes
 * names a field, so the order and width of the appends are the whole contract with the reader. The
 * functions share no state and can be called in any order; the two demo functions bundle several
 * messages for a sample character.
 */
#include "devserver/PlayerValues.h"

#include "devserver/ChatSkills.h"

namespace devserver {

namespace {

// 31 values of 4 bytes make 124 bytes; with the 48 of the extension a record has 172, whatever the
// length of the input.
constexpr std::size_t kAbilityValues = 31;
constexpr std::size_t kAbilityExtension = 48;

// Writes the low half first, so 0x100000002 goes out as 2 and then 1. The shift is done on the
// unsigned value, so a negative number keeps its bit pattern: -1 becomes two halves of -1.
MessageWriter& int64(MessageWriter& w, std::int64_t v) {
    const auto u = static_cast<std::uint64_t>(v);
    return w.int32(static_cast<std::int32_t>(static_cast<std::uint32_t>(u)))
        .int32(static_cast<std::int32_t>(static_cast<std::uint32_t>(u >> 32)));
}

// Keeps the four bytes and changes only the type: 4294967295 is written as -1, which is the same
// pattern on the wire.
std::int32_t s32(std::uint32_t v) { return static_cast<std::int32_t>(v); }

}  // namespace

Bytes makeGold(std::int32_t gold, std::int32_t changed, bool atMax) {
    return MessageWriter(0x0236).int32(gold).int32(changed).byte(atMax ? 1 : 0).finish();
}

Bytes makeBindGold(std::uint32_t bindGold, std::int32_t changed, bool atMax) {
    return MessageWriter(0x02B6).int32(s32(bindGold)).int32(changed).byte(atMax ? 1 : 0).finish();
}

Bytes makeCoins(std::uint32_t coins, std::int32_t changed) {
    return MessageWriter(0x0258).int32(s32(coins)).int32(changed).finish();
}

Bytes makeBindCoins(std::uint32_t coins, std::int32_t changed) {
    return MessageWriter(0x0259).int32(s32(coins)).int32(changed).finish();
}

Bytes makeNeigong(std::uint32_t id, std::int32_t max, std::int32_t used) {
    return MessageWriter(0x028F).int32(s32(id)).int32(max).int32(used).finish();
}

Bytes makeNeigongChange(std::uint32_t id, std::int32_t now, std::int32_t max, std::int32_t change) {
    return MessageWriter(0x0247).int32(s32(id)).int32(now).int32(max).int32(change).finish();
}

Bytes makeVitals(const VitalChange& v) {
    return MessageWriter(0x0234)
        .int32(s32(v.id))
        .int32(v.hp)
        .int32(v.maxHp)
        .int32(v.mp)
        .int32(v.maxMp)
        .byte(v.inFight)
        .int32(v.changeHp)
        .int32(v.changeMp)
        .finish();
}

Bytes makeSpellMp(std::uint32_t id, std::int32_t mp, std::int32_t maxMp, std::int32_t change) {
    // The change goes before the two totals here, unlike the order of the parameters.
    return MessageWriter(0x02A4).int32(s32(id)).int32(change).int32(mp).int32(maxMp).byte(0).finish();
}

Bytes abilityRecord(const std::vector<std::int32_t>& values) {
    MessageWriter w;
    // A short list is filled up with zeros and values after the 31st are dropped, so the fields
    // behind an embedded record keep their offsets.
    for (std::size_t i = 0; i < kAbilityValues; ++i) w.int32(i < values.size() ? values[i] : 0);
    w.zeros(kAbilityExtension);
    return w.finish();
}

Bytes makeAbilities(std::uint32_t id, const std::vector<std::int32_t>& ability, const std::vector<std::int32_t>& fight) {
    return MessageWriter(0x023B).int32(s32(id)).raw(abilityRecord(ability)).raw(abilityRecord(fight)).finish();
}

Bytes makeBaseAttributes(std::uint32_t id, const std::vector<std::int32_t>& ability) {
    return MessageWriter(0x0249).int32(s32(id)).raw(abilityRecord(ability)).finish();
}

Bytes makeTargetAbility(std::uint32_t id, const std::vector<std::int32_t>& ability) {
    return MessageWriter(0x02AF).int32(s32(id)).raw(abilityRecord(ability)).finish();
}

Bytes makeBaseValues(const BaseValues& v) {
    MessageWriter w(0x0240);
    w.int32(v.level);
    // int64 is a free function and breaks the chain of calls, so here the order of the statements
    // is the wire order.
    int64(w, v.nowExp);
    int64(w, v.maxExp);
    w.int32(v.hp).int32(v.mp).int32(v.gold);
    // Fields that BaseValues does not hold are still written as zeros; leaving one out would shift
    // every field after it.
    w.int32(0);  // saved gold
    w.int32(s32(v.bindGold)).int32(s32(v.zhuGold)).int32(s32(v.giftsGold)).int32(s32(v.jiFen));
    w.int32(0);  // achievement points
    int64(w, 0);  // spirit
    w.word(0).word(0);  // soul devil, killing
    w.byte(static_cast<std::uint8_t>(v.pkModel));
    w.int32(0).int32(0).int32(0);  // honour, guild dedication, experience
    w.byte(0);  // storage count
    int64(w, 0);
    int64(w, 0);
    int64(w, 0);  // fame, total fame, diamonds
    w.int32(v.neigongMax).int32(v.neigongNum);
    w.int32(0);  // fight power
    w.int32(s32(v.bindRmb));
    return w.finish();
}

Bytes makeExperience(std::int64_t total, std::int64_t added) {
    MessageWriter w(0x0237);
    int64(w, total);
    int64(w, added);
    return w.finish();
}

Bytes makeNeigongExp(std::uint32_t gain) { return MessageWriter(0x0290).int32(s32(gain)).finish(); }

Bytes makeJobAndSex(std::uint32_t tmpId, std::uint8_t job, std::uint8_t sex) {
    Bytes body;
    appendLE32(body, tmpId);
    body.push_back(1);                          // a player
    // The mask is 0xC0000. The two bytes at the end follow the order of its bits, job before sex.
    appendLE32(body, (1u << 18) | (1u << 19));  // job, sex
    appendLE32(body, 2);
    body.push_back(job);
    body.push_back(sex);
    return makeMessage(0x023F, body);
}

std::vector<Bytes> demoSkills() {
    const std::vector<Skill> skills{{1001, 3}, {1002, 2}, {1003, 3}, {1004, 1}, {1005, 1}};
    std::vector<Bytes> out{makeAllSkills(skills)};
    // The bound must stay within the list above, since skills[row] is unchecked. The fifth skill
    // gets no short-cut.
    for (std::uint8_t row = 0; row < 4; ++row) {
        ShortCut s;
        s.id = skills[row].id;
        s.row = row;
        out.push_back(makeShortCutAnswer(kSetShortCutId, 0, s));
    }
    return out;
}

std::vector<Bytes> demoPlayerValues(std::uint32_t tmpId, std::int32_t level) {
    BaseValues base;
    base.level = level;
    base.nowExp = 3400;
    base.maxExp = 12000;
    base.hp = 420;
    base.mp = 180;
    base.gold = 15800;
    base.bindGold = 2600;
    base.zhuGold = 120;
    base.giftsGold = 30;
    base.neigongMax = 200;
    base.neigongNum = 40;
    // The first two abilities repeat the 420 HP and 180 MP of the base values, so change them
    // together. The empty fight list becomes a record of zeros.
    return {
        makeJobAndSex(tmpId, 1, 1),
        makeAbilities(tmpId, {420, 180, 26, 12, 0, 0, 0, 0, 14, 8, 10, 5, 20}, {}),
        makeBaseValues(base),
    };
}

}  // namespace devserver
