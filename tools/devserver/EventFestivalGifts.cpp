/*
 * Answers the calls of three kinds of gift page from state held in memory, and fills those pages
 * from scenario lines. A page line has to come before the gift, offer and held lines that name its
 * id. When a call matches, answer_ applies the claim or exchange first and builds the text
 * afterwards, so the states it sends already include the call's effect. Held counts belong to one
 * page, and using an item there can change the state of that page's other rows.
 */
#include "devserver/EventFestivalGifts.h"

#include <algorithm>
#include <charconv>

#include "devserver/EventService.h"
#include "devserver/ScenarioLine.h"
#include "devserver/ScriptService.h"

namespace devserver {

namespace {

// An item text's id and count.
std::pair<std::string, long long> itemOf(const std::string& item) {
    const auto f = splitFields(item, '=');
    long long n = 0;
    // For 8552=1=0 the id is 8552 and the count 1; the third field is not read. A missing or
    // unreadable count stays 0.
    if (f.size() > 1) std::from_chars(f[1].data(), f[1].data() + f[1].size(), n);
    return {f.empty() ? std::string() : f[0], n};
}

bool holds(const EventGiftPage& p, const std::string& item) {
    const auto [id, n] = itemOf(item);
    const auto held = p.held.find(id);
    return held != p.held.end() && held->second >= n;
}

void use(EventGiftPage& p, const std::string& item) {
    const auto [id, n] = itemOf(item);
    // The caller has checked the row's state, so the id is present and holds at least n.
    p.held[id] -= n;
}

int rowState(const EventGiftPage& p, const EventGiftRow& r) {
    // The two list kinds number their states differently: 1 is usable for an exchange, 0 is
    // claimable for a gift. A claimed gift stays 2 whatever the bag holds.
    if (p.kind == "resexchange") return holds(p, r.give) ? 1 : 0;
    return r.claimed ? 2 : holds(p, r.give) ? 0 : 1;
}

}  // namespace

int EventGiftPage::stateOf(const std::string& index, long long now) const {
    if (kind == "overgift") {
        if (claimed) return 1;
        return recharged || (rechargeAt && *rechargeAt <= now) ? 0 : 2;
    }
    for (const auto& r : rows)
        if (r.index == index) return rowState(*this, r);
    return -1;
}

std::optional<std::string> EventGiftPage::answer_(const ScriptCall& call, const std::string& window, long long now) {
    if (call.routeDialog != window || call.function != fn || call.routeNumber != answer) return std::nullopt;
    const auto items = splitFields(call.args, ',');
    // A call without a second item counts as an opening.
    const std::string n = items.size() > 1 ? items[1] : "0";
    if (kind == "overgift") {
        if (n == "1" && stateOf("", now) == 0) claimed = true;
        return answer + "+" + std::to_string(stateOf("", now)) + (n == "0" ? "+" + awards : std::string());
    }
    if (n != "0")
        for (auto& r : rows)
            if (r.index == n && rowState(*this, r) == (kind == "resexchange" ? 1 : 0)) {
                use(*this, r.give);
                // An offer is never marked claimed, so it can be used again while the bag lasts:
                // with 5 held, giving 8552=5=0 works once and then shows state 0.
                r.claimed = kind == "festivalgift";
            }
    std::string out = answer;
    for (const auto& r : rows)
        out += "+" + (kind == "resexchange" ? r.index + "-" : std::string()) + std::to_string(rowState(*this, r));
    // The whole list goes with the first opening only: the client keeps it.
    if (n != "0" || listSent) return out;
    // The flag lives in the page, so later openings get states only. A claim does not set it.
    listSent = true;
    for (const auto& r : rows)
        out += "+" + r.index + (kind == "resexchange" ? "-" + r.value : std::string()) + "-" + r.give +
               (r.awards.empty() ? std::string() : "-" + r.awards);
    return out + "+" + des;
}

bool parseFestivalGiftLine(EventWindow& w, const ScenarioLine& l, const std::string& raw) {
    if (l.verb == "festivalgift" || l.verb == "overgift" || l.verb == "resexchange") {
        if (w.name.empty()) l.fail(l.verb + " before its window");
        if (l.arg.empty()) l.fail("missing activity id");
        EventGiftPage p;
        p.id = l.arg;
        p.kind = l.verb;
        p.fn = l.text_("fn");
        if (p.fn.empty()) l.fail("missing fn");
        p.answer = std::to_string(l.num("answer", 0, true));
        const size_t at = raw.find(" des=");
        p.des = at == std::string::npos ? std::string() : raw.substr(at + 5);
        // The answer's fields are joined by "+", so one inside the text would split it.
        if (p.des.find('+') != std::string::npos) l.fail("a description holds no \"+\"");
        p.awards = l.text_("awards");
        if (l.has("recharge")) p.rechargeAt = l.num("recharge", 0);
        w.giftPages.push_back(std::move(p));
        return true;
    }
    if (l.verb != "gift" && l.verb != "offer" && l.verb != "held") return false;
    auto page = std::find_if(w.giftPages.begin(), w.giftPages.end(), [&](const EventGiftPage& p) { return p.id == l.arg; });
    if (page == w.giftPages.end()) l.fail("line before its page");
    if (l.verb == "held") {
        const std::string item = l.text_("item");
        if (item.empty()) l.fail("missing item");
        // Repeated lines for one item add up.
        page->held[item] += l.num("count", 0, true);
        return true;
    }
    const std::string want = l.verb == "gift" ? "festivalgift" : "resexchange";
    if (page->kind != want) l.fail("a " + l.verb + " belongs to a " + want + " page");
    EventGiftRow r;
    // Stored as plain decimal text because answer_ compares it with the call's text.
    r.index = std::to_string(l.num("index", 0, true));
    r.value = l.text_("value");
    r.give = l.text_(l.verb == "gift" ? "consume" : "give");
    r.awards = l.text_(l.verb == "gift" ? "awards" : "get");
    if (r.give.empty()) l.fail("missing " + std::string(l.verb == "gift" ? "consume" : "give"));
    page->rows.push_back(std::move(r));
    return true;
}

}  // namespace devserver
