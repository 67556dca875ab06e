// The merged-server window's own pages on the test game server (EventService): the time-limited
// purchase, the daily charge gift and the siege rewards, each on its function and answer number
// (its mystery shop is a shop of EventShop.h).
//
//   purchase   <fn>(<window>`<answer>,0)     "<answer>+1=<state>+2=<state>...": 0 can buy, 2 bought
//              <fn>(<window>`<answer>,<g>)   a buy of goods g (bought once: 0 becomes 2); the
//                                            answer carries every state
//   charge     <fn>(<window>`<answer>,0)     "<answer>+<state>+0+<items>": 2 until the recharge
//              gift                          (its second or recharge()), then 0, and 1 once claimed
//              <fn>(<window>`<answer>,1)     a claim (state 0 only); "<answer>+<state>"
//   siege      <fn>(<window>`<answer>,0)     "<answer>+<state>+<items>+<text>+<text>": 0 claimable,
//                                            2 claimed
//              <fn>(<window>`<answer>,1)     a claim (state 0 only); "<answer>+<state>"
//
// Source lines (after the window line; items "<id>=<count>=<binding>" joined by "-"; des: the
// rest of the line, spaces included, without "+", the siege's two texts joined by "|"):
//
//   mspurchase 5 fn=hefuhuodong_xianshiqianggou answer=5 goods=4
//   mscharge 6 fn=hequhuodong_meirichongzhi answer=6 items=7001=1=0-7002=5=1 recharge=<seconds>
//       (recharge: seconds after the start at which the player has recharged; none: never)
//   mssiege 3 fn=hefuhuodong_gongchengzhan answer=3 state=0 items=7001=1=0-7002=5=1 des=<text>|<text>
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct ScenarioLine;
struct ScriptCall;
struct EventWindow;

struct EventMsPage {
    enum class Kind { Purchase, Charge, Siege };
    Kind kind = Kind::Purchase;
    std::string id;
    std::string fn, answer, items, text1, text2;
    std::vector<int> goods;  // the purchase's states, goods 1 first
    int state = 0;           // the charge gift's (once recharged) or the siege's
    std::optional<long long> rechargeAt;
    bool recharged = false;
    std::vector<std::string> calls;  // the buys and claims, their values in order

    // The answer to the call, none when the call is not the page's.
    std::optional<std::string> answer_(const ScriptCall& call, const std::string& window, long long now);
    // The state of goods g (the purchase), or the page's state now.
    int stateOf(int g, long long now) const;
};

// Reads a line of these pages into the window; false for another verb.
bool parseMergeSerLine(EventWindow& w, const ScenarioLine& l, const std::string& raw);

}  // namespace devserver
