// The items of one container (worn equipment, warehouse, bag), keyed by the id text of each item
// (BaseFunctions::ReadInt64Str of its 8-byte id), in the order they arrived. Only the store is
// here so far; the grid of item cells joins with the bag.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "StructDefines/stItem.h"
#include "rt/Object.h"

namespace ui::item {

class itemboxContainerPanel : public rt::Object {
public:
    static constexpr int TYPE_EQUIP = 1;
    static constexpr int TYPE_STORE = 2;
    static constexpr int TYPE_BAG = 3;
    // Item cell types: a display-only icon, a cell of the demon ornament grid; the item kind
    // equipment.
    static constexpr int TYPE_RAPE = -999;
    static constexpr int TYPE_MOSHI = 102;
    static constexpr int ITEMTYPE_EQUIP = 2;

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

    // The place in items_ of each item by its id (stItem::itemIdKey, which stands for its id
    // text): open addressing in one array, a power of two long and at most half full, kept when
    // emptied, so a container that fills again allocates nothing for it.
    class IdIndex {
    public:
        // The place of the key, or none.
        std::optional<size_t> find(uint64_t key) const;
        // The place kept for the key, which is added with `place` when it is not there; and
        // whether it was added.
        std::pair<size_t, bool> tryEmplace(uint64_t key, size_t place);
        void erase(uint64_t key);
        // One place less for every place after `place`.
        void closeGap(size_t place);
        void clear();

    private:
        struct Slot {
            uint64_t key = 0;
            size_t place = 0;  // the place + 1; 0: the slot is empty
        };
        size_t home(uint64_t key) const;
        // The slot of the key, or the empty slot where it would go.
        size_t slotOf(uint64_t key) const;
        void grow();

        std::vector<Slot> slots_;
        size_t used_ = 0;
    };

    std::vector<std::shared_ptr<StructDefines::stItem>> items_;
    IdIndex index_;
};

}  // namespace ui::item
