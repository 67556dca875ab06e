/*
 * Parses reward markup into id and count pairs, keeping malformed markup (nullopt) apart from text
 * that has no rewards (an empty vector).
 */
#include "questMsg/QuestRewards.h"

#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/Xml.h"

namespace questMsg {

namespace {

int member(const rt::Xml& item, std::string_view name) {
    return rt::parseIntLenient(item.hasAttribute(name) ? item.attribute(name) : item.child(name).text(), 10);
}

}  // namespace

std::optional<std::vector<QuestReward>> questRewards(std::string_view jiangli) {
    rt::Xml root;
    try {
        root = rt::Xml::parse(jiangli);
    } catch (const rt::Error&) {
        return std::nullopt;
    }
    std::vector<QuestReward> out;
    if (!root.isElement()) return out;  // plain text: no rewards
    // An i element with the attribute id 5 and a child co holding 2 yields {5, 2}.
    for (const rt::Xml& item : root.child("i")) out.push_back({member(item, "id"), member(item, "co")});
    return out;
}

}  // namespace questMsg
