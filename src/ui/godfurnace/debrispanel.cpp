/*
 * Binds a copied row to its controls and fills it for one item. The item cell is made with the row
 * but joins its panel only in setItemID, so clone has to come first.
 */
#include "ui/godfurnace/debrispanel.h"

#include "starling/utils/K3Filter.h"

namespace ui::godfurnace {

debrispanel::debrispanel() : m_cItem(std::make_shared<item::itembox>(-1)) {}

void debrispanel::clone(const std::shared_ptr<component::K3Component>& templetecon) {
    K3Panel::clone(templetecon);
    const component::K3Label::FilterList glow{starling::utils::K3Filter::nameNativeFilter()};
    m_cItempanel = getPanel(kItemPanel);
    m_cLabel = getLabel(kNameLabel);
    if (m_cLabel) {
        m_cLabel->setHVAlign("left");
        m_cLabel->setNativeFilter(glow);
    }
    m_cReceiveLabel = getLabel(kReceiveLabel);
    if (m_cReceiveLabel) {
        // Applies the stored flag, so a setIsReceive call made before the label was bound still
        // takes effect.
        m_cReceiveLabel->setVisible(isReceive);
        m_cReceiveLabel->setNativeFilter(glow);
    }
}

void debrispanel::setItemID(int id) {
    m_cItem->setBaseItiemMsg(id);
    // The parent test adds the cell once, however often the row gets a new item.
    if (m_cItempanel && !m_cItem->parent()) m_cItempanel->addChild(m_cItem);
    const auto& st = m_cItem->getStitem();
    if (st && st->ItemBase && m_cLabel) {
        m_cLabel->setHtmlText(st->ItemBase->name);
        m_cLabel->setTextColor(st->ItemBase->namecolor);
    }
    if (!visible()) setVisible(true);
}

void debrispanel::setIsReceive(bool b) {
    isReceive = b;
    if (m_cReceiveLabel) m_cReceiveLabel->setVisible(b);
}

void debrispanel::dispose() {
    K3Panel::dispose();
    // Disposed separately, because a cell that never received an item was never added to the row.
    m_cItem->dispose();
}

}  // namespace ui::godfurnace
