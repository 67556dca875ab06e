// One act button of the opening-celebration window's list: a copy of the list template with its
// button (17) and red dot (18, hidden). A tap calls the window's selection function with this
// row; the function binds the window weakly.
#pragma once

#include <memory>
#include <string>

#include "component/K3Panel.h"
#include "rt/Event.h"
#include "rt/Function.h"
#include "rt/Value.h"

namespace component {
class K3Button;
}

namespace ui::active {

class YunCelebrationCell : public component::K3Panel {
public:
    static constexpr int kBtn = 17, kRed = 18;
    static constexpr const char* BTN_IMAGE = "celebration_cellbtn";

    // A copy of the template with its button and red dot taken.
    explicit YunCelebrationCell(const std::shared_ptr<component::K3Component>& tpl);
    YunCelebrationCell() : YunCelebrationCell(nullptr) {}

    // The act row and the selection function; the button shows the row's name.
    void setInfo(const rt::Value& data, const rt::Function& onTouch);
    // The button's background.
    void TempBtnimage();
    std::string getId() const;
    std::string getLua() const;
    int getPanelId() const;
    const rt::Value& getData() const { return m_data; }
    void showTip(bool isShow);
    bool tipShown() const;
    bool isSelected() const { return m_bIsSelected; }
    void setSelected(bool value);
    void onClicked(rt::Event& e);
    void dispose() override;

    std::shared_ptr<component::K3Button> m_cBtn;
    std::shared_ptr<component::K3Panel> m_cRed;
    rt::Function m_fOnTouch;
    bool m_bIsSelected = false;
    rt::Value m_data;
};

}  // namespace ui::active
