/*
 * Runs a stage's timed feeds on one thread and answers the script calls that start, stop or query
 * them. Entering raises the generation, joins the previous feeder, changes the map and starts a
 * new feeder holding its own generation number. Leaving raises the generation again, and a feeder
 * that sees a number other than its own ends. The mutex guards the generation, flags and records,
 * and is released before joins, map changes and pushes.
 */
#include "devserver/ActivityMapService.h"

#include <chrono>

#include "devserver/GameConnection.h"
#include "devserver/ScriptService.h"

namespace devserver {

// The caller must hold the mutex.
void ActivityMapService::State::record(std::string line) { records.push_back(std::move(line)); }

ActivityMapService::ActivityMapService(ScriptService& scripts, ActivityMapScript script, ChangeMap changeMap)
    : state_(std::make_shared<State>()) {
    state_->scripts = &scripts;
    state_->script = std::move(script);
    state_->changeMap = std::move(changeMap);
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (!s) return;
        if (call.function == "activitymap_enter") {
            s->enter();
        } else if (call.function == "yuanbaojianianhua_time" && call.routeDialog == "active_jianianhuainfo") {
            int minutes = 0;
            {
                std::lock_guard lock(s->mutex);
                s->record("carnival time");
                minutes = s->script.carnivalMinutes;
            }
            conn.sendMessage(makeScriptCommand("opendialog`active_jianianhuainfo`" + call.routeNumber + "+" + std::to_string(minutes)));
        } else if (call.function == "xfxmove") {
            bool wasFeeding = false;
            std::optional<StageEntry> town;
            ChangeMap change;
            {
                std::lock_guard lock(s->mutex);
                wasFeeding = s->feeding;
                town = s->script.town;
                change = s->changeMap;
            }
            // A move while no feed runs is left alone: no record and no stage change. After a
            // first move clears the flag, a second one does nothing here.
            if (!wasFeeding) return;
            s->leave();
            if (town && change) change(*town);
        }
    });
}

ActivityMapService::~ActivityMapService() {
    {
        std::lock_guard lock(state_->mutex);
        // Set under the lock so the feeder cannot miss it between testing its condition and going
        // to sleep; an enter that comes later returns without starting a thread.
        state_->stopping = true;
        ++state_->generation;
    }
    state_->wake.notify_all();
    // The feeder uses the state through a plain pointer, so it must end before the state is
    // released.
    if (state_->feeder.joinable()) state_->feeder.join();
}

void ActivityMapService::enter() { state_->enter(); }

void ActivityMapService::leave() { state_->leave(); }

void ActivityMapService::State::enter() {
    unsigned mine = 0;
    StageEntry arena;
    ChangeMap change;
    {
        std::lock_guard lock(mutex);
        if (stopping) return;
        mine = ++generation;
        feeding = true;
        record("enter");
        arena = script.arena;
        change = changeMap;
    }
    wake.notify_all();
    // Joined without the lock, because the old feeder needs the mutex to wake and see the new
    // generation. Joining before the map change keeps the old stage's pushes from landing after
    // the new stage.
    if (feeder.joinable()) feeder.join();
    if (change) change(arena);
    feeder = std::thread([this, mine] { feed(mine); });
}

// Does not wait for the feeder: a round already past its wait may still be pushed. The thread is
// joined by the next enter or by the destructor.
void ActivityMapService::State::leave() {
    {
        std::lock_guard lock(mutex);
        ++generation;
        feeding = false;
        record("leave");
    }
    wake.notify_all();
}

std::vector<std::string> ActivityMapService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

void ActivityMapService::State::feed(unsigned mine) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    ActivityMapScript given;
    {
        std::lock_guard lock(mutex);
        // A private copy, so the loop reads its settings without the lock.
        given = script;
        record("feed 201");
    }
    scripts->push({"opendialog`control`201+" + std::to_string(given.treasureStyle)});
    auto nextContest = start + std::chrono::milliseconds(given.firstContestMs);
    auto nextRank = start + std::chrono::milliseconds(given.rankEveryMs);
    size_t plain = 0;
    bool rankRecorded = false;
    for (;;) {
        const auto next = std::min(nextContest, nextRank);
        {
            std::unique_lock lock(mutex);
            // True means cancelled, false means the deadline came; a spurious wake goes back to
            // waiting.
            if (wake.wait_until(lock, next, [&] { return generation != mine || stopping; })) return;
        }
        const auto now = Clock::now();
        if (now >= nextContest) {
            const auto first = start + std::chrono::milliseconds(given.firstContestMs);
            // Counted from the feed's own schedule, not the moment this thread woke: a late wake on a
            // loaded machine would otherwise skip a second and break the ten-second steps.
            const int elapsed =
                static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(nextContest - first).count());
            // With the defaults the feeds at 1500, 11500 and 21500 ms carry 125, 115 and 105.
            const int left = given.contestSeconds - elapsed;
            {
                std::lock_guard lock(mutex);
                record("feed 20 " + std::to_string(left));
            }
            scripts->push({"opendialog`control`20+" + std::to_string(left) + "+" + given.contestCount + "+" +
                           std::to_string(given.contestStyle)});
            // Advanced from the planned time, not from now, so delays do not add up.
            nextContest += std::chrono::milliseconds(given.contestEveryMs);
        }
        if (now >= nextRank) {
            std::vector<std::string> commands{"guildwar`" + given.rank};
            // Takes the plain ranks in rotation; the emptiness test also keeps the modulo from
            // dividing by zero.
            if (!given.plainRanks.empty()) commands.push_back("guildwar`" + given.plainRanks[plain++ % given.plainRanks.size()]);
            // The flag belongs to this run of the feed, so entering again records the rank feed
            // anew.
            if (!rankRecorded) {
                std::lock_guard lock(mutex);
                record("feed rank");
                rankRecorded = true;
            }
            scripts->push(commands);
            nextRank += std::chrono::milliseconds(given.rankEveryMs);
        }
    }
}

}  // namespace devserver
