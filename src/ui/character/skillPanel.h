// The skill page of the character panel. Only what the item and skill messages ask of it is here
// so far: the refresh of its item cells (counted) and its short-cut wheel's slots (kept as data),
// until the page's cells join with the character panel.
#pragma once

#include <map>
#include <string>

#include "rt/Object.h"

namespace ui::character {

class skillPanel : public rt::Object {
public:
    // Refreshes the page's item cells and their counts from the bag.
    void freshItem() { ++m_nItemFreshes; }
    int m_nItemFreshes = 0;

    // The short-cut wheel: freshSlot shows on the slot of a bar row the icon named by the text
    // ("skill_" and a skill id, "item_" and an item id); delItem empties the slot. The icons
    // join with the page; until then the slots are kept by row.
    void freshSlot(int row, const std::string& text) { m_slots[row] = text; }
    void delItem(int row) { m_slots.erase(row); }
    std::map<int, std::string> m_slots;
};

}  // namespace ui::character
