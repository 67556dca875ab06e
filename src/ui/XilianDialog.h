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
};

}  // namespace ui
