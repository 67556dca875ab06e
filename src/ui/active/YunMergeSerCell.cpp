/*
 * Shows one row's name on a button copied from a template and passes itself to a callback when
 * that button is clicked. setInfo stores the row and the callback, and the getters read the stored
 * row on each call, so they follow the latest setInfo.
 */
#include "ui/active/YunMergeSerCell.h"

#include "component/K3Button.h"
#include "rt/Convert.h"

namespace ui::active {

namespace {

// A row that is not an object and a missing or null field both give "", so the getters need no
// tests of their own.
std::string textOf(const rt::Value& row, const char* key) {
    if (row.isNullish() || !row.isObject()) return {};
    const rt::Value v = row.get(key);
    return v.isNullish() ? std::string() : v.toString();
}

}  // namespace

YunMergeSerCell::YunMergeSerCell(const std::shared_ptr<component::K3Component>& tpl) {
    if (tpl) clone(tpl);
    m_cBtn = getButton(kBtn);
    if (m_cBtn) m_cBtn->addActionListener(rt::fn(this, &YunMergeSerCell::onClicked));
    m_cRed = getPanel(kRed);
    if (m_cRed) m_cRed->setVisible(false);
}

void YunMergeSerCell::setInfo(const rt::Value& data, const rt::Function& onTouch) {
    m_data = data;
    m_fOnTouch = onTouch;
    if (m_cBtn) m_cBtn->setText(textOf(data, "name"));
}

std::string YunMergeSerCell::getId() const { return textOf(m_data, "id"); }

int YunMergeSerCell::getPanelId() const { return rt::parseIntLenient(textOf(m_data, "panelId"), 10); }

std::string YunMergeSerCell::getOpImage() const { return textOf(m_data, "op"); }

void YunMergeSerCell::showTip(bool isShow) {
    if (m_cRed) m_cRed->setVisible(isShow);
}

bool YunMergeSerCell::tipShown() const { return m_cRed && m_cRed->visible(); }

void YunMergeSerCell::setSelected(bool value) {
    m_bIsSelected = value;
    if (m_cBtn) m_cBtn->setSelected(value);
}

void YunMergeSerCell::onClicked(rt::Event&) {
    if (m_fOnTouch) m_fOnTouch(rt::Value(sharedAs<YunMergeSerCell>()));
}

void YunMergeSerCell::dispose() {
    if (isDisposed()) return;
    // Releases whatever the callback captured, and later clicks find nothing to call.
    m_fOnTouch = rt::Function();
    K3Panel::dispose();
}

}  // namespace ui::active
