#include "devserver/RewardHallService.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "devserver/GameConnection.h"
#include "devserver/ScenarioLine.h"
#include "devserver/ScriptService.h"

namespace devserver {

namespace {

constexpr const char* kHall = "YunRewardHallDialog";
constexpr const char* kLoginCall = "leijidenglu_minbandakai,";

std::vector<std::string> splitOn(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep)) out.push_back(part);
    return out;
}

int number(const ScenarioLine& l, const std::string& text) {
    try {
        size_t used = 0;
        const int v = std::stoi(text, &used);
        if (used != text.size()) l.fail("not a number: \"" + text + "\"");
        return v;
    } catch (const std::logic_error&) {
        l.fail("not a number: \"" + text + "\"");
    }
}

}  // namespace

RewardHallSource parseRewardHall(std::string_view text) {
    RewardHallSource out;
    std::istringstream in{std::string(text)};
    for (std::string raw; std::getline(in, raw);) {
        const std::string body = raw.substr(0, raw.find('#'));
        if (body.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream words(body);
        std::string verb;
        words >> verb;
        const ScenarioLine l = ScenarioLine::split("reward hall", verb == "open" ? verb : body);
        if (verb == "open") {
            for (std::string w; words >> w;) out.open.push_back(number(l, w));
        } else if (verb == "dot") {
            for (const auto& [award, flag] : l.values) out.dots.push_back(award + "=" + flag);
        } else if (verb == "login") {
            out.loginCount = static_cast<int>(l.num("count", 0, true));
            if (!l.has("states")) l.fail("no states");
            out.loginStates.clear();
            for (const std::string& s : splitOn(l.values.at("states"), ',')) out.loginStates.push_back(number(l, s));
        } else if (verb == "award") {
            const int day = static_cast<int>(l.num("day", 0, true));
            if (!l.has("items") || l.values.at("items").find('=') == std::string::npos) l.fail("no items");
            out.loginAwards.push_back(std::to_string(day) + "-" + l.values.at("items"));
        } else if (verb == "signin") {
            if (l.has("date")) {
                const std::vector<std::string> ymd = splitOn(l.values.at("date"), '-');
                if (ymd.size() != 3) l.fail("bad date");
                out.signYear = number(l, ymd[0]);
                out.signMonth = number(l, ymd[1]);
                out.signDay = number(l, ymd[2]);
            }
            out.signedDays.clear();
            if (l.has("signed"))
                for (const std::string& d : splitOn(l.values.at("signed"), ',')) out.signedDays.push_back(number(l, d));
        } else if (verb == "signaward") {
            RewardHallSource::SignAward a;
            a.days = static_cast<int>(l.num("days", 0, true));
            a.state = static_cast<int>(l.num("state", 0));
            if (!l.has("items") || l.values.at("items").find('=') == std::string::npos) l.fail("no items");
            a.items = l.values.at("items");
            out.signAwards.push_back(a);
        } else {
            l.fail("unknown line");
        }
    }
    return out;
}

struct RewardHallService::State {
    mutable std::mutex mutex;
    RewardHallSource source;
    std::vector<std::string> records;
    std::function<void(const std::string&)> observer;

    bool claimable() const {
        return std::find(source.loginStates.begin(), source.loginStates.end(), 0) != source.loginStates.end();
    }
    std::string pages() const {
        std::string r = "11";
        for (int k : source.open) r += "+" + std::to_string(k);
        return r;
    }
    std::string dots() const {
        std::string r = "12";
        for (const auto& d : source.dots) r += "+" + d;
        return r + "+" + std::to_string(kLoginAward) + "=" + (claimable() ? "1" : "0");
    }
    std::string login() const {
        std::string r = "4+" + std::to_string(source.loginCount);
        for (int s : source.loginStates) r += "+" + std::to_string(s);
        for (const auto& a : source.loginAwards) r += "+" + a;
        return r;
    }
    bool signedToday() const {
        return std::find(source.signedDays.begin(), source.signedDays.end(), source.signDay) != source.signedDays.end();
    }
    std::string signedDays() const {
        std::string r = "1+";
        for (size_t i = 0; i < source.signedDays.size(); ++i) r += (i ? "+" : "") + std::to_string(source.signedDays[i]);
        return r;
    }
    std::string signIn() const {
        std::string r = "2+" + std::to_string(source.signYear) + "+" + std::to_string(source.signMonth) + "+" +
                        std::to_string(source.signDay) + "+" + std::to_string(source.signedDays.size()) + "+" +
                        (signedToday() ? "1" : "0");
        for (const auto& a : source.signAwards) r += "+" + std::to_string(a.days) + "=" + std::to_string(a.state);
        for (const auto& a : source.signAwards) r += "+" + std::to_string(a.days) + "=" + a.items;
        return r;
    }
    std::optional<std::string> signInAnswer(const ScriptCall& call) {
        if (call.function == "QianDao_QianDaoData") return signedDays();
        if (call.function == "QianDao_DaKai") return signIn();
        if (call.function == "QianDao_ZengJia") {
            if (!signedToday()) source.signedDays.push_back(source.signDay);
            for (auto& a : source.signAwards)
                if (a.state == 0 && a.days <= static_cast<int>(source.signedDays.size())) a.state = 1;
            // The signed days go first, so that the month view marks today.
            return signedDays() + "\n" + signIn();
        }
        constexpr std::string_view claim = "qiandaolingqu,";
        if (call.function.rfind(claim, 0) != 0) return std::nullopt;
        const std::string days = call.function.substr(claim.size());
        for (auto& a : source.signAwards)
            if (std::to_string(a.days) == days && a.state == 1) a.state = 2;
        return signIn();
    }
    // The answer to a call of the hall, or none for a call of another window.
    std::optional<std::string> answer(const ScriptCall& call) {
        if (auto r = signInAnswer(call)) {
            std::string out;
            for (const std::string& one : splitOn(*r, '\n')) out += (out.empty() ? "" : "\n") + std::string(kHall) + "`" + one;
            return out;
        }
        if (call.function == "huodong_mianban") return std::string(kHall) + "`" + pages();
        if (call.function == "shifouyoujianglingqu" && call.routeDialog == kHall) return std::string(kHall) + "`" + dots();
        if (call.function == "shifouyoujianglingqu" && call.routeDialog == "control")
            return std::string("control`21+2=") + (claimable() ? "1" : "0");
        if (call.function.rfind(kLoginCall, 0) != 0) return std::nullopt;
        const std::string day = call.function.substr(std::string_view(kLoginCall).size());
        int n = 0;
        try {
            n = std::stoi(day);
        } catch (const std::logic_error&) {
            return std::nullopt;
        }
        if (n >= 1 && n <= static_cast<int>(source.loginStates.size()) && source.loginStates[n - 1] == 0)
            source.loginStates[n - 1] = 2;
        return std::string(kHall) + "`" + login();
    }
};

RewardHallService::RewardHallService(ScriptService& scripts, RewardHallSource source)
    : state_(std::make_shared<State>()) {
    state_->source = std::move(source);
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (!s) return;
        std::optional<std::string> reply;
        std::function<void(const std::string&)> observer;
        {
            std::lock_guard lock(s->mutex);
            reply = s->answer(call);
            if (!reply) return;
            s->records.push_back(call.text);
            observer = s->observer;
        }
        // An answer of several window commands holds one per line.
        for (const std::string& one : splitOn(*reply, '\n')) conn.sendMessage(makeScriptCommand("opendialog`" + one));
        if (observer) observer(call.text);
    });
}

RewardHallService::~RewardHallService() = default;

RewardHallSource RewardHallService::source() const {
    std::lock_guard lock(state_->mutex);
    return state_->source;
}

std::vector<std::string> RewardHallService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

void RewardHallService::onRecord(std::function<void(const std::string&)> observer) {
    std::lock_guard lock(state_->mutex);
    state_->observer = std::move(observer);
}

}  // namespace devserver
