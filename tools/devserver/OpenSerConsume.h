// The open-server window's consume snatch and consume rank pages on the test game server (a part
// of OpenSerService, from the same source). Every answer is the command
// "opendialog`yunOpenserDialog`<reply>+<fields>":
//
//   "xiaofeipazmo_sys(yunOpenserDialog`9,<p>,0)"  period p's ranks "9+<seconds>+<running period>
//                                                  +<value 1>+<value 2>+<rank>=<state>[=<winner>]...
//                                                  +<rank>-<item>-..." (states 0 claimable, 1 not,
//                                                  2 claimed; p 1 to 3)
//   "xiaofeipazmo_sys(yunOpenserDialog`9,<p>,<r>)" a claim of period p's rank r of state 0: it
//                                                  becomes 2
//   "xiaofeipaihang_sys(yunOpenserDialog`10,0)"   the consume rank "10+<seconds>+<value>+0+<place>=
//                                                  <state>=<winner>...+<place>-<item>-...+<description>"
//   "xiaofeipaihang_sys(yunOpenserDialog`10,<k>)" a claim of place k of state 0: it becomes 2
//
// Source lines (words split at blanks; texts without "+"):
//
//   snatch period=2 left=600 value1=0 value2=15
//   snatchrank <period> <rank>=<state>[=<winner>] ...  a period's five ranks
//   snatchaward <period> <rank>-<item>-...             one award entry of a period
//   consume left=900 value=0
//   consumeplace <place>=<state>=<winner> ...
//   consumeaward <place>-<item>-...
//   consumedes <text>
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace devserver {

class ScriptService;

struct OpenSerConsumeSource {
    std::string period = "1", left = "600", value1 = "0", value2 = "0";
    std::map<int, std::vector<std::string>> ranks;
    std::map<int, std::vector<std::string>> awards;
    std::string rankLeft = "600", rankValue = "0";
    std::vector<std::string> places;
    std::vector<std::string> placeAwards;
    std::string des;
};

// One source line of these pages: false when the verb is none of theirs; a malformed line throws
// std::invalid_argument naming it.
bool parseOpenSerConsumeLine(const std::string& line, OpenSerConsumeSource& into);

class OpenSerConsume {
public:
    // Answers through the script service (nothing once the service is gone).
    OpenSerConsume(ScriptService& scripts, OpenSerConsumeSource source);

    static std::string snatchReply(const OpenSerConsumeSource& s, int period);
    static std::string rankReply(const OpenSerConsumeSource& s);

    OpenSerConsumeSource source() const;
    // What the server took: "snatch <p>,<r>", "rank <k>".
    std::vector<std::string> taken() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace devserver
