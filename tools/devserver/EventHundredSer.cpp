/*
 * Plays the charge gift and the fight rank of an event window: scenario lines build the pages, and
 * matching script calls read or change them. A claim changes the page before the answer is built,
 * so the reply shows the new state. Tiers and places have no number of their own in the source;
 * the order of their lines gives it. Each such line must follow the page line whose id it names.
 */
#include "devserver/EventHundredSer.h"

#include <algorithm>

#include "devserver/EventService.h"
#include "devserver/ScenarioLine.h"
#include "devserver/ScriptService.h"

namespace devserver {

namespace {

// The rest of a source line after " <key>=" (empty without one).
std::string restAfter(const std::string& raw, const std::string& key) {
    // The leading space keeps a key from matching the tail of a longer word, and the 2 added below
    // covers that space and the "=".
    const size_t at = raw.find(" " + key + "=");
    return at == std::string::npos ? std::string() : raw.substr(at + key.size() + 2);
}

bool routed(const ScriptCall& call, const std::string& window, const std::string& fn, const std::string& answer) {
    return call.routeDialog == window && call.function == fn && call.routeNumber == answer;
}

std::string secondItem(const ScriptCall& call) {
    const auto items = splitFields(call.args, ',');
    // A missing second item reads as "0", which claims nothing.
    return items.size() > 1 ? items[1] : "0";
}

}  // namespace

int EventCharge::stateOf(size_t n) const {
    if (n < 1 || n > tiers.size()) return -1;
    const auto& t = tiers[n - 1];
    // A claimed tier stays 2 whatever the amount. With amount 150, an unclaimed tier needing 100
    // gives 0 and one needing 200 gives 1.
    return t.got ? 2 : amount >= t.need ? 0 : 1;
}

std::optional<std::string> EventCharge::answer_(const ScriptCall& call, const std::string& window) {
    if (!routed(call, window, fn, answer)) return std::nullopt;
    const std::string n = secondItem(call);
    // The number is compared as text, so "0" or a word simply matches no tier and the page is sent
    // unchanged.
    for (size_t i = 1; i <= tiers.size(); ++i)
        if (n == std::to_string(i) && stateOf(i) == 0) {
            tiers[i - 1].got = true;
            claims.push_back(n);
        }
    std::string out = answer + "+" + std::to_string(amount);
    // States, items and thresholds go out as three separate runs, each in tier order. Amount 150
    // with one tier needing 100 gives "1+150+0+1-<items>+100" for answer number 1.
    for (size_t i = 1; i <= tiers.size(); ++i) out += "+" + std::to_string(stateOf(i));
    for (size_t i = 1; i <= tiers.size(); ++i) out += "+" + std::to_string(i) + "-" + tiers[i - 1].items;
    for (const auto& t : tiers) out += "+" + std::to_string(t.need);
    return out;
}

std::optional<std::string> EventFightRank::answer_(const ScriptCall& call, const std::string& window) {
    if (!routed(call, window, fn, answer)) return std::nullopt;
    const bool claim = secondItem(call) == "1";
    if (claim && state == 0) {
        // Leaving state 0 makes a repeated claim change nothing, so claims counts successful ones
        // only.
        state = 2;
        ++claims;
    }
    std::string out = answer + "+" + std::to_string(state);
    // Three places are written whatever the file gave; with only Ada listed they read
    // "1=Ada+2=+3=".
    for (size_t i = 0; i < 3; ++i) out += "+" + std::to_string(i + 1) + "=" + (i < places.size() ? places[i] : std::string());
    if (!claim) out += "+" + item + "+" + des;
    return out;
}

bool parseHundredSerLine(EventWindow& w, const ScenarioLine& l, const std::string& raw) {
    if (l.verb == "charge" || l.verb == "fightrank") {
        if (w.name.empty()) l.fail(l.verb + " before its window");
        if (l.arg.empty()) l.fail("missing activity id");
        const std::string fn = l.text_("fn");
        if (fn.empty()) l.fail("missing fn");
        const std::string answer = std::to_string(l.num("answer", 0, true));
        if (l.verb == "charge") {
            EventCharge c;
            c.id = l.arg;
            c.fn = fn;
            c.answer = answer;
            c.amount = l.num("amount", 0);
            w.charges.push_back(std::move(c));
        } else {
            EventFightRank r;
            r.id = l.arg;
            r.fn = fn;
            r.answer = answer;
            r.state = static_cast<int>(l.num("state", 0));
            r.item = l.text_("item");
            r.des = restAfter(raw, "des");
            if (r.des.find('+') != std::string::npos) l.fail("a description holds no \"+\"");
            w.fightRanks.push_back(std::move(r));
        }
        return true;
    }
    if (l.verb == "chargetier") {
        auto c = std::find_if(w.charges.begin(), w.charges.end(), [&](const EventCharge& x) { return x.id == l.arg; });
        if (c == w.charges.end()) l.fail("line before its charge gift");
        EventChargeTier t;
        t.need = l.num("need", 0, true);
        t.items = l.text_("items");
        if (t.items.empty()) l.fail("missing items");
        // Any number but 0 starts the tier as claimed.
        t.got = l.num("got", 0) != 0;
        c->tiers.push_back(std::move(t));
        return true;
    }
    if (l.verb != "fightplace") return false;
    auto r = std::find_if(w.fightRanks.begin(), w.fightRanks.end(), [&](const EventFightRank& x) { return x.id == l.arg; });
    if (r == w.fightRanks.end()) l.fail("line before its fight rank");
    // Matches the three places answer_ writes; a fourth would not be sent.
    if (r->places.size() == 3) l.fail("a fight rank has three places");
    const std::string name = restAfter(raw, "line");
    if (name.find('+') != std::string::npos) l.fail("a name holds no \"+\"");
    // An empty name is accepted and keeps its place, so the names after it are not moved up.
    r->places.push_back(name);
    return true;
}

}  // namespace devserver
