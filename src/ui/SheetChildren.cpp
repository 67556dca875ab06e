#include "ui/SheetChildren.h"

#include "component/K3TouchSheet.h"

namespace ui {

std::vector<std::shared_ptr<starling::display::DisplayObject>> takeSheetChildren(component::K3TouchSheet& sheet) {
    const auto& content = sheet.getContents();
    std::vector<std::shared_ptr<starling::display::DisplayObject>> taken;
    taken.reserve(static_cast<size_t>(content->numChildren()));
    for (int i = 0; i < content->numChildren(); ++i) taken.push_back(content->getChildAt(i));
    content->removeChildren(0, -1, false);
    return taken;
}

}  // namespace ui
