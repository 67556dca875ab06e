/*
 * Parses the fund, finance and wheel lines into one source and answers the window's calls from it.
 * Each call first applies its purchase, claim or draw to the stored source and then builds the
 * reply from the result. Fund levels and finance rows are kept as "="-joined text with the state
 * in a different field, and dueNext opens the next one of either list. The wheel does not draw at
 * random but goes through the scripted draws in order. answerOpenSerState holds the mutex during
 * an answer, and the accessors lock it themselves.
 */
#include "devserver/OpenSerFund.h"

#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "devserver/OpenSerContests.h"
#include "devserver/ScriptService.h"

namespace devserver {

namespace {

// A small number (a leading "-" allowed), else nullopt.
std::optional<int> numberOf(const std::string& s) {
    // The sign is accepted because a finance purchase is the value -1. Nine digits after it always
    // fit an int, and a lone "-" is refused.
    const size_t start = !s.empty() && s[0] == '-' ? 1 : 0;
    if (s.size() <= start || s.size() > start + 9) return std::nullopt;
    for (size_t i = start; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
    return std::stoi(s);
}

// Fits fund levels, whose state is the first field. Finance rows keep theirs in the third and are
// split instead.
std::string stateOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }
// "0=500" with state 2 gives "2=500"; a text without "=" is replaced whole.
std::string withState(const std::string& entry, const std::string& state) {
    const size_t eq = entry.find('=');
    return state + (eq == std::string::npos ? std::string() : entry.substr(eq));
}

}  // namespace

// Verbs of other pages return false before the source is touched. Level, row, win and draw lines
// append in the order read, and that order later decides claim numbers and the sequence of draws.
bool parseOpenSerFundLine(const std::string& line, OpenSerFundSource& into) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    if (verb != "fund" && verb != "fundlevel" && verb != "finance" && verb != "financerow" && verb != "wheel" &&
        verb != "wheelwin" && verb != "wheeldraw")
        return false;
    auto fail = [&](const std::string& why) { throw std::invalid_argument("openSer: " + why + " in \"" + line + "\""); };
    std::vector<std::string> rest;
    for (std::string w; words >> w;) rest.push_back(w);
    // Each setting is stored as soon as it is read, so a bad word later in the line throws with
    // the earlier ones already applied.
    auto keyed = [&](auto&& set) {
        for (const auto& w : rest) {
            const size_t eq = w.find('=');
            if (eq == std::string::npos || !numberOf(w.substr(eq + 1))) fail("a setting is <key>=<number>");
            if (!set(w.substr(0, eq), w.substr(eq + 1))) fail("unknown setting \"" + w.substr(0, eq) + "\"");
        }
    };
    if (verb == "fund") {
        keyed([&](const std::string& k, const std::string& v) {
            if (k == "left") into.fundLeft = v;
            else if (k == "eligible") into.eligible = v;
            else if (k == "bought") into.bought = v;
            else if (k == "amount") into.amount = v;
            else return false;
            return true;
        });
    } else if (verb == "fundlevel") {
        for (const auto& w : rest) {
            const auto f = splitFields(w, '=');
            if (f.size() != 2 || !numberOf(f[0]) || !numberOf(f[1])) fail("a level is <state>=<amount>");
            into.levels.push_back(w);
        }
    } else if (verb == "finance") {
        keyed([&](const std::string& k, const std::string& v) {
            if (k == "value") into.financeValue = v;
            else if (k == "state") into.financeState = v;
            else return false;
            return true;
        });
    } else if (verb == "financerow") {
        const auto f = rest.size() == 1 ? splitFields(rest[0], '=') : std::vector<std::string>{};
        if (f.size() != 3 || !numberOf(f[2]) || rest[0].find('+') != std::string::npos)
            fail("a row is <text>=<text>=<state>");
        into.financeRows.push_back(rest[0]);
    } else if (verb == "wheel") {
        keyed([&](const std::string& k, const std::string& v) {
            // Most settings stay text because they are only compared or echoed. The draws and the
            // value are turned into numbers since a draw counts with them; keyed has already
            // checked that they parse.
            if (k == "left") into.wheelLeft = v;
            else if (k == "draws") into.draws = *numberOf(v);
            else if (k == "flag") into.flag = v;
            else if (k == "value") into.value = *numberOf(v);
            else return false;
            return true;
        });
    } else if (verb == "wheelwin") {
        const auto f = rest.size() == 1 ? splitFields(rest[0], '=') : std::vector<std::string>{};
        if (f.size() != 3 || rest[0].find('+') != std::string::npos) fail("a win is <name>=<prize>=<count>");
        into.wins.push_back(rest[0]);
    } else {
        // Sector, prize and count end up as separate "+" fields of the draw reply, so the prize
        // must not hold a "+" of its own.
        if (rest.size() != 3 || !numberOf(rest[0]) || !numberOf(rest[2]) || rest[1].find('+') != std::string::npos ||
            rest[1].find('=') != std::string::npos)
            fail("a draw is <sector> <prize> <count>");
        into.order.push_back({rest[0], rest[1], rest[2]});
    }
    return true;
}

struct OpenSerFund::State {
    std::mutex mutex;
    OpenSerFundSource source;
    // Counts the accepted draw calls and is never reset; the remainder by the list size picks the
    // entry.
    size_t nextDraw = 0;
    std::vector<std::string> taken;

    // The first level or row of state 1 from index `from` on becomes claimable.
    static void dueNext(std::vector<std::string>& entries, size_t from, size_t stateAt) {
        // stateAt is the field that holds the state: 0 for levels, 2 for rows. With stateAt 2, the
        // rows "a=b=2" and "c=d=1" become "a=b=2" and "c=d=0". At most one entry changes, and none
        // if no state 1 is left.
        for (size_t i = from; i < entries.size(); ++i) {
            auto f = splitFields(entries[i], '=');
            if (f.size() <= stateAt || f[stateAt] != "1") continue;
            f[stateAt] = "0";
            std::string joined;
            for (size_t k = 0; k < f.size(); ++k) joined += (k ? "=" : "") + f[k];
            entries[i] = joined;
            return;
        }
    }

    // The caller must hold the mutex. The first real argument is field 1, after the route, and a
    // call without a numeric one is not answered.
    std::optional<std::string> answer(const ScriptCall& call) {
        if (call.routeDialog != "yunOpenserDialog") return std::nullopt;
        const auto reply = numberOf(call.routeNumber);
        const auto items = splitFields(call.args, ',');
        const auto value = items.size() > 1 ? numberOf(items[1]) : std::nullopt;
        if (!reply || !value) return std::nullopt;
        OpenSerFundSource& s = source;
        if (call.function == "chaobajijin_sys" && *reply == 11) {
            if (*value == 1) {
                // A repeated or ineligible purchase changes nothing and is not recorded, but still
                // gets the fund page.
                if (s.eligible == "1" && s.bought == "0") {
                    s.bought = "1";
                    taken.push_back("fund buy");
                    bool any = false;
                    for (const auto& l : s.levels) any = any || stateOf(l) == "0";
                    // The purchase opens the first level of state 1 only if the source has no
                    // claimable level yet, so a scripted state 0 is kept as the starting point.
                    if (!any) dueNext(s.levels, 0, 0);
                }
            } else if (*value >= 2 && size_t(*value - 2) < s.levels.size()) {
                std::string& level = s.levels[size_t(*value - 2)];
                if (s.bought != "0" && stateOf(level) == "0") {
                    level = withState(level, "2");
                    taken.push_back("fund " + std::to_string(*value));
                    // The search starts at the index after the claimed level: claiming value 2
                    // (index 0) looks from index 1 on. Earlier levels are not reopened.
                    dueNext(s.levels, size_t(*value - 1), 0);
                }
            }
            return fundReply(s);
        }
        if (call.function == "chaozhilicai_sys" && *reply == 14) {
            if (*value == -1) {
                // State 0 is the only one that can be bought from; it becomes 2, which the step
                // before the reply tests.
                if (s.financeState == "0") {
                    s.financeState = "2";
                    taken.push_back("finance buy");
                }
            } else if (*value >= 1 && size_t(*value) <= s.financeRows.size()) {
                auto f = splitFields(s.financeRows[size_t(*value - 1)], '=');
                // Rows count from 1, unlike the fund levels. Both texts are kept and only the
                // third field changes.
                if (f.size() == 3 && f[2] == "0") {
                    s.financeRows[size_t(*value - 1)] = f[0] + "=" + f[1] + "=2";
                    taken.push_back("finance " + std::to_string(*value));
                }
            }
            // Runs after the purchase or claim, so the same reply already shows the row it opens.
            // It applies to each finance call in state 2, a plain view included.
            if (s.financeState == "2") dueNext(s.financeRows, 0, 2);
            return financeReply(s);
        }
        if (call.function == "chaobazhuanpan_sys" && *reply == 12 && *value == 0) return wheelReply(s);
        if (call.function == "chaobazhuanpan_sys" && *reply == 13) {
            const int n = *value;
            // The empty list must be ruled out here, because the remainder below would divide by
            // zero. A refused draw is recorded with the argument as it was sent, and no reply goes
            // out.
            if (n < 1 || n > s.draws || s.order.empty()) {
                taken.push_back("draw " + items[1] + " refused");
                return std::nullopt;
            }
            s.draws -= n;
            s.value += n;
            taken.push_back("draw " + std::to_string(n));
            // One entry answers the whole call, whatever n is, and the list starts over at its
            // end: with two entries the third call gets the first again. With 5 draws and value 0,
            // a call for 2 replies "13+3+2+" and the entry's three fields.
            const auto& d = s.order[nextDraw++ % s.order.size()];
            return "13+" + std::to_string(s.draws) + "+" + std::to_string(s.value) + "+" + d.sector + "+" + d.prize +
                   "+" + d.count;
        }
        return std::nullopt;
    }
};

std::string OpenSerFund::fundReply(const OpenSerFundSource& s) {
    // The bought flag and the amount share one field joined by "=": flag 1 and amount 500 give
    // "1=500", in front of the levels.
    std::string out = "11+" + s.fundLeft + "+" + s.eligible + "+" + s.bought + "=" + s.amount;
    for (const auto& l : s.levels) out += "+" + l;
    return out;
}

std::string OpenSerFund::financeReply(const OpenSerFundSource& s) {
    std::string out = "14+" + s.financeValue + "+" + s.financeState;
    for (const auto& r : s.financeRows) out += "+" + r;
    return out;
}

std::string OpenSerFund::wheelReply(const OpenSerFundSource& s) {
    // Draws and value are the live counters, so a view after a draw shows the same numbers as that
    // draw's reply.
    std::string out = "12+" + s.wheelLeft + "+" + std::to_string(s.draws) + "+" + s.flag + "+" + std::to_string(s.value);
    for (const auto& w : s.wins) out += "+" + w;
    return out;
}

OpenSerFund::OpenSerFund(ScriptService& scripts, OpenSerFundSource source) : state_(std::make_shared<State>()) {
    state_->source = std::move(source);
    // The state must be complete before this, as calls may be answered from here on.
    answerOpenSerState(scripts, state_);
}

OpenSerFundSource OpenSerFund::source() const {
    std::lock_guard lock(state_->mutex);
    return state_->source;
}

std::vector<std::string> OpenSerFund::taken() const {
    std::lock_guard lock(state_->mutex);
    return state_->taken;
}

}  // namespace devserver
