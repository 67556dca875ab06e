#include "ui/active/YunCelebrationCell.h"

#include "component/K3Button.h"
#include "rt/Convert.h"

namespace ui::active {

namespace {

std::string textOf(const rt::Value& row, const char* key) {
    if (row.isNullish() || !row.isObject()) return {};
    const rt::Value v = row.get(key);
    return v.isNullish() ? std::string() : v.toString();
}

}  // namespace

YunCelebrationCell::YunCelebrationCell(const std::shared_ptr<component::K3Component>& tpl) {
    if (tpl) clone(tpl);
    m_cBtn = getButton(kBtn);
    if (m_cBtn) m_cBtn->addActionListener(rt::fn(this, &YunCelebrationCell::onClicked));
    m_cRed = getPanel(kRed);
    if (m_cRed) m_cRed->setVisible(false);
}

void YunCelebrationCell::setInfo(const rt::Value& data, const rt::Function& onTouch) {
    m_data = data;
    m_fOnTouch = onTouch;
    if (m_cBtn) m_cBtn->setText(textOf(data, "name"));
}

void YunCelebrationCell::TempBtnimage() {
    if (m_cBtn) m_cBtn->setBgImage(BTN_IMAGE, "1,21", false);
}

std::string YunCelebrationCell::getId() const { return textOf(m_data, "id"); }

std::string YunCelebrationCell::getLua() const { return textOf(m_data, "lua"); }

int YunCelebrationCell::getPanelId() const { return rt::parseIntLenient(textOf(m_data, "panelId"), 10); }

void YunCelebrationCell::showTip(bool isShow) {
    if (m_cRed) m_cRed->setVisible(isShow);
}

bool YunCelebrationCell::tipShown() const { return m_cRed && m_cRed->visible(); }

void YunCelebrationCell::setSelected(bool value) {
    m_bIsSelected = value;
    if (m_cBtn) m_cBtn->setSelected(value);
}

void YunCelebrationCell::onClicked(rt::Event&) {
    if (m_fOnTouch) m_fOnTouch(rt::Value(sharedAs<YunCelebrationCell>()));
}

void YunCelebrationCell::dispose() {
    if (isDisposed()) return;
    m_fOnTouch = rt::Function();
    K3Panel::dispose();
}

}  // namespace ui::active
