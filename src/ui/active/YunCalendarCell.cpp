/*
 * Draws one calendar day from a copied template and switches its look by month type and signed
 * state. Order matters: setDay puts the number back to its month's colour, so state has to follow
 * it, and it has to follow showToday too, because it reads the today flag to choose the
 * background.
 */
#include "ui/active/YunCalendarCell.h"

#include <string>

#include "component/K3Label.h"

namespace ui::active {

namespace {

constexpr int kDayLabel = 51;
constexpr int kTodayMark = 52;

}  // namespace

YunCalendarCell::YunCalendarCell(const std::shared_ptr<component::K3Component>& tpl) {
    if (tpl) clone(tpl);
    setTouchable(false);
    m_cLabel = getLabel(kDayLabel);
    m_cTodayIcon = getComponent(kTodayMark);
    if (m_cTodayIcon) m_cTodayIcon->setVisible(false);
}

void YunCalendarCell::setDay(int day, int type) {
    if (m_cLabel) m_cLabel->setText(std::to_string(day));
    showType(type);
}

void YunCalendarCell::showType(int t) {
    m_iType = t;
    // An unknown type takes the shown month's colour.
    const uint32_t color = t >= TYPE_PREV && t <= TYPE_NEXT && TYPE_COLOR[t] != 0 ? TYPE_COLOR[t] : TYPE_COLOR[TYPE_CUR];
    if (m_cLabel) m_cLabel->setTextColor(color);
}

void YunCalendarCell::showToday(bool show) {
    m_isToday = show;
    if (m_cTodayIcon) m_cTodayIcon->setVisible(show);
}

void YunCalendarCell::state(int s) {
    m_iState = s;
    if (s == STATE_HAVE) {
        background("rewardHall_signIn_cellBg2");
        if (m_cLabel) m_cLabel->setTextColor(COLOR_HAVE);
    } else if (s == STATE_NOT) {
        background(m_isToday ? "rewardHall_signIn_cellBg1" : "");
        // Brings back the month's colour, which the signed look may have replaced.
        showType(m_iType);
    } else {
        // Any other state drops the background but leaves the number's colour as it was.
        background("");
    }
}

void YunCalendarCell::background(const char* name) {
    // Every redraw sets each day's state again: a background already shown stays as it is.
    if (m_BgName == name && m_BgStar == (*name ? "1" : "")) return;
    if (*name)
        setBgImage(name, "1", false);
    else
        setBgImage("", "", false);
}

}  // namespace ui::active
