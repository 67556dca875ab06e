// The body training of the test game server: the fourteen trainable parts' levels and
// experience, the training material and the rules of one step. It answers "LianTiSystem" calls on
// the route "PracticeBodyDialog" (GrowthService hands them over):
//
//   "PracticeBodyDialog`1,0,<part>,0"       reply 1 with the part's data
//   "PracticeBodyDialog`2,1,<part>,<buy>"   one training step of the part: a fully trained part,
//       or no material while buy is 0, gives "2+0"; otherwise one piece of the material is taken
//       (bought when there is none) and the part gains experience: "2+1+<exp>", or on reaching
//       the next level "2+2" followed by reply 1 of the part
//
// Reply 1 ("1+" and nine fields): the parts' levels "<part>=<level>" joined by "-", the part's
// level, the body's order (the lowest level of all parts), the part's properties at its level,
// its experience, the experience of the level, "<material>=<held>", 1 when fully trained (else
// 0), and the properties at the next level (empty when fully trained). Properties are
// "<code>=<value>" joined by "-" from the table below, each value the level times its step:
//
//   DC 4 (min) 2 and 3 (max) 3, AC 10 (min) 1 and 9 (max) 2, Crit 22 25, AtkCrit 24 1
//
// Source lines (assets/growth/growth.txt):
//
//   bodytrain material=172 held=5 gain=30 full=40
//       the material, its count when no item service is given (otherwise the bag's count of
//       it), the experience of one step and the level at which a part is fully trained
//   body <part> level=<n> exp=<n>
//       a part's start (parts not named start at 0); the experience of level n is 60 + 20 n
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "devserver/Frames.h"
#include "devserver/ScenarioLine.h"

namespace devserver {

class ItemService;

struct BodyTraining {
    static constexpr int kParts[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 17, 18, 19};
    int material = 172;
    int held = 0;
    int gain = 30;
    int full = 40;
    std::map<int, int> levels;
    std::map<int, int> exps;

    int level(int part) const;
    int exp(int part) const;
    static int needed(int level) { return 60 + 20 * level; }
    int order() const;
    static bool isPart(int part);
    static std::string properties(int level);
    // Reply 1 of a part with the material count held.
    std::string partData(int part, int heldNow) const;
};

// A bodytrain or body line into the source; false for any other verb.
bool bodyLine(const ScenarioLine& line, BodyTraining& body);

// The replies to one call's argument text (each a reply text on the route), in order, and the
// item messages to send before them; none for an argument text of another route or shape.
std::vector<std::string> bodyCall(BodyTraining& body, const std::string& args, ItemService* items,
                                  std::vector<Bytes>& first);

}  // namespace devserver
