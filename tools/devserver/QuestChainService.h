// The test server's NPC quest chains: a chain of rings handed out by one NPC, each ring a quest of
// the chain's type with a star rating, a reward text and a target text, played from a readable
// source (assets/activities/quests.txt). The rings' quest records are written with the quest
// tracker service's own writers (devserver/QuestTrackerService.h: creation 0x0902, progress
// 0x0903), never with the client's classes.
//
// Source lines ("#" lines and blank lines skipped), each naming its chain by the prefix of its
// server functions:
//   chain <prefix> [type=<n>] [quest=<id>] [circle=<n>] [total=<n>] [made=<n>] [limit=<n>]
//                  [buy=<n>] [star=<n>] [window=<dialog>] [completed=1]
//   name <prefix> <text>       the ring quest's name
//   dis <prefix> <text>        the quest text (rich text)
//   reward <prefix> <text>     the reward text of a ring on offer or under way
//   finished <prefix> <text>   the reward text of a completed ring
//   target <prefix> <text>     the target text (links such as "xfxmove`102,20,15'")
//   stars <prefix> <n> …       the star ratings the refreshes give, in turn (the last repeats)
// The chain starts with ring circle + 1 of total on offer (status 0), or completed with
// completed=1; type 5 and window "randomStarDialog" by default.
//
// Calls answered, each recorded ("<prefix> open", "<prefix> count 3/10", …):
//   <prefix>_dakaimianban()                 "open"
//   <prefix>_huoquhuanshu(<route>)          "opendialog`<route dialog>`<n>+<circle>+<total>+<made>+<limit>"
//   <prefix>_shuaxingxingji()               the next star; "opendialog`<window>`4", then the ring again
//   <prefix>_jieshourenwu()                 the ring under way: its progress with status 1
//   <prefix>_goumai(<route>)                one purchase (until the limit): buy more rings in all;
//                                           "opendialog`<route dialog>`<n>+<made>+<limit>"
//   <prefix>_wanchengrenwu(<option>,<route>)
//                                           a completed ring handed in: "opendialog`<route
//                                           dialog>`<n>+2", the circle counted and the next ring
//                                           offered (none after the last); any other state
//                                           "opendialog`<route dialog>`<n>+1"
// The ring's record is also sent after each game login (sendRing) and when the ring is completed
// (completeRing, the test's cue for a ring whose target was reached).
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
    std::string name;
    std::string dis;
    std::string reward;
    std::string finished;
    std::string target;
    std::vector<int> stars;
};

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
