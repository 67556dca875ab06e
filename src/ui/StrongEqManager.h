// The better-equipment prompt. Only what the item messages use is here so far: the one instance
// and its pending-change mark, which a move of an item sets; the prompt itself joins with the bag.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stARpgAbility.h"
#include "StructDefines/stItem.h"
#include "component/RecentList.h"

#include "rt/Object.h"

namespace ui {

class StrongEqManager : public rt::Object {
public:
    static const std::shared_ptr<StrongEqManager>& Instance();

    // Set when an item move is sent: an equipment change is pending.
    bool isChangeEq = false;

    // While an equipment change is pending, shows how a new attribute record differs from the
    // main player's current one: the fields that differ, with new minus old, in record order
    // (the prompt's pictures join with the bag). Otherwise nothing.
    void showParamsAdd(StructDefines::stARpgAbility& st);
    struct ParamAdd {
        std::string name;
        int change = 0;
    };
    std::vector<ParamAdd> m_lastParamsAdd;

    // New equipment entering the bag, offered to the prompt; and a worn item, checked against the
    // bag (the ids are recorded until the prompt joins with the bag).
    void AddNewitem(const std::shared_ptr<StructDefines::stItem>& item) {
        if (item) component::keepRecent(m_offered, item->getItemId());
    }
    void RoleEqAddTest(const std::shared_ptr<StructDefines::stItem>& item) {
        if (item) component::keepRecent(m_wornTested, item->getItemId());
    }
    std::vector<std::string> m_offered;
    std::vector<std::string> m_wornTested;
};

}  // namespace ui
