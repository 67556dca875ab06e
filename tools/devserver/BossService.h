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
// openWindow() pushes "opendialog`bossChallengeDialog" (the main screen's boss button).
// Records (records()): "list", "attempts <n>", "enter <n> <used>/<total>" (or "enter <n> none
// left"), "buy <item><currency>", in the order received.
//
// Source lines ("#" lines and blank lines skipped):
//
//   boss <monster> <count-down seconds> <map>        a world boss on a map, in the order sent
//   private <n> <flag> <used> <total> <cost>         private boss n's attempts and cost
//
// Thread safety: calls are answered on the game server's thread; the other members may be called
// from any thread. The game server must outlive the service's calls.
#pragma once

#include <chrono>
#include <functional>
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
    std::vector<World> world;
    std::vector<Private> privates;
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
    void openWindow();
    std::vector<std::string> records() const;

private:
    struct State {
        mutable std::mutex mutex;
        BossSource source;
        std::vector<std::string> records;
        Clock clock;
    };
    ScriptService& scripts_;
    std::shared_ptr<State> state_;
};

}  // namespace devserver
