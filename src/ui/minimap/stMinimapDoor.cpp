/*
 * Splits one door text at "#" into name, x and y: "East#12#30" gives East, 12 and 30, "East" alone
 * keeps both numbers 0.
 */
#include "ui/minimap/stMinimapDoor.h"

#include <vector>

#include "TableCell.h"
#include "starling/utils/StringProcess.h"

namespace ui::minimap {

stMinimapDoor::stMinimapDoor(std::string_view text) {
    std::vector<std::string> parts = starling::utils::StringProcess::SplitString(text, "#");
    if (!parts.empty()) name = parts[0];
    if (parts.size() > 1) x = TableCell::leadingInt(parts[1]);
    if (parts.size() > 2) y = TableCell::leadingInt(parts[2]);
}

}  // namespace ui::minimap
