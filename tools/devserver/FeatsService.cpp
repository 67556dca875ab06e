/*
 * Keeps a hero's rank and points and answers the feats window's calls. The constructor registers a
 * handler that matches the function and its arguments exactly, changes the shared state under its
 * mutex and sends the answer once the lock is released. The public readers take the same mutex, so
 * they see a call's changes whole or not at all.
 */
#include "devserver/FeatsService.h"

#include <charconv>
#include <mutex>

#include "devserver/GameConnection.h"
#include "devserver/ScriptService.h"

namespace devserver {

// The helper methods do not lock: their callers already hold the mutex, which cannot be taken
// twice by one thread.
struct FeatsService::State {
    mutable std::mutex mutex;
    FeatsScript script;
    std::vector<std::string> records;

    long long need() const {
        const auto n = script.needs.find(script.level);
        return n == script.needs.end() ? 0 : n->second;
    }
    std::string bonus(int level) const {
        const auto b = script.bonuses.find(level);
        return b == script.bonuses.end() ? "0" : b->second;
    }
    // With the default script this ends in "1+3+4=20*3=40*13=500+4=30*3=60*13=800+500+120": level,
    // both bonuses, need, points.
    std::string data() const {
        return "opendialog`exploitDialog`1+" + std::to_string(script.level) + "+" + bonus(script.level) + "+" +
               bonus(script.level + 1) + "+" + std::to_string(need()) + "+" + std::to_string(script.points);
    }
};

FeatsService::FeatsService(ScriptService& scripts, FeatsScript script) : state_(std::make_shared<State>()) {
    state_->script = std::move(script);
    // The handler holds the state weakly, so a call arriving after the service is gone finds
    // nothing and returns.
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (!s) return;
        std::string answer;
        {
            std::lock_guard lock(s->mutex);
            if (call.function == "shuxingxitong_minabandakai" && call.args == "exploitDialog`1,10") {
                s->records.push_back("data " + std::to_string(s->script.level));
                answer = s->data();
            } else if (call.function == "shuxingxitong_shengji" && call.args == "exploitDialog`2,10") {
                const long long need = s->need();
                // A need of 0 marks the top level; without that test it would count as already
                // paid.
                if (need <= 0 || s->script.points < need) {
                    s->records.push_back("rankup refused");
                    return;
                }
                // Only the need is paid and one level gained per call: 600 points at level 3 leave
                // 100 at level 4.
                s->script.points -= need;
                ++s->script.level;
                s->records.push_back("rankup " + std::to_string(s->script.level));
                answer = "opendialog`exploitDialog`2";
            } else if (call.function == "featsservice_points") {
                long long n = 0;
                const auto* end = call.args.data() + call.args.size();
                // The parse must reach the end of the text, so "12x" is dropped without a record.
                if (std::from_chars(call.args.data(), end, n).ptr != end || n < 0 || n > 1000000000) return;
                s->script.points += n;
                s->records.push_back("points " + std::to_string(n));
                return;
            } else {
                return;
            }
        }
        // Only the two window calls that set an answer get here.
        conn.sendMessage(makeScriptCommand(answer));
    });
}

std::string FeatsService::dataCommand() const {
    std::lock_guard lock(state_->mutex);
    return state_->data();
}

int FeatsService::level() const {
    std::lock_guard lock(state_->mutex);
    return state_->script.level;
}

std::vector<std::string> FeatsService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

}  // namespace devserver
