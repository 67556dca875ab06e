/*
 * Holds one act record and passes a tap on its button to the window's handler, with the row itself
 * as the argument. Until setInfo has run there is no handler and a tap does nothing. Button and
 * red panel are looked up once in the constructor, and later uses allow for either being missing.
 */
#include "ui/active/YunActRowCell.h"

#include "component/K3Button.h"
#include "rt/Convert.h"

namespace ui::active {

// A row that is no object and a nullish value both give an empty text, so removeUnusedActRows can
// pass table rows in unchecked.
std::string YunActRowCell::rowText(const rt::Value& row, const char* key) {
    if (row.isNullish() || !row.isObject()) return {};
    const rt::Value v = row.get(key);
    return v.isNullish() ? std::string() : v.toString();
}

YunActRowCell::YunActRowCell(const std::shared_ptr<component::K3Component>& tpl, int btnId, int redId) {
    if (tpl) clone(tpl);
    m_cBtn = getButton(btnId);
    if (m_cBtn) m_cBtn->addActionListener(rt::fn(this, &YunActRowCell::onClicked));
    m_cRed = getPanel(redId);
    if (m_cRed) m_cRed->setVisible(false);
}

void YunActRowCell::setInfo(const rt::Value& data, const rt::Function& onTouch) {
    m_data = data;
    m_fOnTouch = onTouch;
    if (m_cBtn) m_cBtn->setText(text("name"));
}

std::string YunActRowCell::getId() const { return text("id"); }

int YunActRowCell::getPanelId() const { return rt::parseIntLenient(text("panelId"), 10); }

void YunActRowCell::showTip(bool isShow) {
    if (m_cRed) m_cRed->setVisible(isShow);
}

bool YunActRowCell::tipShown() const { return m_cRed && m_cRed->visible(); }

void YunActRowCell::setSelected(bool value) {
    m_bIsSelected = value;
    if (m_cBtn) m_cBtn->setSelected(value);
}

void YunActRowCell::onClicked(rt::Event&) {
    if (m_fOnTouch) m_fOnTouch(rt::Value(sharedAs<YunActRowCell>()));
}

void YunActRowCell::dispose() {
    if (isDisposed()) return;
    // Dropped before the panel goes, so a tap that still arrives finds no handler.
    m_fOnTouch = rt::Function();
    K3Panel::dispose();
}

}  // namespace ui::active
