// One activity tab of an event window: a copy of the window's tab template with its button and
// red dot (hidden), the ids of both from the window's component table or its kind of row. A tap
// calls the window's selection function with this tab; the function binds the window weakly.
// The act lists of the merged-server and celebration windows use it as YunActRowCell.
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
    // A copy of the template (none: an empty tab) with its button (btnId) and red dot (redId) taken.
    YunActTabCell(const std::shared_ptr<component::K3Component>& tpl, int btnId, int redId);
    std::shared_ptr<component::K3Component> newInstance() const override { return std::make_shared<YunActTabCell>(); }

    // Takes the button (its taps go to onClicked) and the red dot (hidden).
    void setComTbl(const ComTbl& tbl);
    // The activity row and the selection function (called with this tab); the button shows the
    // row's name.
    void setInfo(const rt::Value& data, const rt::Function& onTouch);
    // The same, the button dressed in btnImage.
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

    // A table row's text under key ("" when the row is no object or has none).
    static std::string rowText(const rt::Value& row, const char* key);

protected:
    std::string text(const char* key) const { return rowText(m_data, key); }
};

}  // namespace ui::active
