// The mystery-merchant window. Only what the bag uses is here so far: the redraw of its list of
// bag items after a change of the bag (counted until the list joins with its feature).
#pragma once

#include <memory>

#include "component/SingletonDialog.h"

namespace ui::item {
class itembox;
}

namespace ui::active {

class YunMerchantDialog : public component::SingletonDialog<YunMerchantDialog> {
public:
    YunMerchantDialog() : SingletonDialog("YunMerchantDialog") {}

    // Redraws its list of bag items from the bag's store.
    void refreshBag() { ++m_nBagRefreshes; }
    int m_nBagRefreshes = 0;
    // An item cell offers its item for recasting (the recast slot joins with the feature; the
    // last cell offered is kept until then).
    void addRecastItem(const std::shared_ptr<item::itembox>& cell) { m_cOfferedCell = cell; }
    std::weak_ptr<item::itembox> m_cOfferedCell;
};

}  // namespace ui::active
