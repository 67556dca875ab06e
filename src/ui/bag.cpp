#include "ui/bag.h"

#include "Game.h"
#include "creatures/MainPlayer.h"
#include "ui/warehouseDialog.h"

namespace ui {

std::shared_ptr<item::itemboxContainerPanel> bag::containerOf(int type) {
    switch (type) {
        case item::itemboxContainerPanel::TYPE_BAG:
            return m_cAllItemMap;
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
    // An item leaving or entering the bag goes through delItem and addItem (the potion lists
    // follow it); a move inside one container only changes the item's place.
    const bool leavesBag = from == m_cAllItemMap && to != from;
    const bool entersBag = to == m_cAllItemMap && to != from;
    const auto moved = leavesBag ? delItem(from->getItem(id)) : from->removeItem(id);
    if (!moved) return;
    if (moved->location) {
        moved->location->btLocation = dest.btLocation();
        moved->location->btTableID = dest.btTableID();
        moved->location->btIndex = dest.btIndex();
    }
    if (entersBag) {
        addItem(moved);
    } else {
        to->setItem(moved);
    }
}

std::shared_ptr<StructDefines::stItem> bag::getbasestItem(int id) {
    for (const auto& item : m_cAllItemMap->items()) {
        if (item && item->dwBaseID == id) return item;
    }
    return nullptr;
}

std::shared_ptr<StructDefines::stItem> bag::getstItem(const std::string& id) { return m_cAllItemMap->getItem(id); }

void bag::addItem(const std::shared_ptr<StructDefines::stItem>& st) {
    if (!st) return;
    if (const auto stored = m_cAllItemMap->getItem(item::itemboxContainerPanel::idText(*st))) {
        stored->cloneitem(*st);
        return;
    }
    m_cAllItemMap->setItem(st);
    if (const auto& player = Game::_mainPlayer()) player->AddDrug(st);
}

std::shared_ptr<StructDefines::stItem> bag::delItem(const std::shared_ptr<StructDefines::stItem>& st) {
    if (!st) return nullptr;
    auto removed = m_cAllItemMap->removeItem(item::itemboxContainerPanel::idText(*st));
    if (removed) {
        if (const auto& player = Game::_mainPlayer()) player->deleteDrug(removed);
    }
    return removed;
}

}  // namespace ui
