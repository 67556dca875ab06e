/*
 * Fills a shop row from one comma-separated entry and sends its item id when the buy button is
 * pressed. The constructor builds the item cell and wires the button once; setInfo can then be
 * called again to show another entry, and onshop uses the id of the latest one.
 */
#include "ui/seafantasy/seafantasycell.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "rt/Text.h"
#include "starling/utils/ReplyFields.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/seafantasy/SeaRows.h"

namespace ui::seafantasy {

namespace {

constexpr int kCellPanel = 4;
constexpr int kName = 5;
constexpr int kBuy = 7;
constexpr int kPrice = 8;

}  // namespace

seafantasycell::seafantasycell(const std::shared_ptr<component::K3Component>& tpl) {
    if (tpl) clone(tpl);
    setBgImage("sea_suidi", "#64,0,128,106", false);
    m_cpan = getPanel(kCellPanel);
    m_cItem = std::make_shared<item::itembox>(item::itembox::kDefaultType);
    m_cItem->isShowOpera = false;
    if (m_cpan) m_cpan->addChild(m_cItem);
    m_clabName = getLabel(kName);
    m_clabMoney = getLabel(kPrice);
    setUpRowLabel(m_clabName);
    setUpRowLabel(m_clabMoney);
    if (const auto buy = getButton(kBuy)) buy->addActionListener(rt::fn(this, &seafantasycell::onshop), 0);
}

// "a,12,300" shows the name "a", the item 12 and the price 300. The price is only displayed; a
// purchase sends the id alone.
void seafantasycell::setInfo(const std::string& row) {
    const std::vector<std::string> f = rt::split(row, ",");
    if (m_clabName) m_clabName->setText(starling::utils::ReplyFields::at(f, 0));
    // Kept as text so that onshop sends back exactly what came, while the cell gets the number
    // read from it.
    itemId = starling::utils::ReplyFields::at(f, 1);
    if (m_cItem) m_cItem->setBaseItiemMsg(starling::utils::ReplyFields::read32(itemId, starling::utils::ReplyFields::Rule::Leading));
    if (m_clabMoney) m_clabMoney->setText(starling::utils::ReplyFields::at(f, 2));
}

void seafantasycell::onshop(rt::Event&) { lua::LuaScript::sendLuaPack("CangHaiHuanJing_FuBen_goumai", itemId, 1, false, false); }

void seafantasycell::dispose() {
    if (isDisposed()) return;
    if (m_cItem) {
        // The cell is taken out of the panel before it is disposed, so the base class does not
        // meet a disposed child.
        m_cItem->removeFromParent();
        m_cItem->dispose();
    }
    m_cItem.reset();
    K3Panel::dispose();
}

}  // namespace ui::seafantasy
