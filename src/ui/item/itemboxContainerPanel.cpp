#include "ui/item/itemboxContainerPanel.h"


namespace ui::item {

std::string itemboxContainerPanel::idText(StructDefines::stItem& item) { return item.getItemId(); }

void itemboxContainerPanel::setItem(const std::shared_ptr<StructDefines::stItem>& item) {
    if (!item) return;
    const auto [at, added] = index_.try_emplace(idText(*item), items_.size());
    if (added) {
        items_.push_back(item);
    } else {
        items_[at->second] = item;
    }
}

std::shared_ptr<StructDefines::stItem> itemboxContainerPanel::getItem(const std::string& id) const {
    const auto at = index_.find(id);
    return at == index_.end() ? nullptr : items_[at->second];
}

std::shared_ptr<StructDefines::stItem> itemboxContainerPanel::removeItem(const std::string& id) {
    const auto at = index_.find(id);
    if (at == index_.end()) return nullptr;
    const size_t place = at->second;
    auto item = items_[place];
    index_.erase(at);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(place));
    for (auto& [key, p] : index_) {
        if (p > place) --p;
    }
    return item;
}

}  // namespace ui::item
