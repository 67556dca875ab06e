// The better-equipment prompt. Only what the item messages use is here so far: the one instance
// and its pending-change mark, which a move of an item sets; the prompt itself joins with the bag.
#pragma once

#include <memory>

#include "rt/Object.h"

namespace ui {

class StrongEqManager : public rt::Object {
public:
    static const std::shared_ptr<StrongEqManager>& Instance();

    // Set when an item move is sent: an equipment change is pending.
    bool isChangeEq = false;
};

}  // namespace ui
