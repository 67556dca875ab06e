#include "ui/active/YunActRankCell.h"

#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/text/HtmlText.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/active/YunActGiftCell.h"
#include "ui/active/YunAwardCells.h"
#include "ui/item/itembox.h"

namespace ui::active {

YunActRankCell::YunActRankCell(const std::shared_ptr<component::K3Component>& tpl) {
    if (tpl) clone(tpl);
}

void YunActRankCell::setComTbl(const ComTbl& tbl) {
    const auto& glow = starling::utils::K3Filter::nameNativeFilterArr();
    m_cRank = getLabel(tbl.rank);
    m_cName = getLabel(tbl.name);
    m_cAwardPanel = getPanel(tbl.panel);
    m_cGetBtn = getButton(tbl.getBtn);
    if (m_cGetBtn) {
        m_cGetBtn->setVisible(false);
        m_cGetBtn->addActionListener(rt::fn(this, &YunActRankCell::onGet), 0);
    }
    m_cGotLabel = getLabel(tbl.gotLabel);
    m_cCantLabel = getLabel(tbl.cantLabel);
    for (const auto& l : {m_cGotLabel, m_cCantLabel})
        if (l) l->setVisible(false);
    for (const auto& l : {m_cRank, m_cName, m_cGotLabel, m_cCantLabel})
        if (l) l->setNativeFilter(glow);
}

void YunActRankCell::setInfo(const std::string& data, const rt::Function& handler) {
    m_fGetHandler = handler;
    showInfo(data);
}

void YunActRankCell::showInfo(const std::string& data) {
    const std::vector<std::string> fields = rt::split(data, "-");
    // The same row text keeps its item cells (a states-only answer redraws every row).
    if (data != m_sShown || !m_cAwardPanel) {
        if (m_cAwardPanel) m_cAwardPanel->removeChildren(0, -1, true);
        std::vector<std::shared_ptr<item::itembox>> items;
        YunAwardCells::fill(m_cAwardPanel, fields, 1, kItemPitch, 0, items);
        m_sShown = data;
    }
    const std::string place = fields.empty() ? std::string() : fields[0];
    m_iIndex = rt::toInt32(rt::stringToNumber(place));
    if (m_cRank) m_cRank->setText(place);
}

void YunActRankCell::setState(const std::string& text) {
    const std::vector<std::string> p = rt::split(text, "=");
    const int state = p.size() > 1 ? rt::toInt32(rt::stringToNumber(p[1])) : 0;
    YunActGiftCell::showState(m_cGetBtn, m_cGotLabel, m_cCantLabel, state);
    std::string name;
    if (p.size() > 2) {
        // The name is all after the second "=": a name may hold "=" itself.
        const size_t second = text.find('=', text.find('=') + 1);
        const std::string raw = text.substr(second + 1);
        name = raw == "null" ? starling::utils::BdfManager::globalText("system", 242)
                             : starling::text::HtmlText::escape(raw);
    }
    if (m_cName) m_cName->setHtmlText(name);
}

void YunActRankCell::onGet(rt::Event&) {
    if (m_fGetHandler) m_fGetHandler(rt::Value(sharedAs<YunActRankCell>()));
}

void YunActRankCell::dispose() {
    if (isDisposed()) return;
    if (m_cAwardPanel) m_cAwardPanel->removeChildren(0, -1, true);
    m_fGetHandler = rt::Function();
    K3Panel::dispose();
}

}  // namespace ui::active
