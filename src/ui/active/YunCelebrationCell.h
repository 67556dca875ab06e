// One act button of the opening-celebration window's list: a copy of the list template with its
// button (17) and red dot (18, hidden); the row's script function besides.
#pragma once

#include <memory>
#include <string>

#include "ui/active/YunActRowCell.h"

namespace ui::active {

class YunCelebrationCell : public YunActRowCell {
public:
    static constexpr int kBtn = 17, kRed = 18;
    static constexpr const char* BTN_IMAGE = "celebration_cellbtn";

    explicit YunCelebrationCell(const std::shared_ptr<component::K3Component>& tpl) : YunActRowCell(tpl, kBtn, kRed) {}
    YunCelebrationCell() : YunCelebrationCell(nullptr) {}

    // The act row and the selection function; the button shows the row's name on its background.
    void setInfo(const rt::Value& data, const rt::Function& onTouch) {
        YunActRowCell::setInfo(data, onTouch);
        TempBtnimage();
    }
    // The button's background.
    void TempBtnimage();
    std::string getLua() const { return text("lua"); }
};

}  // namespace ui::active
