// One line of a prize wheel's win list: a copy of the list's row template whose label (id from
// the window's component table) shows the line as rich text with the name glow. The caller
// escapes whatever outside text the line holds.
#pragma once

#include <memory>
#include <string>

#include "component/K3Panel.h"

namespace component {
class K3Label;
}

namespace ui::active {

class YunRecordCell : public component::K3Panel {
public:
    struct ComTbl {
        int label = 0;
    };

    YunRecordCell() = default;
    explicit YunRecordCell(const std::shared_ptr<component::K3Component>& tpl);
    std::shared_ptr<component::K3Component> newInstance() const override { return std::make_shared<YunRecordCell>(); }

    void setComTbl(const ComTbl& tbl);
    void setContent(const std::string& str);

    std::shared_ptr<component::K3Label> m_cLabel;
};

}  // namespace ui::active
