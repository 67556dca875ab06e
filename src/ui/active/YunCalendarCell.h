// A day of the reward hall's sign-in calendar: the day number, coloured by the month it belongs
// to, the today mark, and the signed look (a background and its own colour).
#pragma once

#include <cstdint>
#include <memory>

#include "component/K3Panel.h"

namespace component {
class K3Label;
}

namespace ui::active {

class YunCalendarCell : public component::K3Panel {
public:
    static constexpr int TYPE_PREV = 0;
    static constexpr int TYPE_CUR = 1;
    static constexpr int TYPE_NEXT = 2;
    static constexpr int STATE_HAVE = 1;
    static constexpr int STATE_NOT = 0;
    static constexpr uint32_t COLOR_HAVE = 0xFFA94F;
    // The day number's colour by month type (previous, shown, next).
    static constexpr uint32_t TYPE_COLOR[3] = {0x493C33, 0x201815, 0x805F40};

    explicit YunCalendarCell(const std::shared_ptr<component::K3Component>& tpl);

    void setDay(int day, int type);
    int showType() const { return m_iType; }
    void showType(int t);
    void showToday(bool show);
    int state() const { return m_iState; }
    void state(int s);

    bool m_isToday = false;
    int m_iType = TYPE_CUR;
    int m_iState = STATE_NOT;
    std::shared_ptr<component::K3Label> m_cLabel;
    std::shared_ptr<component::K3Component> m_cTodayIcon;

private:
    void background(const char* name);
};

}  // namespace ui::active
