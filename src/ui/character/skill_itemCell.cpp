/*
 * Builds a selectable skill icon: make clones the template, finds the picture and the selection
 * mark by component id, and routes the triggered event to the owner's handler, which receives the
 * icon itself.
 */
#include "ui/character/skill_itemCell.h"

#include "starling/events/Event.h"

namespace ui::character {

std::shared_ptr<skill_itemCell> skill_itemCell::make(const std::shared_ptr<component::K3Component>& tpl) {
    auto c = std::make_shared<skill_itemCell>();
    if (tpl) c->clone(tpl);
    c->imagep = std::dynamic_pointer_cast<component::K3Panel>(c->getComponent(358));
    c->m_cNormal = std::dynamic_pointer_cast<component::K3Panel>(c->getComponent(359));
    c->setSelected(false);
    c->addEventListener(starling::events::Event::TRIGGERED, rt::fn(c.get(), &skill_itemCell::onTouch));
    return c;
}

void skill_itemCell::onTouch(rt::Event*) {
    if (m_fTouchHandler) m_fTouchHandler(*this);
}

void skill_itemCell::setSkillMsg(int id, int trainlvl, int level) {
    if (imagep) imagep->setBgImage("skill_skillq_" + std::to_string(id), "1");
    skillid = id;
    Trainlvl = trainlvl;
    skillLV = level;
    // New data also clears the selection, so an owner that wants the icon marked must select it
    // after this call.
    setSelected(false);
}

void skill_itemCell::setSelected(bool b) {
    m_bIsSelected = b;
    if (m_cNormal) m_cNormal->setVisible(b);
}

}  // namespace ui::character
