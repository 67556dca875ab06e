#include "ui/item/itemboxContainerPanel.h"

#include <algorithm>

namespace ui::item {

std::string itemboxContainerPanel::idText(StructDefines::stItem& item) { return item.getItemId(); }

void itemboxContainerPanel::setItem(const std::shared_ptr<StructDefines::stItem>& item) {
    if (!item) return;
    const std::string id = idText(*item);
    for (auto& it : items_) {
        if (idText(*it) == id) {
            it = item;
            return;
        }
    }
    items_.push_back(item);
}

std::shared_ptr<StructDefines::stItem> itemboxContainerPanel::getItem(const std::string& id) const {
    for (const auto& it : items_) {
        if (idText(*it) == id) return it;
    }
    return nullptr;
}

std::shared_ptr<StructDefines::stItem> itemboxContainerPanel::removeItem(const std::string& id) {
    const auto at = std::find_if(items_.begin(), items_.end(),
                                 [&](const auto& it) { return idText(*it) == id; });
    if (at == items_.end()) return nullptr;
    auto item = *at;
    items_.erase(at);
    return item;
}

}  // namespace ui::item
