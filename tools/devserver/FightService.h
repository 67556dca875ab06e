// The test server's fight and ground-item service: it answers the player's hits and spells with
// the attack messages and scripted damage (a target dies after its set number of hits and drops
// its loot on its cell), keeps what lies on the ground, and answers pick-ups: the item leaves the
// ground and enters the bag, or the bag is full. Layouts (little-endian; B byte, W 16-bit,
// D 32-bit):
//
//   0x0232 request: dwTempId D, nMagicId D, nHitMagicId D, dwTargetId D, nX W, nY W
//   0x0233 attack: dwTempId D, nX W, nY W, nZ W, btFightCmdType B, btAtomType B, btDirect B,
//          nMagicId D, btMagicLvl B, btErrorCode B
//   0x02A0 pick-up request: btErrorCode B, i64Id (D low, D high), wX W, wY W
//   0x0302 bag item: btPosition B (3, the bag), then the 636-byte item record: i64ItemID (D low,
//          D high) at 0, dwBaseID D at 8, dwCount D at 36, the rest zero
//   0x0428 talk request: dwtmpid D, xDes W, yDes W
//
// A hit or spell (nMagicId 1000 or a hit skill in nHitMagicId counts as a hit, anything else as
// a spell) is answered with 0x0233 for the attacker (error 0), a spell also with the spell effect
// (0x0296); on a scripted target alive the hit (0x0297: damage and the hp left), and on its last
// hit the death (0x0246) and the drops of its loot (0x02B8), on the loot's cell or else the cell
// the request named. A pick-up of an item not on that cell is answered with code 2; of an item
// another owns (its owner neither 0 nor the player's) with code 1; with no bag slot free with
// code 3; else with code 0, then the item taken off the ground (0x029D) and put in the bag
// (0x0302). A self-buff skill cast on the caster itself is also answered with its buff (0x0298,
// added) and then its cool-down (0x02A6), which releases the client's cast lock; the buff lasts
// until endBuff.
//
// The setup lines of a world scenario (parseWorldScenario):
//   target id=<n> [hits=<n>] [damage=<n>] [hp=<n>]   a monster the service fights: it dies after
//                                                     hits hits (default 3), each taking damage
//                                                     (default hp / hits) off hp (default 100),
//                                                     or off the health the world's scenario
//                                                     gave it since (follow)
//   loot of=<n> id=<n> base=<n> [count=<n>] [high=<n>] [owner=<n>] [x=<n> y=<n>]
//                                                     an item the target of id "of" drops
//   bag free=<n> [owner=<n>]                          free bag slots (default 40) and the
//                                                     player's owner id for pick-ups (default 0)
//   selfbuff skill=<n> [cold=<ms>]                    a self-buff skill: its cast on oneself
//                                                     grants the buff, with that cool-down
//                                                     (default 0)
//   fight                                             the service with no other setup
//
// Records (requestRecord): every step, hit or spell, pick-up, talk request and server script
// call the client sent, one readable line each:
//   "step x=<x> y=<y> dir=<d> n=<btsetp> type=<movetype>"
//   "fight by=<tmp> magic=<m> hit=<h> target=<t> x=<x> y=<y>"
//   "pick id=<low> high=<high> x=<x> y=<y>"
//   "talk npc=<id> x=<x> y=<y>"
//   "script <the call text, UTF-8>"
//
// Thread safety: the requests are answered on the game server's thread; the other members may
// be called from any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/Creatures.h"
#include "devserver/Frames.h"
#include "devserver/GroundItems.h"
#include "devserver/ItemService.h"
#include "devserver/ReceivedMessage.h"

namespace devserver {

class GameServer;

inline constexpr std::uint16_t kFightRequestId = 0x0232;
inline constexpr std::uint16_t kAttackId = 0x0233;
inline constexpr std::uint16_t kBagItemId = 0x0302;
inline constexpr std::uint16_t kTalkRequestId = 0x0428;
inline constexpr std::uint8_t kBagPosition = 3;
inline constexpr std::size_t kItemRecordSize = 636;

struct FightTarget {
    std::uint32_t id = 0;
    int hits = 3;
    int hp = 100;
    // 0: hp / hits.
    int damage = 0;
};

struct Loot {
    std::uint32_t of = 0;
    GroundItem item;
    // Dropped on the item's own cell rather than the one the last hit named.
    bool placed = false;
};

struct SelfBuff {
    std::int32_t skill = 0;
    std::uint32_t coldMs = 0;
};

struct FightScript {
    std::vector<FightTarget> targets;
    std::vector<Loot> loot;
    std::vector<SelfBuff> selfBuffs;
    int bagFree = 40;
    std::uint64_t playerOwner = 0;
    // Any setup line was given: the world service then runs the fight service.
    bool active = false;
};

// A world scenario: the creature events (devserver/Creatures.h), the fight service's setup lines
// and the item service's (devserver/ItemService.h), in one text. A malformed line throws
// std::invalid_argument naming the line.
struct WorldScenario {
    std::vector<CreatureEvent> creatures;
    FightScript fight;
    ItemScript items;
};
WorldScenario parseWorldScenario(std::string_view text);

struct FightRequest {
    std::uint32_t attacker = 0;
    std::int32_t magicId = 0;
    std::int32_t hitMagicId = 0;
    std::uint32_t target = 0;
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    bool isHit() const { return magicId == 1000 || hitMagicId != 0; }
};
std::optional<FightRequest> readFightRequest(ByteView message);

struct PickRequest {
    std::uint32_t idLow = 0;
    std::uint32_t idHigh = 0;
    std::uint16_t x = 0;
    std::uint16_t y = 0;
};
std::optional<PickRequest> readPickRequest(ByteView message);

Bytes makeAttack(std::uint32_t attacker, std::uint16_t x, std::uint16_t y, std::int32_t magicId,
                 std::uint8_t error = 0);
// An item put in the bag (0x0302).
Bytes makeBagItem(const GroundItem& item);

// The readable line of a step, fight, pick-up, talk request or script call; none for any other
// message or one too short for its layout.
std::optional<std::string> requestRecord(const ReceivedMessage& message);

class FightService {
public:
    // Installs the hit, spell and pick-up handlers on the server; the server must outlive the
    // service.
    FightService(GameServer& server, FightScript script);
    ~FightService();
    FightService(const FightService&) = delete;
    FightService& operator=(const FightService&) = delete;

    // A message the world sent: the service follows the ground items it lays and takes off.
    void observe(ByteView message);
    // A scenario event: a target's health follows what the world showed of it (its appearance,
    // the hits others dealt it, its death and revival), so the hits the service answers go on
    // from there and name the same maximum.
    void follow(const CreatureChange& change);
    // The items on the ground and in the bag now.
    std::vector<GroundItem> ground() const;
    std::vector<GroundItem> bag() const;
    // The hits the target took so far.
    int hitsOn(std::uint32_t target) const;
    // Ends a self-buff granted before: its removal (0x0298) goes to every open connection.
    // False when the buff is not on.
    bool endBuff(std::int32_t skill);
    // The self-buffs on now.
    std::vector<std::int32_t> buffsOn() const;

    struct State;

private:
    std::shared_ptr<State> state_;
    GameServer& server_;
};

}  // namespace devserver
