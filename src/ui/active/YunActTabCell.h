// One activity tab of an event window: a copy of the window's tab template with its button and
// red dot (ids from the window's component table). A tap calls the window's selection function,
// which binds the window weakly.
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

class YunActTabCell : public component::K3Panel {
public:
    // Ids of the button and the red dot inside the tab template.
    struct ComTbl {
        int btnId = 0;
        int tipId = 0;
    };

    YunActTabCell() = default;
    std::shared_ptr<component::K3Component> newInstance() const override { return std::make_shared<YunActTabCell>(); }

    // Takes the button (its taps go to onClicked) and the red dot (hidden).
    void setComTbl(const ComTbl& tbl);
    // The activity row, the selection function (called with this tab) and the button's look.
    void setInfo(const rt::Value& data, const rt::Function& onTouch, const std::string& btnImage);
    // The row's page panel id; 0 without one.
    int getPanelId() const;
    // The activity id as text.
    std::string getId() const;
    const rt::Value& getData() const { return m_data; }
    void showTip(bool show);
    bool tipShown() const;
    bool isSelected() const { return m_bIsSelected; }
    void setSelected(bool value);
    void onClicked(rt::Event& e);
    void dispose() override;

    bool m_bIsSelected = false;
    std::shared_ptr<component::K3Button> m_cBtn;
    std::shared_ptr<component::K3Panel> m_cRed;
    rt::Function m_fOnTouch;
    rt::Value m_data;
};

}  // namespace ui::active
