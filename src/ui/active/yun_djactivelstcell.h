// A row of the level contest list (the window's reply 5): the tier's icon and count, its awards, and the not-yet (313) and claimed (316) marks.
#pragma once

#include <array>
#include <memory>

#include "ui/active/YunContestLstCell.h"

namespace ui::active {

class yun_djactivelstcell : public YunContestLstCell {
public:
    static constexpr int kNotYet = 313;
    static constexpr int kGot = 316;

    explicit yun_djactivelstcell(const std::shared_ptr<component::K3Component>& tmp);

protected:
    void showRow(int rowIndex) override;
    void showStatus(int status) override;
    const std::shared_ptr<component::K3Panel>& awardPanel() const override { return statuspic3; }
};

}  // namespace ui::active
