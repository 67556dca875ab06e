// A row of the furnace contest list (the window's reply 8): the tier's item (bs_dats by row index) with its name, its awards; the go button shows the divine furnace window.
#pragma once

#include <array>
#include <memory>

#include "ui/active/YunContestLstCell.h"

namespace ui::active {

class yun_hzactivelstcell : public YunContestLstCell {
public:
    static constexpr std::array<int, 6> bs_dats = {-1, 150002, 150004, 150006, 150008, 150010};

    explicit yun_hzactivelstcell(const std::shared_ptr<component::K3Component>& tmp);
    void onopuiClick(rt::Event& e) override;

protected:
    void showRow(int rowIndex) override;
};

}  // namespace ui::active
