/*
 * Parses and answers the purchase, charge gift and siege pages, which share one struct told apart
 * by its kind. parseMergeSerLine fills a page from a source line and adds it to the window.
 * answer_ passes over calls for another window, function or number, applies a buy or claim, and
 * replies with the state that results from it.
 */
#include "devserver/EventMergeSer.h"

#include "devserver/EventService.h"
#include "devserver/ScenarioLine.h"
#include "devserver/ScriptService.h"

namespace devserver {

int EventMsPage::stateOf(int g, long long now) const {
    switch (kind) {
    case Kind::Purchase:
        return g >= 1 && static_cast<size_t>(g) <= goods.size() ? goods[g - 1] : -1;
    case Kind::Charge:
        // A claim outranks the recharge. With a recharge at 30 the state is 2 at second 29, and 0
        // from second 30 until it is claimed.
        if (state == 1) return 1;
        return recharged || (rechargeAt && *rechargeAt <= now) ? 0 : 2;
    case Kind::Siege:
        return state;
    }
    return -1;
}

std::optional<std::string> EventMsPage::answer_(const ScriptCall& call, const std::string& window, long long now) {
    if (call.routeDialog != window || call.function != fn || call.routeNumber != answer) return std::nullopt;
    const auto args = splitFields(call.args, ',');
    const std::string n = args.size() > 1 ? args[1] : "0";
    // Recorded before any check, so a repeated or refused buy is in calls too.
    if (n != "0") calls.push_back(n);
    if (kind == Kind::Purchase) {
        if (n != "0")
            for (size_t g = 0; g < goods.size(); ++g)
                if (std::to_string(g + 1) == n && goods[g] == 0) goods[g] = 2;
        // Four goods with the second just bought give "5+1=0+2=2+3=0+4=0" for answer 5.
        std::string out = answer;
        for (size_t g = 0; g < goods.size(); ++g) out += "+" + std::to_string(g + 1) + "=" + std::to_string(goods[g]);
        return out;
    }
    if (n == "1" && stateOf(0, now) == 0) state = kind == Kind::Charge ? 1 : 2;
    const std::string head = answer + "+" + std::to_string(stateOf(0, now));
    if (n != "0") return head;
    if (kind == Kind::Charge) return head + "+0+" + items;
    return head + "+" + items + "+" + text1 + "+" + text2;
}

bool parseMergeSerLine(EventWindow& w, const ScenarioLine& l, const std::string& raw) {
    EventMsPage p;
    if (l.verb == "mspurchase")
        p.kind = EventMsPage::Kind::Purchase;
    else if (l.verb == "mscharge")
        p.kind = EventMsPage::Kind::Charge;
    else if (l.verb == "mssiege")
        p.kind = EventMsPage::Kind::Siege;
    else
        return false;
    if (w.name.empty()) l.fail(l.verb + " before its window");
    if (l.arg.empty()) l.fail("missing activity id");
    p.id = l.arg;
    p.fn = l.text_("fn");
    if (p.fn.empty()) l.fail("missing fn");
    p.answer = std::to_string(l.num("answer", 0, true));
    if (p.kind == EventMsPage::Kind::Purchase) {
        p.goods.assign(static_cast<size_t>(l.num("goods", 4)), 0);
    } else {
        p.items = l.text_("items");
        if (p.items.find('=') == std::string::npos) l.fail("missing items");
    }
    // Without the key the gift waits for the recharged flag.
    if (p.kind == EventMsPage::Kind::Charge && l.has("recharge")) p.rechargeAt = l.num("recharge", 0);
    if (p.kind == EventMsPage::Kind::Siege) {
        p.state = static_cast<int>(l.num("state", 0));
        // Read from raw because the description may hold spaces. The text after the first "|" is
        // the second one, which is empty without a bar.
        const size_t at = raw.find(" des=");
        const std::string des = at == std::string::npos ? std::string() : raw.substr(at + 5);
        if (des.find('+') != std::string::npos) l.fail("a description holds no \"+\"");
        const size_t bar = des.find('|');
        p.text1 = des.substr(0, bar);
        p.text2 = bar == std::string::npos ? std::string() : des.substr(bar + 1);
    }
    w.mergeSer.push_back(std::move(p));
    return true;
}

}  // namespace devserver
