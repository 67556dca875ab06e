// The test server's NPC quest chains: a chain of rings handed out by one NPC, each ring a quest of
// the chain's type with a star rating, a reward text and a target text, played from a readable
// source (assets/activities/quests.txt). The rings' quest records are written with the quest
// tracker service's own writers (devserver/QuestTrackerService.h: creation 0x0902, progress
// 0x0903), never with the client's classes.
//
// Source lines ("#" lines and blank lines skipped), each naming its chain by the prefix of its
// server functions:
//   chain <prefix> [type=<n>] [quest=<id>] [circle=<n>] [total=<n>] [made=<n>] [limit=<n>]
//                  [buy=<n>] [star=<n>] [window=<dialog>] [completed=1] [refuse=<option>]
//                  [bare=1] [later=1]
//   name <prefix> <text>       the ring quest's name
//   dis <prefix> <text>        the quest text (rich text)
//   reward <prefix> <text>     the reward text of a ring on offer or under way
//   finished <prefix> <text>   the reward text of a completed ring
//   target <prefix> <text>     the target text (links such as "xfxmove`102,20,15'")
//   offer <prefix> <text>      the target text of a ring on offer, when it differs (the
//                              tracker runs a new travel ring's link at once)
//   stars <prefix> <n> …       the star ratings the refreshes give, in turn (the last repeats)
//   line <prefix> <text>       the line of the mining window's answer
// The chain starts with ring circle + 1 of total on offer (status 0), or completed with
// completed=1; type 5 and window "randomStarDialog" by default.
//
// Calls answered, each recorded ("<prefix> open", "<prefix> count 3/10", …):
//   <prefix>_dakaimianban()                 "open"
//   <prefix>_huoquhuanshu(<route>)          "opendialog`<route dialog>`<n>+<circle>+<total>+<made>+<limit>"
//   <prefix>_shuaxingxingji()               the next star; "opendialog`<window>`4", then the ring again
//   <prefix>_jieshourenwu()                 the ring under way: its progress with status 1
//                                           (and the target text, for a ring offered with a
//                                           text of its own)
//   <prefix>_goumai(<route>)                one purchase (until the limit): buy more rings in all;
//                                           "opendialog`<route dialog>`<n>+<made>+<limit>"
//   <prefix>_wanchengrenwu(<option>,<route>)
//                                           a completed ring handed in: "opendialog`<route
//                                           dialog>`<n>+2", the circle counted and the next ring
//                                           offered (none after the last); in any other
//                                           state, or with the chain's refused option
//                                           (refuse=), "opendialog`<route dialog>`<n>+1";
//                                           with bare=1 the answers are "2" and "1" alone (the
//                                           weekly and travel windows read the first number)
//   <prefix>_caijikaishi(<temporary id>)   a gathering reported: "gathered <id>"
// The mining quest's calls carry other names and go to the chain "wakuang":
//   wakuangnumget(miningDialog`1)           "opendialog`miningDialog`1+<line>+<reward text>"
//   wakuangnumget(control`28)               "opendialog`control`28+<rings left>+0+<total>"
//   jieshouwakuangrenwu()                   as <prefix>_jieshourenwu
//   wakuan_wanchengrenwu()                  a completed ring handed in without an answer, the
//                                           next one offered; refused in any other state
// The ring's record is also sent after each game login (sendRing) and when the ring is completed
// (completeRing, the test's cue for a ring whose target was reached). A chain with later=1 is held
// back until offerRing: its ring is sent to no one and its counts answer 0 of 0.
//
// Thread safety: calls are answered on the game server's thread; the other members may be called
// from any thread. The game server and the script service must outlive the service.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/Frames.h"

namespace devserver {

class GameConnection;
class GameServer;
class ScriptService;

struct QuestChain {
    std::string prefix;
    std::int32_t type = 5;
    std::int32_t quest = 9001;
    int circle = 0;
    int total = 10;
    int made = 0;
    int limit = 2;
    int buy = 5;
    int star = 0;
    std::string window = "randomStarDialog";
    bool completed = false;
    int refuse = -1;
    bool bare = false;
    bool later = false;
    std::string line;
    std::string name;
    std::string dis;
    std::string reward;
    std::string finished;
    std::string target;
    std::string offer;
    std::vector<int> stars;
};

// The chain a server function's name belongs to: the prefix of "<prefix>_<call>", "wakuang" for
// the mining quest's names, "" for a name of neither form.
std::string questChainOf(const std::string& function);

// The chains of a source; a malformed line throws std::invalid_argument naming it.
std::vector<QuestChain> parseQuestChains(std::string_view source);

class QuestChainService {
public:
    QuestChainService(GameServer& game, ScriptService& scripts, std::vector<QuestChain> chains);
    QuestChainService(const QuestChainService&) = delete;
    QuestChainService& operator=(const QuestChainService&) = delete;

    // The current ring of every chain with one (creation messages), for a connection that has
    // just logged in.
    std::vector<Bytes> rings() const;
    void sendRing(GameConnection& conn) const;
    // The same to every open connection.
    void sendRings() const;
    // The chain's ring under way is completed (status 2, the finished reward text) and sent to
    // every connection.
    void completeRing(const std::string& prefix);
    // A chain held back (later=1) is offered: its ring is sent to every connection.
    void offerRing(const std::string& prefix);
    // The chain as it stands (an empty one for an unknown prefix).
    QuestChain chain(const std::string& prefix) const;
    // The status of the chain's current ring: 0 on offer, 1 under way, 2 completed, -1 none left.
    int status(const std::string& prefix) const;
    std::vector<std::string> records() const;

    struct State;

private:
    GameServer& game_;
    std::shared_ptr<State> state_;
};

}  // namespace devserver
