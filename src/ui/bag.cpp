#include "ui/bag.h"

#include "ui/warehouseDialog.h"

namespace ui {

std::shared_ptr<item::itemboxContainerPanel> bag::containerOf(int type) {
    switch (type) {
        case item::itemboxContainerPanel::TYPE_BAG:
            return m_bagContainer;
        case item::itemboxContainerPanel::TYPE_EQUIP:
            return m_equipContainer;
        case item::itemboxContainerPanel::TYPE_STORE:
            return warehouseDialog::getme()->m_storeContainer;
        default:
            return nullptr;
    }
}

void bag::setMouseItemToContainer(const std::string& id, StructDefines::stItemLocation& dest,
                                  StructDefines::stItemLocation& src) {
    const auto from = containerOf(src.btLocation());
    const auto to = containerOf(dest.btLocation());
    if (!from || !to) return;
    const auto moved = from->removeItem(id);
    if (!moved) return;
    if (moved->location) {
        moved->location->btLocation = dest.btLocation();
        moved->location->btTableID = dest.btTableID();
        moved->location->btIndex = dest.btIndex();
    }
    to->setItem(moved);
}

std::shared_ptr<StructDefines::stItem> bag::getbasestItem(int id) {
    const auto b = instance();
    if (!b) return nullptr;
    for (const auto& item : b->m_bagContainer->items()) {
        if (item && item->dwBaseID == id) return item;
    }
    return nullptr;
}

}  // namespace ui
