/*
 * Parses the contest lines into rows, gates and ranks per kind, and answers the window's list,
 * gate and rank calls from them. Claims change the stored texts before the reply is built, so the
 * answer shows the new state. The source, the claims and the note of which rank views were already
 * sent belong to the service, not to a connection, and one mutex guards them. The function that
 * registers an answer and sends its reply is defined here too, and answerOpenSerState builds on it
 * for the other pages.
 */
#include "devserver/OpenSerContests.h"

#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "devserver/GameConnection.h"
#include "devserver/ScriptService.h"

namespace devserver {

namespace {

// A small non-negative number, else -1.
int numberOf(const std::string& s) {
    // Six digits at most keep std::stoi within int, so it cannot throw. -1 is free as the failure
    // value because a sign is refused.
    if (s.empty() || s.size() > 6) return -1;
    for (char c : s)
        if (c < '0' || c > '9') return -1;
    return std::stoi(s);
}

// "32=5=1-33=2=0" is two items; one part with fewer or more than three numbers rejects the whole
// text.
bool isItems(const std::string& s) {
    for (const std::string& item : splitFields(s, '-')) {
        const auto f = splitFields(item, '=');
        if (f.size() != 3) return false;
        for (const auto& n : f)
            if (numberOf(n) < 0) return false;
    }
    return true;
}

// The status of a state text: the number before its first "=".
int statusOf(const std::string& state) { return numberOf(state.substr(0, state.find('='))); }

}  // namespace

bool parseOpenSerContestLine(const std::string& line, OpenSerContestSource& into) {
    std::istringstream words(line);
    std::string verb, kindWord;
    words >> verb;
    if (verb != "contest" && verb != "gate" && verb != "rank" && verb != "place" && verb != "rankaward" &&
        verb != "rankdes")
        return false;
    auto fail = [&](const std::string& why) { throw std::invalid_argument("openSer: " + why + " in \"" + line + "\""); };
    words >> kindWord;
    const int kind = numberOf(kindWord);
    // A missing or non-numeric kind reads as -1 and fails here as well. Kind 1 has a list only, so
    // the gate and rank verbs start at 2.
    if (kind < 1 || kind > 4 || (verb != "contest" && kind < 2)) fail("no contest kind of that verb");
    std::vector<std::string> rest;
    for (std::string w; words >> w;) rest.push_back(w);
    if (verb == "contest") {
        // Rows are appended, so several lines for one kind continue the same list. A row's
        // position is the number a claim uses, which makes the order of lines matter.
        auto& rows = into.lists[kind];
        for (const auto& w : rest) {
            const size_t slash = w.find('/');
            if (slash == std::string::npos || statusOf(w.substr(0, slash)) < 0 || !isItems(w.substr(slash + 1)))
                fail("a row is <state>/<items>");
            rows.push_back({w.substr(0, slash), w.substr(slash + 1)});
        }
    } else if (verb == "gate") {
        if (rest.size() != 1 || numberOf(rest[0]) < 0) fail("a gate is one flag");
        into.gates[kind] = numberOf(rest[0]);
    } else if (verb == "rank") {
        if (rest.size() != 2) fail("a rank line is <value> <mine>");
        into.ranks[kind].value = rest[0];
        into.ranks[kind].mine = rest[1];
    } else if (verb == "place") {
        for (const auto& w : rest) {
            const auto f = splitFields(w, '=');
            // "+" separates reply fields and "-" marks an award entry, so a winner's name can hold
            // neither.
            if (f.size() != 3 || numberOf(f[0]) < 1 || numberOf(f[1]) < 0 || w.find('-') != std::string::npos ||
                w.find('+') != std::string::npos)
                fail("a place is <place>=<state>=<winner>");
            into.ranks[kind].places.push_back(w);
        }
    } else if (verb == "rankaward") {
        for (const auto& w : rest) {
            const size_t slash = w.find('/');
            if (slash == std::string::npos || numberOf(w.substr(0, slash)) < 1 || !isItems(w.substr(slash + 1)))
                fail("an award is <place>/<items>");
            // The slash becomes the "-" of the reply form: "1/32=5=1" is stored as "1-32=5=1".
            into.ranks[kind].awards.push_back(w.substr(0, slash) + "-" + w.substr(slash + 1));
        }
    } else {
        std::string des;
        // The words are joined with single blanks, so longer gaps in the line shrink to one.
        for (const auto& w : rest) des += (des.empty() ? "" : " ") + w;
        if (des.find('+') != std::string::npos) fail("a description holds no \"+\"");
        into.ranks[kind].des = des;
    }
    return true;
}

struct OpenSerContests::State {
    std::mutex mutex;
    OpenSerContestSource source;
    // The kinds whose award entries have been sent. It is filled once for the service, so a client
    // that reconnects does not get them again.
    std::set<int> ranksSent;
    std::vector<std::string> claims;

    // The answer to a call, if it is one of the contests'.
    std::optional<std::string> answer(const ScriptCall& call) {
        if (call.routeDialog != "yunOpenserDialog") return std::nullopt;
        const int reply = numberOf(call.routeNumber);
        const auto items = splitFields(call.args, ',');
        const int kind = items.size() > 1 ? numberOf(items[1]) : -1;
        const int value = items.size() > 2 ? numberOf(items[2]) : -1;
        if (call.function == "jingjihuodong_sys" && kind >= 1 && kind <= 4) {
            auto& rows = source.lists[kind];
            // The reply number must fit the kind: kind 2 is viewed on 6 and claimed on 96. Another
            // pairing gets no answer.
            if (reply == 4 + kind) return listReply(reply, rows);
            if (reply == 94 + kind) {
                // Rows count from 1. The range is tested before the row is read, and a row that is
                // out of range or not claimable still gets the unchanged list.
                if (value >= 1 && size_t(value) <= rows.size() && statusOf(rows[size_t(value) - 1].state) == 0) {
                    std::string& state = rows[size_t(value) - 1].state;
                    const size_t eq = state.find('=');
                    // Only the part before "=" is replaced: "0=40" becomes "1=40", and a plain "0"
                    // becomes "1".
                    state = "1" + (eq == std::string::npos ? std::string() : state.substr(eq));
                    claims.push_back(std::to_string(kind) + "," + std::to_string(value));
                }
                return listReply(reply, rows);
            }
            return std::nullopt;
        }
        if (call.function == "CheckHaoliView" && reply == 15 && kind >= 2 && kind <= 4) {
            const auto gate = source.gates.find(kind);
            return "15+" + std::to_string(gate == source.gates.end() ? 0 : gate->second);
        }
        if (call.function == "jingjihuodong_rank_sys" && reply == 16 && kind >= 2 && kind <= 4) {
            auto& rank = source.ranks[kind];
            if (value == 1) {
                for (std::string& place : rank.places) {
                    auto f = splitFields(place, '=');
                    // Each place must have three fields, as the parser ensures. The loop ends
                    // after the first match, so one call claims one place: "3=0=Ann" turns into
                    // "3=2=Ann".
                    if (f[1] != "0") continue;
                    place = f[0] + "=2=" + f[2];
                    claims.push_back("rank " + std::to_string(kind) + "," + f[0]);
                    break;
                }
                // Sent without awards and without marking the kind, so a claim made before the
                // first view does not use up that view's award entries.
                return rankReply(rank, false);
            }
            // insert reports true only when the kind was not in the set yet.
            const bool first = ranksSent.insert(kind).second;
            return rankReply(rank, first);
        }
        return std::nullopt;
    }
};

std::string OpenSerContests::listReply(int reply, const std::vector<OpenSerContestSource::Row>& rows) {
    std::string out = std::to_string(reply);
    for (const auto& r : rows) out += "+" + r.state;
    // All states come before all awards. Two rows of states 0 and 2 on reply 6 give
    // "6+0+2+1-<items>+2-<items>", numbered from 1 like the claims.
    for (size_t k = 0; k < rows.size(); ++k) out += "+" + std::to_string(k + 1) + "-" + rows[k].items;
    return out;
}

std::string OpenSerContests::rankReply(const OpenSerContestSource::Rank& rank, bool withAwards) {
    std::string out = "16+" + rank.value + "+" + rank.mine;
    for (const auto& p : rank.places) out += "+" + p;
    // The description goes along with the awards; without award entries it is not sent either.
    if (withAwards && !rank.awards.empty()) {
        for (const auto& a : rank.awards) out += "+" + a;
        out += "+" + rank.des;
    }
    return out;
}

OpenSerContests::OpenSerContests(ScriptService& scripts, OpenSerContestSource source)
    : state_(std::make_shared<State>()) {
    state_->source = std::move(source);
    answerOpenSerState(scripts, state_);
}

void answerOpenSerCalls(ScriptService& scripts, std::function<std::optional<std::string>(const ScriptCall&)> answer) {
    scripts.alsoOnCall([answer = std::move(answer)](GameConnection& conn, const ScriptCall& call) {
        // For a page registered through answerOpenSerState, the lock is already released when the
        // reply is sent, because it ends with the answer call. Nullopt sends nothing.
        if (const auto reply = answer(call)) conn.sendMessage(makeScriptCommand("opendialog`yunOpenserDialog`" + *reply));
    });
}

OpenSerContestSource OpenSerContests::source() const {
    std::lock_guard lock(state_->mutex);
    return state_->source;
}

std::vector<std::string> OpenSerContests::claims() const {
    std::lock_guard lock(state_->mutex);
    return state_->claims;
}

}  // namespace devserver
