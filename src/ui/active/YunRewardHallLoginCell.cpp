/*
 * Fills one day's cell from a template and passes taps on its button to the owning window. The
 * constructor clones the template first and then looks up the parts by id. Each later call tests
 * the part it needs, so a template without that part still works. The window supplies the day,
 * state, selection and handler from outside. The claimed mark does not come from the template but
 * is made on demand.
 */
#include "ui/active/YunRewardHallLoginCell.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "rt/Text.h"
#include "starling/utils/BdfManager.h"

namespace ui::active {

namespace {

constexpr int kTitle = 30;
constexpr int kName = 88;
constexpr int kButton = 28;
constexpr int kGreenLine = 29;

// A picture of the window's atlas that takes no touches.
std::shared_ptr<component::K3Panel> mark(const std::string& name) {
    auto p = std::make_shared<component::K3Panel>();
    p->setBgImage(name, "1", false);
    p->setTouchable(false);
    return p;
}

}  // namespace

YunRewardHallLoginCell::YunRewardHallLoginCell(const std::shared_ptr<component::K3Component>& tpl) {
    clone(tpl);
    TITLES = rt::split(starling::utils::BdfManager::globalText("system", 28), "#");
    m_cTitle = getLabel(kTitle);
    if (m_cTitle) m_cTitle->setTextColor(COLOR_UNSELECTED);
    m_cName = getComponent(kName);
    m_cBtn = getButton(kButton);
    if (m_cBtn) m_cBtn->addActionListener(rt::fn(this, &YunRewardHallLoginCell::onClicked));
    m_cGreenLine = getComponent(kGreenLine);
    if (m_cGreenLine) m_cGreenLine->setVisible(false);
}

void YunRewardHallLoginCell::setInfo(int day) {
    m_iIndex = day;
    // Days count from 1 and the vector from 0, so day 3 shows TITLES[2]; a day outside the table
    // gets an empty title.
    if (m_cTitle) m_cTitle->setText(day >= 1 && day <= static_cast<int>(TITLES.size()) ? TITLES[static_cast<size_t>(day - 1)] : "");
    if (m_cName) m_cName->setBgImage("rewardHall_login_name" + std::to_string(day), "1", false);
    auto icon = mark("rewardHall_login_icon" + std::to_string(day));
    if (m_cBtn) {
        icon->setX(m_cBtn->x());
        icon->setY(m_cBtn->y());
    }
    addChild(icon);
    if (m_cGreenLine) m_cGreenLine->setVisible(day != 7);
}

void YunRewardHallLoginCell::setIsSelected(bool v) {
    m_bIsSelected = v;
    if (m_cBtn) m_cBtn->setSelected(v);
    if (m_cTitle) m_cTitle->setTextColor(v ? COLOR_SELECTED : COLOR_UNSELECTED);
}

void YunRewardHallLoginCell::setState(int s) {
    m_iState = s;
    if (s != STATE_GOT) {
        if (m_cGotIcon) m_cGotIcon->setVisible(false);
        return;
    }
    // Made once and then only shown or hidden. It is centred on the button: with x 10 and width
    // 113 the mark starts at 10 + (113 - 93) * 0.5 = 20.
    if (!m_cGotIcon) {
        m_cGotIcon = mark("rewardHall_login_got");
        if (m_cBtn) {
            m_cGotIcon->setX(m_cBtn->x() + (m_cBtn->width() - ICON_WIDTH) * 0.5);
            m_cGotIcon->setY(m_cBtn->y() + (m_cBtn->height() - ICON_HEIGHT) * 0.5);
        }
        addChild(m_cGotIcon);
    }
    m_cGotIcon->setVisible(true);
}

void YunRewardHallLoginCell::onClicked(rt::Event&) {
    // The copy keeps the callable alive if the handler disposes this cell, which resets
    // m_fOnTouch.
    const rt::Function handler = m_fOnTouch;
    if (handler) handler(sharedAs<YunRewardHallLoginCell>());
}

void YunRewardHallLoginCell::dispose() {
    if (isDisposed()) return;
    m_fOnTouch = rt::Function();
    K3Panel::dispose();
}

}  // namespace ui::active
