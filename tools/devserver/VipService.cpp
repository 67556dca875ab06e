/*
 * Answers the VIP and top-up script calls by comparing the argument text with fixed window routes.
 * Claims change the options held in the state, so later replies show them. Answers are worked out
 * under the mutex and sent once it is released; the handler's weak pointer makes calls after the
 * service's end do nothing.
 */
#include "devserver/VipService.h"

#include <mutex>

#include "devserver/GameConnection.h"

namespace devserver {

namespace {

// Each part gets its own leading "+", so the result can be appended directly: "0" and "2" give
// "+0+2", and an empty list adds nothing.
std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += "+" + p;
    return out;
}

// The number after the route's comma, or -1.
int afterRoute(const std::string& args, const std::string& route) {
    // The route passed in includes its comma, so "vipDialog`2,3" with the route "vipDialog`2,"
    // gives 3.
    if (args.rfind(route, 0) != 0) return -1;
    const std::string rest = args.substr(route.size());
    // Three digits at most keep std::stoi in range, and a sign is refused, so -1 can only mean no
    // match.
    if (rest.empty() || rest.size() > 3 || rest.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(rest);
}

}  // namespace

struct VipService::State {
    mutable std::mutex mutex;
    // Holds the starting settings and also the live claim states, which answer() changes.
    VipOptions options;
    std::vector<std::string> records;

    // Does not lock: answer() calls it, and daily(), with the mutex already held.
    std::string vipState() const {
        return "opendialog`vipDialog`1+" + std::to_string(options.level) + "+" + std::to_string(options.points) + "+" +
               std::to_string(options.needed) + joined(options.states);
    }
    std::string daily(const std::string& window, int command) const {
        return "opendialog`" + window + "`" + std::to_string(command) + "+" + std::to_string(options.dailyMoney) +
               joined(options.dailyStates) + joined(options.dailyLists);
    }

    std::vector<std::string> answer(const ScriptCall& call) {
        std::lock_guard lock(mutex);
        const std::string& a = call.args;
        if (call.function == "vip_dengjijianglilingqu") {
            // Recorded before the arguments are examined, so calls that get no reply are listed
            // too.
            records.push_back(call.function + "(" + a + ")");
            if (a == "vipDialog`1,0") return {vipState()};
            const int k = afterRoute(a, "vipDialog`2,");
            // The range is checked before the index is used. Only "0" can be claimed: with states
            // "1", "0", claiming 2 gives "1", "2", and claiming 1 or repeating 2 gets no reply.
            if (k >= 1 && k <= static_cast<int>(options.states.size()) && options.states[k - 1] == "0") {
                options.states[k - 1] = "2";
                return {"opendialog`vipDialog`2"};
            }
            return {};
        }
        if (call.function == "vip_shuangbeilingqu") {
            records.push_back(call.function + "(" + a + ")");
            return {};
        }
        if (call.function == "shouchong_sys") {
            records.push_back(call.function + "(" + a + ")");
            if (a == "FirstTopUpDialog`1,0") return {"opendialog`FirstTopUpDialog`1+" + std::to_string(options.firstState)};
            if (a == "FirstTopUpDialog`2,1") {
                // The first claim finds 0, sets 1 and is answered 99; any later one is answered 0.
                if (options.firstState != 0) return {"opendialog`FirstTopUpDialog`2+0"};
                options.firstState = 1;
                return {"opendialog`FirstTopUpDialog`2+99"};
            }
            if (a == "control`25,0")
                return {"opendialog`control`25+" + std::to_string(options.firstState) + "+" + options.firstItems};
            return {};
        }
        if (call.function == "meirichongzhi_sys") {
            records.push_back(call.function + "(" + a + ")");
            if (a == "DailyTopUpDialog`1,0") return {daily("DailyTopUpDialog", 1)};
            if (a == "control`26,0") return {daily("control", 26)};
            const int t = afterRoute(a, "DailyTopUpDialog`2,");
            if (t < 1 || t > static_cast<int>(options.dailyStates.size())) return {};
            // Unlike the level rewards, a repeated claim changes nothing but is still answered
            // with the full state.
            if (options.dailyStates[t - 1] == "0") options.dailyStates[t - 1] = "1";
            return {daily("DailyTopUpDialog", 2)};
        }
        // Calls to other functions are neither recorded nor answered.
        return {};
    }
};

VipService::VipService(ScriptService& scripts, VipOptions options) : state_(std::make_shared<State>()) {
    state_->options = std::move(options);
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (!s) return;
        for (const auto& text : s->answer(call)) conn.sendMessage(makeScriptCommand(text));
    });
}

VipService::~VipService() = default;

std::vector<std::string> VipService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

}  // namespace devserver
