#include "ui/bag.h"

#include <algorithm>

#include "Game.h"
#include "creatures/MainPlayer.h"
#include "rt/Convert.h"
#include "starling/utils/BdfManager.h"
#include "ui/StrongEqManager.h"
#include "ui/active/YunMerchantDialog.h"
#include "ui/character/characterDialog.h"
#include "ui/consignSales/ConsignSalesDialog.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/warehouseDialog.h"

namespace ui {

using item::itemboxContainerPanel;
using starling::utils::BdfManager;
using StructDefines::stItem;

namespace {

// Below this level new equipment is offered to the better-equipment prompt: text 1 of
// "eqstrongerlvl" as an integer, 70 when that text is empty.
int strongerLevelLimit() {
    const std::string text = BdfManager::globalText("eqstrongerlvl", 1);
    return text.empty() ? 70 : rt::toInt32(rt::stringToNumber(text));
}

bool usedOnArrival(int baseId) { return baseId == 86 || baseId == 298 || baseId == 299; }

// Counted by getItemCount and getitemOnlyids.
bool counts(const stItem& item, int id, bool all) {
    return item.dwBaseID == id && (all || (item.btStrengCount <= 0 && item.btSoulCount <= 0));
}

// The open bag dialog, or none.
std::shared_ptr<bag> shownBag() {
    auto b = bag::instance();
    return b && b->visible() ? b : nullptr;
}

}  // namespace

void bag::fullTest(bool notice) {
    const bool full = m_cAllItemMap->size() >= static_cast<size_t>(std::max(COUNT_MAX, 0));
    if (const auto& player = Game::_mainPlayer()) player->m_boAutoPickError = full;
    if (full && notice) tipmsg::setServerGlobalStringMsg(BdfManager::globalText("bossTreasure", 0), 6);
}

void bag::addItem(const std::shared_ptr<stItem>& item) {
    if (!item) return;
    auto copy = std::make_shared<stItem>();
    copy->cloneitem(*item);
    fileCopy(std::move(copy), item);
}

void bag::adoptItem(std::shared_ptr<stItem> item) {
    if (!item) return;
    item->getbase();
    fileCopy(item, item);
}

void bag::fileCopy(std::shared_ptr<stItem> copy, const std::shared_ptr<stItem>& item) {
    if (!copy->ItemBase) {
        fullTest(true);
        return;
    }
    if (const auto stored = m_cAllItemMap->getItemOf(*copy)) {
        stored->cloneitem(*copy);
    } else {
        m_cAllItemMap->setItem(copy);
        if (const auto& player = Game::_mainPlayer()) player->AddDrug(copy);
    }
    bagItemChange();
    if (const auto b = shownBag()) b->Refresh(copy->getItemId());
    const auto& player = Game::_mainPlayer();
    if (player && copy->ItemBase->type == itemboxContainerPanel::ITEMTYPE_EQUIP &&
        player->m_nLevel() < strongerLevelLimit()) {
        StrongEqManager::Instance()->AddNewitem(item);
    }
    if (usedOnArrival(copy->ItemBase->id)) copy->useItem();
    fullTest(true);
}

std::shared_ptr<stItem> bag::delItem(const std::shared_ptr<stItem>& item) {
    if (!item || !item->ItemBase) {
        fullTest(false);
        return nullptr;
    }
    auto removed = m_cAllItemMap->removeItem(item->getItemId());
    bagItemChange();
    if (!removed) return nullptr;
    if (const auto& player = Game::_mainPlayer()) player->deleteDrug(removed);
    if (const auto b = instance(); b && item->location) b->emptyCell(item->location->btIndex);
    fullTest(false);
    return removed;
}

std::shared_ptr<stItem> bag::getstItem(const std::string& id) { return m_cAllItemMap->getItem(id); }

std::shared_ptr<stItem> bag::getIndexstItem(int index) { return m_cAllItemMap->getIndexItem(index); }

std::shared_ptr<stItem> bag::getbasestItem(int id) {
    for (const auto& item : m_cAllItemMap->items()) {
        if (item->dwBaseID == id) return item;
    }
    return nullptr;
}

int bag::getItemCount(int id, bool all) {
    int64_t n = 0;
    for (const auto& item : m_cAllItemMap->items()) {
        if (counts(*item, id, all)) n = std::min<int64_t>(n + std::max(item->count(), 0), INT32_MAX);
    }
    return static_cast<int>(n);
}

std::vector<std::string> bag::getitemOnlyids(int id, bool all) {
    std::vector<std::string> out;
    for (const auto& item : m_cAllItemMap->items()) {
        if (counts(*item, id, all)) out.push_back(item->getItemId2());
    }
    return out;
}

bool bag::isBagFull() { return m_cAllItemMap->size() >= static_cast<size_t>(std::max(COUNT_MAX, 0)); }

void bag::bagItemChange() {
    if (const auto c = consignSales::ConsignSalesDialog::instance()) c->refreshBag();
    if (const auto y = active::YunMerchantDialog::instance()) y->refreshBag();
}

bool bag::isWarehouse() {
    const auto b = instance();
    const auto w = warehouseDialog::instance();
    return b && w && b->isVisible() && w->isVisible();
}

void bag::setMouseItemToContainer(const std::string& id, StructDefines::stItemLocation& dest,
                                  StructDefines::stItemLocation& src) {
    using character::characterDialog;
    const int to = dest.btLocation();
    const int from = src.btLocation();
    std::shared_ptr<stItem> record;
    if (to == itemboxContainerPanel::TYPE_EQUIP || to == itemboxContainerPanel::TYPE_STORE) {
        record = getstItem(id);
    } else if (to == itemboxContainerPanel::TYPE_BAG && from == itemboxContainerPanel::TYPE_EQUIP) {
        record = characterDialog::getstItem(id);
    } else if (to == itemboxContainerPanel::TYPE_BAG && from == itemboxContainerPanel::TYPE_STORE) {
        record = warehouseDialog::getstItem(id);
    }
    if (!record || !record->location) return;
    const int oldIndex = record->location->btIndex;
    auto takeDest = [&] {
        record->location->btLocation = dest.btLocation();
        record->location->btTableID = dest.btTableID();
        record->location->btIndex = dest.btIndex();
    };
    bool fromBag = false;
    if (to == itemboxContainerPanel::TYPE_EQUIP || to == itemboxContainerPanel::TYPE_STORE) {
        if (record->location->btLocation == itemboxContainerPanel::TYPE_BAG) {
            delItem(record);
            fromBag = true;
        }
        takeDest();
        if (to == itemboxContainerPanel::TYPE_EQUIP) {
            characterDialog::addItem(record);
            if (const auto hero = characterDialog::instance()) hero->RefEquip(-1);
        } else {
            warehouseDialog::addItem(record);
            if (const auto w = warehouseDialog::instance(); w && w->isVisible()) w->setItem(record);
        }
        if (fromBag) {
            if (const auto b = shownBag()) b->Refresh("");
        }
        return;
    }
    if (from == itemboxContainerPanel::TYPE_EQUIP) {
        characterDialog::delItem(record, oldIndex);
        if (const auto hero = characterDialog::instance(); hero && hero->visible()) hero->RefEquip(oldIndex);
    } else {
        warehouseDialog::delItem(record);
    }
    takeDest();
    addItem(record);
}

}  // namespace ui
