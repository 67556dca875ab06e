// A row of the stones contest list (the window's reply 7): the tier's stone (bs_dats by row index; 140006 is skipped) with its name, its awards; the go button shows the divine furnace window.
#pragma once

#include <array>
#include <memory>

#include "ui/active/YunContestLstCell.h"

namespace ui::active {

class yun_bsactivelstcell : public YunContestLstCell {
public:
    static constexpr std::array<int, 6> bs_dats = {-1, 140002, 140003, 140004, 140005, 140007};

    explicit yun_bsactivelstcell(const std::shared_ptr<component::K3Component>& tmp);
    void onopuiClick(rt::Event& e) override;

protected:
    void showRow(int rowIndex) override;
};

}  // namespace ui::active
