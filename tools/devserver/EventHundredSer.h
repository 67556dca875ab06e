// The hundred-server window's charge gift and fight rank on the test game server (EventService),
// each on its function and answer number.
//
//   charge   <fn>(<window>`<answer>,0)        "<answer>+<amount>+<state>...+<index>-<items>...+
//                                             <threshold>...": a tier claimable (0) once the
//                                             amount reaches its threshold, 1 before, 2 once claimed
//            <fn>(<window>`<answer>,<index>)  a claim of a claimable tier: claimed; the whole
//                                             page again
//   rank     <fn>(<window>`<answer>,0)        "<answer>+<state>+<n>=<name>+<n>=<name>+<n>=<name>+
//                                             <item>+<description>" (an empty name: a free place)
//            <fn>(<window>`<answer>,1)        a claim: a claimable state (0) becomes claimed (2);
//                                             the answer carries the state and the places only
//
// The amount is raised by the test's steps (EventService::addChargeAmount).
//
// Source lines (after the window line; items "<id>=<count>=<binding>" joined by "-"; a name and a
// description are the rest of the line, without "+"):
//
//   charge 1 fn=BaiFu_meirichongzhi answer=1 amount=150
//   chargetier 1 need=100 items=7001=1=0-7002=5=1 got=0     (in tier order; got defaults to 0)
//   fightrank 3 fn=BaiFuFightRank answer=3 state=0 item=8550=1=0 des=<description>
//   fightplace 3 line=<name>                                (three, places 1 to 3)
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct ScenarioLine;
struct ScriptCall;
struct EventWindow;

struct EventChargeTier {
    long long need = 0;
    std::string items;
    bool got = false;
};

struct EventCharge {
    std::string id, fn, answer;
    long long amount = 0;
    std::vector<EventChargeTier> tiers;
    std::vector<std::string> claims;  // the tiers claimed, in order

    // The state of tier n (from 1), -1 without one.
    int stateOf(size_t n) const;
    std::optional<std::string> answer_(const ScriptCall& call, const std::string& window);
};

struct EventFightRank {
    std::string id, fn, answer, item, des;
    int state = 0;
    std::vector<std::string> places;
    int claims = 0;

    std::optional<std::string> answer_(const ScriptCall& call, const std::string& window);
};

// Reads a line of these pages into the window; false for another verb.
bool parseHundredSerLine(EventWindow& w, const ScenarioLine& l, const std::string& raw);

}  // namespace devserver
