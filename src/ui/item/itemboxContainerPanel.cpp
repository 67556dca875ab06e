#include "ui/item/itemboxContainerPanel.h"


namespace ui::item {

std::string itemboxContainerPanel::idText(StructDefines::stItem& item) { return item.getItemId(); }

std::optional<uint64_t> itemboxContainerPanel::keyOf(const std::string& id) {
    // The inverse of the id text: eight decimal bytes joined by '_', each without leading zeros.
    uint64_t key = 0;
    size_t at = 0;
    for (int i = 0; i < 8; ++i) {
        if (i > 0) {
            if (at >= id.size() || id[at] != '_') return std::nullopt;
            ++at;
        }
        const size_t start = at;
        unsigned v = 0;
        while (at < id.size() && at - start < 4 && id[at] >= '0' && id[at] <= '9') {
            v = v * 10 + static_cast<unsigned>(id[at] - '0');
            ++at;
        }
        const size_t digits = at - start;
        if (digits == 0 || digits > 3 || v > 255 || (digits > 1 && id[start] == '0')) {
            return std::nullopt;
        }
        key |= uint64_t{v} << (8 * i);
    }
    if (at != id.size()) return std::nullopt;
    return key;
}

void itemboxContainerPanel::setItem(const std::shared_ptr<StructDefines::stItem>& item) {
    if (!item) return;
    const auto [at, added] = index_.try_emplace(item->itemIdKey(), items_.size());
    if (added) {
        items_.push_back(item);
    } else {
        items_[at->second] = item;
    }
}

std::shared_ptr<StructDefines::stItem> itemboxContainerPanel::getItem(const std::string& id) const {
    const std::optional<uint64_t> key = keyOf(id);
    if (!key) return nullptr;
    const auto at = index_.find(*key);
    return at == index_.end() ? nullptr : items_[at->second];
}

std::shared_ptr<StructDefines::stItem> itemboxContainerPanel::removeItem(const std::string& id) {
    const std::optional<uint64_t> key = keyOf(id);
    if (!key) return nullptr;
    const auto at = index_.find(*key);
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
