// The revelry and siege reward pages of the festival and hundred-server windows on the test game
// server (EventService), each on its function and answer number.
//
//   revelry  <fn>(<window>`<answer>,0)        "<answer>+<score>+<state>...+<need>-<item>...": a tier
//                                             claimable (0) once the score reaches its need, 1
//                                             before, 2 once claimed
//            <fn>(<window>`<answer>,<tier>)   a claim of a claimable tier (from 1): claimed; the
//                                             answer is the whole page again
//   siege    <fn>(<window>`<answer>,0)        "<answer>+<state>+<items>+<text>+<text>"
//            <fn>(<window>`<answer>,1)        a claim: a claimable state (0) becomes claimed (2);
//                                             the answer carries the state only
//
// The score is raised by the test's steps (EventService::addRevelryScore).
//
// Source lines (after the window line; items "<id>=<count>=<binding>" joined by "-"; a text is
// the rest of the line, spaces included, without "+"):
//
//   revelry 11 fn=JieRi_xunbao_dakai answer=11 score=450
//   revelrytier 11 need=100 item=7001=1=0 got=1        (got: claimed already; defaults to 0)
//   siege 12 fn=JieRi_gongchengzhan answer=12 state=0 items=7001=1=0-7002=5=1
//   siegetext 12 line=<text>                          (twice: the first and the second text)
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct ScenarioLine;
struct ScriptCall;
struct EventWindow;

struct EventRevelryTier {
    long long need = 0;
    std::string item;
    bool got = false;
};

struct EventRevelry {
    std::string id, fn, answer;
    long long score = 0;
    std::vector<EventRevelryTier> tiers;
    std::vector<std::string> claims;  // the tiers claimed, in order

    // The state of tier n (from 1), -1 without one.
    int stateOf(size_t n) const;
    std::optional<std::string> answer_(const ScriptCall& call, const std::string& window);
};

struct EventSiege {
    std::string id, fn, answer, items;
    int state = 0;
    std::vector<std::string> texts;
    int claims = 0;

    std::optional<std::string> answer_(const ScriptCall& call, const std::string& window);
};

// Reads a line of these pages into the window; false for another verb.
bool parseRevelryLine(EventWindow& w, const ScenarioLine& l, const std::string& raw);

}  // namespace devserver
