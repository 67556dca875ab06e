// The test server's auto-play scenario: the server side of a character that plays by itself.
// Beside the fight service's monsters and drops (devserver/FightService.h) it keeps the player's
// HP and MP, lowers them on a schedule and restores them on a potion's use (0x026C), answers the
// hunting-ground request "GuaJi_ZhaoGuai" with a travel command to the hunting point, records the
// auto-hunt reports "SetGuaJiStatus" and the gathering starts "youliquest_caijikaishi", and
// serves the travel call "xfxmove": the tag is checked, the fields are read, the player is moved
// (a space move on the current map, a stage on another) and the carried command comes back as
// "xfxreturn`<command>".
//
//   0x026C item use: i64id (D low, D high), dwCretOwnerTempId D, dwCretTmpId D
//   "xfxmove" arguments: <tag>,<map>~<x>~<y>~"<command>"[,1]   (the ",1": the stone flag)
//
// The setup lines of an auto-play scenario (parseAutoPlayScenario; every other line is a world
// scenario line, devserver/FightService.h and devserver/Creatures.h):
//   autoplay [player=<n>] [map=<n>]           the service on, for the player's temporary id
//                                             (default 1000) on the map (default 101)
//   vitals [hp=<n>] [maxhp=<n>] [mp=<n>] [maxmp=<n>]   the player's values (100/100, 50/50)
//   drain [every=<ms>] [hp=<n>] [mp=<n>] [by=<n>]   lowers HP and MP by that much every period
//                                             (0: only on drain()); with by, HP goes down by a hit
//                                             of that creature on the player (0x0297)
//   potion id=<n> [hp=<n>] [mp=<n>]           the item of that id restores that much on use
//   hunt map=<n> x=<n> y=<n>                  the hunting point "GuaJi_ZhaoGuai" is sent to
//   hunt npc=<n> [hook=<map>]                 or the hook form of the answer:
//                                             "findnpc`<npc>`havehook:<map>" (map default 0)
//   fault <noanswer|offcell|missingfields|nanids|outside>
//       noanswer: neither the hunting request nor a travel call is answered; offcell: a teleport
//       lands 12 cells east of the target; the hunting answer becomes, with missingfields
//       "findpoint`<map>", with nanids "findpoint`abc`<x>`<y>" and with outside
//       "findpoint`<map>`9999`9999".
//
// Records (records()), one line each:
//   "guaji <argument>"   "gather <argument>"   "zhaoguai"   "potion id=<n> hp=<n> mp=<n>"
//   "use id=<n>" (an item that is no potion)   "drain hp=<n> mp=<n>"
//   "travel map=<m> x=<x> y=<y> command=<command>" (a teleport served)
//   "travel refused <why>" (a bad tag, unreadable fields, no cell, or the noanswer fault)
//
// Thread safety: the requests are answered on the game server's thread; the other members may be
// called from any thread. The servers must outlive the service.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "devserver/FightService.h"
#include "devserver/PlayerValues.h"
#include "devserver/ScriptService.h"
#include "devserver/WorldService.h"

namespace devserver {

inline constexpr std::uint16_t kItemUseId = 0x026C;
inline constexpr int kOffCellDistance = 12;

// The argument text of a travel call, read.
struct TravelRequest {
    std::string tag;
    std::string map;
    std::string x;
    std::string y;
    // The command between the quotes (commas, back-quotes, parentheses and quotes kept).
    std::string command;
    bool stone = false;
};
// None for a text that is not "<tag>,<map>~<x>~<y>~"<command>"" with an optional ",1".
std::optional<TravelRequest> parseTravelCall(std::string_view args);

enum class TravelFault { NoAnswer, OffCell, MissingFields, NanIds, Outside };

struct Potion {
    std::uint32_t id = 0;
    int hp = 0;
    int mp = 0;
};

struct AutoPlayScript {
    std::uint32_t player = 1000;
    std::int32_t map = 101;
    VitalChange vitals;
    int drainEveryMs = 0;
    int drainHp = 0;
    int drainMp = 0;
    // The attacker of the drain's hits; 0: the drain is a values message.
    std::uint32_t drainBy = 0;
    std::vector<Potion> potions;
    struct Point {
        std::int32_t map = 0;
        int x = 0;
        int y = 0;
    };
    std::optional<Point> hunt;
    struct Hook {
        int npc = 0;
        int map = 0;
    };
    std::optional<Hook> huntHook;
    std::vector<TravelFault> faults;
    bool active = false;
    bool has(TravelFault f) const;
};

struct AutoPlayScenario {
    WorldScenario world;
    AutoPlayScript autoPlay;
    // The script service's lines (the rest of the line is the command, spaces and "=" kept):
    //   answer <function>[(<part>)] <command>   a call of the function (whose argument text
    //                                 contains <part>, when given) is answered with the command,
    //                                 "{route}" and "{n}" replaced by the call's reply route;
    //                                 further lines of the same function and part add their
    //                                 commands to that answer, sent in line order
    //   push <command>                the command is sent after each game login
    std::vector<ScriptAnswer> answers;
    std::vector<std::string> pushes;
    // The player's level in the values sent after each map entry (demoPlayerValues):
    //   hero level=<n>
    std::optional<std::int32_t> level;
    // Another player's team message, sent after each game login (devserver/TeamService.h):
    //   team invite=<name>            the player invites the hero into its team (0x280A)
    //   team apply=<name>             the player asks to join the hero's team (0x2807)
    struct TeamCue {
        bool apply = false;
        std::string from;
    };
    std::vector<TeamCue> teamCues;
    // The error code the skill service answers every short-cut request with (ChatSkills.h):
    //   skill refuse=<code>
    std::optional<std::uint8_t> skillRefusal;
    // The hero's death the revive service sends on its cue (devserver/ReviveService.h), each
    // value left out keeping the service's own:
    //   death by=<killer's id> killer=<name> seconds=<n> price=<n> layout=<n>
    struct Death {
        std::optional<std::uint32_t> by;
        std::optional<std::string> killer;
        std::optional<int> seconds, price, layout;
    };
    std::optional<Death> death;
};
// A malformed line throws std::invalid_argument naming the line.
AutoPlayScenario parseAutoPlayScenario(std::string_view text);

// The command the hunting request is answered with, faults applied; none without a hunting point
// or hook.
std::optional<std::string> huntCommand(const AutoPlayScript& script);

class AutoPlayService {
public:
    // Installs the item-use handler on the server and the call handler on the script service.
    // changeMap sends a stage for a teleport to another map (WorldService::sendStage); without
    // one such a teleport only answers.
    AutoPlayService(GameServer& server, ScriptService& scripts, AutoPlayScript script,
                    std::function<void(const StageEntry&)> changeMap = {});
    ~AutoPlayService();
    AutoPlayService(const AutoPlayService&) = delete;
    AutoPlayService& operator=(const AutoPlayService&) = delete;

    // Lowers HP and MP once by the drain line's amounts (or the given ones) and tells the client.
    void drain(std::optional<int> hp = std::nullopt, std::optional<int> mp = std::nullopt);
    VitalChange vitals() const;
    // The player's cell and map as the service last placed it.
    AutoPlayScript::Point position() const;
    std::vector<std::string> records() const;

    struct State;

private:
    std::shared_ptr<State> state_;
    GameServer& server_;
    ScriptService& scripts_;
    std::thread drainer_;
};

}  // namespace devserver
