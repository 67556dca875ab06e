// The mystery shop of an event window on the test game server (EventService): a pool of goods
// in the file's order from which the shop shows one choice at a time, the seconds until the next
// choice and a description. On the page's answer number it answers
//
//   <fn>(<window>`<answer>,0)        the whole page: "<answer>+0+<seconds>+<key>=<state>...+
//                                    <key>-<id>=<count>=<binding>...+<key>-1=<price>...+<des>"
//   <fn>(<window>`<answer>,<key>)    a buy of the shown good with that key: a buyable one
//                                    (state 0) becomes taken (2); the answer carries the states
//                                    only, changed or not
//   <refresh>(<window>`<answer>,0)   the next choice of the pool (states as in the file) with
//                                    the seconds reset, as a whole page
//
// Source lines (after the window line):
//
//   shop 15 fn=Wonderful_huodong_shengmishangdian refresh=Wonderful_shenmishangdian_shuaxin answer=15 seconds=3600 choices=2,3 des=<text>
//       (choices: the sizes of the successive choices, taken from the pool in order and round
//        again; des: the rest of the line, spaces included, without "+")
//   good 15 key=1 item=8600=1=1 price=100 state=0
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct ScenarioLine;
struct ScriptCall;
struct EventWindow;

struct EventGood {
    std::string key;
    std::string item;  // "<id>=<count>=<binding>"
    std::string price;
    int state = 0;
};

struct EventShop {
    std::string id;
    std::string fn, refresh, answer, des;
    long long seconds = 0;
    std::vector<size_t> choices;
    std::vector<EventGood> pool;
    // The choice shown: its number, its goods (with their states) and when it began.
    size_t choice = 0;
    std::vector<EventGood> shown;
    long long since = 0;
    bool drawn = false;

    // Shows choice number n of the pool from the given second on.
    void draw(size_t n, long long now);
    // The answer to the call, none when the call is not the shop's.
    std::optional<std::string> answer_(const ScriptCall& call, const std::string& window, long long now);
    // The state of the shown good with that key, -1 without one.
    int stateOf(const std::string& key) const;
};

// Reads a "shop" or "good" line into the window; false for another verb.
bool parseShopLine(EventWindow& w, const ScenarioLine& l, const std::string& raw);

}  // namespace devserver
