/*
 * Answers the script calls of the realm floors and the sanctuary from one shared State, and runs
 * the sanctuary's countdown on its own thread. The constructor registers a callback that holds the
 * State weakly; for floor calls it changes the floor and collects replies under the mutex, then
 * changes the map and sends the replies with the mutex released. A sanctuary entry starts the
 * countdown thread, which pushes the seconds left until they run out or the generation number
 * moves on. The destructor stops and joins that thread, so the ScriptService must still be alive
 * then.
 */
#include "devserver/EventRealmService.h"

#include <chrono>
#include <optional>

#include "devserver/Frames.h"
#include "devserver/GameConnection.h"
#include "devserver/ScriptService.h"

namespace devserver {

namespace {

std::string hud(const std::string& reply) { return "opendialog`control`" + reply; }
std::string exchangeWindow(const std::string& reply) { return "opendialog`jlsdDialog`" + reply; }

// The stage as sent: its map name in gb2312 bytes, as the client reads it.
StageEntry sent(StageEntry e) {
    const Bytes name = gbkFromUtf8(e.mapName);
    e.mapName.assign(name.begin(), name.end());
    return e;
}

}  // namespace

EventRealmService::EventRealmService(ScriptService& scripts, EventRealmScript script, ChangeMap changeMap)
    : state_(std::make_shared<State>()) {
    state_->scripts = &scripts;
    state_->script = std::move(script);
    state_->changeMap = std::move(changeMap);
    // The callback stays registered with the script service, so it holds the state weakly and does
    // nothing once this service is gone.
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (!s) return;
        const std::string& f = call.function;
        if (f == "eventrealm_sanctuary") return s->enterSanctuary();
        // Handled before the common lock below, because stopCount takes the same non-recursive
        // mutex itself.
        if (f == "JiaLanshengdian_Leave") {
            s->stopCount();
            ChangeMap change;
            StageEntry town;
            {
                std::lock_guard lock(s->mutex);
                s->records.push_back("sanctuary leave");
                change = s->changeMap;
                town = s->script.town;
            }
            if (change) change(town);
            return;
        }
        std::vector<std::string> replies;
        std::optional<StageEntry> stage;
        {
            std::lock_guard lock(s->mutex);
            const EventRealmScript& t = s->script;
            // Stands the player on a floor with done back at the script's value and the reward
            // untaken. The fields are set before floorState reads them, and the mutex must be
            // held.
            const auto toFloor = [&](int floor) {
                s->floor = floor;
                s->done = t.done;
                s->taken = false;
                stage = sent(t.floors[static_cast<size_t>(floor)]);
                s->records.push_back("enter " + std::to_string(stage->mapId));
                replies.push_back(hud(s->floorState(60)));
            };
            if (f == "YanMoYuSystem_Enter" && call.args == "ymyNpc`1,1") {
                s->records.push_back("opening");
                replies.push_back("opendialog`ymyNpc`" + t.opening);
            } else if (f == "YanMoYuSystem_Enter" && call.args == "ymyNpc`2,2") {
                if (!t.floors.empty()) toFloor(0);
            } else if (f == "YanMoYu_GetJiangli") {
                if (s->floor < 0) return;
                s->records.push_back("claim " + std::to_string(t.floors[static_cast<size_t>(s->floor)].mapId));
                s->taken = true;
                replies.push_back(hud("62+2"));
            } else if (f == "YanMoYuSystem_chuansong") {
                // Down a floor only with the floor's reward taken, and never past the last.
                if (s->floor < 0 || !s->taken || s->floor + 1 >= static_cast<int>(t.floors.size())) return;
                s->records.push_back("down " + std::to_string(t.floors[static_cast<size_t>(s->floor) + 1].mapId));
                toFloor(s->floor + 1);
            } else if (f == "YanMoYuleave") {
                s->records.push_back("leave");
                s->floor = -1;
                stage = t.town;
            } else if (f == "JiaLanshengdian_Duihuan" && call.routeDialog == "jlsdDialog") {
                const std::string& n = call.routeNumber;
                if (n == "4") {
                    s->records.push_back("counts");
                    replies.push_back(exchangeWindow(t.counts));
                } else if (n == "1" || n == "2" || n == "3") {
                    s->records.push_back("exchange " + n);
                    replies.push_back(exchangeWindow(n + "+" + std::to_string(t.pointsAfterExchange)));
                }
            } else {
                return;
            }
        }
        // The map change comes before the replies that describe the new floor. Both run unlocked,
        // since they call out of this class.
        if (stage && s->changeMap) s->changeMap(*stage);
        for (const auto& r : replies) conn.sendMessage(makeScriptCommand(r));
    });
}

EventRealmService::~EventRealmService() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
        ++state_->generation;
    }
    state_->wake.notify_all();
    // Joined with the mutex released, since the count needs it to see stopping and return.
    if (state_->counter.joinable()) state_->counter.join();
}

// The caller holds the mutex and floor is 0 or above. With the default script, floor 0 and case 60
// give "60+goalA+3+10++0+0+0+5001=2+3065": the second goal is empty but keeps its place.
std::string EventRealmService::State::floorState(int replyCase) const {
    const bool last = floor + 1 == static_cast<int>(script.floors.size());
    const std::string state = taken ? "2" : done >= script.needed ? "1" : "0";
    std::string r = std::to_string(replyCase) + "+" + script.goal + "+" + std::to_string(done) + "+" + std::to_string(script.needed) + "+" +
                    (last ? script.lastGoal + "+0+" + std::to_string(script.lastNeeded) : "+0+0") + "+" + state;
    if (replyCase == 60) r += "+" + script.reward + "+" + std::to_string(script.floors[static_cast<size_t>(floor)].mapId);
    return r;
}

void EventRealmService::progress(int done) {
    std::string reply;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->floor < 0) return;
        state_->done = done;
        reply = hud(state_->floorState(61));
    }
    state_->scripts->push({reply});
}

void EventRealmService::enterSanctuary() { state_->enterSanctuary(); }

std::vector<std::string> EventRealmService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

void EventRealmService::State::enterSanctuary() {
    unsigned mine = 0;
    StageEntry sanctuaryStage;
    ChangeMap change;
    {
        std::lock_guard lock(mutex);
        if (stopping) return;
        mine = ++generation;
        // Off the floors: progress, claims and the way down do nothing until the realm is entered
        // again.
        floor = -1;
        records.push_back("sanctuary");
        sanctuaryStage = script.sanctuary;
        change = changeMap;
    }
    wake.notify_all();
    // The old thread is joined before counter is assigned again, as assigning to a joinable
    // std::thread ends the program. It needs the mutex to finish, so the lock is released first.
    if (counter.joinable()) counter.join();
    if (change) change(sent(sanctuaryStage));
    counter = std::thread([this, mine] { count(mine); });
}

void EventRealmService::State::stopCount() {
    {
        std::lock_guard lock(mutex);
        ++generation;
    }
    wake.notify_all();
}

void EventRealmService::State::count(unsigned mine) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    EventRealmScript given;
    {
        std::lock_guard lock(mutex);
        given = script;
    }
    // The first deadline is the start itself, so the first count goes out at once. Later deadlines
    // are the start plus whole intervals, so the time spent sending does not add up. With 600
    // seconds and 10000 ms the counts run 600, 590 and so on down to 0.
    for (auto next = start;; next += std::chrono::milliseconds(given.countEveryMs)) {
        {
            std::unique_lock lock(mutex);
            // True means the count was replaced or stopped; false means the deadline came and a
            // count is due.
            if (wake.wait_until(lock, next, [&] { return generation != mine || stopping; })) return;
        }
        const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count();
        const int left = given.sanctuarySeconds - static_cast<int>(elapsed);
        {
            std::lock_guard lock(mutex);
            records.push_back("count " + std::to_string(left));
        }
        scripts->push({hud("55+" + std::to_string(left) + "+" + given.pointsText)});
        if (left <= 0) return;
    }
}

}  // namespace devserver
