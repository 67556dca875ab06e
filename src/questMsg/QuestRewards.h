// The reward items of a quest's reward text (stQuestInfo::jiangli): XML whose root holds one
// element `i` per reward, its item id in `id` and its count in `co`, each given as an attribute
// or as a child element (an attribute wins when both are there). Both values read as the
// runtime's parseInt does; a value without digits reads as 0.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace questMsg {

struct QuestReward {
    int id = 0;
    int count = 0;
};

// The rewards in document order (none for an empty or plain text); nothing when the markup is
// malformed.
std::optional<std::vector<QuestReward>> questRewards(std::string_view jiangli);

}  // namespace questMsg
