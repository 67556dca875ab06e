// A row of the wings contest list (the window's reply 6): the tier's wing icon and text, its awards; the go button asks the wings window's data and shows that window.
#pragma once

#include <array>
#include <memory>

#include "ui/active/YunContestLstCell.h"

namespace ui::active {

class yun_cbactivelstcell : public YunContestLstCell {
public:
    explicit yun_cbactivelstcell(const std::shared_ptr<component::K3Component>& tmp);
    void onopuiClick(rt::Event& e) override;

protected:
    void showRow(int rowIndex) override;
};

}  // namespace ui::active
