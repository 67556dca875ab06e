// The mystery-merchant window. Only what the bag uses is here so far: the redraw of its list of
// bag items after a change of the bag (counted until the list joins with its feature).
#pragma once

#include "component/SingletonDialog.h"

namespace ui::active {

class YunMerchantDialog : public component::SingletonDialog<YunMerchantDialog> {
public:
    YunMerchantDialog() : SingletonDialog("YunMerchantDialog") {}

    // Redraws its list of bag items from the bag's store.
    void refreshBag() { ++m_nBagRefreshes; }
    int m_nBagRefreshes = 0;
};

}  // namespace ui::active
