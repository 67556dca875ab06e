/*
 * Builds a list entry by cloning a template, fills it from a table row and passes a press of its
 * button on to the handler given to setInfo. The getters parse the stored row anew on each call,
 * so they depend on setInfo having run.
 */
#include "ui/active/YunRewardHallCell.h"

#include "component/K3Button.h"
#include "rt/Convert.h"
#include "rt/DynamicObject.h"

namespace ui::active {

namespace {

constexpr int kButton = 84;
constexpr int kRedDot = 85;
constexpr double kFontSize = 26;

}  // namespace

YunRewardHallCell::YunRewardHallCell(const std::shared_ptr<component::K3Component>& tpl) {
    clone(tpl);
    m_cBtn = getButton(kButton);
    if (m_cBtn) {
        m_cBtn->setFontSize(kFontSize);
        m_cBtn->addActionListener(rt::fn(this, &YunRewardHallCell::onClicked));
    }
    m_cRed = getComponent(kRedDot);
    if (m_cRed) m_cRed->setVisible(false);
}

void YunRewardHallCell::setInfo(const rt::Value& row, const rt::Function& onTouch) {
    m_row = row;
    m_fOnTouch = onTouch;
    // The row and the handler are stored before this return, so the getters work even when the
    // template has no button.
    if (!m_cBtn) return;
    m_cBtn->setText(row.isObject() ? row.asObject()->get("name").toString() : std::string());
    m_cBtn->setVisible(true);
    m_cBtn->setForcedSize();
}

void YunRewardHallCell::showTip(bool show) {
    if (m_cRed) m_cRed->setVisible(show);
}

// Goes through the field's text and a lenient base-10 parse, so numbers and numeric strings both
// work; a row that is no object gives 0.
int YunRewardHallCell::rowInt(const char* key) const {
    if (!m_row.isObject()) return 0;
    return rt::parseIntLenient(m_row.asObject()->get(key).toString(), 10);
}

int YunRewardHallCell::getIndex() const { return rowInt("id"); }
int YunRewardHallCell::getSerKey() const { return rowInt("serId"); }
int YunRewardHallCell::getPanelId() const { return rowInt("panelId"); }
int YunRewardHallCell::getAwardId() const { return rowInt("awardId"); }

void YunRewardHallCell::setIsSelected(bool v) {
    m_bIsSelected = v;
    if (m_cBtn) m_cBtn->setSelected(v);
}

void YunRewardHallCell::onClicked(rt::Event&) {
    // A copy: the handler may rebuild the list and dispose this cell.
    const rt::Function handler = m_fOnTouch;
    if (handler) handler(sharedAs<YunRewardHallCell>());
}

void YunRewardHallCell::dispose() {
    if (isDisposed()) return;
    m_fOnTouch = rt::Function();
    K3Panel::dispose();
}

}  // namespace ui::active
