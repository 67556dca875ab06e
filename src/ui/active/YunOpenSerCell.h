// One activity tab of the open-server window's tab column, made from the window's template
// panel: the tab button showing the activity's name and the red dot. A tap hands the cell to
// the handler the window gave with the activity row.
#pragma once

#include <memory>

#include "component/K3Panel.h"
#include "rt/Function.h"
#include "rt/Value.h"

namespace rt {
class Event;
}
namespace component {
class K3Button;
}

namespace ui::active {

class YunOpenSerCell : public component::K3Panel {
public:
    static constexpr int kBtn = 8;
    static constexpr int kRed = 130;

    explicit YunOpenSerCell(const std::shared_ptr<component::K3Component>& panel);

    // Keeps the activity row (keys "id" and "name") and the tap handler; the button shows the name.
    void setInfo(const rt::Value& tbl, const rt::Function& handler);
    int getId() const;
    const rt::Value& getTbl() const { return m_oData; }
    void setSelected(bool isSelected);
    bool isSelected() const { return m_bIsSelected; }
    void showRedTip(bool isShow);
    bool redTipShown() const;
    void onBtnTouch(rt::Event& e);

    std::shared_ptr<component::K3Button> m_cBtn;
    std::shared_ptr<component::K3Panel> m_cRed;

private:
    rt::Value m_oData;
    rt::Function m_fHandler;
    bool m_bIsSelected = false;
};

}  // namespace ui::active
