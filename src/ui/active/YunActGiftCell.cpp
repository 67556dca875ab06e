#include "ui/active/YunActGiftCell.h"

#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "rt/Text.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/sprintf.h"
#include "ui/active/YunAwardCells.h"
#include "ui/item/itembox.h"

namespace ui::active {

YunActGiftCell::YunActGiftCell(const std::shared_ptr<component::K3Component>& tpl) {
    if (tpl) clone(tpl);
}

void YunActGiftCell::setComTbl(const ComTbl& tbl) {
    const auto& glow = starling::utils::K3Filter::nameNativeFilterArr();
    m_cLabel = getLabel(tbl.label);
    if (m_cLabel) {
        m_cLabel->setHVAlign("left");
        m_cLabel->setAutoSize("horizontal");
        m_cLabel->setNativeFilter(glow);
    }
    m_cAwardPanel = getPanel(tbl.panel);
    m_cGetBtn = getButton(tbl.getBtn);
    if (m_cGetBtn) {
        m_cGetBtn->setVisible(false);
        m_cGetBtn->addActionListener(rt::fn(this, &YunActGiftCell::onGet), 0);
    }
    m_cGotLabel = getLabel(tbl.gotLabel);
    m_cCantLabel = getLabel(tbl.cantLabel);
    for (const auto& l : {m_cGotLabel, m_cCantLabel})
        if (l) {
            l->setVisible(false);
            l->setNativeFilter(glow);
        }
}

void YunActGiftCell::setInfo(const std::string& data, int index, const rt::Function& handler,
                             const std::string& format) {
    m_iIndex = index;
    m_fGetHandler = handler;
    m_sFormat = format;
    showInfo(data);
}

void YunActGiftCell::showInfo(const std::string& data) {
    const std::vector<std::string> fields = rt::split(data, "-");
    // The same row text keeps its item cells (a states-only answer redraws every row).
    if (data != m_sShown || !m_cAwardPanel) {
        if (m_cAwardPanel) m_cAwardPanel->removeChildren(0, -1, true);
        std::vector<std::shared_ptr<item::itembox>> items;
        YunAwardCells::fill(m_cAwardPanel, fields, 1, kItemPitch, 0, items);
        for (const auto& i : items) i->setScale(kItemScale);
        m_sShown = data;
    }
    if (m_cLabel) m_cLabel->setText(starling::utils::sprintf(m_sFormat, fields.empty() ? std::string() : fields[0]));
}

void YunActGiftCell::setState(int state) { showState(m_cGetBtn, m_cGotLabel, m_cCantLabel, state); }

void YunActGiftCell::showState(const std::shared_ptr<component::K3Button>& getBtn,
                               const std::shared_ptr<component::K3Label>& got,
                               const std::shared_ptr<component::K3Label>& cant, int state) {
    if (getBtn) getBtn->setVisible(state == STATE_CAN);
    if (got) got->setVisible(state == STATE_GOT);
    if (cant) cant->setVisible(state == STATE_CANT);
}

void YunActGiftCell::onGet(rt::Event&) {
    if (m_fGetHandler) m_fGetHandler(rt::Value(sharedAs<YunActGiftCell>()));
}

void YunActGiftCell::dispose() {
    if (isDisposed()) return;
    if (m_cAwardPanel) m_cAwardPanel->removeChildren(0, -1, true);
    m_fGetHandler = rt::Function();
    K3Panel::dispose();
}

}  // namespace ui::active
