// A row of the main screen's buff list, made as a copy of the list's template panel. What the
// row shows joins with the buff rows.
#pragma once

#include <memory>

#include "component/K3Panel.h"

namespace ui {

class BuffListCell : public component::K3Panel {
public:
    BuffListCell() = default;
    std::shared_ptr<component::K3Component> newInstance() const override { return std::make_shared<BuffListCell>(); }
};

}  // namespace ui
