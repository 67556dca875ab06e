/*
 * Fills one shop row from a copied template and turns its buy button into a script request. The
 * constructor looks up the parts once, setItemID then fills them for a good, and a click sends the
 * id stored last.
 */
#include "ui/shoppanel.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "starling/utils/K3Filter.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"

namespace ui {

shoppanel::shoppanel(const std::shared_ptr<component::K3Component>& templatePanel)
    : m_cItem(std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE)) {
    // The copy comes before the lookups below, which search this panel for the template's children
    // by id; a part not found stays null and is skipped.
    if (templatePanel) clone(templatePanel);
    const component::K3Label::FilterList glow{starling::utils::K3Filter::nameNativeFilter()};
    m_cNameLabel = getLabel(kNameLabel);
    m_cMoneyLabel = getLabel(kPriceLabel);
    for (const auto& l : {m_cNameLabel, m_cMoneyLabel}) {
        if (!l) continue;
        l->setHVAlign("left");
        l->setAutoSize("horizontal");
        l->setNativeFilter(glow);
    }
    m_cBtn = getButton(kBuyBtn);
    if (m_cBtn) m_cBtn->addActionListener(rt::fn(this, &shoppanel::__onCLICK), 0);
    if (const auto holder = getPanel(kItemPanel)) holder->addChild(m_cItem);
}

void shoppanel::setItemID(int id) {
    // The cell must take the id first, since the name, colour and price below are read from its
    // record.
    m_cItem->setBaseItiemMsg(id);
    m_cItemID = id;
    const auto& record = m_cItem->getStitem();
    if (record && record->ItemBase) {
        if (m_cNameLabel) {
            m_cNameLabel->setHtmlText(m_cItem->showname());
            m_cNameLabel->setTextColor(record->ItemBase->namecolor);
        }
        if (m_cMoneyLabel) m_cMoneyLabel->setText(std::to_string(record->ItemBase->price));
    }
    if (!visible()) setVisible(true);
    if (m_cBtn) m_cBtn->setForcedSize();
}

void shoppanel::__onCLICK(rt::Event&) {
    // The argument is the base id, a comma and the amount 1, so id 41 sends "41,1".
    lua::LuaScript::sendLuaPack("SuiShengShangDian_BuyItem", std::to_string(m_cItemID) + ",1", 1, false, false);
}

void shoppanel::dispose() {
    K3Panel::dispose();
    m_cItem->dispose();
}

}  // namespace ui
