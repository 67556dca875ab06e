// One act button of the merged-server window's list: a copy of the list template with its button
// (8, the layout's own background) and red dot (9, hidden). A tap calls the window's selection
// function with this row; the function binds the window weakly.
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

class YunMergeSerCell : public component::K3Panel {
public:
    static constexpr int kBtn = 8, kRed = 9;

    // A copy of the template with its button and red dot taken.
    explicit YunMergeSerCell(const std::shared_ptr<component::K3Component>& tpl);
    YunMergeSerCell() : YunMergeSerCell(nullptr) {}

    // The act row and the selection function; the button shows the row's name.
    void setInfo(const rt::Value& data, const rt::Function& onTouch);
    std::string getId() const;
    int getPanelId() const;
    // The act's picture name ("" when the row has none).
    std::string getOpImage() const;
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
