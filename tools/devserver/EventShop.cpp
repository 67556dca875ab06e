/*
 * Answers the script calls of an event window's shop and reads its setup lines. parseShopLine
 * fills the window's shops, a good line joining the pool of the shop its id names. answer_ draws
 * the first choice on the first call it accepts, then works on the copies in shown, so buys leave
 * the pool's states as the file gave them. The struct has no lock of its own.
 */
#include "devserver/EventShop.h"

#include <algorithm>

#include "devserver/EventService.h"
#include "devserver/ScenarioLine.h"
#include "devserver/ScriptService.h"

namespace devserver {

void EventShop::draw(size_t n, long long now) {
    shown.clear();
    // The number wraps, so a refresh after the last choice returns to the first. With choices 2,3
    // and a pool of 4, choice 1 starts at good 2 and shows goods 2, 3 and 0.
    choice = choices.empty() ? 0 : n % choices.size();
    // The goods before this choice, round the pool.
    size_t first = 0;
    for (size_t i = 0; i < choice; ++i) first += choices[i];
    // Without choices the whole pool is the single choice.
    const size_t size = choices.empty() ? pool.size() : choices[choice];
    // The empty check keeps the modulo from dividing by zero.
    for (size_t i = 0; i < size && !pool.empty(); ++i) shown.push_back(pool[(first + i) % pool.size()]);
    since = now;
    drawn = true;
}

std::optional<std::string> EventShop::answer_(const ScriptCall& call, const std::string& window, long long now) {
    // Calls for another window or number leave before the draw below, so they do not start the
    // countdown.
    if (call.routeDialog != window || call.routeNumber != answer) return std::nullopt;
    const bool refreshed = call.function == refresh;
    if (!refreshed && call.function != fn) return std::nullopt;
    // The countdown runs from the first accepted call, not from setup. If that call is a refresh,
    // choice 0 is drawn and at once followed by the next.
    if (!drawn) draw(0, now);
    const auto items = splitFields(call.args, ',');
    const std::string key = items.size() > 1 ? items[1] : "0";
    bool whole = true;
    if (refreshed) {
        draw(choice + 1, now);
    } else if (key != "0") {
        // An unknown key or a good not in state 0 changes nothing, yet the states are still
        // answered.
        for (auto& g : shown)
            if (g.key == key && g.state == 0) g.state = 2;
        whole = false;
    }
    // With 3600 seconds, drawn at 1000, a call at 1600 reads 3000. Past the end it stays 0; time
    // alone draws no new choice.
    std::string out = answer + "+0+" + std::to_string(std::max(0LL, seconds - (now - since)));
    for (const auto& g : shown) out += "+" + g.key + "=" + std::to_string(g.state);
    if (!whole) return out;
    for (const auto& g : shown) out += "+" + g.key + "-" + g.item;
    for (const auto& g : shown) out += "+" + g.key + "-1=" + g.price;
    return out + "+" + des;
}

// Looks only at the choice shown, so a good waiting in the pool gives -1, as does any key before
// the first draw.
int EventShop::stateOf(const std::string& key) const {
    for (const auto& g : shown)
        if (g.key == key) return g.state;
    return -1;
}

bool parseShopLine(EventWindow& w, const ScenarioLine& l, const std::string& raw) {
    if (l.verb == "shop") {
        if (w.name.empty()) l.fail("shop before its window");
        if (l.arg.empty()) l.fail("missing activity id");
        // The description is the rest of the line (the line's words end before it).
        const size_t at = raw.find(" des=");
        const ScenarioLine& head = l;
        EventShop s;
        s.id = l.arg;
        s.fn = head.text_("fn");
        s.refresh = head.text_("refresh");
        s.answer = std::to_string(head.num("answer", 0, true));
        s.seconds = head.num("seconds", 0);
        s.des = at == std::string::npos ? std::string() : raw.substr(at + 5);
        if (s.fn.empty() || s.refresh.empty()) l.fail("missing fn or refresh");
        // "+" separates the answer's fields, so one in the description would split it.
        if (s.des.find('+') != std::string::npos) l.fail("a description holds no \"+\"");
        for (const auto& n : splitFields(head.text_("choices"), ',')) {
            if (n.empty()) continue;
            const ScenarioLine one = ScenarioLine::split(l.kind, "choice n=" + n);
            const auto v = one.num("n", 0);
            // Checked before the cast, which would turn a negative size into a huge one.
            if (v < 1) l.fail("a choice holds a good or more");
            s.choices.push_back(static_cast<size_t>(v));
        }
        w.shops.push_back(std::move(s));
        return true;
    }
    if (l.verb == "good") {
        // A good of another page kind (a rush page's) is that page's line.
        auto shop = std::find_if(w.shops.begin(), w.shops.end(), [&](const EventShop& s) { return s.id == l.arg; });
        // The shop line must come before its goods, since a good with no shop yet is not taken
        // here.
        if (shop == w.shops.end()) return false;
        EventGood g;
        g.key = l.text_("key");
        g.item = l.text_("item");
        g.price = l.text_("price");
        g.state = static_cast<int>(l.num("state", 0));
        if (g.key.empty() || g.item.empty()) l.fail("missing key or item");
        shop->pool.push_back(std::move(g));
        return true;
    }
    return false;
}

}  // namespace devserver
