// The test server's bosses: the world bosses with their count-downs and the private bosses'
// attempts, from a readable source (assets/activities/bosses.txt), answering the boss challenge
// window's calls on the script service it is given:
//
//   "guaiwusiwang_huoqu(<dialog>`3,1)"       "opendialog`<dialog>`3+<monster>=<left>=<map>+..."
//                                             (<left>: the count-down less the seconds the
//                                             service has run, never below 0)
//   "ruchangfuben_shuju(<dialog>`2,<n>,1)"   "opendialog`<dialog>`2+<flag>+<used>+<total>+<cost>"
//                                             for private boss n ("0+0+0+0" without its line)
//   "richangfuben_jinru(<n>,1)"              one attempt of private boss n used while any is
//                                             left; no answer
//   "goumai_sys,<item><currency>()"           recorded as a purchase; no answer
//
// The boss points, kept for each connection (each logged-in account) from the source's
// "points" and "exchange" lines; the points the next point needs are the cost step times its
// number:
//
//   "shuxingxitong_minabandakai(<dialog>`4,8)" "opendialog`<dialog>`4+<level>+<need>+<has>+<length>"
//   "shuxingxitong_shengji(<dialog>`5,8)"      with the points the next point needs (and a point
//                                              left to light): the points paid, the level one
//                                              up and answered by reply 5 with the same fields;
//                                              else reply 4
//   "OpenBossJiFenView(<dialog>`6)"            "opendialog`<dialog>`6+<level>+<level - 1>+<gain>+
//                                              <exchanges left>+<has>"
//   "BOSSJiFenDuiHuan(<dialog>`7)"             one exchange, while any is left: its gain added
//                                              to the points owned; answered "7" either way
//   "bossservice_open"                         the world check's cue: the window opened on that
//                                              connection as openWindow() does
//
// The boss treasure and the respawn list:
//
//   "bosswabao(BossTreasureDialog`1)"          "opendialog`BossTreasureDialog`1+<got>" of the
//                                              source's treasure ("1" alone when the treasure
//                                              gives nothing, or setTreasureEmpty(true))
//   "guaiwusiwang_huoqu(weizhibossinfoDialog`1,2)"
//                                              "opendialog`weizhibossinfoDialog`1+<monster>=
//                                              <left>=<map>+..." of the respawn lines (<left>
//                                              running down in server time, never below 0)
//   "bossservice_treasure"                     the world check's cue: the treasure pushed on
//                                              that connection as pushTreasure() does
//
// pushTreasure() pushes the main screen's reply 35 "opendialog`control`35+<monster>+<map>+
// <rewards>"; askRespawnAgain() pushes "opendialog`weizhibossinfoDialog`2".
//
// openWindow() pushes "opendialog`bossChallengeDialog" (the main screen's boss button).
// Records (records()): "list", "attempts <n>", "enter <n> <used>/<total>" (or "enter <n> none
// left"), "buy <item><currency>", "points <level> <has>", "light <level> <has>" (or "light
// short <need> <has>"), "exchange view", "exchange <left> <has>" (or "exchange none left"),
// "open", "dig <got>" (or "dig nothing"), "respawn list", "treasure", in the order received.
//
// Source lines ("#" lines and blank lines skipped):
//
//   boss <monster> <count-down seconds> <map>        a world boss on a map, in the order sent
//   private <n> <flag> <used> <total> <cost>         private boss n's attempts and cost
//   points <level> <has> <cost step> <length>        the points level every account starts at,
//                                                    the points it owns, the cost step and the
//                                                    chain's length
//   exchange <level> <exchanges> <gain>              the character level shown, the exchanges
//                                                    each account may make and the points each
//                                                    gives
//   respawn <monster> <seconds> <map>                a boss of the respawn list with the seconds
//                                                    to its return, in the order sent
//   treasure <monster> <map> <rewards> <got>         the boss treasure: its boss and map, the
//                                                    rewards ("<item>=<count>" joined by "-") and
//                                                    what a dig gives ("<item>=<count>", "-" for
//                                                    nothing)
//
// Thread safety: calls are answered on the game server's thread; the other members may be called
// from any thread. The game server must outlive the service's calls.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class ScriptService;

struct BossSource {
    struct World {
        int monster = 0;
        int countDown = 0;
        int map = 0;
    };
    struct Private {
        int number = 0;
        int flag = 0;
        int used = 0;
        int total = 0;
        int cost = 0;
    };
    struct Points {
        int level = 0;
        int has = 0;
        int step = 100;
        int length = 60;
    };
    struct Exchange {
        int level = 0;
        int times = 0;
        int gain = 0;
    };
    struct Treasure {
        int monster = 0;
        int map = 0;
        std::string rewards;
        // Empty: a dig gives nothing.
        std::string got;
    };
    std::vector<World> world;
    std::vector<World> respawn;
    Treasure treasure;
    std::vector<Private> privates;
    Points points;
    Exchange exchange;
};

// Reads the source; throws std::invalid_argument naming the line for an unknown verb or a
// malformed field.
BossSource parseBosses(std::string_view source);

class BossService {
public:
    // Seconds since the service started; tests give their own.
    using Clock = std::function<std::chrono::seconds()>;
    BossService(ScriptService& scripts, BossSource source, Clock clock = {});
    BossService(const BossService&) = delete;
    BossService& operator=(const BossService&) = delete;

    // The world-boss answer's payload after "3" at the given time.
    static std::string worldList(const BossSource& source, std::chrono::seconds elapsed);
    // The points answer "<reply>+<level>+<need>+<has>+<length>" of an account's points.
    static std::string pointsReply(int reply, const BossSource::Points& points);
    // The respawn list's payload after "1" at the given time.
    static std::string respawnList(const BossSource& source, std::chrono::seconds elapsed);
    // The main screen's reply 35 of the source's treasure.
    static std::string treasureCommand(const BossSource& source);
    void openWindow();
    void pushTreasure();
    void askRespawnAgain();
    // Digs give nothing while set.
    void setTreasureEmpty(bool empty);
    std::vector<std::string> records() const;

private:
    struct State {
        mutable std::mutex mutex;
        BossSource source;
        std::vector<std::string> records;
        Clock clock;
        bool treasureEmpty = false;
        // Each connection's points and the exchanges it has left.
        struct Account {
            BossSource::Points points;
            int exchanges = 0;
        };
        std::map<std::size_t, Account> accounts;
    };
    ScriptService& scripts_;
    std::shared_ptr<State> state_;
};

}  // namespace devserver
