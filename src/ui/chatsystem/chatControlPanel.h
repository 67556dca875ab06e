// A row of the main screen's chat strip, made as a copy of the strip's template panel. The
// line it shows joins with the chat strip.
#pragma once

#include <memory>

#include "component/K3Panel.h"

namespace ui::chatsystem {

class chatControlPanel : public component::K3Panel {
public:
    chatControlPanel() = default;
    std::shared_ptr<component::K3Component> newInstance() const override { return std::make_shared<chatControlPanel>(); }
};

}  // namespace ui::chatsystem
