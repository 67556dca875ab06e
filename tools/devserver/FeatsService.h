// The test server's feats rank: the hero's rank level and points, the points each level needs for
// the next one and the bonus text of each level, answering the feats window's calls on the
// script service it is given:
//
//   "shuxingxitong_minabandakai(exploitDialog`1,10)"
//        "opendialog`exploitDialog`1+<level>+<bonus of level>+<bonus of level + 1>+<need>+<points>"
//   "shuxingxitong_shengji(exploitDialog`2,10)"
//        when the points reach the level's need: the need is paid, the level rises and
//        "opendialog`exploitDialog`2" answers; else nothing
//   "featsservice_points(<n>)"   the dev call: n points more (a whole number)
//
// A level without a need line is the top: it rises no further (its need reads 0). A bonus text
// is "<id>=<value>" pieces joined by "*" (the server's property format).
//
// Records (records()): "data <level>", "rankup <new level>" or "rankup refused", "points <n>",
// in the order received.
//
// Thread safety: calls are answered on the game server's thread; the other members may be
// called from any thread. The script service must outlive the service's calls.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace devserver {

class ScriptService;

struct FeatsScript {
    int level = 3;
    long long points = 120;
    // The points each level needs for the next one.
    std::map<int, long long> needs{{0, 100}, {1, 200}, {2, 300}, {3, 500}, {4, 700}, {5, 900}};
    // The bonus text of each level (none: "0").
    std::map<int, std::string> bonuses{{1, "4=5*3=10"},          {2, "4=10*3=20*13=200"},  {3, "4=20*3=40*13=500"},
                                       {4, "4=30*3=60*13=800"},  {5, "4=40*3=80*13=1200"}, {6, "4=60*3=120*13=2000"}};
};

class FeatsService {
public:
    FeatsService(ScriptService& scripts, FeatsScript script = {});
    FeatsService(const FeatsService&) = delete;
    FeatsService& operator=(const FeatsService&) = delete;

    // The data command of the state now.
    std::string dataCommand() const;
    int level() const;
    std::vector<std::string> records() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace devserver
