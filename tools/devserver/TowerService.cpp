/*
 * Plays a tower run for the client's windows by answering script calls whose names start with one
 * prefix. The callback works out its replies and a possible map change under the state's mutex,
 * then changes the map and sends the replies after unlocking. A run starts on floor 1, goes up one
 * floor a call and ends with floor 0, which means no run. clearFloor() supplies the kills, since
 * no call from the client kills monsters.
 */
#include "devserver/TowerService.h"

#include "devserver/GameConnection.h"
#include "devserver/NpcTalkService.h"
#include "devserver/ScriptService.h"

namespace devserver {

namespace {

constexpr const char* kNpcWindow = "tongtianTarDialog";
constexpr const char* kPanel = "tongtianinfoDailog";

std::string opendialog(const std::string& window, const std::string& reply) { return "opendialog`" + window + "`" + reply; }

}  // namespace

// Reads the floor and the script without locking, so the caller must hold the mutex. It must run
// after the floor changes, because the text set here carries the floor number of that moment.
void TowerService::State::floorTalk() {
    if (!talks || script.floorNpc == 0) return;
    talks->setTalk({script.floorNpc, script.floorTalk,
                    {opendialog(kNpcWindow, "1+" + std::to_string(floor) + "+0+第" + std::to_string(floor) + "层守卫")}});
}

// The experience counts the floors below this one: floor 3 with 20 of 20 monsters, 600 seconds and
// 1000 a floor ends in "600+20+20+3+怪物=20+2000".
std::string TowerService::floorState(const TowerScript& script, int floor, int left, int secondsLeft) {
    return opendialog("control", "18+0+" + std::to_string(secondsLeft) + "+" + std::to_string(left) + "+" +
                                     std::to_string(script.monsters) + "+" + std::to_string(floor) + "+怪物=" +
                                     std::to_string(left) + "+" + std::to_string((floor - 1) * script.experiencePerFloor));
}

TowerService::TowerService(ScriptService& scripts, TowerScript script, ChangeMap changeMap, NpcTalkService* talks)
    : scripts_(scripts), state_(std::make_shared<State>()) {
    state_->script = std::move(script);
    state_->changeMap = std::move(changeMap);
    state_->talks = talks;
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (!s || call.function.rfind("wujingchiyan_", 0) != 0) return;
        std::vector<std::string> replies;
        std::optional<StageEntry> stage;
        {
            std::lock_guard lock(s->mutex);
            const TowerScript& t = s->script;
            const std::string& f = call.function;
            if (f == "wujingchiyan_xiaoxi" && call.routeDialog == kNpcWindow) {
                s->records.push_back("status");
                replies.push_back(opendialog(kNpcWindow, call.routeNumber + "+" + std::to_string(t.used) + "+" +
                                                             std::to_string(t.total) + "+" + std::to_string(t.pending)));
            } else if (f == "wujingchiyan_jianglilingqu" && call.routeDialog == kNpcWindow) {
                s->records.push_back("claim");
                s->script.pending = 0;
                replies.push_back(opendialog(kNpcWindow, call.routeNumber + "+1"));
            } else if (f == "wujingchiyan_jianglilingqu" && call.routeDialog == kPanel) {
                const std::string choice = splitFields(call.args, ',').front();
                s->records.push_back("take " + choice);
                replies.push_back(opendialog(kPanel, call.routeNumber));
            } else if (f == "wujingchiyan_jinru") {
                s->records.push_back("enter");
                // A run is counted only up to the total: 3 of 5 becomes 4, and 5 of 5 stays 5.
                if (s->script.used < s->script.total) ++s->script.used;
                s->floor = 1;
                s->left = t.monsters;
                s->cleared = 0;
                stage = t.tower;
                replies.push_back(floorState(t, s->floor, s->left, t.seconds));
                s->floorTalk();
            } else if (f == "wujingchiyan_jinruxiayiceng") {
                // On the last floor nothing moves and the state is still sent: with 10 floors, a
                // call on floor 10 answers with floor 10 and the monsters left there.
                if (s->floor > 0 && s->floor < t.floors) {
                    ++s->floor;
                    s->left = t.monsters;
                }
                s->records.push_back("next " + std::to_string(s->floor));
                replies.push_back(floorState(t, s->floor, s->left, t.seconds));
                s->floorTalk();
            } else if (f == "wujingchiyan_npc" && call.routeDialog == "control") {
                s->records.push_back("floor name " + std::to_string(s->floor));
                replies.push_back(opendialog("control", call.routeNumber + "+" + std::to_string(s->floor)));
            } else if (f == "wujingchiyan_huoqujiangli" && call.routeDialog == kPanel) {
                // With base 0 and 3 cleared floors at 1000 each this is 3000. Leaving does not
                // reset the cleared count, the next entry does, so the reward can still be asked
                // for after the run.
                const int exp = t.baseExperience + s->cleared * t.experiencePerFloor;
                s->records.push_back("reward " + std::to_string(exp));
                replies.push_back(opendialog(kPanel, call.routeNumber + "+" + std::to_string(exp)));
            } else if (f == "wujingchiyan_likaifuben") {
                s->records.push_back("leave");
                s->floor = 0;
                stage = t.town;
            }
        }
        // The map change goes ahead of the replies, and both happen without the lock, so a
        // callback that calls floor() does not deadlock.
        if (stage && s->changeMap) s->changeMap(*stage);
        for (const auto& r : replies) conn.sendMessage(makeScriptCommand(r));
    });
}

void TowerService::clearFloor() {
    std::string state;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->floor == 0) return;
        state_->left = 0;
        // Takes the floor number rather than adding one, so calling this twice on floor 3 still
        // counts 3.
        state_->cleared = state_->floor;
        state = floorState(state_->script, state_->floor, 0, state_->script.seconds);
    }
    scripts_.push({state});
}

int TowerService::floor() const {
    std::lock_guard lock(state_->mutex);
    return state_->floor;
}

std::vector<std::string> TowerService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

}  // namespace devserver
