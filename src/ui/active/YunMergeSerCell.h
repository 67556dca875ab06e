// One act button of the merged-server window's list: a copy of the list template with its button
// (8, the layout's own background) and red dot (9, hidden); the row's act picture besides.
#pragma once

#include <memory>
#include <string>

#include "ui/active/YunActRowCell.h"

namespace ui::active {

class YunMergeSerCell : public YunActRowCell {
public:
    static constexpr int kBtn = 8, kRed = 9;

    explicit YunMergeSerCell(const std::shared_ptr<component::K3Component>& tpl) : YunActRowCell(tpl, kBtn, kRed) {}
    YunMergeSerCell() : YunMergeSerCell(nullptr) {}

    // The act's picture name ("" when the row has none).
    std::string getOpImage() const { return text("op"); }
};

}  // namespace ui::active
