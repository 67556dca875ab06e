// One column of the VIP window's privilege table: a copy of the layout's template panel whose
// child 35 marks the player's own level and whose child 37 holds the rows. The text
// "vipprivilge" of the column's level lists the colour of its texts first, then one row each,
// 74 pixels apart; a row "√" is the check-mark picture "vip_tqg".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/K3Panel.h"

namespace ui::vip {

class privilegepanel : public component::K3Panel {
public:
    static constexpr int kOwnMarker = 35;
    static constexpr int kRows = 37;
    static constexpr int kRowHeight = 74;

    privilegepanel() = default;
    // A column copied from the template (its position, size, id, background and children).
    static std::shared_ptr<privilegepanel> create(const std::shared_ptr<component::K3Component>& tpl);

    // Column c (0: the names) for the player's level own.
    void setMsg(int column, int own);
    void setValue(const std::vector<std::string>& entries, bool isOwnLevel);
    void dispose() override;
    std::shared_ptr<component::K3Component> newInstance() const override { return std::make_shared<privilegepanel>(); }

    int m_nLevel = 0;
    std::shared_ptr<component::K3Panel> m_cNowlvpanel;
    std::shared_ptr<component::K3Panel> m_cBgpannel;
};

}  // namespace ui::vip
