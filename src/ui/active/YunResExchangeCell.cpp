/*
 * Shows one exchange offer and reports taps on its button. setComTbl finds the template's parts
 * and puts an item cell into each of the two panels; setInfo then splits the offer text across the
 * label and those cells and reveals the button. setState picks the button's look from the table
 * given to setComTbl, so it has no effect before that call.
 */
#include "ui/active/YunResExchangeCell.h"

#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "rt/Text.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/sprintf.h"
#include "ui/active/YunAwardCells.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"

namespace ui::active {

namespace {

// An item cell that fills its panel (the cell is 83 × 83 unscaled).
std::shared_ptr<item::itembox> itemIn(const std::shared_ptr<component::K3Panel>& panel) {
    auto cell = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
    cell->isShowOpera = false;
    // Without a panel the cell is still returned, unparented and unscaled.
    if (!panel) return cell;
    panel->addChild(cell);
    // Each axis scales on its own: a panel 41.5 wide gives 41.5 / 83 = 0.5, whatever its height.
    cell->setScaleX(panel->width() / item::itembox::ITEM_WIDTH);
    cell->setScaleY(panel->height() / item::itembox::ITEM_HEIGHT);
    return cell;
}

}  // namespace

YunResExchangeCell::YunResExchangeCell(const std::shared_ptr<component::K3Component>& tpl) {
    if (tpl) clone(tpl);
}

void YunResExchangeCell::setComTbl(const ComTbl& tbl) {
    m_cLabel = getLabel(tbl.label);
    if (m_cLabel) m_cLabel->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    m_cSrcPanel = getPanel(tbl.src);
    m_cDetPanel = getPanel(tbl.det);
    m_cBtn = getButton(tbl.btn);
    if (m_cBtn) {
        m_cBtn->addActionListener(rt::fn(this, &YunResExchangeCell::onExchange), 0);
        m_cBtn->setVisible(false);
    }
    m_cSrcItem = itemIn(m_cSrcPanel);
    m_cDetItem = itemIn(m_cDetPanel);
    // The table is held by address for setState, so it must live as long as the cell.
    m_tbl = &tbl;
}

void YunResExchangeCell::setInfo(const std::string& info, const rt::Function& handler) {
    m_info = info;
    m_fHandler = handler;
    const std::vector<std::string> parts = rt::split(info, "-");
    // A short text leaves its trailing fields empty. "3-500-1001=2=1-1002=1=0" gives index "3",
    // value "500", given item "1001=2=1" and received item "1002=1=0".
    auto part = [&](size_t i) { return i < parts.size() ? parts[i] : std::string(); };
    m_sIndex = part(0);
    if (m_cLabel) {
        const auto format = starling::utils::BdfManager::getGlobalString("active", 18);
        m_cLabel->setHtmlText(starling::utils::sprintf(format ? *format : std::string(), part(1)));
    }
    if (m_cSrcItem) YunAwardCells::setItem(*m_cSrcItem, part(2));
    if (m_cDetItem) YunAwardCells::setItem(*m_cDetItem, part(3));
    if (m_cBtn) m_cBtn->setVisible(true);
}

void YunResExchangeCell::setState(int state) {
    // The usable state is 1 here, while YunPeoPurchaseCell and YunRevelryCell use 0, so state
    // values cannot be passed between them unchanged.
    if (m_tbl) YunAwardCells::showButton(m_cBtn, state == STATE_CAN, m_tbl->can, m_tbl->cant);
}

void YunResExchangeCell::onExchange(rt::Event&) {
    if (m_fHandler) m_fHandler(rt::Value(sharedAs<YunResExchangeCell>()));
}

void YunResExchangeCell::dispose() {
    if (isDisposed()) return;
    // The loop walks the addresses of the two members, so the assignment clears the fields
    // themselves and not copies.
    for (auto* cell : {&m_cSrcItem, &m_cDetItem})
        if (*cell) {
            (*cell)->dispose();
            *cell = nullptr;
        }
    m_fHandler = rt::Function();
    K3Panel::dispose();
}

}  // namespace ui::active
