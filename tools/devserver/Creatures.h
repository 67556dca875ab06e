// The test server's creature messages, written byte by byte in the server's own layouts, and a
// readable scenario of creature events that turns into them.
//
// Layouts (little-endian; B byte, W 16-bit, D 32-bit, N48 a 48-byte name):
//   location: mapid D, ncurx W, ncury W, ncurz W
//   feature block (113): btCretType B, queststate B, namecolorstate D, wNowKilling D,
//     dwCretTypeId D, dwMonsterFeatureId D, dwMonsterAudioId D, btMonsterCamp B, btGroupId D,
//     btGroupMaster B, dwClanId D, btClanMaster B, sex B, job B, hair B, dwFaceId D, weapon D,
//     dress D, nTitleId D, btBattleCamp B, dwLightEffect D, n_bo_AllFeature D, colortype B,
//     btGmLv B, dwVip D, dwShenJia D, dwFaBao D, dwRidePet D, btIsFriend B, dwMasterTmpID D,
//     dwWeaponShineID D, nLevel D, gongxuntile D, longequiplvl D, godequiplvl D, TopId D,
//     dwMinGuildId D, btMinGuildMaster B
//   0x0202 in sight: location, dwTmpId D, szExtShowName N48, szShowName N48, lifestate B, lvl D,
//     nNowHp D, nMaxHp D, nNowMp D, nMaxMp D, nMaxNG D, nNowNG D, btDir B, feature block, bCreate B
//   0x023D player: dwTmpId D, ncurx W, ncury W, nNowHp D, nMaxHp D, nNowMp D, nMaxMp D,
//     nNeigongmax D, nNeigongnum D, btDir B, mask D, nCount D, masked tail
//   0x023C monster: dwTmpId D, ncurx W, ncury W, nNowHp D, nMaxHp D, btDir B, bCreate B, mask D,
//     nCount D, masked tail
//   0x023E pet: dwTmpId D, ncurx W, ncury W, szMasterName N48, nNowHp D, nMaxHp D, btDir B,
//     bCreate B, mask D, nCount D, masked tail
//   0x023F change: dwTmpId D, crettype B, mask D, nCount D, masked tail
//   0x0228 whole feature block replaced: dwTmpId D, crettype B, feature block
//   masked tail: the values of the set mask bits in bit order; bit 0 dwpkSword D, 1 dwGroupId D,
//     2 btGroupMaster B, 3 dwClanId D, 4 btClanMaster B, 5 btBattleCamp B, 6 n_bo_AllFeature D,
//     7 btGmLv B, 8 dwVip D, 9 dwShenJia D, 10 dwFaBao D, 11 dwRidePet D, 12 gongxuntile D,
//     13 nShengZhuangLv D, 14 nShenZhuanglv D, 15 shuxingtitle D, 16 dwMinGuildId D,
//     17 btMinGuildMaster B, 18 job B, 19 sex B, 20 weapon D, 21 dress D, 22 CretType (btCretType
//     B, dwCretTypeId D), 23 dwMasterTmpID D, 24 szShowName (a length byte and the bytes),
//     25 nLevel D, 26 lifestate B
//   0x0203 leave: dwTmpId D, removetype B, btCretType B
//   0x021F step: location, dwTmpId D, dir B, light B, moveerrorcode B, btmovesetp B, btMoveType B
//   0x0221 space move: dwTmpId D, spacemovetype B, dir B, ncurx W, ncury W, ncurz W
//   0x0296 spell: dwTempId D, dwTargetId D, btDir B, nX D, nY D, nMagicId D, dwActionTick D
//   0x0297 hit: dwTmpId D, dwAcTmpID D, nSumScore D, npower D, nDamageType D, nHp D, nMaxhp D,
//     btFightCmdType B, btAtomType B, wdMagicID D
//   0x0246 life state: dwTempID D, change_type B, curLifeState B, btIsInFight B
//
// The scenario, one event a line ("#" starts a comment; values key=value, any order):
//   appear <full|player|monster|pet> id=<n> x=<n> y=<n> [type=<kind>] [typeid=<n>] [name=<text>]
//          [level=<n>] [hp=<n>] [maxhp=<n>] [dir=<n>] [dead=1] [master=<text>] [dress=<n>]
//          [status=<n>] [vip=<n>] [sex=<n>] [job=<n>] [weapon=<n>] [wing=<n>] [guild=<n>]
//          [group=<n>] [captain=1]
//          [cut=<bytes>]  (cut drops that many bytes off the end)
//   step id=<n> x=<n> y=<n> [dir=<n>] [type=<n>] [error=<n>] [map=<n>]
//   hit id=<n> [by=<n>] power=<n> hp=<n> [maxhp=<n>] [damage=<n>]
//   spell id=<n> [target=<n>] magic=<n> [x=<n>] [y=<n>] [dir=<n>] [tick=<n>]
//   groundmagic kind=<n> tmp=<n> x=<n> y=<n> [time=<seconds>]   (0x029E, devserver/MapMagic.h)
//   groundmagicend kind=<n> tmp=<n> x=<n> y=<n>                 (0x029F)
//   die id=<n>      revive id=<n>      leave id=<n>
//   space id=<n> x=<n> y=<n> [dir=<n>] [type=<n>]
//   wait <ms>       (a pause before the next event when the scenario is played)
//   repeat          (the events after it are played again and again once the last one was sent)
//   item, itemgone, pick, buff, box: ground items, pick-up answers, buffs and next hits, the
//          treasure box (devserver/WorldEvents.h)
// Ids are unsigned 32-bit; names are UTF-8 and go out as gb2312. A malformed line throws
// std::invalid_argument naming the line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/Frames.h"

namespace devserver {

struct CreatureAppear {
    enum class Form { Full, Player, Monster, Pet };
    Form form = Form::Monster;
    std::uint32_t id = 0;
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint8_t type = 3;  // the kind: 1 player, 2 NPC, 3 monster, 4 pet
    std::int32_t typeId = 0;
    std::string name;
    std::int32_t level = 0;
    std::int32_t hp = 100;
    std::int32_t maxHp = 100;
    std::uint8_t dir = 4;
    bool dead = false;
    std::string master;
    std::uint32_t dress = 0;
    // A player's look: sex, job, weapon and wing (dwShenJia); in a compact form only when set.
    std::uint8_t sex = 0;
    std::uint8_t job = 0;
    std::uint32_t weapon = 0;
    std::uint32_t wing = 0;
    std::uint32_t status = 0;
    std::uint32_t vip = 0;
    // The player's guild (dwClanId; in a compact form only when set).
    std::uint32_t guild = 0;
    // The player's team and captain flag (dwGroupId, btGroupMaster; in a compact form only
    // when the team is set).
    std::uint32_t group = 0;
    std::uint8_t captain = 0;
    std::size_t cut = 0;
};

Bytes makeAppear(const CreatureAppear& a);
// The creature's whole feature block replaced by the look of `a` (0x0228; a.form is not read).
Bytes makeIcon(const CreatureAppear& a);
Bytes makeLeave(std::uint32_t id, std::uint8_t type = 3);
Bytes makeStep(std::uint32_t id, std::uint16_t x, std::uint16_t y, std::uint8_t dir, std::uint8_t moveType = 0,
               std::uint8_t error = 0, std::int32_t mapId = 0);
Bytes makeSpaceMove(std::uint32_t id, std::uint16_t x, std::uint16_t y, std::uint8_t dir, std::uint8_t type = 0);
Bytes makeHit(std::uint32_t id, std::uint32_t attacker, std::int32_t power, std::int32_t hp, std::int32_t maxHp,
              std::int32_t damageType = 0);
Bytes makeSpell(std::uint32_t caster, std::uint32_t target, std::int32_t magicId, std::int32_t x, std::int32_t y,
                std::int8_t dir, std::int32_t tick);
Bytes makeLifeState(std::uint32_t id, std::uint8_t state);

// What an event does to the creature it names, as the server follows it (devserver/Sight.h).
struct CreatureChange {
    enum class Kind { None, Appear, Move, Hit, Die, Revive, Leave };
    Kind kind = Kind::None;
    std::uint32_t id = 0;
    std::uint16_t x = 0;  // Move
    std::uint16_t y = 0;
    std::uint8_t dir = 4;
    std::int32_t hp = 0;  // Hit
    std::int32_t maxHp = 0;
    CreatureAppear look;  // Appear
};

// One scenario event: its message, and the pause before it.
struct CreatureEvent {
    int waitMs = 0;
    Bytes message;
    std::string line;
    // The first event after "repeat": play continues here after the last event.
    bool repeatStart = false;
    CreatureChange change;
};
std::vector<CreatureEvent> parseCreatureScenario(std::string_view text);

}  // namespace devserver
