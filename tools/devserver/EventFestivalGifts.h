// The festival window's own gift pages on the test game server (EventService): the festival
// gift list, the over-gift and the resource exchange, each on its function and answer number.
// The items the player holds for a page are its "held" lines (the scenario's bag).
//
//   festival gift   <fn>(<window>`<answer>,0)        "<answer>+<state>...+<index>-<consumed>-<award>...
//                                                    ...+<des>" (the list the first time, later the
//                                                    states only): a gift is claimable (0) while the
//                                                    bag holds its consumed item, claimed (2) once
//                                                    claimed, else not claimable (1)
//                   <fn>(<window>`<answer>,<index>)  a claim of a claimable gift uses its consumed
//                                                    item; the answer carries the states only
//   over-gift       <fn>(<window>`<answer>,0)        "<answer>+<state>+<award>-<award>...": 2 until
//                                                    the recharge (its second or recharge()), then
//                                                    0, and 1 once claimed
//                   <fn>(<window>`<answer>,1)        a claim (state 0 only); "<answer>+<state>"
//   exchange        <fn>(<window>`<answer>,0)        "<answer>+<index>-<state>...+<index>-<value>-
//                                                    <given>-<received>...+<des>" (the same): an
//                                                    offer is usable (1) while the bag holds the
//                                                    given item, else 0
//                   <fn>(<window>`<answer>,<index>)  an exchange of a usable offer uses the given
//                                                    item; the answer carries the states only
//
// Source lines (after the window line; items "<id>=<count>=<binding>"; des: the rest of the
// line, spaces included, without "+"):
//
//   festivalgift 17 fn=jieirhaoli_dakai answer=17 des=<text>
//   gift 17 index=1 consume=8552=1=0 awards=7001=1=0-7002=5=1
//   overgift 4 fn=jierihuodong_meirichongzhi answer=6 awards=7001=1=0-7002=5=1 recharge=<seconds>
//       (recharge: seconds after the start at which the player has recharged; none: never)
//   resexchange 30 fn=JieRi_cailiaoduihuan answer=30 des=<text>
//   offer 30 index=1 value=5 give=8552=5=0 get=7001=1=0
//   held 30 item=8552 count=5
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct ScenarioLine;
struct ScriptCall;
struct EventWindow;

// A gift of a festival gift list or an offer of an exchange page.
struct EventGiftRow {
    std::string index;
    std::string value;   // an offer's value
    std::string give;    // the consumed or given item
    std::string awards;  // the awards or the received item
    bool claimed = false;
};

struct EventGiftPage {
    std::string id;
    std::string kind;  // festivalgift, overgift or resexchange
    std::string fn, answer, des;
    std::vector<EventGiftRow> rows;
    std::string awards;  // the over-gift's
    std::optional<long long> rechargeAt;
    bool recharged = false;
    bool claimed = false;  // the over-gift's
    bool listSent = false;  // a list page's whole list went out
    std::map<std::string, long long> held;  // item id -> count

    // The state of the row with that index (the over-gift's for any index) at the given second,
    // -1 without one.
    int stateOf(const std::string& index, long long now) const;
    // The answer to the call, none when the call is not the page's.
    std::optional<std::string> answer_(const ScriptCall& call, const std::string& window, long long now);
};

// Reads a line of these pages into the window; false for another verb.
bool parseFestivalGiftLine(EventWindow& w, const ScenarioLine& l, const std::string& raw);

}  // namespace devserver
