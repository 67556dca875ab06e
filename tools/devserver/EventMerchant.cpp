/*
 * Answers the merchant's calls by route number: 0 lists the records, 1 gives the price and
 * possible results, and 2 does a recast. A recast adds a record, so a later call for the records
 * shows it after the earlier ones. Its result is the fixed one from the scenario, whatever item is
 * named.
 */
#include "devserver/EventMerchant.h"

#include "devserver/EventService.h"
#include "devserver/ScenarioLine.h"
#include "devserver/ScriptService.h"

namespace devserver {

std::optional<std::string> EventMerchant::answer_(const ScriptCall& call, const std::string& window, std::string& recast) {
    if (call.routeDialog != window || call.function != fn) return std::nullopt;
    const auto args = splitFields(call.args, ',');
    // The item's id text is the third argument; a call without it gives an empty id.
    const std::string id = args.size() > 2 ? args[2] : "";
    if (call.routeNumber == "0") {
        std::string out = "0";
        for (const auto& r : records) out += "+" + r;
        return out;
    }
    if (call.routeNumber == "1") {
        std::string out = "1+" + price;
        for (const auto& r : results) out += "+" + r;
        return out;
    }
    if (call.routeNumber == "2") {
        recasts.push_back(id);
        // Set for a recast only; other calls leave the caller's string as it was.
        recast = id;
        // Only the id goes into the record: 10655=1=0 becomes "<name>=10655".
        records.push_back(name + "=" + splitFields(result, '=').front());
        return "2+" + result;
    }
    return std::nullopt;
}

bool parseMerchantLine(EventWindow& w, const ScenarioLine& l, const std::string& raw) {
    if (l.verb == "merchant") {
        if (w.name.empty()) l.fail("merchant before its window");
        EventMerchant m;
        m.fn = l.text_("fn");
        if (m.fn.empty()) l.fail("missing fn");
        m.price = l.text_("price");
        m.result = l.text_("result");
        if (m.result.find('=') == std::string::npos) l.fail("missing result");
        // Items are separated by "-", so 10651=1=0-10655=1=1 gives two results.
        if (const std::string r = l.text_("results"); !r.empty()) m.results = splitFields(r, '-');
        m.name = l.text_("name");
        w.merchants.push_back(std::move(m));
        return true;
    }
    if (l.verb != "record") return false;
    if (w.merchants.empty()) l.fail("record before its merchant");
    const size_t at = raw.find(" line=");
    const std::string line = at == std::string::npos ? std::string() : raw.substr(at + 6);
    if (line.empty() || line.find('+') != std::string::npos) l.fail("a record holds a line without \"+\"");
    // A record line names no merchant and goes to the latest one of the window.
    w.merchants.back().records.push_back(line);
    return true;
}

}  // namespace devserver
