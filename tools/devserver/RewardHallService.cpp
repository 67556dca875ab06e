/*
 * Turns a line-based source text into the starting state of the reward pages, then answers script
 * calls from that state. Each call runs through State::answer, which tries one window after
 * another, applies a claim if its conditions hold, and builds the reply from the state as it then
 * stands. A claim that is refused therefore still gets the ordinary page text. The service's
 * methods and the script handler share one State under its mutex, and messages go out after the
 * lock is released.
 */
#include "devserver/RewardHallService.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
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

// An empty text gives no parts and a trailing separator adds none, but "1,,2" gives an empty
// middle part, which number() then refuses.
std::vector<std::string> splitOn(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep)) out.push_back(part);
    return out;
}

// The whole text must be one integer: "12x" stops after two of three characters and fails, while
// empty and out-of-range texts make stoi throw a logic_error, which ends in the same message.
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
        // Without a '#', find gives npos and substr keeps the whole line.
        const std::string body = raw.substr(0, raw.find('#'));
        if (body.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream words(body);
        std::string verb;
        words >> verb;
        // The keys of an "open" line are bare numbers, not key=value pairs, so only the verb goes
        // to the splitter and the numbers are read from the words stream, which already stands
        // behind the verb.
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
            // Stored ready to send: day 3 with items "10064=2=1" becomes "3-10064=2=1".
            out.loginAwards.push_back(std::to_string(day) + "-" + l.values.at("items"));
        } else if (verb == "signin") {
            if (l.has("date")) {
                const std::vector<std::string> ymd = splitOn(l.values.at("date"), '-');
                if (ymd.size() != 3) l.fail("bad date");
                out.signYear = number(l, ymd[0]);
                out.signMonth = number(l, ymd[1]);
                out.signDay = number(l, ymd[2]);
            }
            // Cleared even when the line has no "signed", so such a line means that no day is
            // signed yet.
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
        } else if (verb == "online") {
            if (l.has("seconds")) out.onlineSeconds = l.num("seconds", 0);
            if (l.has("states")) {
                out.onlineStates.clear();
                for (const std::string& v : splitOn(l.values.at("states"), ',')) out.onlineStates.push_back(number(l, v));
            }
            if (l.has("times")) {
                out.onlineTimes.clear();
                for (const std::string& v : splitOn(l.values.at("times"), ',')) out.onlineTimes.push_back(number(l, v));
            }
            // Checked after every online line, against the defaults too: a first line that gives
            // only states needs four of them, to match the four default times. onlineState relies
            // on this when it uses one index for both lists.
            if (out.onlineStates.size() != out.onlineTimes.size()) l.fail("as many states as times");
            if (l.has("week")) out.weekValue = l.values.at("week");
            out.weekState = static_cast<int>(l.num("weekstate", out.weekState));
            if (l.has("value")) out.onlineValue = l.values.at("value");
        } else if (verb == "welfare") {
            for (const auto& [key, list] : {std::pair{"values", &out.welfareValues}, std::pair{"states", &out.welfareStates}}) {
                if (!l.has(key)) continue;
                list->clear();
                for (const std::string& v : splitOn(l.values.at(key), ',')) list->push_back(number(l, v));
                // welfare() and welfareAnswer() index entries 0 and 1 without a check of their
                // own, so both lists must hold exactly two.
                if (list->size() != 2) l.fail(std::string("two ") + key);
            }
        } else if (verb == "offline") {
            out.offlineSeconds = l.num("seconds", out.offlineSeconds);
            out.offlineExp = l.num("exp", out.offlineExp);
            out.offlineClaimed = l.num("claimed", out.offlineClaimed ? 1 : 0) != 0;
        } else {
            l.fail("unknown line");
        }
    }
    return out;
}

// The methods here take no lock themselves; the caller holds the mutex. It is not recursive, so
// locking again inside one of them would hang the server's thread.
struct RewardHallService::State {
    mutable std::mutex mutex;
    RewardHallSource source;
    std::vector<std::string> records;
    std::function<void(const std::string&)> observer;
    // The game login, from which the online seconds count.
    std::chrono::steady_clock::time_point loginAt = std::chrono::steady_clock::now();

    long long onlineSeconds() const {
        if (source.onlineSeconds >= 0) return source.onlineSeconds;
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - loginAt).count();
    }
    // An award not yet due is claimable once the seconds reach its time.
    int onlineState(size_t i, long long seconds) const {
        // Worked out at each read and not stored: state 1 with time 3600 reads as 1 at 3599
        // seconds and as 0 at 3600. If the seconds are later fixed lower, the award reads as not
        // yet due again.
        const int st = source.onlineStates[i];
        return st == 1 && seconds >= source.onlineTimes[i] ? 0 : st;
    }
    bool onlineClaimable() const {
        const long long seconds = onlineSeconds();
        for (size_t i = 0; i < source.onlineStates.size(); ++i)
            if (onlineState(i, seconds) == 0) return true;
        return source.weekState == 0;
    }
    // With the default source and the seconds fixed at 3600 this gives
    // "3+5-1+300+3600+2+0+0+1+600-7001=1+1800-7002=2+3600-7003=3+7200-7001=4": the third award has
    // just come due, and the item ids start over at the fourth.
    std::string onLine() const {
        const long long seconds = onlineSeconds();
        std::string r = "3+" + source.weekValue + "-" + std::to_string(source.weekState) + "+" + source.onlineValue + "+" +
                        std::to_string(seconds);
        for (size_t i = 0; i < source.onlineStates.size(); ++i) r += "+" + std::to_string(onlineState(i, seconds));
        for (size_t i = 0; i < source.onlineTimes.size(); ++i)
            r += "+" + std::to_string(source.onlineTimes[i]) + "-700" + std::to_string(i % 3 + 1) + "=" + std::to_string(i + 1);
        return r;
    }
    std::string onLineAnswer(const std::string& position) {
        if (position != "0") {
            const long long seconds = onlineSeconds();
            // A position that is no number reads as 0, which matches neither claim below, so the
            // page is sent unchanged. With four awards, 1 to 4 are the awards and 5 is the weekly
            // one.
            const size_t n = std::strtoul(position.c_str(), nullptr, 10);
            if (n >= 1 && n <= source.onlineStates.size() && onlineState(n - 1, seconds) == 0) source.onlineStates[n - 1] = 2;
            if (n == source.onlineStates.size() + 1 && source.weekState == 0) source.weekState = 2;
        }
        return std::string(kHall) + "`" + onLine();
    }
    std::string welfare() const {
        static const char* const kKeys[] = {"chongzhi", "zhizun"};
        std::string r = "5+0";
        for (size_t i = 0; i < 2; ++i) r += "+" + std::string(kKeys[i]) + "=" + std::to_string(source.welfareValues[i]);
        for (size_t i = 0; i < 2; ++i) r += "+" + std::string(kKeys[i]) + "=" + std::to_string(source.welfareStates[i]);
        return r;
    }
    std::string welfareAnswer(const ScriptCall& call) {
        const std::vector<std::string> items = splitOn(call.args, ',');
        const std::string n = items.size() > 1 ? items[1] : "0";
        // Claimed is 1 on this page, not 2 as on the login and online pages. A value of 0 blocks
        // the claim even when the state is 0.
        for (size_t i = 0; i < 2; ++i)
            if (n == std::to_string(i + 1) && source.welfareValues[i] > 0 && source.welfareStates[i] == 0)
                source.welfareStates[i] = 1;
        return std::string(kHall) + "`" + welfare();
    }
    std::string offline() const {
        return "control`27+" + std::to_string(source.offlineSeconds) + "+" + std::to_string(source.offlineExp) + "+" +
               (source.offlineClaimed ? "1" : "0");
    }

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
        // The flags of these two awards are computed from the current states and follow the
        // source's own dots, so a claim shows in the next answer without any dot being updated.
        return r + "+" + std::to_string(kLoginAward) + "=" + (claimable() ? "1" : "0") + "+" + std::to_string(kOnLineAward) +
               "=" + (onlineClaimable() ? "1" : "0");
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
        // Days 3 and 5 give "1+3+5"; with no signed day the text stays "1+".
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
    // Returns nothing for a function that is not a sign-in call, which lets answer() go on to the
    // other windows.
    std::optional<std::string> signInAnswer(const ScriptCall& call) {
        if (call.function == "QianDao_QianDaoData") return signedDays();
        if (call.function == "QianDao_DaKai") return signIn();
        if (call.function == "QianDao_ZengJia") {
            // Signing twice on one day adds no second entry, which keeps the list's size usable as
            // the count of signed days.
            if (!signedToday()) source.signedDays.push_back(source.signDay);
            // Runs even if today was signed before. With two days signed and today new, the count
            // is 3 and an award of 3 days goes from 0 to 1.
            for (auto& a : source.signAwards)
                if (a.state == 0 && a.days <= static_cast<int>(source.signedDays.size())) a.state = 1;
            // The signed days go first, so that the month view marks today.
            return signedDays() + "\n" + signIn();
        }
        constexpr std::string_view claim = "qiandaolingqu,";
        if (call.function.rfind(claim, 0) != 0) return std::nullopt;
        const std::string days = call.function.substr(claim.size());
        // The days are compared as text, so "3" finds the award of 3 days and "03" finds none.
        // Only state 1 can be claimed here, unlike the login page, where 0 is claimable.
        for (auto& a : source.signAwards)
            if (std::to_string(a.days) == days && a.state == 1) a.state = 2;
        return signIn();
    }
    // The answer to a call of the hall, or none for a call of another window.
    std::optional<std::string> answer(const ScriptCall& call) {
        if (auto r = signInAnswer(call)) {
            std::string out;
            // Each line is a window command of its own and needs the hall's name in front, so
            // "1+14" and "2+…" become two prefixed lines.
            for (const std::string& one : splitOn(*r, '\n')) out += (out.empty() ? "" : "\n") + std::string(kHall) + "`" + one;
            return out;
        }
        if (call.function == "huodong_mianban") return std::string(kHall) + "`" + pages();
        // The same function is called from two windows; the route decides whether the hall's full
        // list or the main screen's single flag is sent.
        if (call.function == "shifouyoujianglingqu" && call.routeDialog == kHall) return std::string(kHall) + "`" + dots();
        if (call.function == "shifouyoujianglingqu" && call.routeDialog == "control")
            return std::string("control`21+2=") + (claimable() ? "1" : "0");
        constexpr std::string_view online = "zaixiangjiangli_minbandakai,";
        if (call.function.rfind(online, 0) == 0) return onLineAnswer(call.function.substr(online.size()));
        if (call.function == "kqqd_zhizunhaoli_sys" && call.routeDialog == kHall) return welfareAnswer(call);
        if (call.function == "lixianjingyanlingqu") {
            // Only the experience is zeroed; the seconds stay and are sent again. The reply
            // carries no hall name because offline() already addresses the main screen.
            source.offlineExp = 0;
            source.offlineClaimed = true;
            return offline();
        }
        // Recorded, and answered with nothing.
        if (call.function == "xinshouka_other_shiyong") return std::string();
        if (call.function.rfind(kLoginCall, 0) != 0) return std::nullopt;
        const std::string day = call.function.substr(std::string_view(kLoginCall).size());
        int n = 0;
        try {
            n = std::stoi(day);
        } catch (const std::logic_error&) {
            // A day that is no number counts as no call of the hall: it is neither recorded nor
            // answered.
            return std::nullopt;
        }
        // The range test comes first, since n indexes the list. Day 0 fails it and so only asks
        // for the page.
        if (n >= 1 && n <= static_cast<int>(source.loginStates.size()) && source.loginStates[n - 1] == 0)
            source.loginStates[n - 1] = 2;
        return std::string(kHall) + "`" + login();
    }
};

RewardHallService::RewardHallService(ScriptService& scripts, RewardHallSource source)
    : state_(std::make_shared<State>()) {
    state_->source = std::move(source);
    // The handler must not keep the state alive: once the service is destroyed, lock() gives null
    // and later calls are ignored.
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (!s) return;
        std::optional<std::string> reply;
        std::function<void(const std::string&)> observer;
        {
            // Held across answer() because a call both changes the state and reads it back; a
            // claim and its reply belong to one step.
            std::lock_guard lock(s->mutex);
            reply = s->answer(call);
            // An empty optional is another service's call and leaves no record. An empty string is
            // a call of the hall that is recorded but sends nothing.
            if (!reply) return;
            s->records.push_back(call.text);
            // Copied so that it can run after the lock is released; an observer that calls
            // records() or source() would otherwise block on the same mutex.
            observer = s->observer;
        }
        // An answer of several window commands holds one per line.
        for (const std::string& one : splitOn(*reply, '\n'))
            if (!one.empty()) conn.sendMessage(makeScriptCommand("opendialog`" + one));
        if (observer) observer(call.text);
    });
}

RewardHallService::~RewardHallService() = default;

RewardHallSource RewardHallService::source() const {
    std::lock_guard lock(state_->mutex);
    return state_->source;
}

void RewardHallService::afterGameLogin(GameConnection& c) {
    std::string reply;
    {
        std::lock_guard lock(state_->mutex);
        // Each login starts the count again, but it shows only while the source's seconds are
        // negative; a fixed number takes precedence.
        state_->loginAt = std::chrono::steady_clock::now();
        reply = state_->offline();
    }
    c.sendMessage(makeScriptCommand("opendialog`" + reply));
}

void RewardHallService::setOnlineSeconds(long long seconds) {
    std::lock_guard lock(state_->mutex);
    // A negative number removes the fixed value and returns to counting from the last game login.
    state_->source.onlineSeconds = seconds;
}

std::vector<std::string> RewardHallService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

void RewardHallService::onRecord(std::function<void(const std::string&)> observer) {
    std::lock_guard lock(state_->mutex);
    // One observer is kept: a new one replaces the one before, and an empty function turns the
    // reports off.
    state_->observer = std::move(observer);
}

}  // namespace devserver
