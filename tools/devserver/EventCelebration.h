// The opening-celebration window's acts on the test game server (EventService): the charge gift
// and the general reward pages, each on its act's function with the act id as answer number.
//
//   charge    <fn>(<window>`<id>)          "<id>+<seconds left>" of the act's activity line (0 when
//                                          it does not run)
//   rewards   <fn>(<window>`<id>,0)        "<id>+<day>+<extra>+<key>=<state>...+<des>+<key>-<kind>-
//                                          <day>-<name>-<items>..." (the page's whole list)
//             <fn>(<window>`<id>,<key>)    a claim or buy of the reward with that key: state 0
//                                          becomes 1; the answer carries the states only
//
// Source lines (after the window line; items "<id>=<count>=<binding>" joined by "-"; des: the
// rest of the line, spaces included, without "+"; a name without spaces, "-" or "+"):
//
//   cbcharge 1 fn=kaifuqingdian_act1
//   cbpage 2 fn=kaifuqingdian_act2 day=3 extra=0 des=<title>&<body>
//   cbreward 2 key=a kind=lq day=1 name=小礼 items=7001=1=0-7002=5=1 state=0
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct ScenarioLine;
struct ScriptCall;
struct EventWindow;

struct EventCbReward {
    std::string key, kind, day, name, items;
    int state = 0;
};

struct EventCbPage {
    std::string id;
    std::string fn;
    bool charge = false;
    std::string day = "1", extra = "0", des;
    std::vector<EventCbReward> rewards;
    std::vector<std::string> claims;  // the keys claimed or bought, in order

    // The answer to the call, none when the call is not the page's; secondsLeft gives the
    // activity's seconds left (0 when it does not run).
    std::optional<std::string> answer_(const ScriptCall& call, const std::string& window,
                                       const std::function<long long(const std::string& id)>& secondsLeft);
    // The state of the reward with that key, -1 without one.
    int stateOf(const std::string& key) const;
};

// Reads a line of these pages into the window; false for another verb.
bool parseCelebrationLine(EventWindow& w, const ScenarioLine& l, const std::string& raw);

}  // namespace devserver
