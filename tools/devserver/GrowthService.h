// The growth systems on the test game server: the divine furnace's four systems, each with the
// steps of its track done, the current and the next piece, the main cost (needed, owned), the
// second cost of systems 1 and 2, and the count of track entries its replies show. It answers
// the furnace window's attribute-system calls (on the ScriptService it is given):
//
//   "shuxingxitong_minabandakai(godfurnaceDialog`<s>,<s>)"  reply s with the system's data;
//   "shuxingxitong_shengji(godfurnaceDialog`<s>,<s>)"       one upgrade when the owned amounts
//       cover the needs (the steps done and the pieces move on one, the needs are paid; at the
//       last step the next piece is 0), then reply s as above; otherwise the same reply;
//   "shuxingxitong_huoqukeshengji(godfurnaceDialog`5)"       reply 5 with the systems whose
//       costs are met ("5+1+3").
//
// A reply is the command "opendialog`godfurnaceDialog`<s>+<steps>+<current>+<next>+<need>+<owned>
// [+<need 2>+<owned 2>]+<count>" (systems 3 and 4 without the second cost).
//
// Source (assets/growth/growth.txt): a line per system, "#" lines and blank lines skipped:
//
//   furnace 1 steps=3 current=5001 next=5002 need=100 owned=250 need2=20 owned2=5 count=12 last=20
//
// (last: the number of steps of the track; owned amounts default to 0, count to 20, last to 20).
// The game server must outlive the service's calls; the service may go first.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "devserver/Frames.h"

namespace devserver {

class ScriptService;

struct FurnaceSystem {
    int steps = 0;
    int current = 0;
    int next = 0;
    int need = 0;
    int owned = 0;
    int need2 = 0;
    int owned2 = 0;
    int count = 20;
    int last = 20;
    bool canUpgrade() const { return next != 0 && owned >= need && owned2 >= need2; }
};

struct GrowthSource {
    std::map<int, FurnaceSystem> furnace;
};

// Reads a growth source; throws std::invalid_argument naming the line.
GrowthSource parseGrowth(std::string_view text);

class GrowthService {
public:
    GrowthService(ScriptService& scripts, GrowthSource source);
    ~GrowthService();
    GrowthService(const GrowthService&) = delete;
    GrowthService& operator=(const GrowthService&) = delete;

    // The system's state now (a default one for a system not in the source).
    FurnaceSystem furnace(int system) const;
    // The reply text of a system ("<s>+..."), as its command carries it.
    static std::string furnaceReply(int system, const FurnaceSystem& s);
    // The main screen's open function list (reply 19 of "control"): the growth windows' keys, the
    // wings' "11", the furnace's "29" and the demon ornaments' "40".
    static std::string functionListCommand();
    static Bytes functionListMessage();

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace devserver
