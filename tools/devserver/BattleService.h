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
// A cue line pushes a match notice of the main screen ("opendialog`control`63+<fields>") after a
// call of that function with that argument text; notice() pushes one at once.
// Records (records()): "state", "register", "npc", "info", "points", "team <a>,<key>",
// "person <a>,<key>", "rank", "rankup <new rank>" or "rankup refused", "buy <key>" or
// "buy <key> refused", in the order received.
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
//
// Thread safety: calls are answered on the game server's thread; the other members may be called
// from any thread. The game server must outlive the service's calls.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class ScriptService;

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
};

// Reads the source; throws std::invalid_argument naming the line for an unknown verb or a
// malformed field.
BattleSource parseBattle(std::string_view source);

class BattleService {
public:
    static constexpr const char* kRoute = "kf_sbkdialog";

    BattleService(ScriptService& scripts, BattleSource source);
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

private:
    struct State {
        mutable std::mutex mutex;
        BattleSource source;
        bool registered = false;
        std::vector<std::string> records;
    };
    ScriptService& scripts_;
    std::shared_ptr<State> state_;
};

}  // namespace devserver
