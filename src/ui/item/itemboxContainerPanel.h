// The ids that say what an item cell belongs to and what kind of item a base row describes (three
// number spaces: item base types, cell and container types, other cell types), and the store of
// one container's items (worn equipment, warehouse, bag), keyed by the id text of each item
// (BaseFunctions::ReadInt64Str of its 8-byte id), in the order they arrived. The grid of item
// cells joins with the bag.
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
    // ---- item base types (the type of an item table row) ----
    static constexpr int ITEMTYPE_EQUIP = 2;
    static constexpr int ITEMTYPE_DRUG = 3;

    // ---- cell and container types; TYPE_EQUIP, TYPE_STORE and TYPE_BAG are also the container
    // codes of item locations and item lists on the wire ----
    static constexpr int TYPE_USUALLY = -1;
    static constexpr int TYPE_RAPE = -999;  // cells outside the player's own containers
    static constexpr int TYPE_STRENGBAG = 0;
    static constexpr int TYPE_EQUIP = 1;
    static constexpr int TYPE_STORE = 2;
    static constexpr int TYPE_BAG = 3;
    static constexpr int TYPE_BUSINESS = 4;
    static constexpr int TYPE_BUSINESSING = 5;
    static constexpr int TYPE_BUSINESSOTHER = 6;
    static constexpr int TYPE_FORGING = 10;
    static constexpr int TYPE_XILIAN = 50;
    static constexpr int TYPE_CONSIGN = 100;
    static constexpr int TYPE_MERCHANT = 101;
    static constexpr int TYPE_MOSHI = 102;
    static constexpr int TYPE_OTHERTRADE = 8;
    static constexpr int TYPE_MYTRADE = 14;
    static constexpr int TYPE_ACCELERATION = 9;
    static constexpr int TYPE_SELL = 10;  // the same value as TYPE_FORGING
    static constexpr int TYPE_OTHEREQUIP = 11;
    static constexpr int TYPE_GIFTPACKAGE = 12;
    static constexpr int TYPE_SHORTACCELERATION = 13;
    static constexpr int TYPE_MAIL = 16;
    static constexpr int TYPE_RECEIVEMAIL = 15;
    static constexpr int TYPE_MANMARRY = 18;
    static constexpr int TYPE_WEMANMARRY = 19;
    static constexpr int TYPE_AUCTIONBAG = 20;
    static constexpr int TYPE_STALLBAG = 30;
    static constexpr int TYPE_LUCKWEAPON = 22;
    static constexpr int TYPE_DONATEEQUIP = 23;
    static constexpr int TYPE_DRAGONEQUIP = 24;
    static constexpr int TYPE_SHORTACCELERATIONPET = 33;
    static constexpr int TYPE_SKILLBIAOCHELOCATION = 35;
    static constexpr int TYPE_FUMO = 32;
    static constexpr int TYPE_INHERIT = 34;
    static constexpr int TYPE_FUMOCHUANCHENG = 36;
    static constexpr int TYPE_MAIN_FUMOEQUIP = 37;
    static constexpr int TYPE_BAG_FUMOEQUIP = 38;
    static constexpr int TYPE_GUILD_STORE = 39;
    static constexpr int TYPE_BAG_EQPXL = 40;
    static constexpr int TYPE_EQUIPSTRENG = 41;
    static constexpr int TYPE_BAG_EQCHANGE = 42;
    static constexpr int TYPE_BAG_GODWEAPON = 43;
    static constexpr int TYPE_BAG_REEL = 44;
    static constexpr int TYPE_EQUIP_REEL = 45;
    static constexpr int TYPE_BAG_SHENBING = 46;

    // ---- other cell types ----
    static constexpr int ITEMCELLTYPE_PET_EQUIP = 4;
    static constexpr int ITEMCELLTYPE_SOLDITEM = 5;  // a container code of item lists, never stored
    static constexpr int ITEMCELLTYPE_RUNEBAG = 6;
    static constexpr int ITEMCELLTYPE_RUNE = 7;
    static constexpr int ITEMCELLTYPE_STALL = 17;

    explicit itemboxContainerPanel(int type) : m_nType(type) {}

    // The id text under which a container keeps the item.
    static std::string idText(StructDefines::stItem& item);

    // Adds the item, or replaces the one with the same id in its place.
    void setItem(const std::shared_ptr<StructDefines::stItem>& item);
    // The item with the id text, or none.
    std::shared_ptr<StructDefines::stItem> getItem(const std::string& id) const;
    // The item with the same id as item, or none.
    std::shared_ptr<StructDefines::stItem> getItemOf(const StructDefines::stItem& item) const;
    // The first item (in arrival order) with an item base whose cell index is index, or none.
    std::shared_ptr<StructDefines::stItem> getIndexItem(int index) const;
    // Removes and answers the item with the id text (none when it is not there).
    std::shared_ptr<StructDefines::stItem> removeItem(const std::string& id);
    void clearItems() {
        items_.clear();
        index_.clear();
    }
    // Resets every stored record (Clear), then empties the store.
    void clearAndReleaseItems();
    size_t size() const { return items_.size(); }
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
