// Item tags as the game server writes them into notices: "<i>" name "," the Base64 of an item
// record of that base id, with "*" for every "+".
#pragma once

#include <string>

#include "devserver/ChatSkills.h"

namespace hudtest {

inline std::string serverItemTag(const std::string& name, int baseId) {
    devserver::ChatItem item;
    item.baseId = baseId;
    std::string link = devserver::itemLink(name, devserver::makeChatItemRecord(item));
    for (char& c : link)
        if (c == '+') c = '*';
    return link;
}

}  // namespace hudtest
