// The test server's cross-server battle hall: the registration state, the honour values and the
// match notices of the sample world, from a readable source (assets/activities/battle.txt),
// answering the battle hall's calls on the script service it is given:
//
//   "KuaFuWar_Baoming(<dialog>`1,0)"    "opendialog`<dialog>`1+<state>" (the registered text
//                                        once the player registered)
//   "KuaFuWar_Baoming(<dialog>`2,1)"    registers; "opendialog`<dialog>`2"
//   "KuaFuWar_Baoming(<dialog>`3,2)"    recorded (the way to the battle's NPC); no answer
//   "KuaFu_GetInfo(<dialog>`3)"         "opendialog`<dialog>`3+<week>+<total>"
//   "KuaFu_PlaysRongYu(<dialog>`4)"     "opendialog`<dialog>`4+<points>" (the hero's honour)
//   "shuxingxitong_minabandakai(<dialog>`12,12)"
//                                        "opendialog`<dialog>`12+<rank>+0+0+<need>+<points>", the
//                                        need of the hero's rank (0 without a need line)
//   "shuxingxitong_shengji(<dialog>`12,12)"
//                                        raises the rank when it has a need line and the honour
//                                        reaches it (the honour is kept), then answers as above
//   "goumai_sys,<key>()"                 pays the goods' price from the honour when it suffices;
//                                        no answer (the client asks for its refresh itself)
//   "FiveVSFive_Match_Ret(<a>,<key>)", "FiveVSFive_Match_PERSON_Ret(<a>,<key>)"
//                                        the answers to a found match, recorded
//
//   "FiveVSFive_Match_Personal(<0|1>)"   recorded (its notices are cue lines of the source)
//   "FiveVSFive_Match(<names>,<0|1>,<fight>)"
//                                        team matching starts (0) or ends (1): the notice "0+1"
//                                        or "1+1" when the names are the team's, master first,
//                                        joined by "+", and every member is ready; else refused
//
// With serveTeams the service also keeps the battle team of the hero (module 44, the writers of
// devserver/BattleTeamFrames.h): team 77 "战队一" of five members, the hero its master or a
// member, one member offline, every member ready but the hero when not its master; the master is
// listed third. Each "KuaFu_GetInfo" of the team tab is also answered with the hero's feature
// naming its battle team (0x023F, dwMinGuildId and btMinGuildMaster; team 0 once it left).
//   0x2C09 (btType B, id D)          -> 0x2C0A of the team (no members for another id or once the
//                                       hero left)
//   0x2C1B (isready B)               the hero's ready flag; -> 0x2C0A
//   0x2C0E (btType B, name S48, master S48)
//                                    btType 0 with the hero's name: the hero leaves, -> 0x2C18
//                                    code 0 and the hero's feature without a battle team (0x023F,
//                                    dwMinGuildId 0); btType 1 by the master for a member: the
//                                    member leaves, -> 0x2C18 code 1; anything else refused
//
// serveTeams also keeps the global server's battle-team list: nine listed teams (the second one
// full), the teams each player has applied to (the hero to the third one) and seven applicants
// for the hero's team:
//   0x2C03 (btType B, page D)        -> 0x2C04, pages of four (the page kept within 1 to the last)
//   0x2C0C                           -> 0x2C0D, the teams the hero has applied to
//   0x2C06 (name S48, sex B, job B, level D, online B, team S48)
//                                    -> 0x2C07 code 0 (stored), 2 (the team is full) or 1 (no
//                                       such team, or already applied)
//   0x2C0B (name S48, team S48)      -> 0x2C16 code 0 (withdrawn) or 1 (no application)
//   0x2C01 (step B, name S48)        -> 0x2C02: a taken name code 3, the hero in a team code 1;
//                                       success code 0 with the new team's id, the hero its
//                                       master and only member, and the hero's feature naming it
//   0x2C0F (page I)                  -> 0x2C10, the applicants in pages of five
//   0x2C08 (join S48, master S48, team S48, allow B, index B)
//                                    -> 0x2C17 with its index: code 0 when the master answered an
//                                       applicant of the team (an agree with room also adds the
//                                       member and sends 0x2C18 code 1), else code 1
//   0x2C19 (name S48)                recorded (the invited player is not connected here)
//   0x2C1A (agree B, inviter S48, team S48)
//                                    the hero's answer; an agree to a listed team with room adds
//                                       the hero to its members
// "isCanCreateClan(KfyzTeamDialog`1,0)" answers "opendialog`KfyzTeamDialog`1+<1|0>" as the setup
// allows creating, "...`2,1" "...`2+<1|0>" as it allows joining. invite() sends an invitation
// (0x2C1A) at once; an invite line of the source sends one after a call.
//
// A cue line pushes a match notice of the main screen ("opendialog`control`63+<fields>") after a
// call of that function with that argument text; notice() pushes one at once.
// Records (records()): "state", "register", "npc", "info", "points", "team <a>,<key>",
// "person <a>,<key>", "rank", "rankup <new rank>" or "rankup refused", "buy <key>" or
// "buy <key> refused", "personal <0|1>", "match <0|1>" or "match refused", and for the battle
// team "members <id>", "ready <0|1>", "leave <name>", "dismiss <name>" or "member refused",
// "may create", "may join", "list <page>", "applied", "apply <team>" or "apply <team> refused",
// "withdraw <team>" or "withdraw <team> refused", "create <name>" or "create <name> refused",
// "applicants <page>", "agree <name>", "refuse <name>" or "answer <name> refused",
// "invite <name>", "invitation <0|1> <team>", in the order received.
//
// Source lines ("#" lines and blank lines skipped):
//
//   state <text>                  the registration state before registering (rich text, the rest
//                                 of the line with its spaces)
//   registered <text>             the state after it
//   honour <week> <total>         the honour values of reply 3
//   points <n>                    the hero's honour (reply 4, paid from by the goods)
//   rank <level>                  the hero's honour rank
//   need <level> <n>              the honour the rank needs for the next one
//   goods <key> <price>           goods of the honour shop and the rank goods
//   cue <function>(<args>) <fields>   the notice after such a call
//   invite <function>(<args>) <inviter> <team>
//                                 an invitation into the team after such a call
//   battlemap <map> <file> <x> <y> <camp>
//                                 the battle map's stage (the hero's cell) and the hero's camp
//   flag <id> <type id> <x> <y> <name>
//                                 the flag's NPC on the battle map
//   feed <ms> <fields>            a main-screen reply on the battle map that long after its stage
//
// The battle map (map 3060 of the sample world), given a way to send stages and messages
// (serveMap):
//   "battlemap_enter(<camp>)"            the test server's own call (also enterMap()): the map's
//                                        stage, the hero's feature with its camp (0x023F,
//                                        btBattleCamp 1 or 2; without a camp the source's), the
//                                        flag's NPC in sight, then each feed line's main-screen
//                                        replies ("opendialog`control`<fields>") at its time after
//                                        the client reported the stage ready (the board exists
//                                        from then on; a reply before it is lost), the lines of
//                                        one time in one push
//   "KuaFuFIVE_ZHANLING(kfyzFlag`1,<id>,0)"
//                                        "opendialog`kfyzFlag`1+0", or "1+1" once refuseFlag
//   "KuaFuFIVE_ZHANLING(kfyzFlag,<id>,1)"
//                                        the capture, recorded; no answer
//   "battlemap_leave()"                  the feeds stop and the town's stage follows (also
//                                        leaveMap())
// Records of the map: "map enter <camp>", "flag ask <id>", "flag allow" or "flag refuse",
// "flag taken <id>", "map leave".
//
// Thread safety: calls are answered on the game server's thread, the map's feeds on a thread of
// the service; the other members may be called from any thread. The game server must outlive the
// service's calls.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "devserver/BattleTeamFrames.h"
#include "devserver/Creatures.h"
#include "devserver/WorldService.h"

namespace devserver {

class GameServer;
class ScriptService;

// The hero's battle team as serveTeams keeps it.
struct BattleTeamSetup {
    std::uint32_t id = 77;
    std::string name = "战队一";
    std::string hero = "hero";
    std::uint32_t heroTmpId = 1000;
    bool heroMaster = true;
    std::uint8_t heroJob = 1;
    std::uint32_t heroFight = 12800;
    std::uint32_t wins = 12;
    std::uint32_t losses = 5;
    // The members besides the hero (at most four); an id of 0: the hero has no team.
    std::size_t others = 4;
    // What "isCanCreateClan" answers for creating and for joining.
    bool mayCreate = true;
    bool mayJoin = true;
};

// The hero's feature change (0x023F) with its battle team (dwMinGuildId, btMinGuildMaster).
Bytes makeBattleTeamFeature(std::uint32_t tmpId, std::uint32_t teamId, bool master);

struct BattleSource {
    struct Cue {
        std::string call;
        std::string fields;
    };
    std::string state;
    std::string registered;
    int week = 0;
    int total = 0;
    int points = 0;
    int rank = 0;
    // Honour needed for the next rank, by rank.
    std::map<int, int> needs;
    // Prices by goods key.
    std::map<std::string, int> goods;
    std::vector<Cue> cues;
    struct Invitation {
        std::string call;
        std::string inviter;
        std::string team;
    };
    std::vector<Invitation> invitations;
    // The battle map: its stage, the hero's camp, the flag's NPC and the timed replies.
    StageEntry battleMap{3060, 10, 15, 18};
    int camp = 1;
    CreatureAppear flag{CreatureAppear::Form::Full, 2147483695u, 15, 15, 2, 718, "战旗", 40, 100, 100, 4, false, "", 5};
    struct Feed {
        int ms = 0;
        std::string fields;
    };
    std::vector<Feed> feeds;
};

// The hero's feature change (0x023F) with its camp (btBattleCamp).
Bytes makeBattleCampFeature(std::uint32_t tmpId, std::uint8_t camp);

// Reads the source; throws std::invalid_argument naming the line for an unknown verb or a
// malformed field.
BattleSource parseBattle(std::string_view source);

class BattleService {
public:
    static constexpr const char* kRoute = "kf_sbkdialog";
    static constexpr int readyWaitMs = 10000;

    using SendStage = std::function<void(const StageEntry&)>;
    using Send = std::function<void(const Bytes&)>;

    BattleService(ScriptService& scripts, BattleSource source);
    ~BattleService();
    BattleService(const BattleService&) = delete;
    BattleService& operator=(const BattleService&) = delete;

    // The server's opening command of the hall.
    void openWindow();
    // The main screen's match notice with these fields ("0+1", "2+<key>+2").
    void notice(const std::string& fields);
    std::vector<std::string> records() const;
    bool registered() const;
    // The hero's honour and rank as they stand.
    int honour() const;
    void setHonour(int honour);
    int rank() const;

    // Serves the hero's battle team on the server (see above). Once, before the client logs in.
    void serveTeams(GameServer& server, const BattleTeamSetup& setup);
    // A member's ready flag.
    void setReady(const std::string& name, bool ready);
    // The members as the server lists them (the master third), and the master's name.
    std::vector<BattleTeamMember> members() const;
    std::string master() const;
    // The listed teams in list order, and the hero's team among them once it was created.
    std::vector<BattleTeam> listedTeams() const;
    // The named listed team full (its members at its capacity).
    void fillTeam(const std::string& name);
    // The teams the hero has applied to; the applicants of the hero's team.
    std::vector<std::string> applications() const;
    std::vector<BattleTeamApplicant> applicants() const;
    // An invitation from inviter into team to every connection.
    void invite(const std::string& inviter, const std::string& team);

    // Serves the battle map (see above) on the server: stages through sendStage, the feature and
    // the flag's NPC through send; town is where leaving leads. The feeds' times count from the
    // client's stage-ready report after the map's stage (at most readyWaitMs after it). Once,
    // before the client logs in.
    void serveMap(GameServer& server, SendStage sendStage, Send send, const StageEntry& town, std::uint32_t heroTmpId);
    // The battle map's stage with that camp (0: the source's), its NPC and its feeds.
    void enterMap(int camp = 0);
    // The feeds stop; the town's stage.
    void leaveMap();
    // Whether the flag's request is refused ("1+1").
    void refuseFlag(bool refuse);

private:
    struct State {
        mutable std::mutex mutex;
        BattleSource source;
        bool registered = false;
        std::vector<std::string> records;
        // The battle team: the members in joining order, the master among them.
        bool teams = false;
        BattleTeamSetup team;
        std::vector<BattleTeamMember> roster;
        std::string master;
        // The global server's list, the hero's applications, the applicants of the hero's team.
        std::vector<BattleTeam> list;
        std::vector<std::string> applied;
        std::vector<BattleTeamApplicant> applicants;
        GameServer* server = nullptr;
        // The battle map: served once given its senders; each enter and leave raises the
        // generation, which ends an older stage's feeds.
        GameServer* mapServer = nullptr;
        SendStage sendStage;
        Send send;
        StageEntry town;
        std::uint32_t heroTmpId = 1000;
        bool refuseFlag = false;
        unsigned generation = 0;
        bool stopping = false;
        std::condition_variable wake;
        std::thread feeder;
        void enterMap(int camp);
        void leaveMap();
        ScriptService* scripts = nullptr;
        void feed(unsigned mine, std::vector<BattleSource::Feed> feeds, size_t readies);
        // The members listed, the master third; the names master first as a match request
        // gives them; whether every member is ready; the team's record.
        std::vector<BattleTeamMember> listed() const;
        std::string names() const;
        bool allReady() const;
        BattleTeam record() const;
    };
    ScriptService& scripts_;
    std::shared_ptr<State> state_;
};

}  // namespace devserver
