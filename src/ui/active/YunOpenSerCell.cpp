/*
 * Fills a tab cloned from a template panel and passes taps on its button to the window. The
 * constructor looks up the two parts by id, and setInfo stores the row that getId later reads
 * along with the handler that onBtnTouch calls. Either part may be absent from the template, so
 * each use checks it first.
 */
#include "ui/active/YunOpenSerCell.h"

#include "component/K3Button.h"
#include "starling/utils/K3Filter.h"

namespace ui::active {

YunOpenSerCell::YunOpenSerCell(const std::shared_ptr<component::K3Component>& panel) {
    clone(panel);
    m_cBtn = getButton(kBtn);
    m_cRed = getPanel(kRed);
    if (m_cRed) m_cRed->setVisible(false);
    if (m_cBtn) {
        m_cBtn->setFontnativeFilters(starling::utils::K3Filter::showBtnFilterArr());
        m_cBtn->addActionListener(rt::fn(this, &YunOpenSerCell::onBtnTouch));
    }
}

void YunOpenSerCell::setInfo(const rt::Value& tbl, const rt::Function& handler) {
    m_oData = tbl;
    m_fHandler = handler;
    if (m_cBtn) m_cBtn->setText(tbl.get("name").toString());
}

int YunOpenSerCell::getId() const { return m_oData.get("id").toInt(); }

void YunOpenSerCell::setSelected(bool isSelected) {
    m_bIsSelected = isSelected;
    if (m_cBtn) m_cBtn->setSelected(isSelected);
}

void YunOpenSerCell::showRedTip(bool isShow) {
    if (m_cRed) m_cRed->setVisible(isShow);
}

bool YunOpenSerCell::redTipShown() const { return m_cRed && m_cRed->visible(); }

void YunOpenSerCell::onBtnTouch(rt::Event&) {
    // shared_from_this needs the cell to be owned by a shared_ptr already, so create it with
    // make_shared.
    if (m_fHandler) m_fHandler(std::static_pointer_cast<YunOpenSerCell>(shared_from_this()));
}

}  // namespace ui::active
