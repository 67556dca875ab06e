/*
 * Binds the parts of a cloned row by the ids in a ComTbl, then fills them from the row text and
 * reports taps to the window. setComTbl has to run before setInfo and setState: until then the
 * part pointers and m_tbl are null, and those calls change nothing on screen.
 */
#include "ui/active/YunRushPurchaseCell.h"

#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "rt/Text.h"
#include "starling/utils/K3Filter.h"
#include "ui/active/YunAwardCells.h"
#include "ui/item/itembox.h"

namespace ui::active {

YunRushPurchaseCell::YunRushPurchaseCell(const std::shared_ptr<component::K3Component>& tpl) {
    if (tpl) clone(tpl);
}

void YunRushPurchaseCell::setComTbl(const ComTbl& tbl) {
    const auto& glow = starling::utils::K3Filter::nameNativeFilterArr();
    m_cNameLabel = getLabel(tbl.name);
    if (m_cNameLabel) m_cNameLabel->setNativeFilter(glow);
    m_cMoneyLabel = getLabel(tbl.money);
    for (const auto& l : {m_cMoneyLabel, getLabel(tbl.text)})
        if (l) {
            l->setHVAlign("left");
            l->setNativeFilter(glow);
        }
    m_cItemPanel = getPanel(tbl.item);
    m_cBuyBtn = getButton(tbl.buyBtn);
    if (m_cBuyBtn) m_cBuyBtn->addActionListener(rt::fn(this, &YunRushPurchaseCell::onBuy), 0);
    // Only the address is kept, and setState reads the image names through it, so the table must
    // outlive the row's use.
    m_tbl = &tbl;
}

void YunRushPurchaseCell::setInfo(const std::string& data, int index, const rt::Function& handler) {
    m_iIndex = index;
    m_fBuyHandler = handler;
    const std::vector<std::string> fields = rt::split(data, "-");
    // Removes the item of an earlier setInfo, so a row can be filled again without stacking cells.
    YunAwardCells::clear(m_cItemPanel);
    // A row without an item entry shows its price alone; an item the table does not know shows
    // an empty cell and no name.
    std::string name;
    // For "500-1001=2=0" the price is "500" and fields[1] is "1001=2=0", which goes whole to the
    // cell maker.
    if (fields.size() > 1) {
        const auto cell = YunAwardCells::make(fields[1]);
        if (m_cItemPanel) m_cItemPanel->addChild(cell);
        if (const auto& st = cell->getStitem(); st && st->ItemBase) name = st->ItemBase->name;
    }
    if (m_cNameLabel) m_cNameLabel->setText(name);
    if (m_cMoneyLabel) m_cMoneyLabel->setText(fields.empty() ? std::string() : fields[0]);
}

void YunRushPurchaseCell::setState(int state) {
    if (m_tbl) YunAwardCells::showButton(m_cBuyBtn, state == STATE_CAN, m_tbl->can, m_tbl->cant);
}

void YunRushPurchaseCell::onBuy(rt::Event&) {
    if (m_fBuyHandler) m_fBuyHandler(rt::Value(sharedAs<YunRushPurchaseCell>()));
}

void YunRushPurchaseCell::dispose() {
    if (isDisposed()) return;
    YunAwardCells::clear(m_cItemPanel);
    m_fBuyHandler = rt::Function();
    K3Panel::dispose();
}

}  // namespace ui::active
