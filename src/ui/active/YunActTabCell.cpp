/*
 * Copies a tab template, takes its button and red dot, and keeps the activity row the tab stands
 * for. A tap passes through onClicked to the stored selection function, which gets the tab itself.
 * Selecting is left to that function: the tap alone does not change the selected flag.
 */
#include "ui/active/YunActTabCell.h"

#include "component/K3Button.h"
#include "rt/Convert.h"
#include "starling/utils/K3Filter.h"

namespace ui::active {

// A null row, a row that is no object and a null field all give "", so getPanelId and getId need
// no checks of their own.
std::string YunActTabCell::rowText(const rt::Value& row, const char* key) {
    if (row.isNullish() || !row.isObject()) return {};
    const rt::Value v = row.get(key);
    return v.isNullish() ? std::string() : v.toString();
}

YunActTabCell::YunActTabCell(const std::shared_ptr<component::K3Component>& tpl, int btnId, int redId) {
    if (tpl) clone(tpl);
    setComTbl({btnId, redId});
}

void YunActTabCell::setComTbl(const ComTbl& tbl) {
    m_cBtn = getButton(tbl.btnId);
    if (m_cBtn) m_cBtn->addActionListener(rt::fn(this, &YunActTabCell::onClicked));
    m_cRed = getPanel(tbl.tipId);
    if (m_cRed) m_cRed->setVisible(false);
}

void YunActTabCell::setInfo(const rt::Value& data, const rt::Function& onTouch) {
    m_data = data;
    m_fOnTouch = onTouch;
    if (m_cBtn) m_cBtn->setText(text("name"));
}

void YunActTabCell::setInfo(const rt::Value& data, const rt::Function& onTouch, const std::string& btnImage) {
    setInfo(data, onTouch);
    // The row and the function are already stored here; only the dressing needs a button.
    if (!m_cBtn) return;
    m_cBtn->setBgImage(btnImage, "1,21", false);
    m_cBtn->setFontnativeFilters(starling::utils::K3Filter::showBtnFilterArr());
}

int YunActTabCell::getPanelId() const { return rt::parseIntLenient(text("panelId"), 10); }

std::string YunActTabCell::getId() const { return text("id"); }

void YunActTabCell::showTip(bool show) {
    if (m_cRed) m_cRed->setVisible(show);
}

bool YunActTabCell::tipShown() const { return m_cRed && m_cRed->visible(); }

void YunActTabCell::setSelected(bool value) {
    m_bIsSelected = value;
    if (m_cBtn) m_cBtn->setSelected(value);
}

void YunActTabCell::onClicked(rt::Event&) {
    if (m_fOnTouch) m_fOnTouch(rt::Value(sharedAs<YunActTabCell>()));
}

void YunActTabCell::dispose() {
    if (isDisposed()) return;
    // A tap on a tab that went selects nothing.
    m_fOnTouch = rt::Function();
    K3Panel::dispose();
}

}  // namespace ui::active
