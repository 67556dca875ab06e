/*
 * Simulates solo dungeon runs by answering script calls with ready-made reply strings and, on
 * entering or leaving, a map change. One mutex-guarded State holds the script, the current run's
 * code, its monster count and the records; the call handler and the public members share it. A run
 * begins with an enter call, is counted down by kills and ends its claim on the state with a leave
 * call. Replies are built under the lock and sent after it is released.
 */
#include "devserver/DungeonService.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "devserver/GameConnection.h"
#include "devserver/SandboxScenario.h"
#include "devserver/ScriptService.h"

namespace devserver {

namespace {

constexpr const char* kWindow = "expFbDialog";
constexpr const char* kPanel = "FBInfoDialog";

std::string opendialog(const std::string& window, const std::string& reply) { return "opendialog`" + window + "`" + reply; }

bool endsWith(const std::string& s, const std::string& tail) {
    // The size test must come first, since the unsigned subtraction would wrap for a string
    // shorter than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The open calls by their reply route, and the enter calls by their run's code.
int openKind(const std::string& f) {
    if (f == "jingyanfuben_mianbandakai") return 1;
    if (f == "shengjiafuben_mianbandakai") return 2;
    if (f == "chongxingfuben_mianbandakai") return 3;
    if (f == "qianghuafuben_mianbandakai") return 4;
    return 0;
}

// Only the exact argument "2" selects jyfb2; any other, an empty one included, gives jyfb1. An
// empty result means the function is not an enter call.
std::string enterCode(const std::string& f, const std::string& args) {
    if (f == "jingyanfuben_jinru") return args == "2" ? "jyfb2" : "jyfb1";
    if (f == "shengjiafuben_jinru") return "syfb";
    if (f == "chongxingfuben_jinru") return "cxfb";
    if (f == "qianghuafuben_jinru") return "qhfb";
    if (f == "richangfuben_jinru") return "rcfb";
    return "";
}

// The result is one more than the index into used, so jyfb1 and jyfb2 share one counter; 0 means
// the code has none, as for rcfb.
int kindOfCode(const std::string& code) {
    if (code == "jyfb1" || code == "jyfb2") return 1;
    if (code == "syfb") return 2;
    if (code == "cxfb") return 3;
    if (code == "qhfb") return 4;
    return 0;
}

}  // namespace

// With 600 seconds and 15 of 20 monsters left in jyfb1 this gives
// "opendialog`control`1+jyfb1+600+15+20+" and the awards.
std::string DungeonService::progress(const std::string& code, int seconds, int left, int monsters, const std::string& awards) {
    return opendialog("control", "1+" + code + "+" + std::to_string(seconds) + "+" + std::to_string(left) + "+" +
                                     std::to_string(monsters) + "+" + awards);
}

std::string DungeonService::dailyCommand(const DungeonScript& script) {
    return dotringCommand("Dailydecision.getme().setMsg(" + std::to_string(script.dailyId) + ", " + std::to_string(script.dailyKind) +
                          ");");
}

// The caller must hold the mutex. Without a run, after the last kill or for a count below 1,
// nothing is recorded or returned.
std::vector<std::string> DungeonService::killLocked(State& s, int n) {
    if (s.code.empty() || s.left == 0 || n <= 0) return {};
    // Killing 30 when 20 are left stops at 0, so the win below is reached exactly once per run.
    s.left = std::max(0, s.left - n);
    s.records.push_back("kill " + std::to_string(s.left));
    std::vector<std::string> out{progress(s.code, s.script.seconds, s.left, s.script.monsters, s.script.awards)};
    if (s.left == 0) {
        s.records.push_back("won");
        out.push_back(opendialog("control", "2+0+0+0+" + std::to_string(s.script.doubleCost)));
    }
    return out;
}

DungeonService::DungeonService(ScriptService& scripts, DungeonScript script, ChangeMap changeMap)
    : scripts_(scripts), state_(std::make_shared<State>()) {
    state_->script = std::move(script);
    state_->changeMap = std::move(changeMap);
    // The handler keeps only a weak reference, so a call that arrives after the service is
    // destroyed finds no state and returns.
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (!s) return;
        std::vector<std::string> replies;
        std::optional<StageEntry> stage;
        bool daily = false;
        {
            std::lock_guard lock(s->mutex);
            DungeonScript& t = s->script;
            const std::string& f = call.function;
            // A known open function from another window matches no later branch either, and so
            // gets no reply and no record.
            if (const int kind = openKind(f); kind > 0 && call.routeDialog == kWindow) {
                s->records.push_back("open " + f + " " + call.routeNumber);
                const int used = t.used[kind - 1];
                replies.push_back(opendialog(kWindow, call.routeNumber + "+" + std::to_string(used) + "/" + std::to_string(t.allowed) +
                                                          "+" + t.awards + "+0"));
            } else if (const std::string code = enterCode(f, call.args); !code.empty()) {
                s->records.push_back("enter " + code);
                // The count stops at the allowance: with 3 allowed, 1 becomes 2 while 3 stays 3,
                // and the run starts in both cases.
                if (const int kind = kindOfCode(code); kind > 0 && t.used[kind - 1] < t.allowed) ++t.used[kind - 1];
                s->code = code;
                s->left = t.monsters;
                stage = t.instance;
                replies.push_back(progress(code, t.seconds, t.monsters, t.monsters, t.awards));
            } else if (endsWith(f, "_tongguanjianglilingqu")) {
                s->records.push_back("claim " + call.text);
                // The claim is recorded whatever its route, but only one routed to the panel is
                // answered.
                if (call.routeDialog == kPanel) replies.push_back(opendialog(kPanel, call.routeNumber));
            } else if (endsWith(f, "_likaifuben") && f != "wujingchiyan_likaifuben") {
                // Clearing the code as well as the count makes later kills and losses do nothing
                // until the next enter call.
                s->records.push_back("leave");
                s->code.clear();
                s->left = 0;
                stage = t.town;
            } else if (f == "richangfuben_daodang") {
                s->records.push_back("sweep " + call.args);
            } else if (f == "dungeonservice_kill") {
                // Uses killLocked rather than kill, which would lock the same non-recursive mutex
                // again. Text that is not a number reads as 0 and kills nothing.
                const std::vector<std::string> more = killLocked(*s, std::atoi(call.args.c_str()));
                replies.insert(replies.end(), more.begin(), more.end());
            } else if (f == "dungeonservice_daily") {
                s->records.push_back("daily");
                daily = true;
            }
        }
        // The map change goes ahead of the replies, so the run's start follows its stage. It runs
        // unlocked, so the callback may call back into this service.
        if (stage && s->changeMap) s->changeMap(*stage);
        for (const auto& r : replies) conn.sendMessage(makeScriptCommand(r));
        if (daily) {
            std::string command;
            {
                // The lock is taken afresh because the script is shared state and the first lock
                // has already ended.
                std::lock_guard lock(s->mutex);
                command = dailyCommand(s->script);
            }
            conn.sendMessage(makeScriptCommand(command));
        }
    });
}

// Pushes through the script service, as there is no calling connection here to answer on.
void DungeonService::kill(int n) {
    std::vector<std::string> replies;
    {
        std::lock_guard lock(state_->mutex);
        replies = killLocked(*state_, n);
    }
    if (!replies.empty()) scripts_.push(replies);
}

// Records and sends nothing without a run. Otherwise the code and the monster count stay as they
// were.
void DungeonService::lose() {
    {
        std::lock_guard lock(state_->mutex);
        if (state_->code.empty()) return;
        state_->records.push_back("lost");
    }
    scripts_.push({opendialog("control", "3")});
}

void DungeonService::pushDaily() {
    std::string command;
    {
        std::lock_guard lock(state_->mutex);
        state_->records.push_back("daily");
        command = dailyCommand(state_->script);
    }
    scripts_.push({command});
}

int DungeonService::left() const {
    std::lock_guard lock(state_->mutex);
    return state_->left;
}

// Returns a copy made under the lock, so the caller can read it while calls go on adding records.
std::vector<std::string> DungeonService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

}  // namespace devserver
