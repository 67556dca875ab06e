/*
 * Plays the lucky box and the shared purchase of an event window, with pages built from scenario
 * lines and then changed by script calls. Draws are not random: they follow the listed results,
 * and the position is kept between calls. A purchase has two functions under one answer number,
 * one for opening and claiming and one for buying. Counters and claims are updated before the
 * answer text is put together. Button, record, result and tier lines must follow the page they
 * name.
 */
#include "devserver/EventLuckyBox.h"

#include <algorithm>

#include "devserver/EventService.h"
#include "devserver/ScenarioLine.h"
#include "devserver/ScriptService.h"

namespace devserver {

namespace {

// The text with its "{}" replaced by n.
std::string withCount(std::string text, long long n) {
    // Only the first "{}" is replaced; a text without one is returned as it is.
    if (const size_t at = text.find("{}"); at != std::string::npos) text.replace(at, 2, std::to_string(n));
    return text;
}

// The rest of a source line after " <key>=" (empty without one).
std::string restAfter(const std::string& raw, const std::string& key) {
    // The space before the key makes it match at the start of a word only.
    const size_t at = raw.find(" " + key + "=");
    return at == std::string::npos ? std::string() : raw.substr(at + key.size() + 2);
}

}  // namespace

std::optional<std::string> EventLuckyBox::answer_(const ScriptCall& call, const std::string& window) {
    if (call.routeDialog != window || call.function != fn || call.routeNumber != answer) return std::nullopt;
    const auto items = splitFields(call.args, ',');
    const std::string value = items.size() > 1 ? items[1] : "0";
    if (value == "0") {
        std::string out = answer + "+0";
        for (size_t i = 0; i < 2; ++i) {
            // A missing button is sent as an empty one, "-0--", so that the status and item keep
            // their positions in the answer.
            const EventLuckyButton none;
            const auto& b = i < buttons.size() ? buttons[i] : none;
            out += "+" + b.value + "-" + std::to_string(b.state) + "-" + b.price + "-" + b.text;
        }
        out += "+" + withCount(status, opened) + "+" + item;
        for (const auto& r : records) out += "+" + r;
        return out;
    }
    // The value must equal a button's text exactly and that button must have state 0; otherwise
    // nothing is drawn or counted.
    const auto button = std::find_if(buttons.begin(), buttons.end(),
                                     [&](const EventLuckyButton& b) { return b.value == value && b.state == 0; });
    std::string drawn;
    if (button != buttons.end() && !results.empty()) {
        long long n = 0;
        // Turns the value into a number, skipping other characters and stopping at 100, which
        // bounds the draws of one buy: "10" gives 10 and "250" gives 100.
        for (char c : value) n = c >= '0' && c <= '9' ? std::min(n * 10 + (c - '0'), 100LL) : n;
        // next runs on across buys. With two results, a buy of 3 draws the first, second and
        // first, and the following buy starts with the second.
        for (long long i = 0; i < n; ++i) drawn += "+" + results[next++ % results.size()];
        // Raised before the status is written, so the text counts this buy too.
        opened += n;
    }
    return answer + "+" + value + "+" + withCount(status, opened) + drawn;
}

int EventPurchase::stateOf(const std::string& index) const {
    for (const auto& t : tiers)
        if (t.index == index) return t.got ? 2 : count >= t.need ? 0 : 1;
    return -1;
}

std::optional<std::string> EventPurchase::answer_(const ScriptCall& call, const std::string& window) {
    // The function is left out here because either of two may match; the lines below tell them
    // apart.
    if (call.routeDialog != window || call.routeNumber != answer) return std::nullopt;
    const bool buying = call.function == buy;
    if (!buying && call.function != fn) return std::nullopt;
    const auto items = splitFields(call.args, ',');
    const std::string n = items.size() > 1 ? items[1] : "0";
    // At the limit a buy changes neither count but is still answered, with buy state 1.
    if (buying && mine < limit) {
        ++count;
        ++mine;
    } else if (!buying && n != "0") {
        for (auto& t : tiers)
            if (t.index == n && stateOf(t.index) == 0) t.got = true;
    }
    // Built after the counts change: a buy that raises the count from 4 to 5 already shows a tier
    // needing 5 as 0.
    std::string out = answer + "+" + (mine < limit ? "0" : "1") + "+" + price + "+" + item + "+" + withCount(total, count) +
                      "+" + withCount(own, mine) + "+" + note;
    for (const auto& t : tiers) out += "+" + std::to_string(stateOf(t.index));
    // The tier texts go with an opening only: the client keeps them.
    if (buying || n != "0") return out;
    for (const auto& t : tiers) out += "+" + t.index + "-" + t.item + "-" + t.des;
    return out;
}

bool parseLuckyBoxLine(EventWindow& w, const ScenarioLine& l, const std::string& raw) {
    if (l.verb == "luckybox" || l.verb == "purchase") {
        if (w.name.empty()) l.fail(l.verb + " before its window");
        if (l.arg.empty()) l.fail("missing activity id");
        const std::string fn = l.text_("fn");
        if (fn.empty()) l.fail("missing fn");
        const std::string answer = std::to_string(l.num("answer", 0, true));
        if (l.verb == "luckybox") {
            EventLuckyBox b;
            b.id = l.arg;
            b.fn = fn;
            b.answer = answer;
            b.item = l.text_("item");
            b.status = l.text_("status");
            w.luckyBoxes.push_back(std::move(b));
        } else {
            EventPurchase p;
            p.id = l.arg;
            p.fn = fn;
            p.buy = l.text_("buy");
            if (p.buy.empty()) l.fail("missing buy");
            p.answer = answer;
            p.price = l.text_("price");
            p.item = l.text_("item");
            p.count = l.num("count", 0);
            // Without a limit in the line the player can buy once.
            p.limit = l.num("limit", 1);
            p.total = l.text_("total");
            p.own = l.text_("own");
            p.note = l.text_("note");
            w.purchases.push_back(std::move(p));
        }
        return true;
    }
    if (l.verb == "luckybutton" || l.verb == "luckyrecord" || l.verb == "luckyresult") {
        auto b = std::find_if(w.luckyBoxes.begin(), w.luckyBoxes.end(), [&](const EventLuckyBox& x) { return x.id == l.arg; });
        if (b == w.luckyBoxes.end()) l.fail("line before its lucky box");
        if (l.verb == "luckybutton") {
            // Matches the two button positions answer_ writes.
            if (b->buttons.size() == 2) l.fail("a lucky box has two buttons");
            EventLuckyButton button;
            // Written back as plain decimal text, since the call's value is compared with it as
            // text.
            button.value = std::to_string(l.num("value", 0, true));
            button.state = static_cast<int>(l.num("state", 0));
            button.price = l.text_("price");
            button.text = l.text_("text");
            b->buttons.push_back(std::move(button));
        } else if (l.verb == "luckyrecord") {
            // Taken from the raw line so that spaces in the record are kept.
            const std::string line = restAfter(raw, "line");
            if (line.empty() || line.find('+') != std::string::npos) l.fail("a record is a line without \"+\"");
            b->records.push_back(line);
        } else {
            const std::string item = l.text_("item");
            if (item.empty()) l.fail("missing item");
            // The order of these lines is the draw order.
            b->results.push_back(item);
        }
        return true;
    }
    if (l.verb != "purchasetier") return false;
    auto p = std::find_if(w.purchases.begin(), w.purchases.end(), [&](const EventPurchase& x) { return x.id == l.arg; });
    if (p == w.purchases.end()) l.fail("line before its purchase");
    EventPurchaseTier t;
    t.index = std::to_string(l.num("index", 0, true));
    t.need = l.num("need", 0, true);
    t.item = l.text_("item");
    if (t.item.empty()) l.fail("missing item");
    t.des = restAfter(raw, "des");
    // A "+" would be read as the start of another field of the answer.
    if (t.des.find('+') != std::string::npos) l.fail("a description holds no \"+\"");
    p->tiers.push_back(std::move(t));
    return true;
}

}  // namespace devserver
