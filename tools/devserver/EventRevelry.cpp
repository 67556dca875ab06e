/*
 * Parses and answers two kinds of reward page, one with score tiers and one with a single claim.
 * parseRevelryLine adds pages to an EventWindow and then their rows, each after the page it names.
 * answer_ returns nothing when the window, function or answer number differs; otherwise it applies
 * a claim, if there is one, and builds the reply from the state after it.
 */
#include "devserver/EventRevelry.h"

#include <algorithm>

#include "devserver/EventService.h"
#include "devserver/ScenarioLine.h"
#include "devserver/ScriptService.h"

namespace devserver {

namespace {

// The rest of a source line after " <key>=" (empty without one).
std::string restAfter(const std::string& raw, const std::string& key) {
    const size_t at = raw.find(" " + key + "=");
    // The offset skips the space, the key and the "=", so for the key "line" it is 6.
    return at == std::string::npos ? std::string() : raw.substr(at + key.size() + 2);
}

bool routed(const ScriptCall& call, const std::string& window, const std::string& fn, const std::string& answer) {
    return call.routeDialog == window && call.function == fn && call.routeNumber == answer;
}

}  // namespace

int EventRevelry::stateOf(size_t n) const {
    if (n < 1 || n > tiers.size()) return -1;
    const auto& t = tiers[n - 1];
    // A claimed tier stays 2 whatever the score. With score 450 and unclaimed tiers at 100 and
    // 500, the states are 0 and 1.
    return t.got ? 2 : score >= t.need ? 0 : 1;
}

std::optional<std::string> EventRevelry::answer_(const ScriptCall& call, const std::string& window) {
    if (!routed(call, window, fn, answer)) return std::nullopt;
    const auto items = splitFields(call.args, ',');
    const std::string n = items.size() > 1 ? items[1] : "0";
    // Compared as text, so "0", "x" or "9" on a page of three tiers claims nothing and still gets
    // the full page.
    for (size_t i = 1; i <= tiers.size(); ++i)
        if (n == std::to_string(i) && stateOf(i) == 0) {
            tiers[i - 1].got = true;
            claims.push_back(n);
        }
    std::string out = answer + "+" + std::to_string(score);
    for (size_t i = 1; i <= tiers.size(); ++i) out += "+" + std::to_string(stateOf(i));
    for (const auto& t : tiers) out += "+" + std::to_string(t.need) + "-" + t.item;
    return out;
}

std::optional<std::string> EventSiege::answer_(const ScriptCall& call, const std::string& window) {
    if (!routed(call, window, fn, answer)) return std::nullopt;
    const auto fields = splitFields(call.args, ',');
    const std::string n = fields.size() > 1 ? fields[1] : "0";
    if (n == "1") {
        if (state == 0) {
            state = 2;
            ++claims;
        }
        return answer + "+" + std::to_string(state);
    }
    std::string out = answer + "+" + std::to_string(state) + "+" + items;
    // Two text fields go out even with fewer siegetext lines, so the number of fields after the
    // items stays the same.
    for (size_t i = 0; i < 2; ++i) out += "+" + (i < texts.size() ? texts[i] : std::string());
    return out;
}

bool parseRevelryLine(EventWindow& w, const ScenarioLine& l, const std::string& raw) {
    if (l.verb == "revelry" || l.verb == "siege") {
        if (w.name.empty()) l.fail(l.verb + " before its window");
        if (l.arg.empty()) l.fail("missing activity id");
        const std::string fn = l.text_("fn");
        if (fn.empty()) l.fail("missing fn");
        const std::string answer = std::to_string(l.num("answer", 0, true));
        if (l.verb == "revelry") {
            EventRevelry r;
            r.id = l.arg;
            r.fn = fn;
            r.answer = answer;
            r.score = l.num("score", 0);
            w.revelries.push_back(std::move(r));
        } else {
            EventSiege s;
            s.id = l.arg;
            s.fn = fn;
            s.answer = answer;
            s.state = static_cast<int>(l.num("state", 0));
            s.items = l.text_("items");
            w.sieges.push_back(std::move(s));
        }
        return true;
    }
    if (l.verb == "revelrytier") {
        auto r = std::find_if(w.revelries.begin(), w.revelries.end(), [&](const EventRevelry& x) { return x.id == l.arg; });
        // The steps below dereference r, so they rely on fail not returning.
        if (r == w.revelries.end()) l.fail("line before its revelry");
        EventRevelryTier t;
        t.need = l.num("need", 0, true);
        t.item = l.text_("item");
        if (t.item.empty()) l.fail("missing item");
        t.got = l.num("got", 0) != 0;
        r->tiers.push_back(std::move(t));
        return true;
    }
    // Any other verb goes back to the caller, for the next parser to try.
    if (l.verb != "siegetext") return false;
    auto s = std::find_if(w.sieges.begin(), w.sieges.end(), [&](const EventSiege& x) { return x.id == l.arg; });
    if (s == w.sieges.end()) l.fail("line before its siege");
    if (s->texts.size() == 2) l.fail("a siege has two texts");
    // Taken from raw, as the caller cuts the split line at " line=". A "+" inside would add a
    // field to the reply.
    const std::string text = restAfter(raw, "line");
    if (text.find('+') != std::string::npos) l.fail("a text holds no \"+\"");
    s->texts.push_back(text);
    return true;
}

}  // namespace devserver
