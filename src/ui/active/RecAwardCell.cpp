/*
 * Makes a cell and runs the shared build on it, which throws for an unusable template.
 */
#include "ui/active/RecAwardCell.h"

namespace ui::active {

std::shared_ptr<RecAwardCell> RecAwardCell::make(const std::shared_ptr<component::K3Component>& tpl) {
    auto cell = std::make_shared<RecAwardCell>();
    cell->build(tpl);
    return cell;
}

}  // namespace ui::active
