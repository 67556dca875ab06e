/*
 * Keeps a container's items in a vector in arrival order, with a hash index from each item's
 * 64-bit id key to its place in that vector. Lookups by text first turn the text into the key,
 * while setItem and getItemOf take the key from the record itself. The vector and the index must
 * change together: each stored place has to name the slot its item really occupies.
 */
#include "ui/item/itemboxContainerPanel.h"

#include <algorithm>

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
        // A fourth digit is read above just so that it is refused here. Refusing leading zeros
        // leaves one text per key: "7" passes, "07" does not.
        if (digits == 0 || digits > 3 || v > 255 || (digits > 1 && id[start] == '0')) {
            return std::nullopt;
        }
        // The first number is the lowest byte: "1_2_0_0_0_0_0_0" gives 1 + 2 * 256 = 513.
        key |= uint64_t{v} << (8 * i);
    }
    if (at != id.size()) return std::nullopt;
    return key;
}

void itemboxContainerPanel::setItem(const std::shared_ptr<StructDefines::stItem>& item) {
    if (!item) return;
    // The place offered is the one push_back fills next. The key is read here and kept, so a
    // record's id must not change while it is stored.
    const auto [at, added] = index_.tryEmplace(item->itemIdKey(), items_.size());
    if (added) {
        items_.push_back(item);
    } else {
        items_[at] = item;
    }
}

std::shared_ptr<StructDefines::stItem> itemboxContainerPanel::getItem(const std::string& id) const {
    const std::optional<uint64_t> key = keyOf(id);
    if (!key) return nullptr;
    const std::optional<size_t> at = index_.find(*key);
    return at ? items_[*at] : nullptr;
}

std::shared_ptr<StructDefines::stItem> itemboxContainerPanel::getIndexItem(int index) const {
    for (const auto& item : items_) {
        if (item->ItemBase && item->location && item->location->btIndex == index) return item;
    }
    return nullptr;
}

std::shared_ptr<StructDefines::stItem> itemboxContainerPanel::getItemOf(const StructDefines::stItem& item) const {
    const std::optional<size_t> at = index_.find(item.itemIdKey());
    return at ? items_[*at] : nullptr;
}

std::shared_ptr<StructDefines::stItem> itemboxContainerPanel::removeItem(const std::string& id) {
    const std::optional<uint64_t> key = keyOf(id);
    if (!key) return nullptr;
    const std::optional<size_t> at = index_.find(*key);
    if (!at) return nullptr;
    const size_t place = *at;
    auto item = items_[place];
    index_.erase(*key);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(place));
    // Later items have moved down by one. After removing place 1 of four, places 2 and 3 become 1
    // and 2.
    index_.closeGap(place);
    return item;
}

void itemboxContainerPanel::clearAndReleaseItems() {
    // The store is already empty when the first Clear runs; held keeps the records alive until the
    // loop ends.
    const auto held = std::move(items_);
    clearItems();
    for (const auto& item : held) {
        if (item && !item->isCleared()) item->Clear();
    }
}

// ---- the index ----

size_t itemboxContainerPanel::IdIndex::home(uint64_t key) const {
    uint64_t h = key * 0x9E3779B97F4A7C15ull;
    // The mask below keeps the low bits, so the high bits are folded into them first.
    h ^= h >> 29;
    return static_cast<size_t>(h) & (slots_.size() - 1);
}

// Needs a non-empty array, hence the used_ checks in find and erase. The probe ends because at
// least half the slots are empty.
size_t itemboxContainerPanel::IdIndex::slotOf(uint64_t key) const {
    const size_t mask = slots_.size() - 1;
    size_t i = home(key);
    while (slots_[i].place != 0 && slots_[i].key != key) i = (i + 1) & mask;
    return i;
}

std::optional<size_t> itemboxContainerPanel::IdIndex::find(uint64_t key) const {
    if (used_ == 0) return std::nullopt;
    const Slot& s = slots_[slotOf(key)];
    if (s.place == 0) return std::nullopt;
    return s.place - 1;
}

std::pair<size_t, bool> itemboxContainerPanel::IdIndex::tryEmplace(uint64_t key, size_t place) {
    // Sixteen slots take eight keys; the ninth gives 18 > 16 and doubles the array.
    if ((used_ + 1) * 2 > slots_.size()) grow();
    Slot& s = slots_[slotOf(key)];
    if (s.place != 0) return {s.place - 1, false};
    s.key = key;
    s.place = place + 1;
    ++used_;
    return {place, true};
}

void itemboxContainerPanel::IdIndex::erase(uint64_t key) {
    if (used_ == 0) return;
    const size_t mask = slots_.size() - 1;
    size_t hole = slotOf(key);
    if (slots_[hole].place == 0) return;
    slots_[hole] = Slot{};
    --used_;
    // Entries after the hole that would no longer be found move into it (no tombstones).
    for (size_t j = (hole + 1) & mask; slots_[j].place != 0; j = (j + 1) & mask) {
        // With 16 slots, hole 14 and j 1, an entry with home 15 or 0 stays, while one with home 14
        // moves, since its probe would stop at the hole.
        const size_t h = home(slots_[j].key);
        // The entry stays when its home lies cyclically in (hole, j].
        const bool stays = hole <= j ? (hole < h && h <= j) : (hole < h || h <= j);
        if (stays) continue;
        slots_[hole] = slots_[j];
        slots_[j] = Slot{};
        hole = j;
    }
}

void itemboxContainerPanel::IdIndex::closeGap(size_t place) {
    for (Slot& s : slots_) {
        // Slots store place + 1, so empty slots (0) never match.
        if (s.place > place + 1) --s.place;
    }
}

void itemboxContainerPanel::IdIndex::clear() {
    if (used_ == 0) return;
    std::fill(slots_.begin(), slots_.end(), Slot{});
    used_ = 0;
}

void itemboxContainerPanel::IdIndex::grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    for (const Slot& s : old) {
        // The home depends on the array's length, so each key is placed anew; its place in items_
        // stays the same.
        if (s.place != 0) slots_[slotOf(s.key)] = s;
    }
}

}  // namespace ui::item
