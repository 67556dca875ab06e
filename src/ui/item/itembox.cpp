#include "ui/item/itembox.h"

namespace ui::item {

void itembox::setBaseItiemMsg(int id) {
    if (id == 0) {
        clearItem();
        return;
    }
    auto item = std::make_shared<StructDefines::stItem>();
    item->dwBaseID = id;
    item->getbase();
    m_item = item;
}

void itembox::clearItem() {
    m_item.reset();
    m_strCount.clear();
}

void itembox::setItemIdandCount(int icon, int count, int qh, int zl, int bing) {
    (void)qh;
    (void)zl;
    (void)bing;
    setBaseItiemMsg(icon);
    m_nItemId = icon;
    m_nCount = count;
    if (m_item) m_item->setCount(count);
    m_strCount = icon == 0 ? std::string() : std::to_string(count);
}

std::string itembox::showname() const {
    return m_item ? m_item->showname() : std::string();
}

void itembox::dispose() {
    m_item.reset();
    K3Panel::dispose();
}

}  // namespace ui::item
