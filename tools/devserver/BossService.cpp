#include "devserver/BossService.h"

#include <algorithm>

#include "devserver/GameConnection.h"
#include "devserver/ScriptService.h"
#include "devserver/SourceWords.h"

namespace devserver {

namespace {

constexpr const char* kRoute = "bossChallengeDialog";

// The private boss number of an argument text "<n>,1" or "<dialog>`2,<n>,1"; 0 when none.
int privateNumber(const std::vector<std::string>& items, size_t at) {
    if (at >= items.size() || !plainNumber(items[at])) return 0;
    return std::stoi(items[at]);
}

std::chrono::seconds steadySeconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
}

}  // namespace

BossSource parseBosses(std::string_view source) {
    BossSource out;
    eachSourceLine(source, "boss", [&](const SourceWords& l) {
        const auto numbers = [&](size_t count) {
            if (l.words.size() != count) l.fail(l.verb + " needs " + std::to_string(count) + " numbers");
            std::vector<int> v;
            for (const auto& w : l.words) {
                if (!plainNumber(w)) l.fail("not a number: " + w);
                v.push_back(std::stoi(w));
            }
            return v;
        };
        if (l.verb == "boss") {
            const auto v = numbers(3);
            out.world.push_back({v[0], v[1], v[2]});
        } else if (l.verb == "private") {
            const auto v = numbers(5);
            if (v[0] < 1) l.fail("private boss numbers start at 1");
            out.privates.push_back({v[0], v[1], v[2], v[3], v[4]});
        } else {
            l.fail("unknown verb " + l.verb);
        }
    });
    return out;
}

std::string BossService::worldList(const BossSource& source, std::chrono::seconds elapsed) {
    std::string out = "3";
    for (const auto& w : source.world) {
        const long long left = std::max<long long>(0, w.countDown - elapsed.count());
        out += "+" + std::to_string(w.monster) + "=" + std::to_string(left) + "=" + std::to_string(w.map);
    }
    return out;
}

BossService::BossService(ScriptService& scripts, BossSource source, Clock clock)
    : scripts_(scripts), state_(std::make_shared<State>()) {
    state_->source = std::move(source);
    if (!clock) clock = [start = std::chrono::steady_clock::now()] { return steadySeconds(start); };
    state_->clock = std::move(clock);
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (!s) return;
        std::string reply;
        {
            std::lock_guard lock(s->mutex);
            const auto items = splitFields(call.args, ',');
            if (call.function == "guaiwusiwang_huoqu" && call.routeDialog == kRoute && call.routeNumber == "3") {
                s->records.push_back("list");
                reply = worldList(s->source, s->clock());
            } else if (call.function == "ruchangfuben_shuju" && call.routeDialog == kRoute && call.routeNumber == "2") {
                const int n = privateNumber(items, 1);
                s->records.push_back("attempts " + std::to_string(n));
                reply = "2+0+0+0+0";
                for (const auto& p : s->source.privates)
                    if (p.number == n)
                        reply = "2+" + std::to_string(p.flag) + "+" + std::to_string(p.used) + "+" +
                                std::to_string(p.total) + "+" + std::to_string(p.cost);
            } else if (call.function == "richangfuben_jinru") {
                const int n = privateNumber(items, 0);
                std::string record = "enter " + std::to_string(n) + " none left";
                for (auto& p : s->source.privates)
                    if (p.number == n && p.used < p.total) {
                        ++p.used;
                        record = "enter " + std::to_string(n) + " " + std::to_string(p.used) + "/" + std::to_string(p.total);
                    }
                s->records.push_back(record);
            } else if (call.function.rfind("goumai_sys,", 0) == 0) {
                s->records.push_back("buy " + call.function.substr(11));
            }
        }
        if (!reply.empty()) conn.sendMessage(makeScriptCommand(std::string("opendialog`") + kRoute + "`" + reply));
    });
}

void BossService::openWindow() { scripts_.push({std::string("opendialog`") + kRoute}); }

std::vector<std::string> BossService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

}  // namespace devserver
