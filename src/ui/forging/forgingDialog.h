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
};

}  // namespace ui::forging
