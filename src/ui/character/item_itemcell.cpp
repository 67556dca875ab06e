/*
 * Builds a picker cell from a template copy, fills it with an item, and passes a tap to whichever
 * handler the owner has set.
 */
#include "ui/character/item_itemcell.h"

#include "starling/events/Event.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"

namespace ui::character {

std::shared_ptr<item_itemcell> item_itemcell::make(const std::shared_ptr<component::K3Component>& tpl) {
    auto c = std::make_shared<item_itemcell>();
    if (tpl) c->clone(tpl);
    // Looked up only after the clone; a missing or differently typed child leaves the pointer
    // null, hence the later checks.
    c->imagep = std::dynamic_pointer_cast<component::K3Panel>(c->getComponent(362));
    c->m_cNormal = std::dynamic_pointer_cast<component::K3Panel>(c->getComponent(363));
    c->ibx = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
    c->ibx->isShowTip = false;
    c->setSelected(false);
    c->addEventListener(starling::events::Event::TRIGGERED, rt::fn(c.get(), &item_itemcell::onTouch));
    return c;
}

void item_itemcell::onTouch(rt::Event*) {
    if (m_fTouchHandler) m_fTouchHandler(*this);
}

// Filling also clears the selection, so select afterwards; id 1001 makes getSkillId answer
// "item_1001".
void item_itemcell::setSkillMsg(int id, int count, int level) {
    ibx->setItemIdandCount(id, count, 0, 0, 0);
    if (imagep) imagep->addChild(ibx);
    skillid = id;
    skillLV = level;
    setSelected(false);
}

void item_itemcell::setCount(int n) { ibx->changeCount(n); }

// The flag changes even when there is no marker panel to show it.
void item_itemcell::setSelected(bool b) {
    m_bIsSelected = b;
    if (m_cNormal) m_cNormal->setVisible(b);
}

}  // namespace ui::character
