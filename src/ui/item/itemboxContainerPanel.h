// The items of one container (worn equipment, warehouse, bag), keyed by the id text of each item
// (BaseFunctions::ReadInt64Str of its 8-byte id), in the order they arrived. Only the store is
// here so far; the grid of item cells joins with the bag.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "StructDefines/stItem.h"
#include "rt/Object.h"

namespace ui::item {

class itemboxContainerPanel : public rt::Object {
public:
    static constexpr int TYPE_EQUIP = 1;
    static constexpr int TYPE_STORE = 2;
    static constexpr int TYPE_BAG = 3;

    explicit itemboxContainerPanel(int type) : m_nType(type) {}

    // The id text under which a container keeps the item.
    static std::string idText(StructDefines::stItem& item);

    // Adds the item, or replaces the one with the same id in its place.
    void setItem(const std::shared_ptr<StructDefines::stItem>& item);
    // The item with the id text, or none.
    std::shared_ptr<StructDefines::stItem> getItem(const std::string& id) const;
    // Removes and answers the item with the id text (none when it is not there).
    std::shared_ptr<StructDefines::stItem> removeItem(const std::string& id);
    void clearItems() {
        items_.clear();
        index_.clear();
    }
    const std::vector<std::shared_ptr<StructDefines::stItem>>& items() const { return items_; }

    const int m_nType;

private:
    // The key of an id text, or none when no item's id gives that text.
    static std::optional<uint64_t> keyOf(const std::string& id);

    std::vector<std::shared_ptr<StructDefines::stItem>> items_;
    // The id of each item (stItem::itemIdKey, which stands for its id text) to its place in
    // items_.
    std::unordered_map<uint64_t, size_t> index_;
};

}  // namespace ui::item
