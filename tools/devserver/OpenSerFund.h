// The open-server window's fund, finance and wheel pages on the test game server (a part of
// OpenSerService, from the same source). Every answer is the command
// "opendialog`yunOpenserDialog`<reply>+<fields>":
//
//   "chaobajijin_sys(yunOpenserDialog`11,0)"    the fund "11+<seconds>+<eligible>+<bought>=<amount>
//                                                +<state>=<amount>..." (states 0 claimable, 1 not
//                                                yet due, 2 claimed)
//   "chaobajijin_sys(yunOpenserDialog`11,1)"    a buy (eligible, not bought): bought, and the first
//                                                level not yet due becomes claimable
//   "chaobajijin_sys(yunOpenserDialog`11,<k>)"  a claim of level k - 1 (k 2 to 6) while claimable:
//                                                claimed, and the next level not yet due becomes
//                                                claimable (the levels fall due step by step)
//   "chaozhilicai_sys(yunOpenserDialog`14,0)"   the finance plan "14+<value>+<buy state>+<row>..."
//                                                (buy state 0 can buy, 2 bought; rows
//                                                "<text>=<text>=<state>"); once bought, every answer
//                                                makes the first row not yet due claimable
//   "chaozhilicai_sys(yunOpenserDialog`14,-1)"  a buy (state 0): bought
//   "chaozhilicai_sys(yunOpenserDialog`14,<n>)" a claim of row n while claimable: claimed
//   "chaobazhuanpan_sys(yunOpenserDialog`12,0)" the wheel "12+<seconds>+<draws left>+<flag>+<value>
//                                                +<win>..."
//   "chaobazhuanpan_sys(yunOpenserDialog`13,<n>)"  n draws (1 up to the draws left): the next
//                                                draw of the file's order (cycling), answered
//                                                "13+<draws left>+<value>+<sector>+<prize>+<count>"
//                                                with the draws left lowered and the value raised by
//                                                n; nothing otherwise. Every draw call is recorded.
//
// Source lines (words split at blanks):
//
//   fund left=600 eligible=1 bought=0 amount=5000
//   fundlevel <state>=<amount> ...              the five levels in order
//   finance value=8888 state=0
//   financerow <text>=<text>=<state>            a row (texts without "+" or "=")
//   wheel left=300 draws=4 flag=1 value=0
//   wheelwin <name>=<prize>=<count>             a past win
//   wheeldraw <sector> <prize> <count>          the draw order
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace devserver {

class ScriptService;

struct OpenSerFundSource {
    std::string fundLeft = "600", eligible = "1", bought = "0", amount = "0";
    std::vector<std::string> levels;
    std::string financeValue = "0", financeState = "0";
    std::vector<std::string> financeRows;
    std::string wheelLeft = "300", flag = "0";
    int draws = 0, value = 0;
    std::vector<std::string> wins;
    struct Draw {
        std::string sector, prize, count;
    };
    std::vector<Draw> order;
};

// One source line of these pages: false when the verb is none of theirs; a malformed line throws
// std::invalid_argument naming it.
bool parseOpenSerFundLine(const std::string& line, OpenSerFundSource& into);

class OpenSerFund {
public:
    // Answers through the script service (nothing once the service is gone).
    OpenSerFund(ScriptService& scripts, OpenSerFundSource source);

    static std::string fundReply(const OpenSerFundSource& s);
    static std::string financeReply(const OpenSerFundSource& s);
    static std::string wheelReply(const OpenSerFundSource& s);

    OpenSerFundSource source() const;
    // What the server took: "fund buy", "fund <k>", "finance buy", "finance <n>", "draw <n>"
    // (a draw refused: "draw <n> refused").
    std::vector<std::string> taken() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace devserver
