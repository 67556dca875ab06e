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
}

void itembox::dispose() {
    m_item.reset();
    K3Panel::dispose();
}

}  // namespace ui::item
