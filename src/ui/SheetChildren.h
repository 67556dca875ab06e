// The children of a touch sheet's content, taken off at once and in order, for windows that pool
// the cells of a grid they fill again (the sheet's own removal measures the content after each
// child). The sheet's Clear afterwards puts its content back in place.
#pragma once

#include <memory>
#include <vector>

namespace component {
class K3TouchSheet;
}
namespace starling::display {
class DisplayObject;
}

namespace ui {

std::vector<std::shared_ptr<starling::display::DisplayObject>> takeSheetChildren(component::K3TouchSheet& sheet);

}  // namespace ui
