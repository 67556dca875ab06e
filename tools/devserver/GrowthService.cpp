#include "devserver/GrowthService.h"

#include <mutex>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "devserver/GameConnection.h"
#include "devserver/ScenarioLine.h"
#include "devserver/ScriptService.h"

namespace devserver {

namespace {

constexpr const char* kDialog = "godfurnaceDialog";
constexpr int kSystems = 4;

// The system s of the argument text "godfurnaceDialog`s,s" (s 1 to 4), else 0.
int systemOf(const ScriptCall& call) {
    const std::string head = std::string(kDialog) + "`";
    if (call.args.size() != head.size() + 3 || call.args.compare(0, head.size(), head) != 0) return 0;
    const char s = call.args[head.size()];
    if (call.args[head.size() + 1] != ',' || call.args[head.size() + 2] != s) return 0;
    return s >= '1' && s < '1' + kSystems ? s - '0' : 0;
}

}  // namespace

GrowthSource parseGrowth(std::string_view text) {
    GrowthSource out;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        const ScenarioLine l = ScenarioLine::split("growth", line);
        if (l.verb != "furnace") l.fail("unknown word \"" + l.verb + "\"");
        const int system = l.arg.size() == 1 ? l.arg[0] - '0' : 0;
        if (system < 1 || system > kSystems) l.fail("a furnace system is 1 to 4");
        auto num = [&](const char* key, int fallback, bool required = false) {
            const std::int64_t v = l.num(key, fallback, required);
            if (v < -2147483648LL || v > 2147483647LL) l.fail(std::string("out of range: ") + key);
            return static_cast<int>(v);
        };
        FurnaceSystem s;
        s.steps = num("steps", 0);
        s.current = num("current", 0, true);
        s.next = num("next", 0, true);
        s.need = num("need", 0, true);
        s.owned = num("owned", 0);
        s.need2 = num("need2", 0);
        s.owned2 = num("owned2", 0);
        s.count = num("count", 20);
        s.last = num("last", 20);
        out.furnace[system] = s;
    }
    return out;
}

struct GrowthService::State {
    mutable std::mutex mutex;
    std::map<int, FurnaceSystem> furnace;
};

std::string GrowthService::furnaceReply(int system, const FurnaceSystem& s) {
    const auto n = [](int v) { return std::to_string(v); };
    std::string r = n(system) + "+" + n(s.steps) + "+" + n(s.current) + "+" + n(s.next) + "+" + n(s.need) + "+" + n(s.owned);
    if (system <= 2) r += "+" + n(s.need2) + "+" + n(s.owned2);
    return r + "+" + n(s.count);
}

std::string GrowthService::functionListCommand() { return "opendialog`control`19+11+29+40"; }

Bytes GrowthService::functionListMessage() { return makeScriptCommand(functionListCommand()); }

GrowthService::GrowthService(ScriptService& scripts, GrowthSource source) : state_(std::make_shared<State>()) {
    state_->furnace = std::move(source.furnace);
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        const auto s = weak.lock();
        if (!s) return;
        std::string reply;
        {
            std::lock_guard lock(s->mutex);
            if (call.function == "shuxingxitong_huoqukeshengji" && call.args == std::string(kDialog) + "`5") {
                reply = "5";
                for (const auto& [n, f] : s->furnace)
                    if (f.canUpgrade()) reply += "+" + std::to_string(n);
            } else if (call.function == "shuxingxitong_minabandakai" || call.function == "shuxingxitong_shengji") {
                const int n = systemOf(call);
                if (n == 0) return;
                FurnaceSystem& f = s->furnace[n];
                if (call.function == "shuxingxitong_shengji" && f.canUpgrade()) {
                    f.owned -= f.need;
                    f.owned2 -= f.need2;
                    ++f.steps;
                    f.current = f.next;
                    f.next = f.steps >= f.last ? 0 : f.next + 1;
                }
                reply = furnaceReply(n, f);
            } else {
                return;
            }
        }
        conn.sendMessage(makeScriptCommand(std::string("opendialog`") + kDialog + "`" + reply));
    });
}

GrowthService::~GrowthService() = default;

FurnaceSystem GrowthService::furnace(int system) const {
    std::lock_guard lock(state_->mutex);
    const auto it = state_->furnace.find(system);
    return it == state_->furnace.end() ? FurnaceSystem{} : it->second;
}

}  // namespace devserver
