#include "ui/active/YunActTabCell.h"

#include "component/K3Button.h"
#include "rt/Convert.h"
#include "starling/utils/K3Filter.h"

namespace ui::active {

namespace {

// A row field as text: a missing field is the empty text.
std::string textOf(const rt::Value& row, const char* key) {
    const rt::Value v = row.get(key);
    return v.isNullish() ? std::string() : v.toString();
}

}  // namespace

void YunActTabCell::setComTbl(const ComTbl& tbl) {
    m_cBtn = getButton(tbl.btnId);
    if (m_cBtn) m_cBtn->addActionListener(rt::fn(this, &YunActTabCell::onClicked));
    m_cRed = getPanel(tbl.tipId);
    if (m_cRed) m_cRed->setVisible(false);
}

void YunActTabCell::setInfo(const rt::Value& data, const rt::Function& onTouch, const std::string& btnImage) {
    m_data = data;
    m_fOnTouch = onTouch;
    if (!m_cBtn) return;
    m_cBtn->setText(textOf(data, "name"));
    m_cBtn->setBgImage(btnImage, "1,21", false);
    m_cBtn->setFontnativeFilters(starling::utils::K3Filter::showBtnFilterArr());
}

int YunActTabCell::getPanelId() const { return rt::parseIntLenient(textOf(m_data, "panelId"), 10); }

std::string YunActTabCell::getId() const { return textOf(m_data, "id"); }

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

void YunActTabCell::dispose() { K3Panel::dispose(); }

}  // namespace ui::active
