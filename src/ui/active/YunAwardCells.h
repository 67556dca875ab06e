// The award item cells of the open-server window's rows: display-only item cells (touching one
// shows the item's details without operation buttons) made from an item text
// "<id>=<count>=<binding>"; a field that is missing or not a number reads as 0.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace component {
class K3Button;
class K3Panel;
}  // namespace component
namespace ui::item {
class itembox;
}

namespace ui::active {

class YunAwardCells {
public:
    // Cells made from one list, at most (the rest are dropped with a log line).
    static constexpr size_t kCellCap = 256;
    static std::shared_ptr<item::itembox> make(const std::string& itemText);
    // An existing cell shows the item of the text.
    static void setItem(item::itembox& cell, const std::string& itemText);
    // One cell per item text of texts from index `from` on, the n-th (from 0) at x = n × pitch
    // and the given y, added to the panel (when there is one) and appended to cells.
    static void fill(const std::shared_ptr<component::K3Panel>& panel, const std::vector<std::string>& texts,
                     size_t from, double pitch, double y, std::vector<std::shared_ptr<item::itembox>>& cells);
    // The item cells of the panel leave it and go (its own parts, such as its background, stay).
    static void clear(const std::shared_ptr<component::K3Panel>& panel);
    // A row's buy or exchange button usable or spent: its image, whether it takes taps and its
    // caption colour (0xffffcc usable, 0x999999 spent).
    static void showButton(const std::shared_ptr<component::K3Button>& btn, bool can, const std::string& canImage,
                           const std::string& cantImage);
};

}  // namespace ui::active
