// The strengthening (forging) window. Only what the item messages use is here so far: the redraw
// of one item's cell in its bag list and in its equipment list (the ids of the redrawn items are
// recorded until the lists join with the forging feature).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stItem.h"
#include "component/RecentList.h"
#include "component/SingletonDialog.h"

namespace ui::forging {

class forgingDialog : public component::SingletonDialog<forgingDialog> {
public:
    forgingDialog() : SingletonDialog("forgingDialog") {}

    void RefbagItem_single(StructDefines::stItem& item) { component::keepRecent(m_bagRedraws, item.getItemId()); }
    void RefeqItem_single(StructDefines::stItem& item) { component::keepRecent(m_equipRedraws, item.getItemId()); }
    std::vector<std::string> m_bagRedraws;
    std::vector<std::string> m_equipRedraws;
    // Takes the equipment as the working item (the strengthening page joins with the feature;
    // the id of the item handed over is kept until then).
    void setItembaseMsg(const std::shared_ptr<StructDefines::stItem>& item) {
        if (item) m_strWorkingItem = item->getItemId();
    }
    std::string m_strWorkingItem;
};

}  // namespace ui::forging
