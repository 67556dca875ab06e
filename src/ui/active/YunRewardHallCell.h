// An entry of the reward hall's page list: a copy of the list's entry template with its button
// (the page's name) and its red dot. A press hands the cell to the window.
#pragma once

#include <memory>

#include "component/K3Panel.h"
#include "rt/Event.h"
#include "rt/Function.h"
#include "rt/Value.h"

namespace component {
class K3Button;
}

namespace ui::active {

class YunRewardHallCell : public component::K3Panel {
public:
    explicit YunRewardHallCell(const std::shared_ptr<component::K3Component>& tpl);

    // The table row of the page and the window's touch handler, called with the cell.
    void setInfo(const rt::Value& row, const rt::Function& onTouch);
    void showTip(bool show);
    // The row's page kind, server key, page panel and award id.
    int getIndex() const;
    int getSerKey() const;
    int getPanelId() const;
    int getAwardId() const;
    bool isSelected() const { return m_bIsSelected; }
    void setIsSelected(bool v);
    void onClicked(rt::Event& e);
    void dispose() override;

    std::shared_ptr<component::K3Button> m_cBtn;
    std::shared_ptr<component::K3Component> m_cRed;
    rt::Value m_row;
    rt::Function m_fOnTouch;
    bool m_bIsSelected = false;

private:
    int rowInt(const char* key) const;
};

}  // namespace ui::active
