// The sea realm's shop (layout "canghaishop"), opened beside the entry window by its shop button:
// one seafantasycell row per entry of the text ("canghai", 2). Its own close only hides it; the
// entry window's close removes it.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::seafantasy {

class CanghaiShopDialog : public component::SingletonDialog<CanghaiShopDialog> {
public:
    static constexpr int kList = 2;
    static constexpr int kRow = 3;
    static constexpr int kRowHeight = 110;

    CanghaiShopDialog();

    void LoadokInit() override;
    void dispose() override;
    void onClose() override;
    void initList();
};

}  // namespace ui::seafantasy
