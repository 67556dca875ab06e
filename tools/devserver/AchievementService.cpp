/*
 * Answers the achievement calls of the script service from one mutex-guarded state. The handler
 * registered in the constructor picks out calls by dialog, lets State::answer compute the reply
 * and change points, tasks or level, and records the line. It then sends the reply and tells the
 * observer, both after the lock is released.
 */
#include "devserver/AchievementService.h"

#include <mutex>
#include <optional>
#include <utility>

#include "devserver/GameConnection.h"
#include "devserver/ScriptService.h"

namespace devserver {

namespace {

constexpr const char* kDialog = "achievementdialog";

}  // namespace

// None of these methods locks; the caller holds the mutex for the whole answer, so the check and
// the change of a claim or upgrade stay one step.
struct AchievementService::State {
    mutable std::mutex mutex;
    AchievementState a;
    std::vector<std::string> records;
    std::function<void(const std::string&)> observer;

    int top() const { return static_cast<int>(a.icons.size()); }
    // Levels count from 1 here, so level 2 of the default ladder gives icons[1], 9741; levels
    // outside the ladder give 0.
    int icon(int level) const { return level >= 1 && level <= top() ? a.icons[static_cast<size_t>(level - 1)] : 0; }
    // The points the level needs for the next title, none at the top.
    std::optional<int> need() const {
        if (a.level >= top() || a.level < 0 || static_cast<size_t>(a.level) >= a.needs.size()) return std::nullopt;
        // Indexed by the current level, not the next: at level 2 the default need is needs[2],
        // 300.
        return a.needs[static_cast<size_t>(a.level)];
    }
    bool raisable() const { return need() && a.points >= *need(); }

    std::string tasks(const std::string& category, const std::string& claim) {
        std::string out = "1";
        for (auto& c : a.categories) {
            if (c.id != category) continue;
            for (auto& t : c.tasks) {
                // Only status 1 passes, so a repeated claim adds no points and simply lists the
                // task as 2.
                if (t.id == claim && t.status == 1) {
                    t.status = 2;
                    a.points += t.points;
                }
                out += "+" + t.id + "=" + std::to_string(t.status);
            }
        }
        return out;
    }
    std::string counts(const std::string& n) const {
        std::string out = n;
        for (const auto& c : a.categories) {
            int open = 0;
            for (const auto& t : c.tasks) open += t.status == 1;
            out += "+" + c.id + "=" + std::to_string(open);
        }
        return out;
    }
    std::string title() const {
        const auto n = need();
        // The default state gives 2+2+9741+9742+300+120+5.
        return "2+" + std::to_string(a.level) + "+" + std::to_string(icon(a.level)) + "+" + std::to_string(icon(a.level + 1)) +
               "+" + (n ? std::to_string(*n) : std::string()) + "+" + std::to_string(a.points) + "+" + std::to_string(top());
    }

    // The answer of a call (empty: refused), or none for a call that is not the window's.
    std::optional<std::string> answer(const ScriptCall& call) {
        const std::string& f = call.function;
        const std::string& n = call.routeNumber;
        // A missing argument reads as an empty string instead of indexing past the end.
        auto arg = [&](size_t i) { return i < call.routeArgs.size() ? call.routeArgs[i] : std::string(); };
        if (call.routeDialog == "control") {
            if (f == "chengjiu_huoqusuoyou" && n == "10") return counts("10");
            return std::nullopt;
        }
        if (f == "chengjiu_mianban" && n == "1") return tasks(arg(0), arg(1));
        if (f == "chengjiu_huoqusuoyou" && n == "4") return counts("4");
        if (f == "shuxingxitong_minabandakai" && n == "2") return title();
        if (f == "shuxingxitong_shengji" && n == "3") {
            if (!raisable()) return std::string();
            // Pay before raising: need() reads the level, so the other order would charge the next
            // title's price. With 350 points at level 2, 300 are paid and 50 remain at level 3.
            a.points -= *need();
            ++a.level;
            return std::string("3");
        }
        if (f == "shuxingxitong_huoqukeshengji" && n == "5") return std::string(raisable() ? "5+7" : "5");
        return std::nullopt;
    }
};

AchievementService::AchievementService(ScriptService& scripts, AchievementState state)
    : state_(std::make_shared<State>()) {
    state_->a = std::move(state);
    // The handler holds only a weak reference, so a call arriving after the service is destroyed
    // finds no state and is ignored.
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (!s || (call.routeDialog != kDialog && call.routeDialog != "control")) return;
        std::string line;
        std::optional<std::string> reply;
        std::function<void(const std::string&)> observer;
        {
            std::lock_guard lock(s->mutex);
            reply = s->answer(call);
            if (!reply) return;
            line = call.function + (reply->empty() ? " refused" : " answer=" + *reply);
            s->records.push_back(line);
            // Copied so that it runs outside the lock; an observer may then call records() without
            // deadlocking on this non-recursive mutex.
            observer = s->observer;
        }
        if (!reply->empty())
            conn.sendMessage(makeScriptCommand("opendialog`" + call.routeDialog + "`" + *reply));
        if (observer) observer(line);
    });
}

AchievementService::~AchievementService() = default;

std::vector<std::string> AchievementService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

void AchievementService::onRecord(std::function<void(const std::string&)> observer) {
    std::lock_guard lock(state_->mutex);
    state_->observer = std::move(observer);
}

}  // namespace devserver
