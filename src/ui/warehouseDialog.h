// The warehouse window. Only what the item handlers use is here so far: the singleton, its
// visibility, the warehouse's item store and the arrange cool-down; the grid and its buttons
// join with the bag.
#pragma once

#include <memory>

#include "component/SingletonDialog.h"
#include "ui/item/itemboxContainerPanel.h"

namespace ui {

class warehouseDialog : public component::SingletonDialog<warehouseDialog> {
public:
    warehouseDialog() : SingletonDialog("warehouseDialog") {}

    // Starts the arrange cool-down of ms milliseconds.
    void setSortCD(int ms) { m_nSortCD = ms; }
    // The arrange button: asks the server to arrange the warehouse's first tab.
    void __onArrange();

    int m_nSortCD = 0;
    const std::shared_ptr<item::itemboxContainerPanel> m_storeContainer =
        std::make_shared<item::itemboxContainerPanel>(item::itemboxContainerPanel::TYPE_STORE);
};

}  // namespace ui
