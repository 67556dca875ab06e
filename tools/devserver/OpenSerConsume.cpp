/*
 * Parses the source lines of the consume snatch and consume rank pages into one source struct,
 * then answers the window's calls from it. Entries are checked once when parsed and kept as
 * ready-made reply text, so a reply is mostly a join with "+". A claim rewrites the state field
 * inside the stored entry, and the reply is built after that, so it already shows the claim. The
 * answers run with the state's mutex held by answerOpenSerState; the accessors lock it themselves
 * and return copies.
 */
#include "devserver/OpenSerConsume.h"

#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "devserver/OpenSerContests.h"
#include "devserver/ScriptService.h"

namespace devserver {

namespace {

// "<key>=<state>[=<winner>]" with a number key and state.
bool isStateEntry(const std::string& s) {
    // An entry becomes one "+" field of a reply, so a "+" inside it would split it in two. A "-"
    // is refused because it is what marks an award entry, and both sorts follow each other in the
    // same reply.
    const auto f = splitFields(s, '=');
    return (f.size() == 2 || f.size() == 3) && openSerNumber(f[0]) && openSerNumber(f[1]) && s.find('+') == std::string::npos &&
           s.find('-') == std::string::npos;
}

// "<key>-<id>=<count>=<binding>-...".
bool isAwardEntry(const std::string& s) {
    // For "1-32=5=1-33=2=0" the first part is the key 1, and each further part must be three
    // numbers. A key without an item is refused.
    const auto f = splitFields(s, '-');
    if (f.size() < 2 || !openSerNumber(f[0]) || s.find('+') != std::string::npos) return false;
    for (size_t i = 1; i < f.size(); ++i) {
        const auto item = splitFields(f[i], '=');
        if (item.size() != 3 || !openSerNumber(item[0]) || !openSerNumber(item[1]) || !openSerNumber(item[2])) return false;
    }
    return true;
}

std::string stateOf(const std::string& entry) {
    const auto f = splitFields(entry, '=');
    return f.size() > 1 ? f[1] : std::string();
}

// The entry must have at least two fields, which isStateEntry ensures for parsed ones. "3=0=Ann"
// with state 2 gives "3=2=Ann"; the winner is kept.
std::string withState(const std::string& entry, const std::string& state) {
    auto f = splitFields(entry, '=');
    f[1] = state;
    std::string out;
    for (size_t i = 0; i < f.size(); ++i) out += (i ? "=" : "") + f[i];
    return out;
}

}  // namespace

// The verb is tested before anything else, so a foreign line returns false with the source
// untouched. Lines add up: rank, place and award lines append to earlier ones, while settings and
// the description replace them.
bool parseOpenSerConsumeLine(const std::string& line, OpenSerConsumeSource& into) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    if (verb != "snatch" && verb != "snatchrank" && verb != "snatchaward" && verb != "consume" &&
        verb != "consumeplace" && verb != "consumeaward" && verb != "consumedes")
        return false;
    // Does not return, so the code after a failed check can rely on the checked value.
    auto fail = [&](const std::string& why) { throw std::invalid_argument("openSer: " + why + " in \"" + line + "\""); };
    std::vector<std::string> rest;
    for (std::string w; words >> w;) rest.push_back(w);
    // Settings are applied one by one as they are read, so those before a malformed word are
    // already stored when the exception leaves.
    auto keyed = [&](auto&& set) {
        for (const auto& w : rest) {
            const size_t eq = w.find('=');
            if (eq == std::string::npos || !openSerNumber(w.substr(eq + 1))) fail("a setting is <key>=<number>");
            if (!set(w.substr(0, eq), w.substr(eq + 1))) fail("unknown setting \"" + w.substr(0, eq) + "\"");
        }
    };
    auto period = [&]() {
        const auto p = rest.empty() ? std::nullopt : openSerNumber(rest[0]);
        if (!p || *p < 1 || *p > 3) fail("a period is 1 to 3");
        return *p;
    };
    if (verb == "snatch") {
        keyed([&](const std::string& k, const std::string& v) {
            if (k == "period") into.period = v;
            else if (k == "left") into.left = v;
            else if (k == "value1") into.value1 = v;
            else if (k == "value2") into.value2 = v;
            else return false;
            return true;
        });
    } else if (verb == "snatchrank") {
        const int p = period();
        // Starts at 1 because the first word is the period, which period() has already required.
        for (size_t i = 1; i < rest.size(); ++i) {
            if (!isStateEntry(rest[i])) fail("a rank is <rank>=<state>[=<winner>]");
            into.ranks[p].push_back(rest[i]);
        }
    } else if (verb == "snatchaward") {
        const int p = period();
        if (rest.size() != 2 || !isAwardEntry(rest[1])) fail("an award is <period> <rank>-<item>-...");
        into.awards[p].push_back(rest[1]);
    } else if (verb == "consume") {
        keyed([&](const std::string& k, const std::string& v) {
            if (k == "left") into.rankLeft = v;
            else if (k == "value") into.rankValue = v;
            else return false;
            return true;
        });
    } else if (verb == "consumeplace") {
        for (const auto& w : rest) {
            // isStateEntry also accepts two fields, but a place needs its winner.
            if (!isStateEntry(w) || splitFields(w, '=').size() != 3) fail("a place is <place>=<state>=<winner>");
            into.places.push_back(w);
        }
    } else if (verb == "consumeaward") {
        if (rest.size() != 1 || !isAwardEntry(rest[0])) fail("an award is <place>-<item>-...");
        into.placeAwards.push_back(rest[0]);
    } else {
        // 10 is the length of "consumedes". The text is cut from the line itself, not joined from
        // the words, so blanks inside it are kept as written.
        const size_t at = line.find("consumedes") + 10;
        const size_t start = line.find_first_not_of(" \t", at);
        into.des = start == std::string::npos ? std::string() : line.substr(start);
        if (into.des.find('+') != std::string::npos || into.des.empty()) fail("a description is a text without \"+\"");
    }
    return true;
}

std::string OpenSerConsume::snatchReply(const OpenSerConsumeSource& s, int period) {
    std::string out = "9+" + s.left + "+" + s.period + "+" + s.value1 + "+" + s.value2;
    // A period with no entries is left out, not an error: with the default source, period 2 gives
    // just "9+600+1+0+0". The third field is the running period, not the one asked for.
    if (const auto r = s.ranks.find(period); r != s.ranks.end())
        for (const auto& e : r->second) out += "+" + e;
    if (const auto a = s.awards.find(period); a != s.awards.end())
        for (const auto& e : a->second) out += "+" + e;
    return out;
}

std::string OpenSerConsume::rankReply(const OpenSerConsumeSource& s) {
    std::string out = "10+" + s.rankLeft + "+" + s.rankValue + "+0";
    for (const auto& e : s.places) out += "+" + e;
    for (const auto& e : s.placeAwards) out += "+" + e;
    // The description comes last and is added even when empty, so the reply then ends in "+".
    return out + "+" + s.des;
}

struct OpenSerConsume::State {
    std::mutex mutex;
    OpenSerConsumeSource source;
    std::vector<std::string> taken;

    // The entry of that key and state 0 becomes 2, and is recorded.
    bool take(std::vector<std::string>& entries, int key, const std::string& what) {
        // Keys are compared as text. An entry with the right key but another state is passed over,
        // so with duplicate keys the first claimable one is taken. Without a match nothing is
        // changed or recorded.
        for (auto& e : entries)
            if (splitFields(e, '=')[0] == std::to_string(key) && stateOf(e) == "0") {
                e = withState(e, "2");
                taken.push_back(what);
                return true;
            }
        return false;
    }

    // The caller must hold the mutex. Nullopt means the call is not for these pages and nothing is
    // sent.
    std::optional<std::string> answer(const ScriptCall& call) {
        if (call.routeDialog != "yunOpenserDialog") return std::nullopt;
        const auto reply = openSerNumber(call.routeNumber);
        const auto items = splitFields(call.args, ',');
        // Field 0 of the arguments is the route, so the first real argument is field 1.
        const auto value = items.size() > 1 ? openSerNumber(items[1]) : std::nullopt;
        if (!reply || !value) return std::nullopt;
        OpenSerConsumeSource& s = source;
        if (call.function == "xiaofeipazmo_sys" && *reply == 9) {
            const auto rank = items.size() > 2 ? openSerNumber(items[2]) : std::nullopt;
            if (*value < 1 || *value > 3 || !rank) return std::nullopt;
            // Rank 0 only views the page. A claim that cannot be met gets the same page back, with
            // its states unchanged.
            if (*rank != 0)
                take(s.ranks[*value], *rank, "snatch " + std::to_string(*value) + "," + std::to_string(*rank));
            return snatchReply(s, *value);
        }
        if (call.function == "xiaofeipaihang_sys" && *reply == 10) {
            if (*value != 0) take(s.places, *value, "rank " + std::to_string(*value));
            return rankReply(s);
        }
        return std::nullopt;
    }
};

OpenSerConsume::OpenSerConsume(ScriptService& scripts, OpenSerConsumeSource source) : state_(std::make_shared<State>()) {
    state_->source = std::move(source);
    // Registered last, so the first call already finds the source in place.
    answerOpenSerState(scripts, state_);
}

OpenSerConsumeSource OpenSerConsume::source() const {
    std::lock_guard lock(state_->mutex);
    return state_->source;
}

std::vector<std::string> OpenSerConsume::taken() const {
    std::lock_guard lock(state_->mutex);
    return state_->taken;
}

}  // namespace devserver
