#include "ui/warehouseDialog.h"

#include "ui/bagsystem/MsgDef/SHItemArrangeEncoder.h"

namespace ui {

using StructDefines::stItem;

std::shared_ptr<stItem> warehouseDialog::addItem(const std::shared_ptr<stItem>& item) {
    if (!item) return nullptr;
    auto copy = std::make_shared<stItem>();
    copy->cloneitem(*item);
    if (copy->ItemBase) m_cWareItemMap->setItem(copy);
    return copy;
}

std::shared_ptr<stItem> warehouseDialog::getstItem(const std::string& id) { return m_cWareItemMap->getItem(id); }

void warehouseDialog::delItem(const std::shared_ptr<stItem>& item) {
    if (!item || !item->ItemBase) return;
    m_cWareItemMap->removeItem(item->getItemId());
    if (const auto w = instance(); w && item->location) w->emptyCell(item->location->btIndex);
}

void warehouseDialog::clearAllItem() { m_cWareItemMap->clearAndReleaseItems(); }

void warehouseDialog::__onArrange() {
    auto m = std::make_shared<bagsystem::MsgDef::SHItemArrangeEncoder>();
    m->SetValue("btTabId", 0);
    m->send();
    m->Clear();
}

}  // namespace ui
