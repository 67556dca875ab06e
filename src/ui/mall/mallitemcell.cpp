/*
 * Shows one catalogue row in a copy of the template panel and passes a tap on its buy button to
 * the shop window. clone finds the controls and remembers the template's texts, setInfo fills them
 * from a row, and blank restores them so that the shop can pool the cell and fill it again. The
 * row kept in data links setInfo to onBuyItem.
 */
#include "ui/mall/mallitemcell.h"

#include "component/K3Button.h"
#include "mydb_gamecfg.h"
#include "rt/Error.h"
#include "starling/utils/K3Filter.h"
#include "ui/mall/malldialog.h"

namespace ui::mall {

std::shared_ptr<mallitemcell> mallitemcell::make(const std::shared_ptr<component::K3Component>& tpl) {
    if (!tpl) rt::throwNullReference();
    auto cell = std::make_shared<mallitemcell>();
    cell->clone(tpl);
    return cell;
}

void mallitemcell::clone(const std::shared_ptr<component::K3Component>& tpl) {
    K3Panel::clone(tpl);
    m_cName = getLabel(kNameLabel);
    m_cPrice = getLabel(kPriceLabel);
    m_cItemPanel = getPanel(kItemPanel);
    m_cCurrency = getPanel(kCurrencyPanel);
    if (!m_cName || !m_cPrice || !m_cItemPanel || !m_cCurrency) rt::throwNullReference();
    m_cPrice->setHAlign("left");
    m_cPrice->setAutoSize("horizontal");
    m_cName->setNativeFilter({starling::utils::K3Filter::nameNativeFilter()});
    // Taken before the first setInfo overwrites the labels; blank has no other source for the
    // template's look.
    nameText_ = m_cName->text();
    nameColor_ = m_cName->textColor();
    priceText_ = m_cPrice->text();
    // Registered once per cell and kept through pooling, so the handler reads data at each tap
    // instead of holding a row.
    if (auto b = getButton(kBuyBtn)) b->addActionListener(rt::fn(this, &mallitemcell::onBuyItem));
}

void mallitemcell::setInfo(const rt::Value& row) {
    data = row;
    const uint32_t id = row.get("dwItemid").toUint();
    if (const auto base = mydb_gamecfg::mydb_item_base_map_get(static_cast<int32_t>(id))) {
        m_cName->setText(base->name);
        m_cName->setTextColor(base->namecolor);
    }
    malldialog::setCurrencyPicture(*m_cCurrency, row.get("btCostType").toInt());
    m_cPrice->setText(std::to_string(row.get("dwPrices").toUint()));
    auto cell = std::make_shared<item::itembox>(item::itembox::kDefaultType);
    cell->setBgImage(kItemBg, "1");
    cell->isShowOpera = false;
    cell->setItemIdandCount(static_cast<int>(id), row.get("nMinCount").toInt());
    // A cell filled again without blank still holds its former item cell, which has to leave the
    // panel before the new one goes in.
    if (m_cItem) {
        m_cItem->removeFromParent();
        m_cItem->dispose();
    }
    m_cItem = cell;
    m_cItemPanel->addChild(cell);
}

void mallitemcell::blank() {
    data = rt::Value::null();
    if (m_cItem) {
        m_cItem->removeFromParent();
        m_cItem->dispose();
        m_cItem.reset();
    }
    if (m_cName) {
        m_cName->setText(nameText_);
        m_cName->setTextColor(nameColor_);
    }
    if (m_cPrice) m_cPrice->setText(priceText_);
}

void mallitemcell::onBuyItem(rt::Event&) {
    // A blank cell holds null and opens nothing.
    if (!data.isObject()) return;
    malldialog::getme()->setBuyItem(data.get("dwItemid").toInt(), 1, data.get("btType").toInt(),
                                    data.get("btCostType").toInt(), data.get("dwPrices").toUint(),
                                    data.get("nMinCount").toInt());
}

void mallitemcell::dispose() {
    if (isDisposed()) return;
    K3Panel::dispose();
    if (m_cItem) m_cItem->dispose();
    m_cItem.reset();
}

}  // namespace ui::mall
