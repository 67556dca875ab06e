/*
 * Makes a cell and runs the shared build on it, which throws for an unusable template.
 */
#include "ui/active/LivenessCell.h"

namespace ui::active {

std::shared_ptr<LivenessCell> LivenessCell::make(const std::shared_ptr<component::K3Component>& tpl) {
    auto cell = std::make_shared<LivenessCell>();
    cell->build(tpl);
    return cell;
}

}  // namespace ui::active
