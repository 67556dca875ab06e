// One listener of a purchase signal, linked into its signal's list.
#pragma once

#include <memory>

#include "rt/Function.h"
#include "rt/Object.h"

namespace anes::deviceInfo::inAppPurchase::signals {

class ListenerNode : public rt::Object {
public:
    bool once = false;
    // A node keeps its own links when it is removed, so a dispatch standing on it goes on
    // along next.
    std::weak_ptr<ListenerNode> previous;
    std::shared_ptr<ListenerNode> next;
    rt::Function listener;
};

}  // namespace anes::deviceInfo::inAppPurchase::signals
