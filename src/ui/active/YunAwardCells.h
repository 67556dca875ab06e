// The award item cells of the open-server window's rows: display-only item cells (touching one
// shows the item's details without operation buttons) made from an item text
// "<id>=<count>=<binding>"; a field that is missing or not a number reads as 0.
#pragma once

#include <memory>
#include <string>

namespace ui::item {
class itembox;
}

namespace ui::active {

class YunAwardCells {
public:
    static std::shared_ptr<item::itembox> make(const std::string& itemText);
};

}  // namespace ui::active
