// The test server's messages of the player's values: money, HP and MP, inner power, abilities
// and experience, written byte by byte in the server's own layouts.
//
// Layouts (little-endian; B byte, W 16-bit, D 32-bit, Q 64-bit, A the 172-byte ability record):
//   0x0236 gold: nGold D, nChanged D, boMax B
//   0x02B6 bound gold: dwBindGold D, nChanged D, boMax B
//   0x0258 coins: dwZhuGold D, nChanged D          0x0259 bound coins: dwGiftZhuGold D, nChanged D
//   0x028F inner power: dwTmpId D, nNeigongmax D, nNeigongnum D
//   0x0247 inner power change: dwtmpid D, nNowNG D, nMaxNG D, nChange D
//   0x0234 HP and MP: dwtempid D, nNowHP D, nMaxHP D, nNowMP D, nMaxMP D, btIsInFight B,
//     nChangeHP D, nChangeMP D
//   0x02A4 MP after a spell: dwTempId D, nChangeMp D, nMp D, nMaxMp D, boShow B
//   ability record A: 31 values D (nMaxHP, nMaxMP, nMaxDC, nMinDC, nMaxMC, nMinMC, nMaxSC, nMinSC,
//     nMaxAC, nMinAC, nMaxMAC, nMinMAC, nHit, nJuck, ...), then 48 extension bytes
//   0x023B abilities: dwTempId D, ability A, fight ability A
//   0x0249 base attributes: dwTempId D, A        0x02AF another's attributes: dwTargetTmpId D, A
//   0x0240 base values: dwLevel D, i64NowExp Q, i64MaxExp Q, nNowHp D, nNowMp D, dwGold D,
//     dwSavedGold D, dwBindGold D, dwZhuGold D, dwGiftsGold D, dwJiFenGold D, dwAchiPoint D,
//     i64NowSpirit Q, wNowSoulDevil W, wNowKilling W, btPkModel B, dwHonorNum D,
//     dwGuildDedication D, dwExperience D, btStorageCount B, i64Fame Q, i64TotalFame Q,
//     i64Diamond Q, nNeigongMax D, nNeigongnum D, nFight D, dwBindRmb D
//   0x0237 experience: i64Exp Q, dwAdd Q            0x0290 inner-power experience: nNeiGongExp D
#pragma once

#include <cstdint>
#include <vector>

#include "devserver/Frames.h"

namespace devserver {

Bytes makeGold(std::int32_t gold, std::int32_t changed, bool atMax = false);
Bytes makeBindGold(std::uint32_t bindGold, std::int32_t changed, bool atMax = false);
Bytes makeCoins(std::uint32_t coins, std::int32_t changed = 0);
Bytes makeBindCoins(std::uint32_t coins, std::int32_t changed = 0);
Bytes makeNeigong(std::uint32_t id, std::int32_t max, std::int32_t used);
Bytes makeNeigongChange(std::uint32_t id, std::int32_t now = 0, std::int32_t max = 0, std::int32_t change = 0);

struct VitalChange {
    std::uint32_t id = 0;
    std::int32_t hp = 100;
    std::int32_t maxHp = 100;
    std::int32_t mp = 50;
    std::int32_t maxMp = 50;
    std::uint8_t inFight = 0;
    std::int32_t changeHp = 0;
    std::int32_t changeMp = 0;
};
Bytes makeVitals(const VitalChange& v);
Bytes makeSpellMp(std::uint32_t id, std::int32_t mp, std::int32_t maxMp, std::int32_t change = 0);

// An ability record: the first values in the record's order (nMaxHP, nMaxMP, nMaxDC ...), the
// rest 0.
Bytes abilityRecord(const std::vector<std::int32_t>& values);
Bytes makeAbilities(std::uint32_t id, const std::vector<std::int32_t>& ability,
                    const std::vector<std::int32_t>& fight);
Bytes makeBaseAttributes(std::uint32_t id, const std::vector<std::int32_t>& ability);
Bytes makeTargetAbility(std::uint32_t id, const std::vector<std::int32_t>& ability);

struct BaseValues {
    std::int32_t level = 1;
    std::int64_t nowExp = 0;
    std::int64_t maxExp = 100;
    std::int32_t hp = 100;
    std::int32_t mp = 50;
    std::int32_t gold = 0;
    std::uint32_t bindGold = 0;
    std::uint32_t zhuGold = 0;
    std::uint32_t giftsGold = 0;
    std::uint32_t jiFen = 0;
    std::int8_t pkModel = 0;
    std::int32_t neigongMax = 0;
    std::int32_t neigongNum = 0;
    std::uint32_t bindRmb = 0;
};
Bytes makeBaseValues(const BaseValues& v);
Bytes makeExperience(std::int64_t total, std::int64_t added);
Bytes makeNeigongExp(std::uint32_t gain);

// The character's job and sex as its feature changes them (0x023F, job and sex): what the
// client's portrait and figure are drawn for.
Bytes makeJobAndSex(std::uint32_t tmpId, std::uint8_t job, std::uint8_t sex);

// The sample role's skills, a warrior's (0x02A3: 突刺, 冲撞, 半月斩, 烈焰斩 and 逐日斩), and its
// skill bar's short-cuts to the first four (0x029A answers for the rows 0 to 3), which the
// sample world sends after each map entry.
std::vector<Bytes> demoSkills();

// The demo character's level unless a scenario gives another; its role card shows the same.
inline constexpr std::int32_t kDemoLevel = 12;

// What the demo world tells the demo character after it entered a map: its job and sex (a
// warrior, a man, as the sample role), its base values (at the level given), its attributes and
// its coins.
std::vector<Bytes> demoPlayerValues(std::uint32_t tmpId, std::int32_t level = kDemoLevel);

}  // namespace devserver
