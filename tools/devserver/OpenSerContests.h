// The open-server window's contests on the test game server (a part of OpenSerService, from the
// same source): the contest lists of kinds 1 to 4, the level-rank gate of kinds 2 to 4 and their
// rank views. Every answer is the command "opendialog`yunOpenserDialog`<reply>+<fields>":
//
//   "jingjihuodong_sys(yunOpenserDialog`<5..8>,<kind>,0)"   the list "<reply>+<states>+<awards>",
//                                                            awards "<row>-<items>"
//   "jingjihuodong_sys(yunOpenserDialog`<95..98>,<kind>,<row>)"  a claim: a row of status 0
//                                                            becomes 1 (kind 1 keeps its count),
//                                                            answered with the list on that reply
//   "CheckHaoliView(yunOpenserDialog`15,<kind>)"             "15+<flag>" (0 without a gate line)
//   "jingjihuodong_rank_sys(yunOpenserDialog`16,<kind>,0)"   "16+<value>+<mine>+<place states>",
//                                                            the first time with the award
//                                                            entries "<place>-<items>" and the
//                                                            description after them
//   "jingjihuodong_rank_sys(yunOpenserDialog`16,<kind>,1)"   a claim: the first place of state 0
//                                                            becomes 2, answered with the states
//
// Source lines (words split at blanks; items are "<id>=<count>=<binding>" joined by "-"):
//
//   contest <kind> <state>/<items> ...     rows in order; a state is "<status>" (kind 1:
//                                          "<status>=<count>"), 0 claimable, 1 claimed, 2 not met
//   gate <kind> <flag>                     1: the list tab is open
//   rank <kind> <value> <mine>             the player's two values
//   place <kind> <place>=<state>=<winner> ...  place states (0 claimable, 1 not, 2 claimed)
//   rankaward <kind> <place>/<items> ...   the places' awards
//   rankdes <kind> <text>                  the award description, the rest of the line
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

class ScriptService;
struct ScriptCall;

// The window's calls answered through `answer` (nothing when it has none): its reply sent as the
// command "opendialog`yunOpenserDialog`<reply>".
void answerOpenSerCalls(ScriptService& scripts, std::function<std::optional<std::string>(const ScriptCall&)> answer);
// A number of at most nine digits, else nullopt (the source lines' and the calls' values).
inline std::optional<int> openSerNumber(const std::string& s) {
    if (s.empty() || s.size() > 9) return std::nullopt;
    for (char c : s)
        if (c < '0' || c > '9') return std::nullopt;
    return std::stoi(s);
}

// Answers with state->answer(call) under state->mutex while the state lives (a page's state held
// by its service: nothing is answered once the service is gone).
template <class State>
void answerOpenSerState(ScriptService& scripts, const std::shared_ptr<State>& state) {
    std::weak_ptr<State> weak = state;
    answerOpenSerCalls(scripts, [weak](const ScriptCall& call) -> std::optional<std::string> {
        auto s = weak.lock();
        if (!s) return std::nullopt;
        std::lock_guard lock(s->mutex);
        return s->answer(call);
    });
}

struct OpenSerContestSource {
    struct Row {
        std::string state;
        std::string items;
    };
    struct Rank {
        std::string value = "0";
        std::string mine = "0";
        std::vector<std::string> places;
        // "<place>-<items>".
        std::vector<std::string> awards;
        std::string des;
    };
    std::map<int, std::vector<Row>> lists;
    std::map<int, int> gates;
    std::map<int, Rank> ranks;
};

// One source line of the contests: false when the verb is none of theirs; a malformed line throws
// std::invalid_argument naming it.
bool parseOpenSerContestLine(const std::string& line, OpenSerContestSource& into);

class OpenSerContests {
public:
    // Answers through the script service (nothing once the service is gone).
    OpenSerContests(ScriptService& scripts, OpenSerContestSource source);

    // The list answer of a kind's rows on that reply, without the command's prefix.
    static std::string listReply(int reply, const std::vector<OpenSerContestSource::Row>& rows);
    // The rank answer, with or without the award entries and description.
    static std::string rankReply(const OpenSerContestSource::Rank& rank, bool withAwards);

    OpenSerContestSource source() const;
    // The claims the server took, as "<kind>,<row>" and "rank <kind>,<place>".
    std::vector<std::string> claims() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace devserver
