// A day of the reward hall's login page: the day's title, name picture and icon, the line to the
// next day, the claimed mark (made the first time the day is claimed) and the selection look.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/K3Panel.h"
#include "rt/Event.h"
#include "rt/Function.h"

namespace component {
class K3Button;
class K3Label;
}  // namespace component

namespace ui::active {

class YunRewardHallLoginCell : public component::K3Panel {
public:
    static constexpr int STATE_CAN = 0;
    static constexpr int STATE_CANT = 1;
    static constexpr int STATE_GOT = 2;
    static constexpr uint32_t COLOR_UNSELECTED = 0x81672C;
    static constexpr uint32_t COLOR_SELECTED = 0xE4CE95;
    static constexpr int ICON_WIDTH = 93;
    static constexpr int ICON_HEIGHT = 66;
    // The seven day titles ("system" 28, split at "#"), read again by every cell made.
    static inline std::vector<std::string> TITLES;

    explicit YunRewardHallLoginCell(const std::shared_ptr<component::K3Component>& tpl);

    void setInfo(int day);
    // The window's handler, called with the cell.
    void setOnTouch(const rt::Function& handler) { m_fOnTouch = handler; }
    int getIndex() const { return m_iIndex; }
    bool isSelected() const { return m_bIsSelected; }
    void setIsSelected(bool v);
    int state() const { return m_iState; }
    void setState(int s);
    void onClicked(rt::Event& e);
    void dispose() override;

    std::shared_ptr<component::K3Label> m_cTitle;
    std::shared_ptr<component::K3Component> m_cName;
    std::shared_ptr<component::K3Button> m_cBtn;
    std::shared_ptr<component::K3Component> m_cGreenLine;
    int m_iIndex = 0;
    rt::Function m_fOnTouch;
    bool m_bIsSelected = false;
    int m_iState = STATE_CANT;
    std::shared_ptr<component::K3Panel> m_cGotIcon;
};

}  // namespace ui::active
