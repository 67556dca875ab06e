// The skill page of the character panel. Only what the item messages ask of it is here so far:
// the refresh of its item cells, counted until the page's cells join with the character panel.
#pragma once

#include "rt/Object.h"

namespace ui::character {

class skillPanel : public rt::Object {
public:
    // Refreshes the page's item cells and their counts from the bag.
    void freshItem() { ++m_nItemFreshes; }
    int m_nItemFreshes = 0;
};

}  // namespace ui::character
