// The festival merchant's recasts on the test game server (EventService), on its one function
// with the answer number first in the arguments:
//
//   <fn>(<window>`0,0,0)      "0+<record>+<record>...": the records in the file's order, then the
//                             recasts answered so far ("<name>=<item id>")
//   <fn>(<window>`1,1,<id>)   "1+<price>+<result>+<result>...": the price and the possible results
//                             of the item with that id text (any item: the same for all)
//   <fn>(<window>`2,2,<id>)   a recast: recorded; the recast hook (EventService::recastWith) runs
//                             first, so that the item service replaces the item in the bag, then
//                             "2+<result>"
//
// Source lines (after the window line; items "<id>=<count>=<binding>"; a record: the rest of its
// line, spaces included, without "+"):
//
//   merchant fn=JieRishengmishangrenChange price=500 results=10651=1=0-10655=1=1 result=10655=1=0 name=<own name>
//   record line=[2区]Ada=10650
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct ScenarioLine;
struct ScriptCall;
struct EventWindow;

struct EventMerchant {
    std::string fn, price, result, name;
    std::vector<std::string> results;
    std::vector<std::string> records;
    std::vector<std::string> recasts;  // the id texts recast, in order

    // The answer to the call, none when the call is not the merchant's; a recast sets recast to
    // the id text.
    std::optional<std::string> answer_(const ScriptCall& call, const std::string& window, std::string& recast);
};

// Reads a line of the merchant into the window; false for another verb.
bool parseMerchantLine(EventWindow& w, const ScenarioLine& l, const std::string& raw);

}  // namespace devserver
