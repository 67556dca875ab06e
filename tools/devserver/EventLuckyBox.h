// The festival window's lucky box and whole-people purchase on the test game server
// (EventService), each on its functions and answer number.
//
//   lucky box   <fn>(<window>`<answer>,0)        "<answer>+0+<button>+<button>+<status>+<item>+<record>..."
//                                                (a button "<value>-<state>-<price>-<text>", a record
//                                                "<name>=<item id>=<count>" as the file gives it)
//               <fn>(<window>`<answer>,<value>)  a buy with a usable button's value: as many
//                                                results as the value, taken from the file's
//                                                order (cycling), "<answer>+<value>+<status>+<item
//                                                id>=<count>..."; a buy of no usable button is
//                                                answered with the status alone
//   purchase    <fn>(<window>`<answer>,0)        "<answer>+<buy state>+<price>+<item>+<total>+<own>+
//                                                <note>+<tier state>...+<index>-<item>-<des>...":
//                                                the buy usable (0) while the player's buys are
//                                                below the limit, else 1; a tier claimable (0) once
//                                                the server-wide count reaches its need, 1 before,
//                                                2 once claimed
//               <fn>(<window>`<answer>,<index>)  a claim of a claimable tier: claimed; the answer
//                                                carries the states only
//               <buy>(<window>`<answer>)         a buy (while usable) raises the server-wide and
//                                                the player's counts; the states only
//
// Source lines (after the window line; items "<id>=<count>=<binding>"; in total and own "{}"
// stands for the count; a record and a description are the rest of the line, spaces included,
// without "+"):
//
//   luckybox 16 fn=JieRi_LuckyBox_dakai answer=16 item=8650=1=0 status=今日已开启{}次
//   luckybutton 16 value=1 state=0 price=100 text=开启1次
//   luckyrecord 16 line=[2区]Ada=8651=20
//   luckyresult 16 item=7002=5
//   purchase 15 fn=Whole_qianggou_dakai buy=Whole_qianggou_buy answer=15 price=500 item=8550=1=0
//       count=4 limit=5 total=全服已购{}次 own=个人已购{}次 note=每人限购5次
//   purchasetier 15 index=1 need=5 item=7001=1=0 des=<text>
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct ScenarioLine;
struct ScriptCall;
struct EventWindow;

struct EventLuckyButton {
    std::string value, price, text;
    int state = 0;
};

struct EventLuckyBox {
    std::string id, fn, answer, item, status;
    std::vector<EventLuckyButton> buttons;
    std::vector<std::string> records;
    std::vector<std::string> results;  // "<item id>=<count>", the draw order
    size_t next = 0;
    long long opened = 0;  // boxes opened so far

    // The answer to the call, none when the call is not the page's.
    std::optional<std::string> answer_(const ScriptCall& call, const std::string& window);
};

struct EventPurchaseTier {
    std::string index, item, des;
    long long need = 0;
    bool got = false;
};

struct EventPurchase {
    std::string id, fn, buy, answer, price, item, total, own, note;
    long long count = 0;  // server-wide
    long long mine = 0;   // the player's
    long long limit = 0;
    std::vector<EventPurchaseTier> tiers;

    // The state of the tier with that index, -1 without one.
    int stateOf(const std::string& index) const;
    std::optional<std::string> answer_(const ScriptCall& call, const std::string& window);
};

// Reads a line of these pages into the window; false for another verb.
bool parseLuckyBoxLine(EventWindow& w, const ScenarioLine& l, const std::string& raw);

}  // namespace devserver
