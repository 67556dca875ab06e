// The refining window. Only what the item messages use is here so far: the redraw of one item's
// cell (the ids of the redrawn items are recorded until the window joins with its feature).
#pragma once

#include <string>
#include <vector>

#include "StructDefines/stItem.h"
#include "component/RecentList.h"
#include "component/SingletonDialog.h"

namespace ui {

class XilianDialog : public component::SingletonDialog<XilianDialog> {
public:
    XilianDialog() : SingletonDialog("XilianDialog") {}

    void RefbagItem_single(StructDefines::stItem& item) { component::keepRecent(m_redraws, item.getItemId()); }
    std::vector<std::string> m_redraws;
    // Takes the equipment as the working item (the refining page joins with the feature; the
    // id of the item handed over is kept until then).
    void setItemBaseMsg(const std::shared_ptr<StructDefines::stItem>& item) {
        if (item) m_strWorkingItem = item->getItemId();
    }
    std::string m_strWorkingItem;
};

}  // namespace ui
