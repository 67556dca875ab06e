/*
 * Answers the celebration window's calls from pages held in memory, and fills those pages from
 * scenario lines. Parsing appends a page to the window and then attaches each reward to a page
 * already read, so the order of lines matters. Answering a claim changes the reward's state in
 * place, and later answers show it.
 */
#include "devserver/EventCelebration.h"

#include <algorithm>

#include "devserver/EventService.h"
#include "devserver/ScenarioLine.h"
#include "devserver/ScriptService.h"

namespace devserver {

int EventCbPage::stateOf(const std::string& key) const {
    for (const auto& r : rewards)
        if (r.key == key) return r.state;
    return -1;
}

// No value means that window, function or act id did not match, which differs from an empty
// answer.
std::optional<std::string> EventCbPage::answer_(const ScriptCall& call, const std::string& window,
                                                const std::function<long long(const std::string&)>& secondsLeft) {
    if (call.routeDialog != window || call.function != fn || call.routeNumber != id) return std::nullopt;
    if (charge) return id + "+" + std::to_string(std::max(0LL, secondsLeft(id)));
    const auto items = splitFields(call.args, ',');
    // The second argument is the reward key; a missing one counts as "0", a request for the whole
    // list.
    const std::string n = items.size() > 1 ? items[1] : "0";
    if (n != "0") {
        claims.push_back(n);
        // Only state 0 moves to 1, so repeating a claim changes no state. Claiming "a" on page 2
        // with day 3 and extra 0 answers "2+3+0+a=1".
        for (auto& r : rewards)
            if (r.key == n && r.state == 0) r.state = 1;
    }
    std::string out = id + "+" + day + "+" + extra;
    for (const auto& r : rewards) out += "+" + r.key + "=" + std::to_string(r.state);
    if (n != "0") return out;
    out += "+" + des;
    for (const auto& r : rewards) out += "+" + r.key + "-" + r.kind + "-" + r.day + "-" + r.name + "-" + r.items;
    return out;
}

bool parseCelebrationLine(EventWindow& w, const ScenarioLine& l, const std::string& raw) {
    if (l.verb == "cbcharge" || l.verb == "cbpage") {
        if (w.name.empty()) l.fail(l.verb + " before its window");
        if (l.arg.empty()) l.fail("missing act id");
        EventCbPage p;
        p.id = l.arg;
        p.fn = l.text_("fn");
        if (p.fn.empty()) l.fail("missing fn");
        p.charge = l.verb == "cbcharge";
        if (l.has("day")) p.day = l.text_("day");
        if (l.has("extra")) p.extra = l.text_("extra");
        // Taken from the raw line because the description may hold spaces. It runs to the end of
        // the line, so any other field must stand before it; 5 is the length of " des=".
        const size_t at = raw.find(" des=");
        p.des = at == std::string::npos ? std::string() : raw.substr(at + 5);
        // The answer joins its fields with "+", so one inside the description would shift all that
        // follow.
        if (p.des.find('+') != std::string::npos) l.fail("a description holds no \"+\"");
        w.celebration.push_back(std::move(p));
        return true;
    }
    if (l.verb != "cbreward") return false;
    auto page = std::find_if(w.celebration.begin(), w.celebration.end(),
                             [&](const EventCbPage& p) { return p.id == l.arg && !p.charge; });
    // The code below relies on fail not returning, since it dereferences the page found here.
    // Charge pages do not count as a match.
    if (page == w.celebration.end()) l.fail("reward before its page");
    EventCbReward r;
    r.key = l.text_("key");
    r.kind = l.text_("kind");
    r.day = l.text_("day");
    r.name = l.text_("name");
    r.items = l.text_("items");
    r.state = static_cast<int>(l.num("state", 0));
    // These characters separate fields in the answers and arguments in the call, so a key holding
    // one could not be read back.
    if (r.key.empty() || r.key.find_first_of("-=+,") != std::string::npos) l.fail("a key without \"-\", \"=\", \"+\" or \",\"");
    if (r.name.find_first_of("-+") != std::string::npos) l.fail("a name without \"-\" or \"+\"");
    if (r.items.find('=') == std::string::npos) l.fail("missing items");
    page->rewards.push_back(std::move(r));
    return true;
}

}  // namespace devserver
