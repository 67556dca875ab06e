// One reward of the merged-server window's siege page, a copy of the page's reward template: the
// item (a display-only item cell) and its name with the count (label 28, "<name>*<count>").
#pragma once

#include <memory>

#include "component/K3Panel.h"

namespace component {
class K3Label;
}
namespace ui::item {
class itembox;
}

namespace ui::active {

class YunMergeSerSbkAward : public component::K3Panel {
public:
    static constexpr int kName = 28;

    explicit YunMergeSerSbkAward(const std::shared_ptr<component::K3Component>& panel);

    void setInfo(int id, int count, int binding = 0);
    void dispose() override;

    std::shared_ptr<component::K3Label> m_cNameLabel;
    std::shared_ptr<item::itembox> m_cItem;
};

}  // namespace ui::active
